// The status line of the control bar (window id 20255): one message, a caption and a text,
// framed and swaying slowly about the centre. A click on an advertisement ("광고") opens the
// maker's site in the user's browser. The sway's timer runs only while the sway moves pixels
// someone can see: a message with a caption, on a line shown at a non-zero size; the frame and
// the laid-out text are kept between ticks, so a tick only places the text again.
#pragma once

#include <QImage>
#include <QStaticText>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

#include "player/ui/skin_bitmap.h"

namespace zt {

class StatusLine : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWindowId = 20255;
    static constexpr int kSwingLimit = 30;  // pixels either side of the centre
    static constexpr int kSwingTickMs = 200;

    // Kinds of captions: 0 "시스템"; 1 "미디어", "게임", "TIP"; 2 "에러"; 3 "광고"; -1 other.
    enum Kind { Other = -1, System = 0, Media = 1, Error = 2, Advert = 3 };

    StatusLine(const SkinFolder& skin, QWidget* parent);

    // Sets the message and restarts the sway from the centre.
    void showStatusMessage(const QString& caption, const QString& text);

    static int kindOf(const QString& caption);
    int kind() const { return kind_; }
    const QString& caption() const { return caption_; }
    const QString& text() const { return text_; }
    int swingOffset() const { return swingOffset_; }
    bool swingRight() const { return swingRight_; }
    // The line drawn: "caption: text" centred and swaying, or the default text at the left.
    QString displayText() const;
    bool centred() const { return !caption_.isEmpty(); }

    // The maker's site opened by a click on an advertisement.
    void setSiteAddress(const QUrl& url) { site_ = url; }
    const QUrl& siteAddress() const { return site_; }
    // Opens a URL in the user's browser (QDesktopServices::openUrl); tests replace it.
    std::function<void(const QUrl&)> openUrl;

    // One step of the sway: one pixel in the current direction, turning once past the limit.
    void swingStep();
    // True while the sway's timer runs.
    bool swaying() const { return swingTimer_.isActive(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void renderFrame();
    // Starts the sway's timer when the line can sway visibly, stops it otherwise; `shown` is
    // the line's visibility (a hide event arrives before the widget counts as hidden).
    void followVisibility(bool shown);
    // Where the text goes for the current offset (window coordinates, top left of its box).
    QPoint textPosition() const;
    QRect textBox() const;

    SkinBitmap background_, backgroundSub_, frameLeft_, frameMiddle_, frameRight_;
    QFont font_;
    QImage frame_;       // background and message frame at the window's size, drawn once a size
    QStaticText line_;   // displayText() laid out once a message
    QTimer swingTimer_;  // 200 ms; runs only while followVisibility says so
    QUrl site_;
    QString caption_;
    QString text_;
    int kind_ = Other;
    int swingOffset_ = 0;  // pixels right of the centre (negative: left)
    bool swingRight_ = true;
    bool pressedInside_ = false;  // the left button went down on the line
};

}  // namespace zt
