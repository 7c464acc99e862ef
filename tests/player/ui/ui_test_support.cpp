/*
 * Shared setup for the UI tests. A googletest global environment creates the one QApplication
 * before any test and deletes it after the last. skin() loads the controls library from the
 * distribution folder once and builds the skin from it. render() grabs a widget as a format-fixed
 * RGB32 image, so pixel comparisons do not depend on the grab's format.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace zt_test {

namespace {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Static because QApplication keeps referring to argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "test_player_ui";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] const auto* environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

const zt::SkinFolder& skin() {
    static morvagdi::Library library;
    static const zt::SkinFolder folder = [] {
        EXPECT_TRUE(library.load(ZT_DIST_DIR)) << "libMorvaGDI.so in " ZT_DIST_DIR;
        return zt::SkinFolder(library.api(), QStringLiteral(ZT_DIST_DIR));
    }();
    return folder;
}

QImage render(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace zt_test
