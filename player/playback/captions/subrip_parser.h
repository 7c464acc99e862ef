// SubRip text ("1", "00:00:01,500 --> 00:00:03,000", the text lines, a blank line) to caption
// entries; some caption files named ".smi" hold it. Pure C++ over UTF-8 text.
#pragma once

#include <string_view>
#include <vector>

#include "player/playback/captions/sami_parser.h"

namespace zt::captions {

// True when the text's first line that is not blank is a cue's time line, or a cue number
// followed by one.
bool looksLikeSubRip(std::string_view text);

// The cues of `text` as entries in time order: each cue's text at its start (lines as "\n",
// <i>, <b>, <u> and {\...} overrides removed, <font color> kept as colour markup), and a blank
// entry at its end unless the next cue has begun by then. Cues without a readable time line, or
// starting beyond kMaxStartMs, are left out; past 250,000 cues the rest is ignored.
std::vector<CaptionEntry> parseSubRip(std::string_view text);

}  // namespace zt::captions
