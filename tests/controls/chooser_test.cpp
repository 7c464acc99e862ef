// The folder and font choosers, run modally through their exports the way a host runs them;
// each test acts on the open dialog from a timer inside the dialog's own event loop.
#include "controls/check_button_object.h"
#include "controls/choosers/chooser_dialogs.h"
#include "controls/choosers/folder_page.h"
#include "controls/choosers/folder_tree.h"
#include "controls/choosers/font_page.h"
#include "controls/choosers/font_preview.h"
#include "controls/choosers/skinned_dialog.h"
#include "controls/control_support.h"
#include "controls/dib_button_object.h"
#include "controls/list_box_object.h"
#include "controls/morvagdi.h"
#include "controls/static_object.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

#include <unistd.h>

namespace {

using skivo::CFolderPage;
using skivo::CFolderTree;
using skivo::CFontPage;
using skivo::CSkinnedDialog;

// Runs `act` on the chooser as soon as it is shown. Whatever `act` does or fails to do, the
// dialog is closed afterwards (with "취소" semantics) so that a failing test cannot hang.
void whenShown(std::function<void(CSkinnedDialog&)> act) {
    // The chooser's exec blocks the test, so a heap timer polls every 10 ms from within the
    // dialog's own event loop.
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Before the chooser appears, the active modal widget may be null or of another type;
        // polling just continues.
        auto* dialog = dynamic_cast<CSkinnedDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        // The timer is stopped before act runs, so a failing assertion inside act, which leaves
        // act early, cannot make it fire again. The reject below still closes the dialog.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer->start();
}

void click(QWidget* widget, QPoint at = QPoint(10, 10)) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Clicks a row of a list where the user would, scrolling it into view first.
void clickRow(QListWidget* list, int row) {
    // A row out of view has a visual rectangle outside the viewport, so the click would miss
    // without scrolling first.
    list->scrollToItem(list->item(row));
    click(list->viewport(), list->visualItemRect(list->item(row)).center());
}

// Finds the first child of type Page anywhere under the dialog, or null.
template <typename Page>
Page* pageOf(CSkinnedDialog& dialog) {
    return dialog.findChild<Page*>();
}

// A folder tree of the test's own, the current folder while the test runs:
//   <root>/a/b/c, <root>/Foto, <root>/foto
class FolderChooser : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The canonical path resolves symbolic links, so root_ matches the resolved current folder
        // the chooser starts from.
        root_ = QFileInfo(dir_.path()).canonicalFilePath();
        for (const char* folder : {"a/b/c", "Foto", "foto"}) {
            ASSERT_TRUE(QDir(root_).mkpath(QString::fromLatin1(folder)));
        }
        // The chooser opens at the current folder, so the test moves there and TearDown moves
        // back.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root_));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // Walks down from the tree's current item, which is root_, one name at a time. A missing step
    // gives null, and the walk stays null from then on.
    QTreeWidgetItem* item(CFolderTree* tree, const QString& relative) {
        QTreeWidgetItem* at = tree->currentItem();  // the current folder, <root>
        for (const QString& name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            at = at ? tree->childNamed(at, name) : nullptr;
        }
        return at;
    }

    QTemporaryDir dir_;
    QString root_;
    QString previous_;
};

TEST_F(FolderChooser, OpensAtTheCurrentFolderAndReturnsAFolderTwoLevelsDownWithASlash) {
    whenShown([&](CSkinnedDialog& dialog) {
        auto* page = pageOf<CFolderPage>(dialog);
        ASSERT_NE(page, nullptr);
        // Paths always end with a slash. getOneProperty(2) on the path display gives the same text
        // as UTF-8 bytes.
        EXPECT_EQ(page->chosenPath(), root_ + "/");
        EXPECT_EQ(QString::fromUtf8(
                      reinterpret_cast<const char*>(page->pathDisplay()->getOneProperty(2))),
                  root_ + "/");
        QTreeWidgetItem* b = item(page->tree(), "a/b");
        ASSERT_NE(b, nullptr) << "two levels under the current folder are filled at once";
        page->tree()->setCurrentItem(b);
        click(dialog.okButton());
    });
    // Prefilled so the check can tell whether the chooser wrote the buffer.
    char path[4096] = "untouched";
    EXPECT_EQ(SelectDirectoryDlg(path, sizeof path), 1);
    EXPECT_STREQ(path, (root_ + "/a/b/").toUtf8().constData());
}

TEST_F(FolderChooser, CancelAndAPathThatDoesNotFitLeaveTheBufferUntouched) {
    struct Case {
        const char* name;
        int button;
        int32_t size;
    };
    // A size of 0 means the size is worked out from root_ at run time.
    const Case cases[] = {
        {"취소", CSkinnedDialog::kCancelId, 4096},
        {"확인 into a buffer one byte short", CSkinnedDialog::kOkId, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A buffer just too small for "<root>/" and its terminator.
        const int32_t size = c.size ? c.size : int32_t((root_ + "/").toUtf8().size());
        whenShown([&](CSkinnedDialog& dialog) {
            click(c.button == CSkinnedDialog::kOkId ? static_cast<QWidget*>(dialog.okButton())
                                                    : dialog.cancelButton());
        });
        char path[4096];
        // Every byte starts as 'x', so a write to the first or the last byte within size shows.
        std::memset(path, 'x', sizeof path);
        // 0 is returned both for cancel and when the chosen path does not fit.
        EXPECT_EQ(SelectDirectoryDlg(path, size), 0);
        EXPECT_EQ(path[0], 'x');
        EXPECT_EQ(path[size - 1], 'x');
    }
}

TEST_F(FolderChooser, FillsLazilyTwoLevelsPerExpansionAndKeepsNamesThatDifferByCase) {
    // A page built without running the dialog already lists two levels under the current folder.
    CFolderPage page(QSize(304, 330));
    CFolderTree* tree = page.tree();
    ASSERT_NE(item(tree, "a/b"), nullptr);
    EXPECT_EQ(item(tree, "a/b/c"), nullptr) << "three levels down is not listed yet";
    EXPECT_NE(item(tree, "Foto"), nullptr);
    EXPECT_NE(item(tree, "foto"), nullptr);

    // Expanding a lists two more levels, which brings in c.
    item(tree, "a")->setExpanded(true);
    ASSERT_NE(item(tree, "a/b/c"), nullptr);
    // pathOf gives the absolute path with a trailing slash.
    EXPECT_EQ(CFolderTree::pathOf(item(tree, "a/b/c")), root_ + "/a/b/c/");

    // Expanding again finds the folders already listed instead of adding them twice.
    item(tree, "a")->setExpanded(false);
    item(tree, "a")->setExpanded(true);
    // After collapsing and expanding, a still has exactly one child, b.
    EXPECT_EQ(item(tree, "a")->childCount(), 1);
}

TEST_F(FolderChooser, AFolderThatCannotBeListedGetsNoChildren) {
    ASSERT_TRUE(QDir(root_).mkpath("locked/inside"));
    ASSERT_TRUE(QDir(root_).mkpath("gone/inside"));
    CFolderPage page(QSize(304, 330));
    CFolderTree* tree = page.tree();
    // A folder removed after the tree listed it cannot be listed any more.
    QTreeWidgetItem* gone = item(tree, "gone");
    ASSERT_NE(gone, nullptr);
    // Removes the already listed child, so any child after fillLevels could only come from listing
    // the folder again.
    delete gone->takeChild(0);
    ASSERT_TRUE(QDir(root_ + "/gone").removeRecursively());
    tree->fillLevels(gone, CFolderTree::kFillLevels);
    EXPECT_EQ(gone->childCount(), 0);

    // The superuser ignores permissions, so the locked case would list normally; the test ends
    // here.
    if (geteuid() == 0) {
        return;  // permissions do not keep the superuser out
    }
    QTreeWidgetItem* locked = item(tree, "locked");
    delete locked->takeChild(0);
    ASSERT_TRUE(QFile::setPermissions(root_ + "/locked", QFileDevice::Permissions()));
    tree->fillLevels(locked, CFolderTree::kFillLevels);
    EXPECT_EQ(locked->childCount(), 0);
    // Permissions are restored so the temporary folder can be removed.
    QFile::setPermissions(root_ + "/locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FolderChooser, TheRootFolderIsTheFirstVolume) {
    CFolderPage page(QSize(304, 330));
    ASSERT_GT(page.tree()->topLevelItemCount(), 0);
    // The first top-level item shows "/" and its path is "/" without an extra slash.
    EXPECT_EQ(page.tree()->topLevelItem(0)->text(0), "/");
    EXPECT_EQ(CFolderTree::pathOf(page.tree()->topLevelItem(0)), "/");
}

// The font record every font test starts from.
MorvaLogFont record(int height, int weight, const char* face) {
    // The record is zeroed first. strncpy copies at most one byte less than the field, so the last
    // byte stays a terminator.
    MorvaLogFont font{};
    font.height = height;
    font.weight = weight;
    std::strncpy(font.faceName, face, sizeof font.faceName - 1);
    return font;
}

int selectedRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    // Gives -1 when nothing is selected, otherwise the row of the first selected item.
    return items.isEmpty() ? -1 : list->row(items.first());
}

TEST(FontChooser, CancelReturnsTwoAndLeavesTheRecordAlone) {
    whenShown([](CSkinnedDialog& dialog) {
        auto* page = pageOf<CFontPage>(dialog);
        // Italic is changed before cancelling to show that cancel discards changes.
        click(page->box(CFontPage::kItalicId), QPoint(3, 3));
        click(dialog.cancelButton());
    });
    MorvaLogFont font = record(12, 400, "NanumGothic");
    // Set to a non-zero value so the byte comparison catches the field being cleared.
    font.reserved = 0x5A;
    const MorvaLogFont before = font;
    EXPECT_EQ(ShowFontDialog(&font), 2);
    EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0);
    // A null record also returns the cancel result.
    EXPECT_EQ(ShowFontDialog(nullptr), 2);
}

TEST(FontChooser, OpensOnTheRecordAndReturnsWhatTheUserPicked) {
    whenShown([](CSkinnedDialog& dialog) {
        auto* page = pageOf<CFontPage>(dialog);
        ASSERT_NE(page, nullptr);
        skivo::CListBoxObject* sizes = page->sizeList();
        // The sizes run 3..130, one per row, so row 9 is 12 and row 17 is 20.
        ASSERT_EQ(sizes->count(), 128);
        EXPECT_EQ(sizes->item(0)->text(), "3");
        EXPECT_EQ(sizes->item(127)->text(), "130");
        EXPECT_EQ(selectedRow(sizes), 9);
        EXPECT_EQ(sizes->item(9)->text(), "12");
        const int face = selectedRow(page->faceList());
        ASSERT_GE(face, 0);
        EXPECT_EQ(page->faceList()->item(face)->text(), "NanumGothic");
        // Weight 700 shows as bold checked; underline comes from the record.
        EXPECT_EQ(page->box(CFontPage::kBoldId)->checkState(), 1);
        EXPECT_EQ(page->box(CFontPage::kUnderlineId)->checkState(), 1);
        EXPECT_EQ(page->box(CFontPage::kItalicId)->checkState(), 0);
        EXPECT_TRUE(page->preview()->sampleFont().bold());
        EXPECT_EQ(page->preview()->sampleFont().pixelSize(), 12);

        clickRow(sizes, 17);  // "20"
        // Unchecking bold turns the returned weight from 700 into 400.
        click(page->box(CFontPage::kBoldId), QPoint(3, 3));
        click(page->box(CFontPage::kItalicId), QPoint(3, 3));
        EXPECT_FALSE(page->preview()->sampleFont().bold());
        EXPECT_TRUE(page->preview()->sampleFont().italic());
        EXPECT_EQ(page->preview()->sampleFont().pixelSize(), 20);
        const auto other = page->faceList()->findItems("NanumGothicCoding", Qt::MatchExactly);
        ASSERT_FALSE(other.isEmpty()) << "fonts-nanum is not installed";
        clickRow(page->faceList(), page->faceList()->row(other.first()));
        click(dialog.okButton());
    });
    // The face is given in lower case, yet the list selects "NanumGothic".
    MorvaLogFont font = record(12, 700, "nanumgothic");  // faces match regardless of case
    font.underline = 1;
    EXPECT_EQ(ShowFontDialog(&font), 1);
    EXPECT_EQ(font.height, 20);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.underline, 1);
    // Fields the user did not touch keep their values: underline stays 1 and strikeOut 0.
    EXPECT_EQ(font.strikeOut, 0);
    EXPECT_STREQ(font.faceName, "NanumGothicCoding");
}

TEST(FontChooser, AFaceOrHeightTheListsDoNotOfferIsKeptWhenOtherFieldsChange) {
    whenShown([](CSkinnedDialog& dialog) {
        auto* page = pageOf<CFontPage>(dialog);
        // Face "굴림체" and height 200 (the size list stops at 130) are not offered, so no row is
        // selected in either list.
        EXPECT_EQ(selectedRow(page->faceList()), -1);
        EXPECT_EQ(selectedRow(page->sizeList()), -1);
        click(page->box(CFontPage::kStrikeOutId), QPoint(3, 3));
        click(dialog.okButton());
    });
    MorvaLogFont font = record(200, 400, "굴림체");
    EXPECT_EQ(ShowFontDialog(&font), 1);
    EXPECT_STREQ(font.faceName, "굴림체");
    EXPECT_EQ(font.height, 200);
    EXPECT_EQ(font.strikeOut, 1);
}

TEST(FontChooser, FacesCarryTheScalableMark) {
    CFontPage page(QSize(444, 296), record(12, 400, "NanumGothic"));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto found = page.faceList()->findItems("NanumGothic", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    // Face rows keep a boolean under Qt::UserRole, which is true for this face.
    EXPECT_TRUE(found.first()->data(Qt::UserRole).toBool());
    EXPECT_FALSE(page.mark(false).isNull()) << "the mark strip 907.bmp is missing";
    // The selected row shows the mark's selected image at (left + 2, top + 2).
    const QRect cell = page.faceList()->visualItemRect(found.first());
    const QImage shot = page.faceList()->viewport()->grab().toImage();
    const QImage mark = page.mark(true).convertToFormat(QImage::Format_ARGB32);
    // The check passes once any fully opaque mark pixel is found at its offset in the grabbed row.
    // Translucent pixels are skipped because they blend with the row behind.
    bool markDrawn = false;
    for (int y = 0; y < mark.height() && !markDrawn; ++y) {
        for (int x = 0; x < mark.width() && !markDrawn; ++x) {
            if (qAlpha(mark.pixel(x, y)) == 255) {
                markDrawn = shot.pixel(cell.left() + 2 + x, cell.top() + 2 + y) == mark.pixel(x, y);
            }
        }
    }
    EXPECT_TRUE(markDrawn);
}

class SkinnedFrame : public ::testing::Test {
  protected:
    // A 200 by 120 dialog with a title and no parent, built fresh for each test.
    CSkinnedDialog dialog_{QStringLiteral("제목"), QSize(200, 120), nullptr};
};

TEST_F(SkinnedFrame, FramesTheClientAndTheCaptionBandInTheFrameColour) {
    const QImage shot = skivo_test::grab(&dialog_);
    const QColor frame = skivo::gdiColour(dialog_.frameColour());
    // The corners, the middle of each side edge and rows 18 and 19 at x=100 are frame coloured,
    // while (10,17) and the centre are not.
    for (QPoint at : {QPoint(0, 0), QPoint(199, 119), QPoint(100, 18), QPoint(100, 19),
                      QPoint(0, 60), QPoint(199, 60)}) {
        EXPECT_EQ(shot.pixelColor(at), frame) << at.x() << "," << at.y();
    }
    EXPECT_NE(shot.pixelColor(10, 17), frame);
    EXPECT_NE(shot.pixelColor(100, 60), frame);
}

TEST_F(SkinnedFrame, TheFrameIsBlackWhileActiveAndGreyOtherwise) {
    QWidget other;
    // The dialog is activated first and then another window, and the dialog's frame is grabbed
    // after each.
    for (QWidget* window : {static_cast<QWidget*>(&dialog_), &other}) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        const QImage shot = skivo_test::grab(&dialog_);
        const QColor expected = window == &dialog_ ? QColor(0, 0, 0) : QColor(0x7F, 0x7E, 0x7E);
        EXPECT_EQ(shot.pixelColor(0, 0), expected);
        EXPECT_EQ(shot.pixelColor(60, 19), expected);
    }
}

TEST_F(SkinnedFrame, TheCaptionBandDragsTheWindowAndTheRestDoesNot) {
    dialog_.move(100, 100);
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    struct Case {
        int y;
        QPoint moved;
    };
    // Pressing at row 5 or 20 and dragging by (30,20) moves the window by the same amount. Row 21
    // is outside the draggable band and leaves the window where it was.
    for (const Case& c : {Case{5, QPoint(30, 20)}, Case{20, QPoint(30, 20)}, Case{21, QPoint()}}) {
        SCOPED_TRACE(c.y);
        const QPoint start = dialog_.pos();
        QTest::mousePress(&dialog_, Qt::LeftButton, Qt::NoModifier, QPoint(50, c.y));
        // Built by hand so the move reports the left button as held and carries a global position.
        QMouseEvent move(QEvent::MouseMove, QPointF(80, c.y + 20),
                         dialog_.mapToGlobal(QPointF(80, c.y + 20)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&dialog_, &move);
        QTest::mouseRelease(&dialog_, Qt::LeftButton, Qt::NoModifier, QPoint(80, c.y + 20));
        EXPECT_EQ(dialog_.pos() - start, c.moved);
    }
}

// The default image folder is pointed at an empty folder: the frame must still paint in its colour
// and OK must still accept. The inner block destroys the dialog before the folder is restored.
TEST(SkinnedFrameImages, MissingPatternsLeaveTheFrameWorking) {
    QTemporaryDir empty;
    const auto images = skivo::defaultImageFolder();
    skivo::setDefaultImageFolder(empty.path().toStdString());
    {
        CSkinnedDialog dialog(QStringLiteral("제목"), QSize(120, 80), nullptr);
        dialog.placeButtons({10, 50, 60, 74}, {62, 50, 112, 74});
        const QImage shot = skivo_test::grab(&dialog);
        EXPECT_EQ(shot.pixelColor(0, 0), skivo::gdiColour(dialog.frameColour()));
        whenShown([](CSkinnedDialog& d) { click(d.okButton()); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    skivo::setDefaultImageFolder(images);
}

}  // namespace
