// Caption files from outside: any bytes must decode, parse (as SAMI and as SubRip) and select
// without a fault, and every text that comes out must stay within its limits and be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text.h"
#include "player/playback/captions/caption_colours.h"
#include "player/playback/captions/caption_text.h"
#include "player/playback/captions/caption_track.h"
#include "player/playback/captions/subrip_parser.h"

using namespace zt::captions;

namespace {

void checkTrack(CaptionTrack track) {
    for (const CaptionEntry& e : track.entries()) {
        if (countChars(e.text) > kTextChars || countChars(e.colourTags) > kColourTagChars ||
            !platform::isValidUtf8(e.text) || !platform::isValidUtf8(e.colourTags) ||
            e.startMs < 0 || e.startMs > kMaxStartMs) {
            std::abort();
        }
        for (const ColourSegment& s : colourSegments(e.colourTags)) {
            if (!platform::isValidUtf8(s.text)) {
                std::abort();
            }
        }
    }
    for (const double t : {-1.0, 0.0, 1.5, 60.0, 3600.0, 1e9}) {
        if (!platform::isValidUtf8(captionDisplayText(track.captionAt(t, false)))) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = platform::decodeText({reinterpret_cast<const char*>(data), size});
    checkTrack(CaptionTrack(parseSubRip(text)));
    for (const CaptionLanguage language : {CaptionLanguage::Korean, CaptionLanguage::English}) {
        checkTrack(CaptionTrack(parseCaptionText(text, language)));
    }
    return 0;
}
