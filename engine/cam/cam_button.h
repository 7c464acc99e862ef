// One of the cam window's eight skinned buttons: four images (normal, pressed, hover, on), an on
// state read from its owner whenever it paints, a visual state of its own (0 normal, 1 pressed, 2
// hover) and a tool tip. A release inside the button after a press reports the click; it knows
// nothing of calls.
//
// Threads: UI thread only.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

namespace cam {

class CamSkin;

class CamButton : public QWidget {
  public:
    enum Visual { kNormal = 0, kPressed = 1, kHover = 2 };
    enum Image { kImageNormal, kImagePressed, kImageHover, kImageOn };

    CamButton(QWidget* parent, int index, const CamSkin& skin, std::array<void*, 4> images,
              const QString& toolTip, std::function<bool(int)> isOn,
              std::function<void(int)> clicked);

    int index() const { return index_; }
    bool on() const { return isOn_ && isOn_(index_); }
    int visual() const { return visual_; }
    QSize imageSize() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    void setVisual(int visual);

    const int index_;
    const CamSkin& skin_;
    const std::array<void*, 4> images_;  // owned by the skin
    std::function<bool(int)> isOn_;
    std::function<void(int)> clicked_;
    int visual_ = kNormal;
};

}  // namespace cam
