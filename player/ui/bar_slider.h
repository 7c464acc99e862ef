// The horizontal sliders of the bars (time and volume), styled in the skin's look: a dark
// groove with the played part in the accent blue and a small light handle.
#pragma once

#include <QSlider>

namespace zt {

class BarSlider : public QSlider {
    Q_OBJECT
  public:
    BarSlider(const QString& toolTip, QWidget* parent);

    // Sets the value without reporting it as the user's change.
    void setValueQuietly(int value);
    void setRangeQuietly(int minimum, int maximum);

  signals:
    // The user moved the slider and let it go, or stepped it by a click or a key.
    void userChose(int value);
    // The user drags the slider; `value` is where the handle is.
    void userDragging(int value);

  private:
    bool quiet_ = false;
};

}  // namespace zt
