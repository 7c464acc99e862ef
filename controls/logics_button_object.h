// A push button drawn as a rounded rectangle with a line bevel, an optional icon and a text.
#pragma once

#include "controls/button_base.h"

namespace skivo {

class CLogicsButtonObject : public CPushButtonBase {
  public:
    CLogicsButtonObject();

    bool hollow() const { return noFill_; }

  protected:
    void paintBody(QPainter& painter) const override;

  private:
    void paintBevel(QPainter& painter) const;
};

}  // namespace skivo
