// What the play list pane needs from the main window besides the playback operations.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zt {

class PlaylistPaneHost {
  public:
    virtual ~PlaylistPaneHost() = default;
    // The status line: caption ("시스템", ...) and text.
    virtual void showStatusMessage(const QString& caption, const QString& text) = 0;
    // Shows or hides the pane; the main window changes its width (applyPaneWidthRule) and
    // moves itself back on screen.
    virtual void setPlaylistShown(bool shown) = 0;
    virtual bool playlistShown() const = 0;
    // An entry of the portal's channel kind ("CH...") was double-clicked; `position` is its
    // 1-based place in the list, which the portal's page is given.
    virtual void playPortalChannel(const QString& path, int position) = 0;
};

// The file dialogs of the pane, replaceable so that tests answer them.
struct PlaylistDialogs {
    // Existing files chosen in an open dialog; empty when cancelled.
    std::function<QStringList(QWidget* parent, const QString& title, const QString& folder,
                              const QStringList& filters)>
        openFiles;
    // One existing file, or empty.
    std::function<QString(QWidget* parent, const QString& title, const QString& folder,
                          const QStringList& filters)>
        openFile;
    // The file to save to (with `suffix` added when it has none; an overwrite is confirmed), or
    // empty.
    std::function<QString(QWidget* parent, const QString& title, const QString& folder,
                          const QStringList& filters, const QString& suffix)>
        saveFile;
};

// Qt file dialogs. (The pane's message boxes go through platform/message_box.h.)
PlaylistDialogs standardPlaylistDialogs();

// Changes the width of the top-level `window` for the pane of `paneWidth` pixels being shown or
// hidden, within the available area of its screen.
void applyPaneWidthRule(QWidget* window, int paneWidth, bool show);

}  // namespace zt
