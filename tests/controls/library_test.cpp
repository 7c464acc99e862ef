// The shipped libMorvaGDI.so, bound by name from the program folder the way its callers bind
// it: every export resolves, objects work through the function table, and a click reaches the
// caller's window.
#include "controls/morvagdi_loader.h"
#include "platform/message.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <filesystem>

extern "C" int morvagdiDeclaredExports(void);

namespace {

struct Recorder : QWidget, platform::MessageTarget {
    intptr_t onMessage(const platform::Message& m) override {
        messages.push_back(m);
        return 0;
    }
    std::vector<platform::Message> messages;
};

class Library : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_controls_library";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }
    static inline QApplication* app = nullptr;
};

TEST_F(Library, MissingLibraryIsToleratedAndLeavesNoPointers) {
    morvagdi::Library gdi;
    EXPECT_FALSE(gdi.load("/nonexistent-folder"));
    EXPECT_FALSE(gdi.loaded());
    EXPECT_EQ(gdi.api().CreateDibObject, nullptr);
}

// The one loader refuses what it cannot bind completely and tells why: a missing file, and a
// shared library that is not the controls library (no export of it resolves). A later good load
// forgets the reason.
TEST_F(Library, ALibraryThatCannotBeBoundIsRefusedWithTheReason) {
    const std::filesystem::path impostor =
        std::filesystem::temp_directory_path() / ("zt-gdi-impostor-" + std::to_string(::getpid()));
    std::filesystem::create_directories(impostor);
    Dl_info qtCore{};  // any shared library will do: Qt's core library
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    std::filesystem::copy_file(qtCore.dli_fname, impostor / "libMorvaGDI.so",
                               std::filesystem::copy_options::overwrite_existing);
    const struct {
        std::string folder;
        const char* reason;
    } cases[] = {
        {"/nonexistent-folder", "libMorvaGDI.so"},
        {impostor.string(), "export CreateDibObject missing"},
    };
    morvagdi::Library gdi;
    for (const auto& c : cases) {
        EXPECT_FALSE(gdi.load(c.folder)) << c.folder;
        EXPECT_FALSE(gdi.loaded());
        EXPECT_EQ(gdi.api().CreateDibObject, nullptr);
        EXPECT_NE(gdi.error().find(c.reason), std::string::npos) << gdi.error();
    }
    ASSERT_TRUE(gdi.load(ZT_DIST_DIR));
    EXPECT_EQ(gdi.error(), "");
    std::filesystem::remove_all(impostor);
}

TEST_F(Library, EveryExportResolvesByName) {
    morvagdi::Library gdi;
    ASSERT_TRUE(gdi.load(ZT_DIST_DIR));
    int resolved = 0;
#define COUNT_RESOLVED(name) resolved += gdi.api().name ? 1 : 0;
    MORVAGDI_EXPORTS(COUNT_RESOLVED)
#undef COUNT_RESOLVED
    EXPECT_EQ(resolved, 28);
    EXPECT_EQ(morvagdiDeclaredExports(), 28);
}

// A window that takes messages as events rather than through MessageTarget.
struct EventWindow : QWidget {
    bool event(QEvent* e) override {
        if (e->type() == platform::MessageEvent::eventType()) {
            messages.push_back(static_cast<platform::MessageEvent*>(e)->message);
            return true;
        }
        return QWidget::event(e);
    }
    std::vector<platform::Message> messages;
};

TEST_F(Library, ClicksReachAWindowThatTakesMessagesAsEvents) {
    morvagdi::Library gdi;
    ASSERT_TRUE(gdi.load(ZT_DIST_DIR));
    EventWindow parent;
    auto* button = static_cast<QWidget*>(
        gdi.api().CreateLogicsButtonObject("x", MORVA_WS_VISIBLE, 0, 0, 50, 20, &parent, 9));
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
    ASSERT_EQ(parent.messages.size(), 1u);
    EXPECT_EQ(parent.messages[0].number, platform::WM_COMMAND);
    EXPECT_EQ(parent.messages[0].wParam, platform::makeWParam(9, 0));
    delete button;
}

TEST_F(Library, ControlsWorkThroughTheFunctionTable) {
    morvagdi::Library gdi;
    ASSERT_TRUE(gdi.load(ZT_DIST_DIR));
    const morvagdi::Api& api = gdi.api();
    Recorder parent;
    parent.resize(300, 200);
    parent.show();

    void* button = api.CreateDibButtonObject("확인", MORVA_WS_VISIBLE | MORVA_WS_CHILD, 10, 10, 160,
                                             34, &parent, 0x1234);
    ASSERT_NE(button, nullptr);
    auto* widget = static_cast<QWidget*>(button);
    EXPECT_EQ(widget->parentWidget(), &parent);
    EXPECT_EQ(widget->geometry(), QRect(10, 10, 150, 24));
    EXPECT_STREQ(reinterpret_cast<const char*>(api.GetDibButtonOneProperty(button, 3)), "확인");

    // A click: press and release inside; the library's notification reaches our window.
    const QPointF at(20, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    ASSERT_EQ(parent.messages.size(), 1u);
    EXPECT_EQ(parent.messages[0].number, platform::WM_COMMAND);
    EXPECT_EQ(parent.messages[0].wParam, platform::makeWParam(0x1234, 0));
    EXPECT_EQ(parent.messages[0].lParam, reinterpret_cast<intptr_t>(widget));

    // The check button answers BM_SETCHECK sent from this side of the boundary.
    void* check = api.CreateCheckButtonObject("c", MORVA_WS_VISIBLE | MORVA_BS_AUTOCHECKBOX, 0, 40,
                                              100, 60, &parent, 2);
    EXPECT_EQ(platform::send(static_cast<QWidget*>(check), MORVA_BM_SETCHECK, 1), 1);
    EXPECT_EQ(platform::send(static_cast<QWidget*>(check), MORVA_BM_GETCHECK), 1);

    // A DIB object of the library's own images draws through a painter of ours.
    void* dib = api.CreateDibObject(ZT_DIST_DIR "/skivo_image/check_up1.bmp");
    EXPECT_EQ(api.GetDibOneProperty(dib, MORVA_DIB_GET_LOADED), 1);
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        api.SetDibOneProperty(dib, MORVA_DIB_TRANSPARENT, nullptr, 1, 0x00FF00);
        api.ShowDibImage(dib, &painter, 0, 0);
    }
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));  // key-coloured corner left out
    EXPECT_NE(target.pixel(6, 6), qRgb(255, 255, 255));
    api.DeleteDibObject(dib);
    delete widget;
    delete static_cast<QWidget*>(check);
}

}  // namespace
