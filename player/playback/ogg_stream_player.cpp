/*
 * Plays a file through a SoundStream and reports to the owning pane by posted messages. The
 * stream's callback, set up in the constructor, turns end-of-stream into UM_MEDIA_ENDED and any
 * other message into UM_GRAPH_EVENT; the pane then calls drainEvents. Pausing closes the stream
 * and keeps the time in pausedAtMs_, and play reopens path_ and seeks there. While paused_ is set,
 * the position and any seek live only in pausedAtMs_.
 */
#include "player/playback/ogg_stream_player.h"

#include <QWidget>

#include "platform/message.h"
#include "platform/message_box.h"
#include "player/playback/pane_messages.h"
#include "player/playback/volume_curve.h"

namespace zt {

OggStreamPlayer::OggStreamPlayer(QWidget* ownerPane)
    : MediaPlayerBase(ownerPane), stream_([this](GstMessageType t) { onStreamMessage(t); }) {
    setAudioOnly(true);
}

OggStreamPlayer::~OggStreamPlayer() {
    // Closes the stream while this object, which its callback captures, still exists.
    close();
}

void OggStreamPlayer::onStreamMessage(GstMessageType type) {
    // The end of the stream goes straight to the pane as the end-watch's message; the rest is
    // drained as graph events.
    if (type == GST_MESSAGE_EOS) {
        // wParam 1 marks the sound stream's own end, as UM_MEDIA_ENDED defines it.
        platform::post(ownerPane_, UM_MEDIA_ENDED, 1, serial_);
    } else {
        platform::post(ownerPane_, UM_GRAPH_EVENT, 0, serial_);
    }
}

bool OggStreamPlayer::openStream(const QString& path) {
    // Any earlier stream is closed first, so a reopen after a pause never leaves two open.
    stream_.close();
    // Stored even when the open fails, so a later resume retries the same file.
    path_ = path;
    // kOpenTimeoutMs (10 s) bounds the wait; on failure the stream's error text goes to lastError_
    // for the caller.
    if (!stream_.open(path, kOpenTimeoutMs)) {
        lastError_ = stream_.lastError();
        return false;
    }
    return true;
}

bool OggStreamPlayer::open(const QString& path, bool /*noCaptions*/) {
    // Clears playing_ and paused_, so a new file never resumes at the previous file's pause time.
    close();
    lastError_.clear();
    rememberPath(path);
    return openStream(path);
}

void OggStreamPlayer::play() {
    if (paused_) {
        // Resuming: togglePause closed the stream, so the file is opened again. On failure an
        // error box is shown and paused_ stays set, so the next play retries.
        if (!openStream(path_)) {
            platform::messageBox(
                ownerPane_,
                QStringLiteral("음악파일이 잘못되었습니다. \n(오류위치 : m_ControlOGG)"),
                QStringLiteral("오류"), platform::MessageIcon::Critical);
            return;
        }
        // The seek comes before play so playback resumes at the remembered time, e.g. 83,500 ms.
        stream_.setTimeMs(pausedAtMs_);
        paused_ = false;
    }
    // Without an open stream (nothing opened, or the open failed) nothing plays and playing_ stays
    // false.
    if (!stream_.isOpen()) {
        return;
    }
    stream_.play();
    playing_ = true;
}

void OggStreamPlayer::stop() {
    stream_.stop();
    playing_ = false;
}

void OggStreamPlayer::close() {
    stream_.close();
    playing_ = false;
    paused_ = false;
}

void OggStreamPlayer::togglePause() {
    // The time is read before closing, since a closed stream cannot report it.
    if (playing_) {
        pausedAtMs_ = stream_.timeMs();
        stream_.close();
        paused_ = true;
        playing_ = false;
    } else {
        // Not playing covers both paused and stopped; play reopens in the first case and calls the
        // stream's play in the second.
        play();
    }
}

qint64 OggStreamPlayer::getDurationMs() {
    return stream_.lengthMs();
}

qint64 OggStreamPlayer::getPositionMs() {
    // While paused the stream is closed, so the remembered time is reported instead.
    return paused_ ? pausedAtMs_ : stream_.timeMs();
}

void OggStreamPlayer::seekToMs(qint64 ms) {
    if (paused_) {
        // Only remembered, clamped at 0, and applied by the resume; e.g. seekToMs(-2000) while
        // paused stores 0.
        pausedAtMs_ = std::max<qint64>(ms, 0);
        return;
    }
    stream_.setTimeMs(ms);
}

QString OggStreamPlayer::titleInfo() {
    const QString title = stream_.tag("TITLE");
    // An absent tag gives an empty string, which getMediaInfo drops.
    return title.isEmpty() ? QString() : QStringLiteral("곡명 : %1").arg(title);
}

QString OggStreamPlayer::artistInfo() {
    const QString artist = stream_.tag("ARTIST");
    return artist.isEmpty() ? QString() : QStringLiteral("가수 : %1").arg(artist);
}

QString OggStreamPlayer::getMediaInfo() {
    QStringList lines;
    for (const QString& line : {titleInfo(), artistInfo()}) {
        if (!line.isEmpty()) {
            lines << line;
        }
    }
    // The present tag lines are joined with two spaces; with neither tag a fixed fallback text is
    // returned.
    return lines.isEmpty() ? QStringLiteral("알수없음") : lines.join(QStringLiteral("  "));
}

void OggStreamPlayer::setVolume(int v) {
    // The player's volume scale is mapped to the stream's level here; getVolume maps it back with
    // streamLevelToVolume.
    stream_.setVolume(volumeToStreamLevel(v));
}

int OggStreamPlayer::getVolume() {
    if (!stream_.isOpen() && !paused_) {
        // -10000, the silent end of the volume scale, when no stream is open and none is paused.
        return -10000;
    }
    return streamLevelToVolume(stream_.volume());
}

std::vector<GraphEvent> OggStreamPlayer::drainEvents() {
    std::vector<GraphEvent> events;
    QString error;
    // Only an error text becomes an event, as kEventErrorAbort carrying that text; otherwise the
    // list is empty.
    stream_.drain(&error);
    if (!error.isEmpty()) {
        events.push_back({kEventErrorAbort, error});
    }
    return events;
}

}  // namespace zt
