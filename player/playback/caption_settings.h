// The caption settings of system.ini (NCAPTION, SERVER/LANG) as the caption library takes them.
#pragma once

#include "player/core/player_settings.h"
#include "player/playback/captions/caption_style.h"
#include "player/playback/captions/sami_parser.h"

namespace zt {

class PlaybackController;

// NCAPTION as the caption surfaces draw it. Empty colour or font texts keep the library's
// defaults, so that a half-written section still gives readable captions.
captions::CaptionStyle captionStyleFromSettings(const StoredCaptionOptions& stored);

// SERVER/LANG: 1 English, anything else Korean.
captions::CaptionLanguage captionLanguageFromSettings(int language);

// NCAPTION and SERVER/LANG of `settings` to the local playback, at start and after the
// configuration dialog; the next open draws with them. `showCaptions`: the caption switch.
void applyCaptionSettings(PlaybackController& playback, const PlayerSettings& settings,
                          bool showCaptions);

}  // namespace zt
