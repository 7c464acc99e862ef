/*
 * Creates one QApplication for the whole test binary through a Google Test global environment and
 * points the controls at the program folder's default images. It also gives tests a parent window
 * that keeps every message it receives, and a helper that captures a widget's pixels.
 */
#include "controls_test_support.h"

#include "controls/control_support.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace skivo_test {

namespace {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // These are static because QApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "test_controls";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        skivo::setDefaultImageFolder(ZT_DIST_DIR "/skivo_image");
    }
    void TearDown() override { delete app_; }

  private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] const auto* environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

RecordingParent::RecordingParent() {
    resize(400, 300);
}

intptr_t RecordingParent::onMessage(const platform::Message& message) {
    messages.push_back(message);
    return 0;
}

int RecordingParent::commandCount() const {
    int n = 0;
    for (const auto& m : messages) {
        n += m.number == platform::WM_COMMAND ? 1 : 0;
    }
    return n;
}

QImage grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace skivo_test
