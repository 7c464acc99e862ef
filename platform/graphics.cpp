/*
 * Reads the renderer string through a short-lived context that shares the global share context,
 * classifies it by name, and from that sets QT_QUICK_BACKEND to software unless the user already
 * chose a backend.
 */
#include "platform/graphics.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace platform {

QString openGlRenderer() {
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid()) {
        return {};
    }
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    QOpenGLContext context;
    context.setShareContext(shared);
    context.setFormat(shared->format());
    // Any failure yields an empty string, which chooseBrowserCompositing treats the same as a
    // software renderer.
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) {
        return {};
    }
    const auto* text = context.functions()->glGetString(GL_RENDERER);
    const QString renderer =
        text ? QString::fromLatin1(reinterpret_cast<const char*>(text)) : QString();
    context.doneCurrent();
    return renderer;
}

bool isSoftwareRenderer(const QString& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

bool chooseBrowserCompositing() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) {
        // A user choice wins: only an explicit QT_QUICK_BACKEND=software reports true, and
        // QSG_RHI_BACKEND alone reports false.
        return qgetenv("QT_QUICK_BACKEND") == "software";
    }
    const QString renderer = openGlRenderer();
    if (!renderer.isEmpty() && !isSoftwareRenderer(renderer)) {
        return false;
    }
    qputenv("QT_QUICK_BACKEND", "software");
    return true;
}

}  // namespace platform
