/*
 * A widget that paints the local and remote camera pictures with their skin, labels and eight
 * CamButtons, or one picture zoomed to fill the window. build loads the skin and makes the
 * buttons. refresh and resizeEvent rerun layOut into layout_ and place the buttons. paintEvent
 * draws from layout_, the model's state and the last upright pictures. A new picture repaints only
 * its own rectangle, and paintEvent detects that case and skips everything else.
 */
#include "engine/cam/cam_window.h"

#include <QPaintEvent>
#include <QPainter>

#include "engine/cam/cam_button.h"
#include "engine/media/video/qcif.h"

namespace cam {

namespace {

constexpr const char* kToolTips[4] = {"영상화면 ON/OFF", "사운드 ON/OFF", "화면ZOOM ON/OFF",
                                      "화면캡춰"};
const QColor kNormalGround(165, 165, 165);
const QColor kZoomGround[3] = {QColor(), QColor(30, 77, 84), QColor(30, 30, 30)};

// QCIF rows arrive bottom-up. mirrored() flips them vertically and returns a new image, so the
// result no longer points into rgb.
QImage upright(const uint8_t* rgb) {
    using namespace media::video;
    return QImage(rgb, kWidth, kHeight, int(kRowBytes), QImage::Format_RGB888).mirrored();
}

}  // namespace

CamWindow::CamWindow(QWidget* parent, const CamModel& model, std::function<void(int)> clicked)
    : QWidget(parent), model_(model), clicked_(std::move(clicked)) {
    setObjectName(QStringLiteral("camWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    labelFont_ = QFont(QStringLiteral("돋움체"));
    labelFont_.setPixelSize(11);
    labelFont_.setWeight(QFont::Normal);
}

CamWindow::~CamWindow() {
    // The buttons draw with the skin's images: they go first.
    for (CamButton*& b : buttons_) {
        delete b;
        b = nullptr;
    }
}

void CamWindow::build(const QString& skinBase, const std::string& gdiFolder) {
    // The old buttons hold pointers to the skin's images, which load frees, so the buttons are
    // deleted first.
    for (CamButton*& b : buttons_) {
        delete b;
        b = nullptr;
    }
    // The result is ignored. Without the library every image is null, the buttons measure 0 x 0,
    // and layOutButtons hides them.
    skin_.load(skinBase, gdiFolder);
    static constexpr const char* kLooks[] = {"n", "p", "s", "n2"};
    for (int i = 0; i < kButtonCount; ++i) {
        std::array<void*, 4> images{};
        for (int look = 0; look < 4; ++look) {
            images[size_t(look)] = skin_.image("cam_bk" + std::to_string(i / 4) + "_" +
                                               std::to_string(i % 4) + "_" + kLooks[look]);
        }
        // The on state is read from the model at each paint, and a click goes straight to the
        // owner's callback with the button's index.
        buttons_[size_t(i)] = new CamButton(
            this, i, skin_, images, QString::fromUtf8(kToolTips[i % 4]),
            [this](int b) { return model_.buttonOn(b); }, clicked_);
        buttons_[size_t(i)]->show();
    }
    refresh();
}

void CamWindow::refresh() {
    layOutButtons();
    for (CamButton* b : buttons_) {
        if (b) {
            b->update();
        }
    }
    update();
}

void CamWindow::resizeEvent(QResizeEvent*) {
    layOutButtons();
}

void CamWindow::layOutButtons() {
    // All eight buttons take button 0's normal size, which is 0 x 0 before build.
    const QSize buttonSize = buttons_[0] ? buttons_[0]->imageSize() : QSize();
    layout_ = layOut({0, 0, width(), height()}, model_.zoomSide(), buttonSize.width(),
                     buttonSize.height());
    for (int i = 0; i < kButtonCount; ++i) {
        if (CamButton* b = buttons_[size_t(i)]) {
            const Rect& r = layout_.buttons[size_t(i)];
            b->setGeometry(r.x, r.y, r.w, r.h);
            // Zoom gives the other side's buttons zero width, so they are hidden.
            b->setVisible(r.w > 0);
        }
    }
}

// Only the picture's own rectangle is painted again: at the camera's rate the rest of the
// window (skin, labels, buttons) would cost more than the picture.
void CamWindow::setLocalPicture(const uint8_t* rgb) {
    local_ = upright(rgb);
    update(pictureRect(kLocalZoom));
}

void CamWindow::setRemotePicture(const uint8_t* rgb) {
    remote_ = upright(rgb);
    update(pictureRect(kRemoteZoom));
}

QRect CamWindow::pictureRect(int side) const {
    const int zoom = model_.zoomSide();
    if (zoom == kLocalZoom || zoom == kRemoteZoom) {
        // While zoomed, only the zoomed side has a place; the other side's empty rect makes its
        // picture updates repaint nothing.
        if (zoom != side) {
            return {};
        }
        const Rect fit = zoomFit(width(), height());
        return {fit.x, fit.y, fit.w, fit.h};
    }
    const Rect& pane = side == kLocalZoom ? layout_.localPane : layout_.remotePane;
    // A pane is 176 x 144, but its picture covers 174 x 142 from the pane's top-left.
    return {pane.x, pane.y, 174, 142};
}

void CamWindow::clearPictures() {
    local_ = QImage();
    remote_ = QImage();
    update();
}

void CamWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A new picture repaints only its own rectangle: no skin, labels or ground under it.
    for (int pane : {int(kLocalZoom), int(kRemoteZoom)}) {
        const QRect target = pictureRect(pane);
        const QImage& picture = pane == kLocalZoom ? local_ : remote_;
        const bool shown = pane == kLocalZoom ? model_.capturing() : model_.remoteShown();
        // This holds only when the whole dirty area lies inside the picture, as after
        // setLocalPicture. A larger repaint falls through to the full paint, which draws the
        // pictures as well.
        if (shown && !picture.isNull() && target.contains(event->rect())) {
            p.drawImage(target, picture);
            return;
        }
    }
    const int side = model_.zoomSide();
    if (side == kLocalZoom || side == kRemoteZoom) {
        paintZoomed(p, side);
    } else {
        paintNormal(p);
    }
}

void CamWindow::paintPicture(QPainter& p, const QImage& picture, const QRect& target) {
    if (!picture.isNull()) {
        p.drawImage(target, picture);
    }
}

void CamWindow::paintLabel(QPainter& p, const QRect& box, const QString& text) {
    p.setFont(labelFont_);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.setPen(Qt::black);
    // A black copy one pixel down and to the right, under the white text, gives the text a shadow.
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(Qt::white);
    p.drawText(box, flags, text);
}

void CamWindow::paintNormal(QPainter& p) {
    p.fillRect(rect(), kNormalGround);
    void* bk0 = skin_.image("cam_bk0");
    void* bk1 = skin_.image("cam_bk1");
    skin_.draw(p, bk0, 0, 0);
    skin_.draw(p, bk1, 0, skin_.size(bk1).height() + 4);
    const Rect& l = layout_.localPane;
    const Rect& r = layout_.remotePane;
    // Pictures fill 174 x 142 at the pane's top-left.
    const QRect localPicture = pictureRect(kLocalZoom);
    const QRect remotePicture = pictureRect(kRemoteZoom);
    if (model_.capturing()) {
        p.fillRect(localPicture, Qt::black);
        paintPicture(p, local_, localPicture);
    }
    if (model_.remoteShown()) {
        p.fillRect(remotePicture, Qt::black);
        paintPicture(p, remote_, remotePicture);
    }
    paintLabel(p, QRect(QPoint(l.x + 5, l.bottom() + 7), QPoint(l.right() - 110, l.bottom() + 22)),
               model_.localLabel());
    paintLabel(p, QRect(QPoint(r.x + 5, r.bottom() + 7), QPoint(r.right() - 110, r.bottom() + 22)),
               model_.remoteLabel());
}

void CamWindow::paintZoomed(QPainter& p, int side) {
    const int w = width();
    const int h = height();
    // The ground stops 32 rows above the bottom, where the bottom strip is drawn. kZoomGround[0]
    // is never used here because side is 1 or 2.
    p.fillRect(QRect(0, 0, w, h - 32), kZoomGround[side]);
    p.fillRect(QRect(QPoint(7, 6), QPoint(w - 7, h - 35)), Qt::black);
    const std::string set = side == kLocalZoom ? "cam_bk0_" : "cam_bk1_";
    void* leftTop = skin_.image(set + "lefttop");
    void* rightTop = skin_.image(set + "righttop");
    void* left = skin_.image(set + "left");
    void* middle = skin_.image(set + "middle");
    void* right = skin_.image(set + "right");
    const QSize rt = skin_.size(rightTop), ls = skin_.size(left), ms = skin_.size(middle),
                rs = skin_.size(right);
    skin_.draw(p, leftTop, 0, 0);
    skin_.draw(p, rightTop, w - rt.width(), 0);
    // A zero-wide middle piece would loop forever, so a missing one is skipped. Tiles run from the
    // left piece's width up to the right piece, and the end pieces are then drawn over them.
    if (ms.width() > 0) {
        for (int x = ls.width(); x < w - rs.width(); x += ms.width()) {
            skin_.draw(p, middle, x, h - ms.height());
        }
    }
    skin_.draw(p, left, 0, h - ls.height());
    skin_.draw(p, right, w - rs.width(), h - rs.height());
    // A black one-pixel frame and a small corner mark at the bottom-left.
    p.setPen(Qt::black);
    p.drawRect(0, 0, w - 1, h - 1);
    p.fillRect(QRect(2, h - 6, 4, 4), Qt::black);

    // The picture goes last, over the black field, in the rectangle from zoomFit.
    paintPicture(p, side == kLocalZoom ? local_ : remote_, pictureRect(side));
    paintLabel(p, QRect(QPoint(10, h - 22), QPoint(w - 110, h - 7)),
               side == kLocalZoom ? model_.localLabel() : model_.remoteLabel());
}

}  // namespace cam
