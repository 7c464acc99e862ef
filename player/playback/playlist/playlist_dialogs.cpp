// The pane's file dialogs and the main window's width rule.
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "player/playback/playlist/pane_width_rule.h"
#include "player/playback/playlist/playlist_pane_host.h"

namespace zt {

namespace {

// A dialog that shows the filter descriptions without the pattern lists Qt reads from them.
void prepare(QFileDialog& dialog, const QString& folder, const QStringList& filters) {
    // All three dialogs share the same start folder, filters and display setting.
    dialog.setDirectory(folder);
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
}

}  // namespace

PlaylistDialogs standardPlaylistDialogs() {
    PlaylistDialogs dialogs;
    dialogs.openFiles = [](QWidget* parent, const QString& title, const QString& folder,
                           const QStringList& filters) {
        QFileDialog dialog(parent, title);
        prepare(dialog, folder, filters);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // exec() runs a modal event loop. A cancel gives an empty list.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList{};
    };
    dialogs.openFile = [](QWidget* parent, const QString& title, const QString& folder,
                          const QStringList& filters) {
        QFileDialog dialog(parent, title);
        prepare(dialog, folder, filters);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QStringList files =
            dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList{};
        // ExistingFile allows a single choice; a cancel gives an empty string.
        return files.isEmpty() ? QString() : files.first();
    };
    dialogs.saveFile = [](QWidget* parent, const QString& title, const QString& folder,
                          const QStringList& filters, const QString& suffix) {
        QFileDialog dialog(parent, title);
        prepare(dialog, folder, filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets `suffix` added.
        dialog.setDefaultSuffix(suffix);
        const QStringList files =
            dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList{};
        return files.isEmpty() ? QString() : files.first();
    };
    return dialogs;
}

void applyPaneWidthRule(QWidget* window, int paneWidth, bool show) {
    if (!window) {
        return;
    }
    // screen() may be null, for example before the window is shown; the primary screen is used
    // then.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 32768-pixel square stands in as the screen area, so a shift happens
    // only past that width.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    // geometry() and setGeometry() both use the area inside the frame, so the box is read and
    // written in the same terms.
    const QRect frame = window->geometry();
    const WindowBox next =
        windowForPane({frame.x(), frame.y(), frame.width(), frame.height()}, paneWidth, show,
                      {area.x(), area.y(), area.width(), area.height()});
    window->setGeometry(next.x, next.y, next.width, next.height);
}

}  // namespace zt
