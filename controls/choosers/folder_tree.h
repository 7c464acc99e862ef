// The folder tree of the folder chooser: the mounted volumes at the root, their folders below,
// filled lazily two levels at a time as the user moves through it.
#pragma once

#include "controls/choosers/mounted_volumes.h"

#include <QIcon>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace skivo {

class CFolderTree : public QTreeWidget {
  public:
    static constexpr int kControlId = 22114;
    static constexpr int kStripId = 910;  // the tree's image strip
    static constexpr uint32_t kStripMask = 0xFF00FF;
    static constexpr int kClosedFolder = 10;  // strip images of a folder
    static constexpr int kOpenFolder = 11;
    static constexpr int kFillLevels = 2;  // levels filled per expansion

    explicit CFolderTree(QWidget* parent = nullptr);

    // Puts the volumes at the root, in the given order. Volumes on fixed disks and in memory
    // are filled two levels deep at once; the others (removable, optical, remote media,
    // which may be slow or absent) when the user opens them.
    void setVolumes(const std::vector<MountedVolume>& volumes);
    // Expands and selects, component by component, the folder `path` (an absolute path)
    // under the volume that holds it; stops at the deepest folder it finds.
    void expandToFolder(const QString& path);
    // Lists the folders under `item` and, while levels remain, under each of them. A folder
    // already in the tree keeps its item; an unreadable folder gets no children.
    void fillLevels(QTreeWidgetItem* item, int levels);

    // The folder of `item`, ending with "/": the volume's mount point, then each folder name.
    static QString pathOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& name) const;

    // Called with the folder's path whenever the selection moves to a folder.
    std::function<void(const QString& path)> onFolderSelected;

  private:
    QIcon iconPair(int normal, int selected) const;

    QList<QImage> images_;  // the strip, one 16-pixel image each
};

}  // namespace skivo
