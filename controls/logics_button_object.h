// A push button drawn as a rounded rectangle with a line bevel, an optional icon and a text.
#pragma once

#include "controls/button_base.h"

namespace skivo {

class CLogicsButtonObject : public CPushButtonBase {
  public:
    CLogicsButtonObject();

    int32_t setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) override;
    intptr_t getOneProperty(int32_t id) const override;

    bool hollow() const { return hollow_; }

  protected:
    void resetDefaults() override;
    void repaintButton() override { repaintThroughParent(this); }
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintBevel(QPainter& painter) const;

    bool hollow_ = false;  // no background fill
};

}  // namespace skivo
