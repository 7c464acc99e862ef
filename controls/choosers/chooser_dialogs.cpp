/*
 * Shows the folder and font choosers as modal skinned dialogs over the active window. Each builds
 * its page, places it and the buttons from a fixed ChooserLayout, runs the dialog and copies the
 * result out only when it is accepted. Calls from a thread other than the application's, or before
 * a QApplication exists, return the not-chosen result without showing anything.
 */
#include "controls/choosers/chooser_dialogs.h"

#include "controls/choosers/folder_page.h"
#include "controls/choosers/font_page.h"
#include "controls/choosers/skinned_dialog.h"
#include "controls/choosers/utf8_buffer.h"

#include <QApplication>
#include <QThread>

namespace skivo {

namespace {

constexpr int32_t kFontCancelled = 2;

const QString kFolderTitle = QStringLiteral("디렉토리 선택 대화상자");
const QString kFontTitle = QStringLiteral("폰트 선택 대화상자");

// Windows can be shown only from the application's own thread, once it exists.
bool canShowWindows() {
    // A plain QCoreApplication cannot show widgets, so the instance must be a QApplication.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The frame with its buttons, over the active window of the caller.
void frame(CSkinnedDialog& dialog, QWidget* page, const ChooserLayout& layout) {
    dialog.placePage(page, layout.page.toQRect());
    dialog.placeButtons(layout.ok, layout.cancel);
}

}  // namespace

const ChooserLayout kFolderChooserLayout{
    {320, 400}, {8, 28, 312, 358}, {154, 366, 228, 390}, {236, 366, 310, 390}};
const ChooserLayout kFontChooserLayout{
    {460, 370}, {8, 28, 452, 324}, {294, 336, 368, 360}, {376, 336, 450, 360}};

int32_t runFolderChooser(char* path, int32_t size) {
    if (!path || size <= 0 || !canShowWindows()) {
        return 0;
    }
    CSkinnedDialog dialog(kFolderTitle, kFolderChooserLayout.dialog, QApplication::activeWindow());
    auto* page = new CFolderPage(kFolderChooserLayout.page.toQRect().size());
    frame(dialog, page, kFolderChooserLayout);
    // Cancelling and accepting with nothing selected both return 0, and `path` is left untouched
    // in both cases.
    if (dialog.exec() != QDialog::Accepted || page->chosenPath().isEmpty()) {
        return 0;
    }
    // If the whole path does not fit in `size` bytes, the result is 0.
    return writeWholeUtf8(page->chosenPath(), path, std::size_t(size)) ? 1 : 0;
}

int32_t runFontChooser(MorvaLogFont* font) {
    if (!font || !canShowWindows()) {
        return kFontCancelled;
    }
    CSkinnedDialog dialog(kFontTitle, kFontChooserLayout.dialog, QApplication::activeWindow());
    // The page starts from the caller's font, and the caller's font is overwritten only after an
    // accept.
    auto* page = new CFontPage(kFontChooserLayout.page.toQRect().size(), *font);
    frame(dialog, page, kFontChooserLayout);
    if (dialog.exec() != QDialog::Accepted) {
        return kFontCancelled;
    }
    *font = page->font();
    return 1;
}

}  // namespace skivo
