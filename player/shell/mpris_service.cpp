/*
 * Publishes the player on the session bus at the MPRIS object path and turns the interface's
 * commands into calls on MprisControls. Each property read takes a fresh snapshot from the
 * controls. refresh compares a new snapshot with the last one kept, sends PropertiesChanged for
 * what differs, and emits seeked for a jump; every command calls it at once. Two adaptors created
 * as children export the root and Player interfaces. Without a bus, a registered object or a name,
 * nothing is sent, but the commands and refresh still run.
 */
#include "player/shell/mpris_service.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "player/playback/playback_operations.h"
#include "player/shell/mpris_player_adaptor.h"
#include "player/shell/mpris_root_adaptor.h"

namespace zt {

namespace {

constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// Bus positions and lengths are in microseconds, while snapshots hold whole seconds.
constexpr qint64 kUsPerSecond = 1000000;
// This is the snapshot volume that maps to bus volume 1.0.
constexpr int kVolumeMax = 10000;
// A position further than this from where playing would have taken it was a seek (the
// position counts in whole seconds on a one-second tick).
constexpr qint64 kSeekSlackMs = 2500;

// Rounds to the nearest second, with halves going away from zero: 1500000 gives 2, -1500000 gives
// -2, and 400000 gives 0.
int secondsOf(qint64 us) {
    return int(std::llround(double(us) / double(kUsPerSecond)));
}

}  // namespace

MprisService::MprisService(std::optional<QDBusConnection> bus, MprisControls controls,
                           QObject* parent)
    : QObject(parent), bus_(std::move(bus)), controls_(std::move(controls)) {
    // Both adaptors exist before registerObject, so the object is registered with both interfaces,
    // and Qt deletes them with the service.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // The timer starts here so that the first refresh measures elapsed time from construction.
    sinceLast_.start();
    if (!bus_) {
        return;
    }
    // If the path is taken, no name is requested; serviceName_ then stays empty, which stops
    // sendChanged.
    if (!bus_->registerObject(QString::fromLatin1(kObjectPath), this)) {
        return;
    }
    // A second player (MULTIEXEC) takes a name of its own, as the naming rules of the
    // interface ask.
    for (const QString& name :
         {QString::fromLatin1(kServiceName), QStringLiteral("%1.instance%2")
                                                 .arg(QString::fromLatin1(kServiceName))
                                                 .arg(QCoreApplication::applicationPid())}) {
        // The plain name is tried first and the first one that registers is kept; the second is
        // the plain name plus ".instance" and the process id, so pid 4242 gives
        // "<name>.instance4242". If both fail, the name stays empty.
        if (bus_->registerService(name)) {
            serviceName_ = name;
            break;
        }
    }
}

MprisService::~MprisService() {
    if (bus_) {
        if (!serviceName_.isEmpty()) {
            // Empty after releaseName, so a released name is not released again.
            bus_->unregisterService(serviceName_);
        }
        bus_->unregisterObject(QString::fromLatin1(kObjectPath));
    }
}

bool MprisService::loaded() const {
    return controls_.snapshot().loaded;
}

QString MprisService::playbackStatus() const {
    const MediaSnapshot now = controls_.snapshot();
    if (!now.loaded) {
        return QStringLiteral("Stopped");
    }
    return now.playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

// trackNumber_ rises whenever refresh sees the address or the loaded state change. A SetPosition
// that carries an earlier id therefore no longer matches.
QDBusObjectPath MprisService::trackId(const MediaSnapshot& snapshot) const {
    if (!snapshot.loaded) {
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    }
    return QDBusObjectPath(QStringLiteral("/org/zintaro/track/%1").arg(trackNumber_));
}

QVariantMap MprisService::metadataOf(const MediaSnapshot& snapshot) const {
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(snapshot)));
    if (!snapshot.loaded) {
        return map;
    }
    // The length is left out while the duration is unknown (0), rather than being sent as zero.
    if (snapshot.durationSec > 0) {
        map.insert(QStringLiteral("mpris:length"), qint64(snapshot.durationSec) * kUsPerSecond);
    }
    if (!snapshot.title.isEmpty()) {
        map.insert(QStringLiteral("xesam:title"), snapshot.title);
    }
    if (!snapshot.url.isEmpty()) {
        map.insert(QStringLiteral("xesam:url"), snapshot.url);
    }
    return map;
}

QVariantMap MprisService::metadata() const {
    return metadataOf(controls_.snapshot());
}

double MprisService::volume() const {
    // For example, a snapshot volume of 5000 reads as 0.5.
    return double(controls_.snapshot().volume) / kVolumeMax;
}

qint64 MprisService::positionUs() const {
    return qint64(controls_.snapshot().positionSec) * kUsPerSecond;
}

void MprisService::refresh(const MediaSnapshot& now) {
    const qint64 elapsedMs = sinceLast_.restart();
    // The counter rises before metadataOf runs below, so the Metadata sent for a new item already
    // carries the new id.
    if (now.url != last_.url || now.loaded != last_.loaded) {
        ++trackNumber_;
    }
    QVariantMap changed;
    if (now.loaded != last_.loaded || now.playing != last_.playing) {
        changed.insert(QStringLiteral("PlaybackStatus"), !now.loaded   ? QStringLiteral("Stopped")
                                                         : now.playing ? QStringLiteral("Playing")
                                                                       : QStringLiteral("Paused"));
        // CanSeek depends only on loaded, and it is resent with every status change.
        changed.insert(QStringLiteral("CanSeek"), now.loaded);
    }
    if (now.loaded != last_.loaded || now.url != last_.url || now.title != last_.title ||
        now.durationSec != last_.durationSec) {
        changed.insert(QStringLiteral("Metadata"), metadataOf(now));
    }
    if (now.volume != last_.volume) {
        changed.insert(QStringLiteral("Volume"), double(now.volume) / kVolumeMax);
    }
    // Example: last at 10 s, both snapshots playing, 1000 ms elapsed, so 11000 ms is expected. A
    // new position of 11 s differs by 0 ms, which is no jump; a new position of 40 s differs by
    // 29000 ms, which is more than 2500, so seeked is emitted. If either snapshot was not playing,
    // the old position alone is expected.
    const qint64 expectedMs =
        qint64(last_.positionSec) * 1000 + (last_.playing && now.playing ? elapsedMs : 0);
    // A new address or a fresh load is a track change, never a seek.
    const bool sameItem = now.loaded && last_.loaded && now.url == last_.url;
    const bool jumped =
        sameItem && std::llabs(qint64(now.positionSec) * 1000 - expectedMs) > kSeekSlackMs;
    last_ = now;
    if (!changed.isEmpty()) {
        sendChanged(kPlayerInterface, changed);
    }
    if (jumped) {
        emit seeked(qint64(now.positionSec) * kUsPerSecond);
    }
}

void MprisService::sendChanged(const char* interface, const QVariantMap& changed) {
    if (!bus_ || serviceName_.isEmpty()) {
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed map and an empty list of invalidated names.
    // Position is never in the map; clients learn of jumps through Seeked.
    signal << QString::fromLatin1(interface) << changed << QStringList();
    bus_->send(signal);
}

// The player hears of the change through its playback's notice as well; the bus is told here
// at once, so that a caller reading the properties next sees the new state.
void MprisService::afterCommand() {
    refresh(controls_.snapshot());
}

void MprisService::play() {
    controls_.playback().play();
    afterCommand();
}

void MprisService::pause() {
    // The operation toggles; only a playing item is paused.
    if (controls_.snapshot().playing) {
        controls_.playback().pause();
    }
    afterCommand();
}

void MprisService::playPause() {
    const MediaSnapshot now = controls_.snapshot();
    if (now.playing) {
        controls_.playback().pause();
    } else {
        controls_.playback().play();
    }
    afterCommand();
}

void MprisService::stop() {
    // With nothing loaded, no stop is sent; only the refresh runs.
    if (controls_.snapshot().loaded) {
        // As the window's stop button: the list stays.
        controls_.playback().stopPlayback(StopReason::Stop);
    }
    afterCommand();
}

void MprisService::next() {
    // When next or previous is empty, the call only refreshes.
    if (controls_.next) {
        controls_.next();
    }
    afterCommand();
}

void MprisService::previous() {
    if (controls_.previous) {
        controls_.previous();
    }
    afterCommand();
}

void MprisService::seek(qint64 offsetUs) {
    const MediaSnapshot now = controls_.snapshot();
    if (!now.loaded) {
        return;
    }
    // Example: at 30 s, an offset of -45000000 gives -15, which is clamped to 0. With a 33 s
    // duration, an offset of 5000000 gives 35, which moves to the next item instead.
    int target = now.positionSec + secondsOf(offsetUs);
    if (target < 0) {
        target = 0;
    }
    // Past the end is the next item, as the interface says.
    if (now.durationSec > 0 && target >= now.durationSec) {
        // next already refreshes, so this returns without a second refresh.
        next();
        return;
    }
    controls_.playback().seekTo(target);
    afterCommand();
}

void MprisService::setPosition(const QDBusObjectPath& track, qint64 positionUs) {
    const MediaSnapshot now = controls_.snapshot();
    // Example: with a 60 s duration, 60000000 is accepted and 60000001 is ignored. While the
    // duration is unknown, any non-negative position within the current track passes.
    if (!now.loaded || track != trackId(now) || positionUs < 0 ||
        (now.durationSec > 0 && positionUs > qint64(now.durationSec) * kUsPerSecond)) {
        return;  // a stale track or a position outside it: ignored, as the interface says
    }
    // Rounded to whole seconds, so 12600000 seeks to 13.
    controls_.playback().seekTo(secondsOf(positionUs));
    afterCommand();
}

void MprisService::setVolume(double volume) {
    if (!std::isfinite(volume)) {
        return;
    }
    // NaN and infinities are dropped above. For example, 0.25 gives 2500 and 1.7 is clamped to
    // 10000.
    const int wanted = int(std::lround(std::clamp(volume, 0.0, 1.0) * kVolumeMax));
    const int delta = wanted - controls_.snapshot().volume;
    if (delta != 0) {
        // changeVolume takes a difference, so the target is turned into an offset from the
        // snapshot: from 4000 to 2500 passes -1500.
        controls_.playback().changeVolume(delta);
    }
    afterCommand();
}

// Raise and quit change no playback state, so they do not refresh.
void MprisService::raise() {
    if (controls_.raise) {
        controls_.raise();
    }
}

QStringList MprisService::uriSchemes() {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
            QStringLiteral("mms"), QStringLiteral("rtsp")};
}

bool MprisService::openUri(const QString& uri) {
    const QUrl url(uri);
    const QString target = !url.isValid() || !uriSchemes().contains(url.scheme().toLower())
                               ? QString()
                           : url.isLocalFile() ? url.toLocalFile()
                                               : url.toString();
    if (target.isEmpty() || !controls_.open) {
        // The error reply is sent only when calledFromDBus reports a bus call; other callers see
        // only the false return.
        if (calledFromDBus()) {
            sendErrorReply(QDBusError::NotSupported,
                           QStringLiteral("the player cannot open %1").arg(uri));
        }
        return false;
    }
    controls_.open(target);
    afterCommand();
    return true;
}

// The object stays registered, but afterwards sendChanged sends nothing and the destructor skips
// the name.
void MprisService::releaseName() {
    if (bus_ && !serviceName_.isEmpty()) {
        bus_->unregisterService(serviceName_);
        serviceName_.clear();
    }
}

void MprisService::quit() {
    if (controls_.quit) {
        controls_.quit();
    }
}

}  // namespace zt
