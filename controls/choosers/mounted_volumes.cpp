#include "controls/choosers/mounted_volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <array>

namespace skivo {

namespace {

struct TypeKind {
    std::string_view type;
    VolumeKind kind;
};

// File system types whose medium is known from the type alone.
constexpr std::array kTypeKinds = {
    TypeKind{"iso9660", VolumeKind::Optical},    TypeKind{"udf", VolumeKind::Optical},
    TypeKind{"nfs", VolumeKind::Remote},         TypeKind{"nfs4", VolumeKind::Remote},
    TypeKind{"cifs", VolumeKind::Remote},        TypeKind{"smb3", VolumeKind::Remote},
    TypeKind{"smbfs", VolumeKind::Remote},       TypeKind{"ncpfs", VolumeKind::Remote},
    TypeKind{"afs", VolumeKind::Remote},         TypeKind{"9p", VolumeKind::Remote},
    TypeKind{"ceph", VolumeKind::Remote},        TypeKind{"glusterfs", VolumeKind::Remote},
    TypeKind{"fuse.sshfs", VolumeKind::Remote},  TypeKind{"sshfs", VolumeKind::Remote},
    TypeKind{"davfs", VolumeKind::Remote},       TypeKind{"fuse.davfs", VolumeKind::Remote},
    TypeKind{"fuse.rclone", VolumeKind::Remote}, TypeKind{"tmpfs", VolumeKind::Memory},
    TypeKind{"ramfs", VolumeKind::Memory},
};

// Optical drives whose disc type was not recognised still have the optical device names.
constexpr std::array<std::string_view, 2> kOpticalDevices = {"/dev/sr", "/dev/cdrom"};

// The removable flag of a block device: on the device itself, or for a partition on the
// disk that holds it.
bool removableDevice(const QString& device) {
    if (!device.startsWith(QLatin1String("/dev/"))) {
        return false;
    }
    const QString name = QFileInfo(device).canonicalFilePath().section(QLatin1Char('/'), -1);
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sys.isEmpty()) {
        return false;
    }
    for (const QString& flag :
         {sys + QStringLiteral("/removable"), sys + QStringLiteral("/../removable")}) {
        QFile file(flag);
        if (file.open(QIODevice::ReadOnly)) {
            return file.read(1) == "1";
        }
    }
    return false;
}

}  // namespace

VolumeKind volumeKindOf(std::string_view fileSystemType, std::string_view device,
                        bool removableMedium) {
    for (const TypeKind& row : kTypeKinds) {
        if (row.type == fileSystemType) {
            return row.kind;
        }
    }
    for (std::string_view prefix : kOpticalDevices) {
        if (device.starts_with(prefix)) {
            return VolumeKind::Optical;
        }
    }
    return removableMedium ? VolumeKind::Removable : VolumeKind::Fixed;
}

std::vector<MountedVolume> orderVolumes(std::vector<MountedVolume> volumes) {
    std::vector<MountedVolume> out;
    // Walk from the last mount so that the visible mount of a stacked mount point wins.
    for (auto it = volumes.rbegin(); it != volumes.rend(); ++it) {
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const MountedVolume& v) { return v.root == it->root; });
        if (!seen && !it->root.isEmpty()) {
            out.push_back(*it);
        }
    }
    const QString top = QStringLiteral("/");
    std::sort(out.begin(), out.end(), [&](const MountedVolume& a, const MountedVolume& b) {
        if ((a.root == top) != (b.root == top)) {
            return a.root == top;
        }
        return a.root < b.root;
    });
    return out;
}

std::vector<MountedVolume> mountedVolumes() {
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        // Single files bound into place (containers do this) are not folders to browse.
        if (!QFileInfo(root).isDir()) {
            continue;
        }
        const QByteArray type = storage.fileSystemType();
        const QByteArray device = storage.device();
        const bool removable = removableDevice(QString::fromLocal8Bit(device));
        volumes.push_back(
            {root, volumeKindOf(std::string_view(type.constData(), type.size()),
                                std::string_view(device.constData(), device.size()), removable)});
    }
    // The root folder is always there to browse, even when its mount is not reported.
    const bool hasRoot = std::any_of(volumes.begin(), volumes.end(), [](const MountedVolume& v) {
        return v.root == QLatin1String("/");
    });
    if (!hasRoot) {
        volumes.insert(volumes.begin(), {QStringLiteral("/"), VolumeKind::Fixed});
    }
    return orderVolumes(std::move(volumes));
}

}  // namespace skivo
