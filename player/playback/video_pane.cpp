#include "player/playback/video_pane.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include "platform/message_box.h"
#include "player/playback/graph_player.h"
#include "player/playback/ogg_stream_player.h"
#include "player/playback/overlay_graph_player.h"
#include "player/playback/pane_messages.h"
#include "player/playback/playback_log.h"

namespace zt {

namespace {

std::unique_ptr<MediaPlayerBase> makePlayer(PlayerKind kind, QWidget* pane) {
    switch (kind) {
        case PlayerKind::OggStream:
            return std::make_unique<OggStreamPlayer>(pane);
        case PlayerKind::OverlayGraph:
            return std::make_unique<OverlayGraphPlayer>(pane);
        case PlayerKind::Graph:
            break;
    }
    return std::make_unique<GraphPlayer>(pane);
}

const QString kCannotPlay = QStringLiteral(
    "미디어 파일을 재생할 수 없습니다.\n\n(원인)\n1. 미디어파일을 완전히 다운을 받지않은 경우\n2. "
    "파일의 끝의 미디어 완료정보가 완전하지 않는 경우\n3. 미디어 형식을 지원하지 않는 경우\n\n위 "
    "경우가 아닌경우는 프로그램은 다시 설치하여주십시요.");
const QString kNeedsCodec = QStringLiteral(
    " 형식의 파일은 별도의 코덱을 인스톨하셔야 합니다. 다운로드 사이트로 "
    "이동하시겠습니까?\n(미디어 "
    "파일 내에 문제가 있어 재생을 못하는 경우도 있습니다.)");
const QString kBuildFailed =
    QStringLiteral("미디어 스트림을 가져오는데 문제가 발생하였습니다. 다시시도 해주세요.");

}  // namespace

VideoPane::VideoPane(QWidget* parent) : QWidget(parent), factory_(makePlayer) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    messageTimer_.setSingleShot(true);
    // A coarse timer may end the three seconds up to 5 % early.
    messageTimer_.setTimerType(Qt::PreciseTimer);
    // The pane paints its message itself, over the picture and under the caption window, so the
    // caption surfaces are not redrawn for it.
    QObject::connect(&messageTimer_, &QTimer::timeout, this, [this] {
        message_.clear();
        update();
    });
    captionTimer_.setInterval(kCaptionTimerMs);
    QObject::connect(&captionTimer_, &QTimer::timeout, this, [this] {
        if (player_ && localState_ == 1) {
            player_->updateCaption();
        }
    });
}

VideoPane::~VideoPane() {
    close();
}

void VideoPane::setPlayerFactory(PlayerFactory factory) {
    factory_ = factory ? std::move(factory) : PlayerFactory(makePlayer);
}

std::unique_ptr<MediaPlayerBase> VideoPane::tryOpen(PlayerKind kind, const Route& route,
                                                    const QString& path) {
    std::unique_ptr<MediaPlayerBase> player = factory_(kind, this);
    if (!player) {
        return nullptr;
    }
    if (kind == PlayerKind::Graph) {
        player->setAudioOnly(route.audio);
        player->setFilterCaptions(true);
    }
    player->setCaptionLanguage(captionLanguage_);
    player->setCaptionStyle(captionStyle_);
    player->setCaptionsOn(captionsOn_);
    player->setAdjustments(adjustments_);
    if (!player->open(path, false)) {
        lastBuildFailed_ = player->buildFailed();
        lastOpenError_ = player->lastError();
        return nullptr;
    }
    return player;
}

bool VideoPane::open(const QString& path) {
    close();
    if (path.isEmpty()) {
        return false;
    }
    const Route route = routeFor(path, filterMode_);
    overlayMode_ = route.overlayMode;
    lastBuildFailed_ = false;
    lastOpenError_.clear();
    std::unique_ptr<MediaPlayerBase> player = tryOpen(route.kind, route, path);
    // The overlay picture path failed: try again drawing captions into the picture. A wait that
    // ran out is not retried; the same media would only time out again.
    if (!player && overlayMode_ && !lastOpenError_.startsWith(QLatin1String("timed out"))) {
        overlayMode_ = false;
        player = tryOpen(PlayerKind::Graph, route, path);
    }
    if (!player) {
        overlayMode_ = false;
        reportOpenFailure(path, lastBuildFailed_);
        return false;
    }
    player_ = std::move(player);
    attachCaptions();
    durationSec_ = int(player_->getDurationMs() / 1000);
    player_->play();
    localState_ = 1;
    loaded_ = true;
    currentPath_ = path.left(255);
    player_->layoutVideo(stretch_, overlayMode_, displayMode_);
    placeCaptionWindow();
    // What arrived while the open was still waiting.
    handleFrame();
    handleGraphEvents();
    update();
    return true;
}

void VideoPane::close() {
    captionTimer_.stop();
    if (player_) {
        player_->close();
        player_.reset();
    }
    captionWindow_.reset();
    localState_ = 0;
    loaded_ = false;
    durationSec_ = 0;
    currentPath_.clear();
    frame_ = {};
    scaledFrame_ = {};
    update();
}

void VideoPane::refreshDuration() {
    const qint64 ms = loaded_ && player_ ? player_->getDurationMs() : 0;
    if (ms > 0) {
        durationSec_ = int(ms / 1000);
    }
}

void VideoPane::setCaptionSettings(const captions::CaptionStyle& style,
                                   captions::CaptionLanguage language, bool showCaptions) {
    captionStyle_ = style;
    captionLanguage_ = language;
    filterMode_ = style.filterMode != 0;
    if (player_) {
        player_->setCaptionStyle(style);
    }
    setCaptionsOn(showCaptions);
}

void VideoPane::setAdjustments(const MediaAdjustments& adjustments) {
    adjustments_ = adjustments;
    if (player_) {
        player_->setAdjustments(adjustments);
    }
}

void VideoPane::setCaptionsOn(bool on) {
    captionsOn_ = on;
    if (player_) {
        player_->setCaptionsOn(on);
    }
}

// A media with captions gets the caption timer, and the overlay window when its player does not
// draw them into the picture (overlay mode, or no caption element).
void VideoPane::attachCaptions() {
    captionErrorShown_ = false;
    if (!player_->captionTrack()) {
        return;
    }
    if (player_->wantsCaptionWindow()) {
        captionWindow_ = std::make_unique<captions::CaptionOverlayWnd>(this);
        captionWindow_->show();
        player_->setCaptionWindow(captionWindow_.get());
    }
    captionTimer_.start();
}

// The overlay window lies over the picture, whose rectangle each layout computes.
void VideoPane::placeCaptionWindow() {
    if (!captionWindow_) {
        return;
    }
    captionWindow_->setGeometry(pictureRect());
    captionWindow_->setFullScreen(displayMode_ == 2);
    captionWindow_->raise();
}

void VideoPane::reportOpenFailure(const QString& path, bool buildFailed) {
    if (buildFailed) {
        platform::messageBox(this, kBuildFailed, QStringLiteral("에러"),
                             platform::MessageIcon::Critical);
        return;
    }
    // A stream address without an extension has no codec to offer: it simply cannot be played.
    const QString extension = lowerExtension(path);
    if (extension.isEmpty() || isKnownMediaExtension(extension)) {
        platform::messageBox(this, kCannotPlay, QStringLiteral("오류"),
                             platform::MessageIcon::Critical);
        return;
    }
    if (platform::messageBox(this, extension + kNeedsCodec, QStringLiteral("확인"),
                             platform::MessageIcon::Question,
                             platform::MessageButtons::OkCancel) != platform::MessageAnswer::Ok) {
        return;
    }
    const QString url = codecPageUrl_ ? codecPageUrl_(extension) : QString();
    if (!url.isEmpty()) {
        QDesktopServices::openUrl(QUrl(url));
    }
}

void VideoPane::togglePause() {
    if (!loaded_ || !player_) {
        return;
    }
    player_->togglePause();
    // A resume can fail (a sound stream whose file went away): the state follows the player.
    localState_ = player_->playing() ? 1 : 2;
    showMessage(localState_ == 2 ? QStringLiteral("일시정지") : QStringLiteral("재생시작"));
}

void VideoPane::showMessage(const QString& text) {
    message_ = QStringLiteral("[ %1 ]").arg(text);
    messageTimer_.start(kMessageMs);
    update();
}

void VideoPane::layout(bool stretch, int displayMode) {
    stretch_ = stretch;
    displayMode_ = displayMode;
    if (player_) {
        player_->layoutVideo(stretch_, overlayMode_, displayMode_);
    }
    placeCaptionWindow();
    update();
}

QRect VideoPane::pictureRect() const {
    if (!player_ || player_->videoRect().isEmpty()) {
        return rect();
    }
    return player_->videoRect();
}

intptr_t VideoPane::onMessage(const platform::Message& message) {
    if (!player_ || message.lParam != player_->serial()) {
        return 0;  // from a player that is gone (or still opening: handled after the open)
    }
    switch (message.number) {
        case UM_GRAPH_EVENT:
            handleGraphEvents();
            break;
        case UM_FRAME_READY:
            handleFrame();
            break;
        case UM_MEDIA_ENDED:
            if (message.wParam == 1 && loaded_ && onMediaEnded) {
                onMediaEnded();
            }
            break;
        default:
            break;
    }
    return 0;
}

void VideoPane::handleGraphEvents() {
    if (!player_) {
        return;
    }
    for (const GraphEvent& event : player_->drainEvents()) {
        // The handlers stop playback, which destroys the player: act on the first one only.
        if (event.code == kEventComplete && loaded_) {
            if (onMediaEnded) {
                onMediaEnded();
            }
            return;
        }
        if (event.code == kEventErrorAbort && loaded_) {
            if (onMediaError) {
                onMediaError(event.text);
            }
            return;
        }
        if (event.code == kEventCaptionError) {
            showCaptionError(event.text);
        }
        if (event.code == kEventLengthChanged) {
            refreshDuration();
        }
    }
}

// The element reports per frame; one box per media is enough (the rest goes to the log), and a
// box that is open must not stack more boxes from the events arriving under it.
void VideoPane::showCaptionError(const QString& text) {
    qCWarning(lcPlayback, "caption element: %s", qUtf8Printable(text));
    if (captionErrorShown_) {
        return;
    }
    captionErrorShown_ = true;
    platform::messageBox(this, text, QStringLiteral("Error"), platform::MessageIcon::Critical);
}

void VideoPane::handleFrame() {
    if (!player_) {
        return;
    }
    VideoFrame frame = player_->takeFrame();
    if (frame.isNull()) {
        return;
    }
    frame_ = std::move(frame);
    ++framesShown_;
    update(pictureRect());
}

void VideoPane::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect picture = pictureRect();
    if (frame_.isNull() || audioOnly()) {
        painter.fillRect(rect(), Qt::black);
    } else {
        for (const QRect& bar : QRegion(rect()).subtracted(picture)) {
            painter.fillRect(bar, Qt::black);
        }
        if (!paintFrameDirect(painter, event->region(), picture)) {
            // At the resolution of the device really painted (the widget's own ratio may differ
            // while it is rendered elsewhere), so a high-density screen gets every pixel.
            const QPaintEngine* engine = painter.paintEngine();
            const qreal ratio = engine && engine->paintDevice()
                                    ? engine->paintDevice()->devicePixelRatioF()
                                    : devicePixelRatioF();
            painter.drawImage(picture.topLeft(), frameAtSize(picture.size(), ratio));
        }
    }
    paintMessage(painter);
}

bool VideoPane::paintFrameDirect(QPainter& painter, const QRegion& region, const QRect& picture) {
    if (!QRegion(picture).subtracted(region).isEmpty()) {
        return false;  // a partial repaint must not write outside its region
    }
    // The device the painter really draws on: the window's buffer, or a grab's image.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    // Offsets and the scale of a high-density device are fine; mirrors and rotations are left to
    // the painter.
    if (!device || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxScale ||
        toDevice.m11() <= 0 || toDevice.m22() <= 0) {
        return false;
    }
    auto* target = static_cast<QImage*>(device);
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        return false;  // opaque 0xffRRGGBB words are valid in these three only
    }
    const QRect onTarget = toDevice.mapRect(picture);
    if (!target->rect().contains(onTarget)) {
        return false;
    }
    uchar* origin = target->bits() + onTarget.y() * target->bytesPerLine() + onTarget.x() * 4;
    // The window's pixels right of the picture, which the conversion may borrow and put back.
    const qsizetype spare = qsizetype(target->width() - onTarget.right() - 1) * 4;
    return frame_.convertInto(origin, target->bytesPerLine(), onTarget.size(), spare);
}

QImage VideoPane::frameAtSize(QSize size, qreal ratio) {
    if (size == frame_.size() && ratio == 1.0) {
        return frame_.toImage();  // converted once per frame, or the BGRx buffer itself
    }
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (scaledFrameNumber_ != framesShown_ || scaledFrame_.size() != pixels ||
        scaledFrame_.devicePixelRatio() != ratio) {
        if (scaledFrame_.size() != pixels) {
            scaledFrame_ = QImage(pixels, QImage::Format_RGB32);
        }
        scaledFrame_.setDevicePixelRatio(ratio);
        if (!frame_.convertInto(scaledFrame_.bits(), scaledFrame_.bytesPerLine(), pixels)) {
            scaledFrame_.fill(Qt::black);
        }
        scaledFrameNumber_ = framesShown_;
    }
    return scaledFrame_;
}

void VideoPane::paintMessage(QPainter& painter) {
    if (message_.isEmpty()) {
        return;
    }
    // Filter mode draws it as into the picture (14 px at 2,2), overlay mode over it (16 px).
    const bool overlay = overlayMode_;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(overlay ? 16 : 14);
    painter.setFont(font);
    const QPoint origin = overlay ? QPoint(0, 0) : pictureRect().topLeft();
    const int offset = overlay ? 4 : 2;
    const QRect box(origin + QPoint(offset + 1, offset + 1), QSize(width(), 40));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, message_);
    painter.setPen(QColor(236, 158, 56));
    painter.drawText(box.translated(-1, -1), Qt::AlignLeft | Qt::AlignTop, message_);
}

void VideoPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (player_) {
        player_->layoutVideo(stretch_, overlayMode_, displayMode_);
    }
    placeCaptionWindow();
}

void VideoPane::wheelEvent(QWheelEvent* event) {
    if (!onWheelStep) {
        QWidget::wheelEvent(event);
        return;
    }
    onWheelStep(event->angleDelta().y());
    event->accept();
}

void VideoPane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        togglePause();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zt
