/*
 * Shows the mounted volumes as top-level items, each holding its mount point, and lists subfolders
 * lazily from the disk. Expanding or double-clicking an item lists two levels below it. Items
 * already in the tree are reused, so refilling only adds new names. pathOf rebuilds a folder path
 * from an item's ancestors, and every change of the current item reports that path through
 * onFolderSelected.
 */
#include "controls/choosers/folder_tree.h"

#include "controls/control_support.h"
#include "controls/image_strip.h"

#include <QDir>
#include <QPixmap>

namespace skivo {

namespace {

constexpr int kImageSide = 16;
constexpr int kMountRole = Qt::UserRole + 1;  // the mount point, on root items only

bool fillsAtOnce(VolumeKind kind) {
    return kind == VolumeKind::Fixed || kind == VolumeKind::Memory;
}

// The folder an item stands for, without the trailing "/" (except the root folder).
QString folderOf(const QTreeWidgetItem* item) {
    const QString path = CFolderTree::pathOf(item);
    // For example, "/home/a/" becomes "/home/a", while "/" stays as it is.
    return path.size() > 1 ? path.chopped(1) : path;
}

}  // namespace

CFolderTree::CFolderTree(QWidget* parent) : QTreeWidget(parent) {
    setProperty(kControlIdProperty, kControlId);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(kImageSide, kImageSide));
    setSelectionMode(SingleSelection);
    images_ = stripImages(loadStrip(kStripId), kImageSide, kImageSide, kStripMask);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { fillLevels(item, kFillLevels); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { fillLevels(item, kFillLevels); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && onFolderSelected) {
            onFolderSelected(pathOf(item));
        }
    });
}

QIcon CFolderTree::iconPair(int normal, int selected) const {
    QIcon icon;
    // An index past the end of the strip gives an empty icon instead of failing.
    if (normal < images_.size() && selected < images_.size()) {
        icon.addPixmap(QPixmap::fromImage(images_[normal]), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(images_[selected]), QIcon::Selected);
    }
    return icon;
}

void CFolderTree::setVolumes(const std::vector<MountedVolume>& volumes) {
    clear();
    for (const MountedVolume& volume : volumes) {
        auto* item = new QTreeWidgetItem(this, QStringList(volume.root));
        item->setData(0, kMountRole, volume.root);
        // Each volume kind owns two adjacent strip images: kind k uses 2k when normal and 2k + 1
        // when selected.
        const int image = 2 * int(volume.kind);
        item->setIcon(0, iconPair(image, image + 1));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // Other volume kinds keep an expand arrow and are listed only when the user opens them.
        if (fillsAtOnce(volume.kind)) {
            fillLevels(item, kFillLevels);
        }
    }
}

QString CFolderTree::pathOf(const QTreeWidgetItem* item) {
    QStringList names;
    for (; item && item->parent(); item = item->parent()) {
        names.prepend(item->text(0));
    }
    if (!item) {
        return {};
    }
    // For example, a root mounted at "/mnt/usb" with child "a" and grandchild "b" gives
    // "/mnt/usb/a/b/". Under root "/" the same names give "/a/b/".
    QString path = item->data(0, kMountRole).toString();
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    for (const QString& name : names) {
        path += name + QLatin1Char('/');
    }
    return path;
}

QTreeWidgetItem* CFolderTree::childNamed(QTreeWidgetItem* parent, const QString& name) const {
    // Folder names differ by case on this system: "Foto" and "foto" are two folders.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name) {
            return parent->child(i);
        }
    }
    return nullptr;
}

void CFolderTree::fillLevels(QTreeWidgetItem* item, int levels) {
    if (!item || levels <= 0) {
        return;
    }
    const QDir folder(folderOf(item));
    // A folder that cannot be listed yields no names, and so no children.
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                               QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : names) {
        QTreeWidgetItem* child = childNamed(item, name);
        if (!child) {
            child = new QTreeWidgetItem(item, QStringList(name));
            child->setIcon(0, iconPair(kClosedFolder, kOpenFolder));
        }
        // At the last level a child receives 0 and returns at once, so the filling stops there.
        fillLevels(child, levels - 1);
    }
    // After listing, an item with no subfolders loses its expand arrow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void CFolderTree::expandToFolder(const QString& path) {
    const QString target = QDir::cleanPath(path);
    QTreeWidgetItem* volume = nullptr;
    QString mount;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QString root = topLevelItem(i)->data(0, kMountRole).toString();
        // The "/" after the root keeps "/mnt/usb" from holding "/mnt/usb2". Of all the holding
        // roots, the longest wins, so "/mnt/usb" is preferred over "/".
        const bool holds = root == QLatin1String("/") || target == root ||
                           target.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > mount.size()) {
            volume = topLevelItem(i);
            mount = root;
        }
    }
    if (!volume) {
        return;
    }
    // Each folder on the way, the last one included, is expanded (and so filled two levels
    // deep) before the next one is looked up.
    QTreeWidgetItem* item = volume;
    // For example, target "/mnt/usb/a/b" under "/mnt/usb" gives the names "a" and "b".
    const QStringList names = target.mid(mount.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype next = 0;; ++next) {
        if (item->isExpanded()) {
            // An item that is already expanded emits no itemExpanded signal, so it is filled here
            // directly.
            fillLevels(item, kFillLevels);
        } else {
            item->setExpanded(true);  // fills through itemExpanded
        }
        QTreeWidgetItem* child = next < names.size() ? childNamed(item, names[next]) : nullptr;
        if (!child) {
            // A name that is not found ends the walk, and the deepest folder reached becomes the
            // selection.
            break;
        }
        item = child;
    }
    // Making the item current triggers currentItemChanged, which reports the path through
    // onFolderSelected.
    setCurrentItem(item);
    scrollToItem(item);
}

}  // namespace skivo
