/*
 * Chooses playPanel's page for a local file the player opened: audio files only, the local music
 * page while the network is lost, nothing over a TV page, otherwise the portal's lyrics list for
 * the file's name.
 */
#include "player/portal/flows/local_audio_page.h"

#include <QFileInfo>
#include <array>

namespace zt {

namespace {
constexpr std::array<const char*, 8> kAudioExtensions{"wav", "mpa", "mp2",  "mp3",
                                                      "wma", "mid", "midi", "ogg"};
}  // namespace

bool LocalAudioPage::isAudioFile(const QString& path) {
    // suffix() is the text after the last dot, lowered, so "Song.MP3" matches as "mp3".
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const char* known : kAudioExtensions) {
        if (extension == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

void LocalAudioPage::fileOpened(const QString& path) {
    if (!isAudioFile(path)) {
        return;
    }
    if (c_.host.networkLost && c_.host.networkLost()) {
        c_.host.showLocalMusicPage();
        return;
    }
    if (c_.kinds.playKind() == PageKind::TvPage) {
        return;
    }
    c_.host.navigatePlay(
        portalUrl(PortalUrl::LyricsList, c_.settings().site, {QFileInfo(path).fileName()}));
}

}  // namespace zt
