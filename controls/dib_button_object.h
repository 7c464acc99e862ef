// A push button laid out from three bitmap slices (head, a repeated body, tail) per state,
// with an optional icon, a text and a one-pixel frame.
#pragma once

#include "controls/button_base.h"

#include <array>
#include <vector>

namespace skivo {

class CDibButtonObject : public CPushButtonBase {
  public:
    // Slots 0..2 head, body, tail released; 3..5 the same pressed.
    static constexpr int kSlots = 6;
    static constexpr int kBodyStep = 60;  // pixels between body slices

    CDibButtonObject();

    const CDibObject& slice(int index) const { return slices_[index]; }

    // Where the slices go in a client rectangle: body x positions, then head x and tail x.
    struct SliceLayout {
        std::vector<int> body;
        int head = 0;
        int tail = 0;
    };
    static SliceLayout layout(const Rect& client);

  protected:
    void setKindProperty(int32_t id, const void* pointer, int32_t a, int32_t b) override;
    void paintBody(QPainter& painter) const override;
    void paintOverText(QPainter& painter) const override;

  private:
    void loadDefaultSlices();

    std::array<CDibObject, kSlots> slices_;
};

}  // namespace skivo
