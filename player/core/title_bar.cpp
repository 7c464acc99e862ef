/*
 * Creates one TitleButton per kButtons entry and wires its click to onAction with that entry's
 * action. On every resize, left-flagged buttons are packed from the left edge. The others are
 * packed from the right edge in reverse table order, so they still read left to right in table
 * order. Buttons draw their skin bitmaps with magenta masked out, or a plain rounded glyph box
 * when an image is missing. The bar paints its own background and title, and moves the window by a
 * system move or by tracking the drag itself.
 */
#include "player/core/title_bar.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWindow>

namespace zt {

namespace {

struct ButtonSpec {
    TitleAction action;
    const char* tip;    // tool tip, as shown
    const char* image;  // skin file name stem
    const char* glyph;  // plain drawing without a skin
    bool left;          // on the left end of the bar
};

const ButtonSpec kButtons[] = {
    {TitleAction::Menu, "진타로(ZINTARO)", "title_logo", "Z", true},
    {TitleAction::Home, "진타로홈", "title_home", "H", false},
    {TitleAction::Help, "도움말", "title_help", "?", false},
    {TitleAction::Config, "환경설정", "title_config", "S", false},
    {TitleAction::FullScreen, "전체화면", "title_full", "F", false},
    {TitleAction::AudioMode, "오디오모드", "title_audio", "A", false},
    {TitleAction::Minimize, "최소화", "title_min", "_", false},
    {TitleAction::MaxRestore, "최대/복귀화면", "title_max", "[]", false},
    {TitleAction::Close, "진타로 종료", "title_close", "X", false},
};

constexpr int kButtonSize = 20;
const QColor kBar(0x2b, 0x2b, 0x2e);
const QColor kMagenta(0xff, 0x00, 0xff);  // the skins' key colour

// Returns a null pixmap when the file cannot be loaded, which callers treat as no skin. Otherwise
// each pure magenta pixel becomes transparent through the mask.
QPixmap skinImage(const QString& file) {
    QImage image(file);
    if (image.isNull()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(kMagenta, Qt::MaskInColor));
    return pixmap;
}

// A title-bar button: skin images for up, hover (on) and pressed (down), or a plain glyph.
class TitleButton : public QAbstractButton {
  public:
    // Each state image is loaded on its own. The size comes from the up image alone, or 20 by 20
    // without one. WA_Hover makes Qt repaint on enter and leave, so underMouse can switch to the
    // on image. NoFocus keeps a click from taking focus.
    TitleButton(const ButtonSpec& entry, const QString& skinFolder, QWidget* parent)
        : QAbstractButton(parent), entry_(entry) {
        const QString stem = skinFolder + QLatin1Char('/') + QString::fromUtf8(entry.image);
        up_ = skinImage(stem + QStringLiteral("_up.bmp"));
        on_ = skinImage(stem + QStringLiteral("_on.bmp"));
        down_ = skinImage(stem + QStringLiteral("_down.bmp"));
        setToolTip(QString::fromUtf8(entry.tip));
        setFixedSize(up_.isNull() ? QSize(kButtonSize, kButtonSize) : up_.size());
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
    }
    const ButtonSpec& entry() const { return entry_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Pressed wins over hover, and hover uses the on image only if it exists. A pressed button
        // with no down image gets a null image and so falls to the plain drawing, even when an up
        // image exists.
        const QPixmap& image = isDown() ? down_ : underMouse() && !on_.isNull() ? on_ : up_;
        if (!image.isNull()) {
            p.drawPixmap(0, 0, image);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(isDown()       ? QColor(0x60, 0x60, 0x66)
                   : underMouse() ? QColor(0x48, 0x48, 0x4e)
                                  : QColor(0x38, 0x38, 0x3c));
        p.setPen(QColor(0x70, 0x70, 0x78));
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 3, 3);
        p.setPen(QColor(0xe0, 0xe0, 0xe0));
        p.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(entry_.glyph));
    }

  private:
    ButtonSpec entry_;
    QPixmap up_, on_, down_;
};

}  // namespace

// Buttons are not placed here; resizeEvent lays them out once the bar has a width. onAction is
// checked at click time, so it may be assigned after construction.
TitleBar::TitleBar(const QString& skinFolder, QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    for (const ButtonSpec& entry : kButtons) {
        auto* button = new TitleButton(entry, skinFolder, this);
        connect(button, &QAbstractButton::clicked, this, [this, action = entry.action] {
            if (onAction) {
                onAction(action);
            }
        });
    }
}

void TitleBar::setTitle(const QString& title) {
    title_ = title;
    update();
}

// Searches the child buttons for the action. If none matches, the bar's own bottom-left corner in
// window coordinates is returned.
QPoint TitleBar::buttonBottomLeft(TitleAction action) const {
    for (auto* button : findChildren<TitleButton*>()) {
        if (button->entry().action == action) {
            return button->mapTo(window(), QPoint(0, button->height()));
        }
    }
    return mapTo(window(), QPoint(0, height()));
}

// Left buttons get a 4-pixel gap after each, right buttons a 2-pixel gap, with a 4-pixel margin at
// both ends, all centred vertically. On a 300-wide bar with 20-wide right buttons, Close lands at
// x 276 and the max button at 254.
void TitleBar::layoutButtons() {
    int left = 4;
    int right = width() - 4;
    const auto buttons = findChildren<TitleButton*>();
    for (auto* button : buttons) {
        const int y = (height() - button->height()) / 2;
        if (button->entry().left) {
            button->move(left, y);
            left += button->width() + 4;
        }
    }
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        auto* button = *it;
        if (!button->entry().left) {
            right -= button->width();
            button->move(right, (height() - button->height()) / 2);
            right -= 2;
        }
    }
}

void TitleBar::resizeEvent(QResizeEvent*) {
    layoutButtons();
}

// The title is drawn from 32 pixels in and centred vertically, with a one-pixel line along the
// bottom edge.
void TitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBar);
    p.setPen(QColor(0x44, 0x44, 0x48));
    p.drawLine(0, height() - 1, width(), height() - 1);
    QFont font(QStringLiteral("굴림체"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xf0, 0xf0, 0xf0));
    p.drawText(rect().adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
}

// When startSystemMove succeeds, the window system runs the drag and nothing is tracked here.
// Otherwise the offset from the frame corner is kept so mouseMoveEvent preserves it while the left
// button is held.
void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Let the window manager move the window where it can; else move it ourselves.
    if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove()) {
        return;
    }
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        window()->move(event->globalPosition().toPoint() - dragOffset_);
    }
}

// Any button release ends a drag tracked here.
void TitleBar::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

// A double-click on the bar is reported as MaxRestore through onAction, as if that button were
// clicked.
void TitleBar::mouseDoubleClickEvent(QMouseEvent*) {
    if (onAction) {
        onAction(TitleAction::MaxRestore);
    }
}

}  // namespace zt
