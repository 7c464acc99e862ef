// PageKind: what a portal page is, as its answer to "GetWebPage0" tells it, one bit per kind.
// A panel's kind is one of these bits (or none: the main page); a named call's kind mask is a
// set of them. The same bit means a play page in playPanel and a menu in modePanel, so each
// bit has a name for each panel's side. UI thread only.
#pragma once

#include <QFlags>

namespace zt {

enum class PageKind : int {
    Main = 0,  // the main / start page of either panel

    // playPanel's pages.
    TvPage = 1,       // live TV
    FilmPage = 2,     // film (lecture)
    GamePage = 4,     // a game
    ChannelPage = 8,  // channel (UCC) item
    ShoppingPage = 16,
    GalleryPage = 32,

    // modePanel's menus.
    FilmMenu = 1,
    TvMenu = 2,
    GameMenu = 4,
    ChannelMenu = 8,
    ShoppingMenu = 16,
    ModePage6 = 32,  // answer 6: no polling timer
    GalleryMenu = 64,
};

// A panel's kind (one bit, or none) or the kinds a call is meant for.
Q_DECLARE_FLAGS(PageKindBits, PageKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(PageKindBits)

}  // namespace zt
