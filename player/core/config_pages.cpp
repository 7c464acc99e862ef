/*
 * Builds each extra configuration page from a static table and hands it to ConfigDialog::addPage,
 * in table order, with its tab caption and reset action. A maker may return a null page to leave
 * its entry out, and addConfigPages skips it.
 */
#include "player/core/config_pages.h"

#include <QString>
#include <functional>

#include "player/config/config_dialog.h"
#include "player/playback/adjust/eq_wnd.h"
#include "player/playback/adjust/video_wnd.h"
#include "player/shell/config_page5_wnd.h"

namespace zt {

namespace {

struct MadePage {
    QWidget* page;
    // The reset closures capture the page pointer, so they rely on the page living while the
    // dialog can run them.
    std::function<void()> reset;  // run by the category's "초기화"; empty for none
};

struct PageEntry {
    ConfigCategory category;
    const char* caption;
    MadePage (*make)(const ConfigPageContext& context);
};

const PageEntry kPages[] = {
    {ConfigCategory::Sound, "Equlaizer",
     [](const ConfigPageContext& c) -> MadePage {
         auto* page = new EqWnd(c.store, c.settings, c.pane);
         return {page, [page] { page->restoreDefaults(); }};
     }},
    {ConfigCategory::Video, "Video",
     [](const ConfigPageContext& c) -> MadePage {
         auto* page = new VideoWnd(c.store, c.settings, c.pane);
         return {page, [page] { page->restoreDefaults(); }};
     }},
    {ConfigCategory::General, "파일 연결",
     [](const ConfigPageContext& c) -> MadePage {
         // Without FileAssociations the file types page is never built.
         if (!c.files) {
             return {nullptr, {}};
         }
         auto* page = new ConfigPage5Wnd(c.store, *c.files);
         // This page's reset reloads it, while the sound and video pages restore their defaults.
         return {page, [page] { page->reload(); }};
     }},
};

}  // namespace

void addConfigPages(ConfigDialog& dialog, const ConfigPageContext& context) {
    for (const PageEntry& entry : kPages) {
        const MadePage made = entry.make(context);
        if (!made.page) {
            continue;
        }
        // Captions are UTF-8 byte literals, some Korean, hence fromUtf8.
        dialog.addPage(entry.category, made.page, QString::fromUtf8(entry.caption), made.reset);
    }
}

}  // namespace zt
