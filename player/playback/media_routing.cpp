/*
 * Classifies a media path by its text alone. It checks for a stream scheme, the lower-cased last
 * extension, and membership in the sound-only and known-media tables. routeFor combines these with
 * filter mode: ".ogg" goes to OggStream, a non-overlay or sound-only path to Graph, and everything
 * else to OverlayGraph. overlayMode stays true only for OverlayGraph.
 */
#include "player/playback/media_routing.h"

#include <array>

namespace zt {

namespace {

constexpr std::array kStreamSchemes = {"mms://", "mmsu://", "mmst://", "http://"};
constexpr std::array kAudioExtensions = {".wav", ".mpa", ".mp2",  ".mp3",
                                         ".wma", ".mid", ".midi", ".ogg"};
constexpr std::array kKnownMediaExtensions = {".avi", ".mpg", ".mpeg", ".wav", ".mpa",
                                              ".mp2", ".mp3", ".snd",  ".asf", ".wma",
                                              ".wmv", ".mid", ".midi"};
constexpr std::array kOverlayOnlyExtensions = {".ram", ".rm"};

// Exact, case-sensitive comparison; callers pass lower-case text.
template <size_t N>
bool contains(const std::array<const char*, N>& table, const QString& value) {
    for (const char* entry : table) {
        if (value == QLatin1String(entry)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isStreamPath(const QString& path) {
    for (const char* scheme : kStreamSchemes) {
        if (path.contains(QLatin1String(scheme))) {
            return true;
        }
    }
    return false;
}

QString lowerExtension(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    const qsizetype dot = path.lastIndexOf('.');
    // A dot before the last separator belongs to a folder: "/a.b/file" gives "". "Movie.MP3" gives
    // ".mp3".
    if (dot < 0 || dot < slash) {
        return {};
    }
    return path.mid(dot).toLower();
}

bool isAudioExtension(const QString& lowerExt) {
    return contains(kAudioExtensions, lowerExt);
}

bool isKnownMediaExtension(const QString& lowerExt) {
    return contains(kKnownMediaExtensions, lowerExt);
}

Route routeFor(const QString& path, bool filterMode) {
    Route route;
    route.stream = isStreamPath(path);
    if (!route.stream) {
        route.extension = lowerExtension(path);
        route.audio = isAudioExtension(route.extension);
    }
    // A stream has an empty extension, so only filterMode decides for it.
    route.overlayMode = !filterMode || contains(kOverlayOnlyExtensions, route.extension);
    // E.g. with filterMode false, "a.mp3" is sound-only and goes to Graph, "a.avi" goes to
    // OverlayGraph, and "a.ogg" goes to OggStream.
    if (route.extension == QLatin1String(".ogg")) {
        route.kind = PlayerKind::OggStream;
        route.overlayMode = false;
    } else if (!route.overlayMode || route.audio) {
        route.kind = PlayerKind::Graph;
        route.overlayMode = false;
    } else {
        route.kind = PlayerKind::OverlayGraph;
    }
    return route;
}

QString displayName(const QString& path) {
    QString trimmed = path;
    while (trimmed.endsWith('/') || trimmed.endsWith('\\')) {
        trimmed.chop(1);
    }
    const qsizetype slash = std::max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\'));
    const QString name = trimmed.mid(slash + 1);
    return name.isEmpty() ? path : name;
}

}  // namespace zt
