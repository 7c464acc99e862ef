// The pages the player adds to the configuration dialog from its page table: where they land and
// what the categories' "초기화" does with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QTabWidget>

#include "platform/message_box.h"
#include "player/config/config_dialog.h"
#include "player/core/config_pages.h"
#include "player/core/eq_preset_file.h"
#include "player/playback/adjust/eq_wnd.h"
#include "player/playback/adjust/video_wnd.h"
#include "player/playback/video_pane.h"
#include "settings_fixture.h"

namespace zt {
namespace {

class ConfigPagesTest : public testing::ProgramFolderTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_config_pages";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    static inline QApplication* app = nullptr;
};

TEST_F(ConfigPagesTest, AdjustmentPagesJoinTheirCategoriesAndTheirResets) {
    const platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    const SettingsStore settingsStore(folder);
    PlayerSettings settings;
    VideoPane pane;
    {
        ConfigDialog dialog(settingsStore, settings);
        addConfigPages(dialog, {settingsStore, settings, pane, nullptr});
        QTabWidget* sound = dialog.categoryTabs(ConfigCategory::Sound);
        QTabWidget* video = dialog.categoryTabs(ConfigCategory::Video);
        ASSERT_EQ(sound->count(), 1);
        ASSERT_EQ(video->count(), 1);
        EXPECT_EQ(sound->tabText(0), "Equlaizer");
        EXPECT_EQ(video->tabText(0), "Video");
        auto* eq = qobject_cast<EqWnd*>(sound->widget(0));
        auto* picture = qobject_cast<VideoWnd*>(video->widget(0));
        ASSERT_TRUE(eq && picture);

        // "초기화" works with nothing playing: the shipped presets, the default picture.
        EqPresetFile(folder).write({{{"기본", kFlatEqBands}, {"mine", kFlatEqBands}}, 1});
        dialog.showCategory(ConfigCategory::Sound);
        dialog.resetCurrentCategory();
        EXPECT_EQ(eq->presetCombo()->count(), 18);
        EXPECT_EQ(eq->presetCombo()->currentIndex(), 0);
        picture->slider(0)->setValue(99);
        dialog.showCategory(ConfigCategory::Video);
        dialog.resetCurrentCategory();
        EXPECT_EQ(picture->slider(0)->value(), 0);
    }
    // Closing the dialog closed the pages: their state is written.
    EXPECT_EQ(systemValue("VIDEO", "I1"), "0");
    EXPECT_EQ(systemValue("COMMON", "EQ"), "0");
    EXPECT_EQ(EqPresetFile(folder).read(), EqPresetFile::builtInList());
}

}  // namespace
}  // namespace zt
