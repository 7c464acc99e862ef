// A program folder of its own per test, with a system/ folder and helpers for its two files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ini.h"
#include "player/core/settings_store.h"

namespace zt::testing {

// Each test gets a folder in the system temp directory, named from the process id and the test
// name, so concurrent processes and other tests never share one.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zt-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left from an earlier run with the same name is removed first, so a test always
        // starts from an empty folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "system");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A fresh store is built on each call, so it reads whatever the files hold at that moment.
    SettingsStore store() const { return SettingsStore(folder); }
    std::filesystem::path systemIni() const { return folder / "system" / "system.ini"; }
    std::filesystem::path serverIni() const { return folder / "system" / "server.ini"; }

    static void writeFile(const std::filesystem::path& file, std::string_view text) {
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The stored text of a key, or "<missing>".
    std::string systemValue(std::string_view section, std::string_view key) const {
        // The "<missing>" default tells a key that is absent apart from one stored empty.
        return platform::getProfileString(systemIni(), section, key, "<missing>");
    }
    std::string serverValue(std::string_view section, std::string_view key) const {
        return platform::getProfileString(serverIni(), section, key, "<missing>");
    }

    std::filesystem::path folder;
};

}  // namespace zt::testing
