// A check box or radio button drawn from eight state images (clear, set, and both pressed, for
// each of the two kinds), with a text beside the image.
#pragma once

#include "controls/button_base.h"
#include "platform/message.h"

#include <array>

namespace skivo {

class CCheckButtonObject : public CButtonBase, public platform::MessageTarget {
  public:
    // Slots 0..3 check clear, set, clear pressed, set pressed; 4..7 the same for radio.
    static constexpr int kSlots = 8;
    static constexpr uint32_t kGetCheck = 0x00F0;
    static constexpr uint32_t kSetCheck = 0x00F1;

    CCheckButtonObject();

    int32_t setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) override;
    intptr_t getOneProperty(int32_t id) const override;
    intptr_t onMessage(const platform::Message& message) override;

    uint8_t checkState() const { return checkState_; }
    bool isRadio() const { return (windowStyle(this) & 0x2) == 0; }
    // The image slot drawn now; -1 when the state has no image.
    int currentSlot() const;
    const CDibObject& stateImage(int slot) const { return images_[slot]; }

  protected:
    void resetDefaults() override;
    void repaintButton() override { repaintThroughParent(this); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void loadDefaultImages();
    void setCheck(uint8_t state);
    // Toggles a check box, or selects a radio button and clears the radio run around it.
    void activate();
    void clearRadioSiblings();

    uint32_t backColour_ = 0xC0C0C0;
    bool transparent_ = true;  // no background fill, image at x 0
    int32_t gap_ = 5;          // image x when not transparent, and extra text indent (pixels)
    uint8_t checkState_ = 0;   // 0 clear, 1 set
    int imageY_ = 0;           // kept between paints for top-aligned styles
    std::array<CDibObject, kSlots> images_;
};

}  // namespace skivo
