// What the player is asked to open: the command line's file, a file handed over by a second
// start (UM_OPEN_HANDOVER), an item the web installer helper hands over (UM_REMOTE_EXTRA, then
// UM_REMOTE_PLAY, as "remote:item,kind,extra"). A request that arrives during the start-up wait
// is kept and opened when the wait ends. UI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
struct Message;
}

namespace zt {

class PlaybackOperations;
class PlaylistPane;
class SettingsStore;

class OpenRequests {
  public:
    struct Parts {
        SettingsStore& store;  // where a second start leaves its file
        PlaybackOperations& playback;
        PlaylistPane& playList;
        std::function<bool()> started;                            // the start-up wait is over
        std::function<void(const QString& request)> startRemote;  // a "remote:" request
    };
    OpenRequests(Parts parts, QString pending) : parts_(std::move(parts)), pending_(pending) {}

    // UM_REMOTE_PLAY, UM_OPEN_HANDOVER and UM_REMOTE_EXTRA; nullopt for any other message.
    std::optional<intptr_t> handle(const platform::Message& message);
    // Opens `path` as a file handed over by a second start (once the start-up wait is over).
    void open(const QString& path) { openNow(path); }
    // Opens the kept request, once the start-up wait is over.
    void openPending();
    // The play list opens these files and plays the first.
    void addAndPlay(const QStringList& paths);

    const QString& pending() const { return pending_; }

  private:
    void openNow(const QString& request);  // stops what plays, then opens

    Parts parts_;
    QString pending_;           // media path or "remote:" request to open next
    intptr_t remoteExtra_ = 0;  // the last UM_REMOTE_EXTRA
};

}  // namespace zt
