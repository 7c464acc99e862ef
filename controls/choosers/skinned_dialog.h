// The frame both choosers share: a frameless modal dialog tiled with the library's pattern
// images, a caption band with the title that drags the window, a frame whose colour follows
// activation, the "확인" (1) and "취소" (2) DIB buttons and one content page.
#pragma once

#include "controls/dib_object.h"
#include "controls/gdi_paint.h"
#include "platform/message.h"

#include <QDialog>
#include <QPoint>

namespace skivo {

class CDibButtonObject;

class CSkinnedDialog : public QDialog, public platform::MessageTarget {
  public:
    static constexpr int kCaptionHeight = 20;  // pixels: the band that carries the title
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr uint32_t kActiveFrame = 0x000000;
    static constexpr uint32_t kInactiveFrame = 0x7E7E7F;

    CSkinnedDialog(const QString& title, QSize size, QWidget* parent);

    // Puts the content page over the placeholder rectangle `at` (dialog coordinates).
    void placePage(QWidget* page, const QRect& at);
    // Creates "확인" and "취소" at these rectangles (right and bottom exclusive).
    void placeButtons(const Rect& ok, const Rect& cancel);

    intptr_t onMessage(const platform::Message& message) override;

    uint32_t frameColour() const { return isActiveWindow() ? kActiveFrame : kInactiveFrame; }
    CDibButtonObject* okButton() const { return ok_; }
    CDibButtonObject* cancelButton() const { return cancel_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void paintTiles(QPainter& painter) const;

    QString title_;
    QFont titleFont_;  // height 12, weight 700, "굴림체"
    CDibObject pattern_;
    CDibObject captionStart_;
    CDibObject captionNormal_;
    CDibButtonObject* ok_ = nullptr;  // children, deleted with the dialog
    CDibButtonObject* cancel_ = nullptr;
    bool dragging_ = false;
    QPoint dragWindowOrigin_;  // window position when the drag started
    QPoint dragCursorOrigin_;  // global cursor position when the drag started
};

}  // namespace skivo
