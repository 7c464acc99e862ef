/*
 * Starts a film page for the film menu's pick and, once it has loaded, sets the page's media,
 * captions and caption style. pick stores whether the item is a preview in the shared FlowState.
 * It then starts the page as a POST built from that flag. pageLoaded reads the flag back to choose
 * between the sample list and the film list, so the flag stays tied to the item pick last started.
 */
#include "player/portal/flows/film_flow.h"

#include "player/portal/portal_playback.h"

namespace zt {

QString FilmFlow::pageUrl(const FlowSettings& settings, const QString& contentId) {
    // The caption font and caption language query values come first, and the contentId is appended
    // after them.
    UrlValues values = fontQueryValues(settings.remoteFont, settings.captionLanguage);
    values.append(contentId);
    return portalUrl(PortalUrl::MoviePlay, settings.site, values);
}

void FilmFlow::pick() {
    c_.call(ScriptCallId::GetPlayFile);
    const QString item = c_.result().text.left(kContentIdChars);
    if (item.isEmpty()) {
        return;
    }
    // The reset is sent for any non-empty pick, including one equal to the item that already
    // plays.
    c_.call(ScriptCallId::ResetPlayFile);
    if (item == c_.item.contentId()) {
        return;
    }
    // Without an answer to the sample check, the item is not replaced and no page starts.
    if (!c_.call(ScriptCallId::GetSampleCheck)) {
        return;
    }
    // Kept for pageLoaded, where a nonzero flag selects the sample list; filmPost is built from it
    // here too.
    c_.state.sampleFlag = c_.result().intValue;
    c_.replaceItem(item);
    const FilmPost post = filmPost(c_.state.sampleFlag);
    c_.host.startPage(pageUrl(c_.settings(), item), &post);
    c_.showConnecting(true);
    c_.host.refreshLayout();
}

void FilmFlow::pageLoaded() {
    if (c_.kinds.playKind() != PageKind::FilmPage) {
        return;
    }
    const FlowSettings settings = c_.settings();
    setMediaAndCaptions(settings);
    // Asked whether or not the list had a row: the pop-up menu depends on it.
    c_.state.captionSupport = c_.call(ScriptCallId::GetCaptionSurpport) ? c_.result().intValue : 0;
    if (c_.kinds.playKind() != PageKind::ChannelPage) {
        styleCaptions(settings);
    }
    if (settings.topMostWhilePlaying) {
        c_.host.makeTopMost();
    }
}

void FilmFlow::setMediaAndCaptions(const FlowSettings& settings) {
    const PortalUrl list = c_.state.sampleFlag != 0 ? PortalUrl::SampleList : PortalUrl::MovieList;
    const QString media = c_.firstListCell(portalUrl(list, settings.site, {c_.item.contentId()}),
                                           QString::fromLatin1(portalUrlFormat(list).listTag));
    if (media.isEmpty()) {
        return;  // no media for the page: nothing is shown
    }
    // The caption address is derived from the media address, with the video server host swapped
    // for the default portal host.
    const QString caption =
        captionUrlFor(media, settings.videoServerHost, settings.defaultPortalHost);
    if (c_.call(ScriptCallId::SetPlayAndSmiFilm,
                {media, caption, captionLanguageText(settings.captionLanguage)})) {
        c_.item.play();
    }
}

void FilmFlow::styleCaptions(const FlowSettings& settings) {
    const CaptionFontSet& font = settings.remoteFont;
    // Size and bold are sent as decimal text, e.g. size 12 and bold 1 become "12" and "1".
    c_.call(ScriptCallId::ChangeDivPos,
            {font.face, font.color, QString::number(font.size), QString::number(font.bold)});
}

}  // namespace zt
