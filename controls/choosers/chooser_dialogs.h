// The two modal choosers of the library, as the exports run them.
#pragma once

#include "controls/gdi_paint.h"
#include "controls/morvagdi.h"

#include <QSize>

#include <cstdint>

namespace skivo {

// Dialog and page geometry of the two choosers (pixels; rectangles are left, top, right,
// bottom with right and bottom exclusive).
struct ChooserLayout {
    QSize dialog;
    Rect page;  // the page's placeholder
    Rect ok;    // the buttons
    Rect cancel;
};
extern const ChooserLayout kFolderChooserLayout;
extern const ChooserLayout kFontChooserLayout;

// Runs the folder chooser; 1 with the chosen folder written into `path`, 0 otherwise (also
// when the folder does not fit, or there is no application to show a window in).
int32_t runFolderChooser(char* path, int32_t size);
// Runs the font chooser; 1 with `font` updated, 2 otherwise.
int32_t runFontChooser(MorvaLogFont* font);

}  // namespace skivo
