// The caption settings of system.ini (NCAPTION, SERVER/LANG) as the caption library takes them.
#pragma once

#include "player/core/player_settings.h"
#include "player/playback/captions/caption_style.h"
#include "player/playback/captions/sami_parser.h"

namespace zt {

// NCAPTION as the caption surfaces draw it. Empty colour or font texts keep the library's
// defaults, so that a half-written section still gives readable captions.
captions::CaptionStyle captionStyleFromSettings(const CaptionStyle& stored);

// SERVER/LANG: 1 English, anything else Korean.
captions::CaptionLanguage captionLanguageFromSettings(int language);

}  // namespace zt
