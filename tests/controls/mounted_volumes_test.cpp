// Which image each mounted volume gets, the order of the roots, and texts written into
// callers' buffers.
#include "controls/choosers/mounted_volumes.h"
#include "controls/choosers/utf8_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using skivo::MountedVolume;
using skivo::VolumeKind;

TEST(MountedVolumes, KindFromTypeDeviceAndRemovableFlag) {
    struct Case {
        const char* type;
        const char* device;
        bool removable;
        VolumeKind kind;
    };
    const Case cases[] = {
        {"ext4", "/dev/sda2", false, VolumeKind::Fixed},
        {"overlay", "overlay", false, VolumeKind::Fixed},
        {"vfat", "/dev/sdb1", true, VolumeKind::Removable},
        {"exfat", "/dev/sdc1", true, VolumeKind::Removable},
        {"iso9660", "/dev/sr0", true, VolumeKind::Optical},
        {"udf", "/dev/sr1", false, VolumeKind::Optical},
        {"unknownfs", "/dev/sr0", false, VolumeKind::Optical},  // an optical drive by its name
        {"nfs4", "server:/export", false, VolumeKind::Remote},
        {"cifs", "//server/share", false, VolumeKind::Remote},
        {"fuse.sshfs", "user@host:", false, VolumeKind::Remote},
        {"tmpfs", "tmpfs", false, VolumeKind::Memory},
        {"ramfs", "none", false, VolumeKind::Memory},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skivo::volumeKindOf(c.type, c.device, c.removable), c.kind)
            << c.type << " " << c.device;
    }
}

TEST(MountedVolumes, RootFirstThenByMountPointAndEachMountPointOnce) {
    const std::vector<MountedVolume> mounted = {
        {"/media/usb", VolumeKind::Removable},
        {"/home", VolumeKind::Fixed},
        {"/", VolumeKind::Fixed},
        {"/mnt/share", VolumeKind::Fixed},
        {"/mnt/share", VolumeKind::Remote},  // mounted over the first: this one is visible
    };
    const std::vector<MountedVolume> expected = {
        {"/", VolumeKind::Fixed},
        {"/home", VolumeKind::Fixed},
        {"/media/usb", VolumeKind::Removable},
        {"/mnt/share", VolumeKind::Remote},
    };
    EXPECT_EQ(skivo::orderVolumes(mounted), expected);
}

TEST(MountedVolumes, ThisMachineListsItsRootFolderFirst) {
    const auto volumes = skivo::mountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().root, "/");
}

TEST(Utf8Buffer, AWholeTextOrNothing) {
    const QString path = QStringLiteral("/가/");  // 5 bytes and the terminator
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(skivo::writeWholeUtf8(path, buffer, 5));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_TRUE(skivo::writeWholeUtf8(path, buffer, 6));
    EXPECT_STREQ(buffer, "/가/");
}

TEST(Utf8Buffer, APrefixIsCutBetweenCharacters) {
    struct Case {
        std::size_t size;
        const char* expected;
    };
    // "ab가나": a, b, then two characters of three bytes each.
    const Case cases[] = {{1, ""}, {3, "ab"}, {5, "ab"}, {6, "ab가"}, {8, "ab가"}, {9, "ab가나"}};
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        skivo::writeUtf8Prefix(QStringLiteral("ab가나"), buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.size;
    }
    // A face name that fills its field to the last byte, without a terminator, reads whole.
    const char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(skivo::readUtf8(full, sizeof full), "abcd");
}

}  // namespace
