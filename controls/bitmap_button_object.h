// A push button drawn as a flat framed box with corner marks, a 3-D inset and an optional
// icon taken from an image strip.
#pragma once

#include "controls/button_base.h"

#include <QImage>

namespace skivo {

class CBitmapButtonObject : public CPushButtonBase {
  public:
    CBitmapButtonObject();

    bool transparent() const { return noFill_; }
    const QImage& listIcon() const { return listIcon_; }

  protected:
    void resetDefaults() override;
    void setKindProperty(int32_t id, const void* pointer, int32_t a, int32_t b) override;
    bool hasIcon() const override { return !listIcon_.isNull(); }
    void paintBody(QPainter& painter) const override;
    void paintIcon(QPainter& painter, QPoint at) const override;
    void paintUnderText(QPainter& painter) const override;

  private:
    void setImageList(bool on, const void* record);

    uint32_t framedMarkColour_ = 0x00FF00;
    uint32_t normalMarkColour_ = 0xFFFFFF;
    uint32_t pressedMarkColour_ = 0xFFFF00;
    uint32_t releasedMarkColour_ = 0x808080;
    QImage listIcon_;  // image 0 of the image strip, mask colour cleared
};

}  // namespace skivo
