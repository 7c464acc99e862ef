// The caption track of one opened local media: its entries in time order, the caption shown now,
// the user's time shift and the caption switch. Pure C++ (UTF-8 strings); UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/playback/captions/sami_parser.h"

namespace zt::captions {

// Caption files larger than this are not read (a SAMI file of a long film is about 1 MiB).
inline constexpr size_t kMaxCaptionFileBytes = 32u << 20;

// The ".smi" path beside a media path: the file name's extension (from its last dot, not a
// leading one) is replaced, a name without one gets ".smi" appended. Empty for stream addresses.
std::string captionPathFor(std::string_view mediaPath);

// The bytes of a caption file decoded to UTF-8; nullopt when it is absent, unreadable or larger
// than kMaxCaptionFileBytes.
std::optional<std::string> readCaptionFile(const std::string& path);

// The entries of a caption file's text: SubRip when it begins like SubRip, else SAMI.
std::vector<CaptionEntry> parseCaptionText(std::string_view text, CaptionLanguage language);

// "자막시간조정 : %.1f 초" and "자막상태 : 표시" / "자막상태 : 숨김".
std::string shiftMessage(double shiftSec);
std::string switchMessage(bool on);

class CaptionTrack {
  public:
    CaptionTrack() = default;
    // Entries in any order; they are kept sorted by start, equal starts in their given order.
    explicit CaptionTrack(std::vector<CaptionEntry> entries);

    // The track of the caption file beside `mediaPath` (tried as ".smi", ".SMI", ".Smi");
    // nullopt when there is none or the media is a stream.
    static std::optional<CaptionTrack> loadFor(std::string_view mediaPath,
                                               CaptionLanguage language);

    // The text to show at the player's position (seconds), or an empty text for "no change".
    // With `forceCurrent` the current caption is returned again. O(log n).
    std::string captionAt(double positionSec, bool forceCurrent);

    // Shifts captions by `deltaSec` (+0.5 shows them earlier); returns the message to show.
    std::string shiftBy(double deltaSec);
    std::string resetShift();
    double shift() const { return shift_; }

    // The switch; toggleCaptions returns the message to show.
    void setCaptionsOn(bool on) { captionsOn_ = on; }
    bool captionsOn() const { return captionsOn_; }
    std::string toggleCaptions();

    const std::vector<CaptionEntry>& entries() const { return entries_; }
    const std::string& currentText() const { return currentText_; }
    const std::string& currentColourTags() const { return currentColourTags_; }

  private:
    std::vector<CaptionEntry> entries_;  // ascending startMs; equal starts keep file order
    std::vector<double> starts_;         // entries_[i].startSec, packed for the search
    std::optional<int64_t> currentKey_;  // startMs of the caption shown now
    std::string currentText_;
    std::string currentColourTags_;
    double shift_ = 0.0;  // seconds, unbounded; added to the position
    bool captionsOn_ = true;
};

}  // namespace zt::captions
