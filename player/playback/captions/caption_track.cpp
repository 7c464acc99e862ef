/*
 * Finds the SAMI file beside a local media path, reads it, and parses it as SubRip or SAMI.
 * CaptionTrack keeps the entries sorted by start, with a packed array of start times for binary
 * search. captionAt reports a caption only when the chosen entry changes, so the caller redraws
 * only then. The time shift and the switch return the message text the caller shows.
 */
#include "player/playback/captions/caption_track.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/text.h"
#include "player/playback/captions/caption_text.h"
#include "player/playback/captions/subrip_parser.h"

namespace zt::captions {

namespace {

// Addresses that are streamed, not files: they have no caption file beside them.
// Joined texts of blocks with equal starts stop growing here (more than 20 lines of captions).
constexpr size_t kJoinedBytes = 8 * 1024;

// Any "://" counts, wherever it appears in the path.
bool isStreamAddress(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

}  // namespace

// "/v/film.avi" gives "/v/film.smi", "/v/.hidden" gives "/v/.hidden.smi", and "/v.d/film" gives
// "/v.d/film.smi" because that dot lies before the name.
std::string captionPathFor(std::string_view mediaPath) {
    if (mediaPath.empty() || isStreamAddress(mediaPath)) {
        return {};
    }
    const size_t nameStart =
        mediaPath.rfind('/') == std::string_view::npos ? 0 : mediaPath.rfind('/') + 1;
    const size_t dot = mediaPath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(mediaPath.substr(0, hasExtension ? dot : mediaPath.size())) + ".smi";
}

std::optional<std::string> readCaptionFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // tellg returns -1 when the size can't be read; that case is refused here along with oversize
    // files.
    if (size < 0 || size_t(size) > kMaxCaptionFileBytes) {
        return std::nullopt;
    }
    file.seekg(0);
    std::string bytes(size_t(size), '\0');
    if (!file.read(bytes.data(), size)) {
        return std::nullopt;
    }
    return platform::decodeText(bytes);
}

std::vector<CaptionEntry> parseCaptionText(std::string_view text, CaptionLanguage language) {
    return looksLikeSubRip(text) ? parseSubRip(text) : parseSami(text, language);
}

std::string shiftMessage(double shiftSec) {
    char text[64];
    std::snprintf(text, sizeof text, "자막시간조정 : %.1f 초", shiftSec);
    return text;
}

std::string switchMessage(bool on) {
    return on ? "자막상태 : 표시" : "자막상태 : 숨김";
}

CaptionTrack::CaptionTrack(std::vector<CaptionEntry> entries) : entries_(std::move(entries)) {
    // The stable sort keeps the file order of equal starts, which the joining in captionAt relies
    // on; the search over starts_ assumes startSec rises with startMs.
    std::stable_sort(
        entries_.begin(), entries_.end(),
        [](const CaptionEntry& a, const CaptionEntry& b) { return a.startMs < b.startMs; });
    starts_.reserve(entries_.size());
    for (const CaptionEntry& e : entries_) {
        starts_.push_back(e.startSec);
    }
}

std::optional<CaptionTrack> CaptionTrack::loadFor(std::string_view mediaPath,
                                                  CaptionLanguage language) {
    const std::string path = captionPathFor(mediaPath);
    if (path.empty()) {
        return std::nullopt;
    }
    // Drops ".smi" to try each case in turn; the first file that reads wins, even one that parses
    // to no entries.
    const std::string stem = path.substr(0, path.size() - 4);
    for (const char* ext : {".smi", ".SMI", ".Smi"}) {
        if (auto text = readCaptionFile(stem + ext)) {
            return CaptionTrack(parseCaptionText(*text, language));
        }
    }
    return std::nullopt;
}

std::string CaptionTrack::captionAt(double positionSec, bool forceCurrent) {
    const double t = positionSec + shift_;
    if (forceCurrent) {
        return currentText_;
    }
    if (!(t >= 0.0)) {
        return {};  // negative or not a number
    }
    // Entries starting up to half a second ahead are already chosen. With starts 1, 2, 2 and 5 and
    // t = 1.6, the limit 2.1 makes upper_bound stop at 5, so index 2, the later entry at 2, is the
    // candidate.
    const double limit = t + 0.5;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), limit);
    if (after == starts_.begin()) {
        return {};
    }
    const size_t index = size_t(std::distance(starts_.begin(), after)) - 1;
    const CaptionEntry& candidate = entries_[index];
    // The same entry as last time returns empty, so the caller keeps what it shows.
    if (currentKey_ == candidate.startMs) {
        return {};
    }
    currentKey_ = candidate.startMs;
    currentText_ = candidate.text;
    currentColourTags_ = candidate.colourTags;
    // Blocks with the same start are all shown, the later one first (more than a screen holds
    // is not joined).
    for (size_t i = index; i > 0 && entries_[i - 1].startMs == candidate.startMs &&
                           currentText_.size() < kJoinedBytes;
         --i) {
        // In the example this gives the later entry's text, a newline, then the earlier one's; the
        // size check runs before each append, so the text can pass kJoinedBytes by one entry.
        currentText_ += '\n';
        currentText_ += entries_[i - 1].text;
    }
    return currentText_;
}

std::string CaptionTrack::shiftBy(double deltaSec) {
    shift_ += deltaSec;
    return shiftMessage(shift_);
}

std::string CaptionTrack::resetShift() {
    return shiftBy(-shift_);
}

std::string CaptionTrack::toggleCaptions() {
    captionsOn_ = !captionsOn_;
    return switchMessage(captionsOn_);
}

}  // namespace zt::captions
