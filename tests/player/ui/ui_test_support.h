// Shared pieces of the bar tests: the application, the controls library bound from the
// program folder, and the program folder's skin.
#pragma once

#include <QImage>
#include <QWidget>

#include "player/ui/skin_bitmap.h"

namespace zt_test {

// The skin of the build's program folder; the library is loaded once per test program.
const zt::SkinFolder& skin();

// The widget as it paints itself now.
QImage render(QWidget* widget);

}  // namespace zt_test
