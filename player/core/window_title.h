// What the window says about itself: the status line's caption and text, and the title with the
// playing item's name on the window, the title bar, the audio bar and the tray icon's tip (the
// icon itself is held here too: its tip is the title). UI thread only.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace zt {

class AudioModeBar;
class ControlBar;
class TitleBar;
class TrayIcon;

class WindowTitle {
  public:
    static const QString kTitle;  // "진타로(ZINTARO)"

    struct Parts {
        QWidget& window;
        TitleBar& titleBar;
        ControlBar& controlBar;  // holds the status line
        AudioModeBar& audioBar;
    };
    explicit WindowTitle(Parts parts);
    ~WindowTitle();

    void showStatusMessage(const QString& caption, const QString& text);
    // "" gives "진타로(ZINTARO)", else "진타로(ZINTARO)-<suffix>".
    void setSuffix(const QString& suffix);

    const QString& statusCaption() const { return statusCaption_; }
    const QString& statusText() const { return statusText_; }
    TrayIcon& tray() { return *tray_; }
    QString trayTip() const;  // empty while the icon is not shown

  private:
    Parts parts_;
    std::unique_ptr<TrayIcon> tray_;
    QString statusCaption_;
    QString statusText_;
};

}  // namespace zt
