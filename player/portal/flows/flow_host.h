// What the play flows need of the window: the panels they navigate, the item that plays, the
// notices and the status line, the list loader and the play list. The main window fills it;
// tests fill it with recorders. UI thread only.
#pragma once

#include <QString>
#include <functional>

#include "player/portal/bridge/portal_urls.h"

namespace zt {

// The settings the flows form their URLs and calls from, read when a flow runs.
struct FlowSettings {
    PortalSite site;            // portal host and play section
    CaptionFontSet remoteFont;  // MCAPTION: the play pages' query and "ChangeDivPos"
    int captionLanguage = 0;    // 0 "Korea Captions", 1 "English Captions"
    QString videoServerHost;    // replaced in a film's caption URL by defaultPortalHost
    QString defaultPortalHost;
    bool topMostWhilePlaying = false;  // COMMON PLAYTOP
};

struct FlowHost {
    std::function<FlowSettings()> settings;

    // The stop command: what plays stops (PlayStop for a portal item). The caller navigates
    // playPanel next, so playPanel is not sent back to its logo page here.
    std::function<void()> stop;
    // playPanel back to the portal's logo page (the local one while the portal is lost).
    std::function<void()> returnToLogoPage;
    // A play page: localMode 0, playPanelReady 0, then playPanel is navigated to `url`;
    // `post` (the film page) makes it a POST with that body and header.
    std::function<void(const QString& url, const FilmPost* post)> startPage;
    // playPanel navigated to `url` (playPanelReady 0) without touching localMode.
    std::function<void(const QString& url)> navigatePlay;
    // modePanel navigated to `url` (modePanelReady 0; its kind starts over).
    std::function<void(const QString& url)> navigateMode;

    // contentId, the portal item that plays (up to 255 characters); cleared by stop.
    std::function<void(const QString& id)> setContentId;
    std::function<QString()> contentId;
    // The play command for the item loaded in playPanel's page ("PlayStart").
    std::function<void()> play;

    // The connecting notice with `text` (hidden by the first poll that finds the page's
    // player running), and whether it is shown.
    std::function<void(const QString& text)> showConnecting;
    std::function<bool()> connectingShown;
    std::function<void()> hideConnecting;
    std::function<void(const QString& caption, const QString& text)> showStatus;
    // The title display: the item's title, or cleared with an empty text.
    std::function<void(const QString& title)> showTitle;
    std::function<void()> refreshLayout;
    // The main window made topmost (the film and channel pages with PLAYTOP set).
    std::function<void()> makeTopMost;
    // The keyboard focus to playPanel's browser, which becomes the active window (games).
    std::function<void()> focusPlayPanel;
    // Remote starts of a play page: the list pane collapsed and the window at 421 x 550.
    std::function<void()> compactWindow;

    // Row 0, column 0 of the template list at `url` for `tag`; empty without a row.
    std::function<QString(const QString& url, const QString& tag)> firstListCell;
    // A media path: the play list pane opens, the list adds and plays the file.
    std::function<void(const QString& path)> playFile;
    // The portal cannot be reached (the network-lost state).
    std::function<bool()> networkLost;
    // The local audio page "g_music.html" in playPanel; localMode becomes 1.
    std::function<void()> showLocalMusicPage;
};

}  // namespace zt
