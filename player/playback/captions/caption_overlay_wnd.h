// Overlay mode: a transparent child of the video pane, covering it, that paints the caption over
// the picture. Its surface is filled with the key colour RGB(1,0,1), which stays transparent.
// UI thread only.
#pragma once

#include <QImage>
#include <QWidget>

#include "player/playback/captions/caption_image.h"
#include "player/playback/captions/caption_style.h"

namespace zt::captions {

class CaptionOverlayWnd : public QWidget {
    Q_OBJECT

  public:
    // `pane` is the video pane; the window follows its size (the pane may place it over the
    // picture instead) and lets the mouse through. The caption is laid out in the window's area.
    explicit CaptionOverlayWnd(QWidget* pane);

    void setStyle(const CaptionStyle& style);
    // The player's caption and the entry's colour markup; an empty text clears the caption.
    void setCaption(const QString& text, const QString& colourTags);
    // The pending on-screen message, empty for none.
    void setMessage(const QString& message);
    void setCaptionsOn(bool on);
    void setFullScreen(bool fullScreen);

    // The surface as last painted (key colour where nothing is drawn); for tests and snapshots.
    QImage surface();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void invalidate();
    void render();

    CaptionStyle style_;
    CaptionContent content_;
    QImage surface_;   // RGB32 in the key colour plus the caption; rebuilt when dirty
    QImage shown_;     // the surface with the key colour made transparent
    QRect drawnRect_;  // bounds of the pixels of shown_ that are not transparent
    bool dirty_ = true;
};

}  // namespace zt::captions
