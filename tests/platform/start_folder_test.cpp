// The folder a program runs from: the launcher of an installed player names the user's own
// program folder; anything else it could say falls back to the executable's folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTemporaryDir>

#include "platform/paths.h"

namespace {

TEST(StartFolder, TheLaunchersFolderOnlyWhenItIsAnExistingAbsoluteFolder) {
    QTemporaryDir user;
    const std::filesystem::path exe = platform::executableFolder();
    struct Case {
        const char* given;  // nullptr: unset
        std::filesystem::path expected;
    };
    const std::string userFolder = user.path().toStdString();
    for (const Case& c :
         {Case{nullptr, exe}, Case{"", exe}, Case{"relative/folder", exe},
          Case{"/no/such/zintaro/folder", exe}, Case{userFolder.c_str(), userFolder}}) {
        if (c.given) {
            ::setenv("ZINTARO_PROGRAM_FOLDER", c.given, 1);
        } else {
            ::unsetenv("ZINTARO_PROGRAM_FOLDER");
        }
        EXPECT_EQ(platform::startFolder(), c.expected) << (c.given ? c.given : "(unset)");
    }
    ::unsetenv("ZINTARO_PROGRAM_FOLDER");
}

}  // namespace
