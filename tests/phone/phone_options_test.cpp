// zt-phone's command line: the call's options (--local-ip, --chat, --mic-off-after).
#include <gtest/gtest.h>

#include "phone_options.h"

namespace {

// The expected outcome for one argument list; -1 for micOffAfter is the value expected when the
// option is not given.
struct Case {
    QStringList args;
    bool ok;
    QString localIp, chat;
    int micOffAfter;
};

TEST(PhoneOptions, CallOptionsAreReadOrRefused) {
    // --local-ip is accepted only as a dotted IPv4 address, so a host name, IPv6 and an octet of
    // 256 are refused. --chat keeps its space and non-ASCII text, and a negative --mic-off-after
    // is refused.
    const Case cases[] = {
        {{}, true, "", "", -1},
        {{"--local-ip", "127.0.0.2"}, true, "127.0.0.2", "", -1},
        {{"--local-ip", "localhost"}, false, "", "", -1},
        {{"--local-ip", "::1"}, false, "", "", -1},
        {{"--local-ip", "127.0.0.256"}, false, "", "", -1},
        {{"--chat", "안녕 하세요"}, true, "", "안녕 하세요", -1},
        {{"--mic-off-after", "3"}, true, "", "", 3},
        {{"--mic-off-after", "-1"}, false, "", "", -1},
    };
    for (const Case& c : cases) {
        QString error;
        // The program name is put in front as argv[0], so the cases list only the options.
        const auto o = zt::phone::parsePhoneOptions(QStringList{"zt-phone"} + c.args, error);
        ASSERT_EQ(o.has_value(), c.ok) << c.args.join(' ').toStdString();
        if (o) {
            EXPECT_EQ(o->localIp, c.localIp);
            EXPECT_EQ(o->chat, c.chat);
            EXPECT_EQ(o->micOffAfter, c.micOffAfter);
        } else {
            // A refusal has to come with a message.
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

}  // namespace

namespace {

TEST(PhoneOptions, SnapshotOptionsAreReadOrRefused) {
    struct Snapshot {
        QStringList args;
        bool ok;
        int side;
        bool absoluteDir;
    };
    // Side 0 is no snapshot, 1 is "local" and 2 is "remote"; "both" is refused. A relative
    // --snapshot-dir is expected to come back as an absolute path.
    const Snapshot cases[] = {
        {{}, true, 0, false},
        {{"--snapshot", "local"}, true, 1, false},
        {{"--snapshot", "remote"}, true, 2, false},
        {{"--snapshot", "both"}, false, 0, false},
        {{"--snapshot-dir", "shots"}, true, 0, true},
    };
    for (const Snapshot& c : cases) {
        QString error;
        const auto o = zt::phone::parsePhoneOptions(QStringList{"zt-phone"} + c.args, error);
        ASSERT_EQ(o.has_value(), c.ok) << c.args.join(' ').toStdString();
        if (o) {
            EXPECT_EQ(o->snapshot, c.side);
            // Checks only that the folder is absolute, not which folder it is.
            EXPECT_EQ(!o->snapshotDir.isEmpty() && o->snapshotDir.startsWith('/'), c.absoluteDir);
        }
    }
}

}  // namespace
