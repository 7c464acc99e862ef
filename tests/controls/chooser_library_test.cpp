// The choosers of the shipped libMorvaGDI.so, bound by name the way its callers bind it and
// driven from this side of the boundary: the dialog's buttons are found by their identifiers.
#include "controls/morvagdi_loader.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <cstring>

namespace {

// The font record as callers lay it out: two integers, four bytes, then the face name.
static_assert(offsetof(MorvaLogFont, italic) == 8);
static_assert(offsetof(MorvaLogFont, faceName) == 12);
static_assert(sizeof(MorvaLogFont) == 12 + MORVA_FACE_SIZE);

class ChooserLibrary : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_controls_chooser_library";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }
    static inline QApplication* app = nullptr;
};

// Clicks the button with control identifier `id` of the modal dialog once it is shown.
void clickWhenShown(int id) {
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, id] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        for (auto* child : dialog->findChildren<QWidget*>()) {
            if (child->property("controlId").toInt() == id && child->parentWidget() == dialog) {
                QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
                break;
            }
        }
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start();
}

TEST_F(ChooserLibrary, BothChoosersRunThroughTheFunctionTable) {
    morvagdi::Library gdi;
    ASSERT_TRUE(gdi.load(ZT_DIST_DIR));
    ASSERT_NE(gdi.api().SelectDirectoryDlg, nullptr);
    ASSERT_NE(gdi.api().ShowFontDialog, nullptr);

    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral("/"));
    clickWhenShown(1);
    char path[256] = "";
    EXPECT_EQ(gdi.api().SelectDirectoryDlg(path, sizeof path), 1);
    EXPECT_STREQ(path, "/");
    QDir::setCurrent(previous);

    clickWhenShown(2);
    MorvaLogFont font{12, 700, 0, 0, 0, 0, "NanumGothic"};
    EXPECT_EQ(gdi.api().ShowFontDialog(&font), 2);
    EXPECT_EQ(font.weight, 700);
}

}  // namespace
