/*
 * Translates the stored caption settings into the caption library's style and language, and passes
 * both to PlaybackController together with the caption switch.
 */
#include "player/playback/caption_settings.h"

#include "player/playback/playback_controller.h"

namespace zt {

namespace {

// An empty stored text leaves the library's default in place instead of clearing it.
void copyText(const std::string& from, std::string& to) {
    if (!from.empty()) {
        to = from;
    }
}

}  // namespace

// Numeric fields are copied as stored, with no range checks here.
captions::CaptionStyle captionStyleFromSettings(const StoredCaptionOptions& stored) {
    captions::CaptionStyle style;
    style.filterMode = stored.filterMode;
    copyText(stored.font, style.font);
    style.size = stored.size;
    copyText(stored.color, style.color);
    style.bold = stored.bold;
    copyText(stored.shadowColor, style.shadowColor);
    style.shadowDepth = stored.shadowDepth;
    copyText(stored.outlineColor, style.outlineColor);
    style.outlineDepth = stored.outlineDepth;
    style.lineGapPercent = stored.lineGapPercent;
    return style;
}

captions::CaptionLanguage captionLanguageFromSettings(int language) {
    // 1 gives English; 0, 2 or -1 all give Korean.
    return language == 1 ? captions::CaptionLanguage::English : captions::CaptionLanguage::Korean;
}

void applyCaptionSettings(PlaybackController& playback, const PlayerSettings& settings,
                          bool showCaptions) {
    playback.setCaptionSettings(captionStyleFromSettings(settings.captionStyle),
                                captionLanguageFromSettings(settings.captionLanguage),
                                showCaptions);
}

}  // namespace zt
