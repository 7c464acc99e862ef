// The roots of the folder chooser: the machine's mounted volumes, each with the kind of medium
// it is on, which picks its image in the tree.
#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace skivo {

// Kinds in the order of their images in the tree strip: kind k has the normal image 2k and
// the selected image 2k + 1.
enum class VolumeKind { Removable = 0, Fixed = 1, Optical = 2, Remote = 3, Memory = 4 };

struct MountedVolume {
    QString root;  // mount point, absolute, without a trailing "/" except the root folder
    VolumeKind kind = VolumeKind::Fixed;
    bool operator==(const MountedVolume&) const = default;
};

// The kind of a volume from its file system type and device. `removableMedium` is the
// block device's removable flag. Types the table does not know are fixed disks.
VolumeKind volumeKindOf(std::string_view fileSystemType, std::string_view device,
                        bool removableMedium);

// The volumes in the order the tree shows them: the root folder first, then by mount point;
// a mount point mounted more than once is listed once, with the kind of its last mount (the
// one that is visible).
std::vector<MountedVolume> orderVolumes(std::vector<MountedVolume> volumes);

// The mounted volumes of this machine that are folders, ordered as above.
std::vector<MountedVolume> mountedVolumes();

}  // namespace skivo
