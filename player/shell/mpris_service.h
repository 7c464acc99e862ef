// The player on the session bus as org.mpris.MediaPlayer2.zintaro (a second running player
// adds ".instance<pid>"): media keys, desktop controls and the desktop's "now playing" reach
// the same playback operations as the player's own buttons, for local and portal playback
// alike. The object /org/mpris/MediaPlayer2 carries the two interfaces of MprisRootAdaptor and
// MprisPlayerAdaptor; refresh() tells the bus what changed. UI thread only.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "player/shell/media_snapshot.h"

namespace zt {

class PlaybackOperations;

// What the service drives; every function is set by the owner.
struct MprisControls {
    std::function<MediaSnapshot()> snapshot;
    std::function<PlaybackOperations&()> playback;
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void()> raise;
    std::function<void()> quit;
    // Opens a local path or a stream's address as a second start's file is opened.
    std::function<void(const QString& pathOrUrl)> open;
};

// A QDBusContext (the adaptors' calls run in their parent's context), so that a request it
// cannot carry out is answered with an error.
class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT
  public:
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.zintaro";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    // Registers on `bus` (nothing without a bus).
    MprisService(std::optional<QDBusConnection> bus, MprisControls controls,
                 QObject* parent = nullptr);
    ~MprisService() override;

    // The name taken on the bus; empty when not registered.
    const QString& serviceName() const { return serviceName_; }

    // Sends PropertiesChanged for what changed since the last call, and Seeked when the
    // position moved other than by playing.
    void refresh(const MediaSnapshot& now);

    // The interfaces' methods and properties.
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seek(qint64 offsetUs);
    void setPosition(const QDBusObjectPath& track, qint64 positionUs);
    void setVolume(double volume);  // 0.0..1.0
    void raise();
    void quit();
    // Gives the bus name up (the player is going): a player started meanwhile takes it.
    void releaseName();
    // OpenUri: false, with nothing opened and a NotSupported error to a caller on the bus, for
    // an address of a scheme the player does not list in SupportedUriSchemes.
    bool openUri(const QString& uri);
    static QStringList uriSchemes();
    QString playbackStatus() const;
    QVariantMap metadata() const;
    double volume() const;
    qint64 positionUs() const;
    bool canControl() const { return true; }
    bool loaded() const;

  signals:
    void seeked(qint64 positionUs);

  private:
    void afterCommand();
    QDBusObjectPath trackId(const MediaSnapshot& snapshot) const;
    QVariantMap metadataOf(const MediaSnapshot& snapshot) const;
    void sendChanged(const char* interface, const QVariantMap& changed);

    std::optional<QDBusConnection> bus_;
    MprisControls controls_;
    QString serviceName_;
    MediaSnapshot last_;       // as the bus was last told
    QElapsedTimer sinceLast_;  // wall time since last_ was taken
    int trackNumber_ = 0;      // grows with every new URL; part of the track id
};

}  // namespace zt
