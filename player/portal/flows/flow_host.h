// What the play flows need of the web panels and the window that they cannot reach as parts of
// their own (FlowContext): navigation of the panels, the layout, the play list. The portal
// bridge fills it; tests fill it with recorders. UI thread only.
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
    // playPanel back to the portal's logo page (the local one while the portal is lost).
    std::function<void()> returnToLogoPage;
    // A play page: localMode 0, playPanelReady 0, then playPanel is navigated to `url`;
    // `post` (the film page) makes it a POST with that body and header.
    std::function<void(const QString& url, const FilmPost* post)> startPage;
    // playPanel navigated to `url` (playPanelReady 0) without touching localMode.
    std::function<void(const QString& url)> navigatePlay;
    // modePanel navigated to `url` (modePanelReady 0; its kind starts over).
    std::function<void(const QString& url)> navigateMode;

    std::function<void()> refreshLayout;
    // The main window made topmost (the film and channel pages with PLAYTOP set).
    std::function<void()> makeTopMost;
    // The keyboard focus to playPanel's browser, which becomes the active window (games).
    std::function<void()> focusPlayPanel;
    // Remote starts of a play page: the list pane collapsed and the window at 421 x 550.
    std::function<void()> compactWindow;

    // A media path: the play list pane opens, the list adds and plays the file.
    std::function<void(const QString& path)> playFile;
    // The portal cannot be reached (the network-lost state).
    std::function<bool()> networkLost;
    // The local audio page "g_music.html" in playPanel; localMode becomes 1.
    std::function<void()> showLocalMusicPage;
};

}  // namespace zt
