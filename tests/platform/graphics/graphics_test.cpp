// The browser's compositing follows the OpenGL renderer: software rasterisers get the software
// scene graph, graphics cards keep OpenGL, and a backend the user set is left alone.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/graphics.h"

namespace {

TEST(Graphics, SoftwareRenderersAreToldFromGraphicsCards) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::isSoftwareRenderer(QString::fromLatin1(c.renderer)), c.software)
            << c.renderer;
    }
}

TEST(Graphics, WithoutOpenGlTheSoftwareSceneGraphIsChosenUnlessTheUserChoseOne) {
    qunsetenv("QT_QUICK_BACKEND");
    qunsetenv("QSG_RHI_BACKEND");
    int argc = 1;
    char name[] = "graphics_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);  // offscreen: no OpenGL at all
    EXPECT_TRUE(platform::openGlRenderer().isEmpty());
    EXPECT_TRUE(platform::chooseBrowserCompositing());
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "software");

    qputenv("QT_QUICK_BACKEND", "rhi");
    EXPECT_FALSE(platform::chooseBrowserCompositing());
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "rhi");
    qunsetenv("QT_QUICK_BACKEND");
}

}  // namespace
