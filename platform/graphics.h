// How the window system draws: whether OpenGL runs on a graphics card, and the scene-graph
// choice that follows from it for the embedded browser.
#pragma once

#include <QString>

namespace platform {

// The OpenGL renderer of the global shared context ("" when there is none). Needs the
// application object, created with Qt::AA_ShareOpenGLContexts.
QString openGlRenderer();

// True for renderers that draw on the processor (Mesa's llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(const QString& renderer);

// Without a graphics card, composing the browser's pages through OpenGL means a software
// rasteriser redrawing the whole window for every video frame; the browser then draws with its
// own software compositor instead. A backend the user chose (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND) is kept. Call after the application object exists and before any browser
// view is made. Returns true when the software scene graph was chosen.
bool chooseBrowserCompositing();

}  // namespace platform
