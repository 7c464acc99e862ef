// The pages "Equlaizer" and "Video" driven through their widgets: the stored state they show and
// write on close, the preset operations, and what reaches the playing pipeline's elements.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "platform/ini.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "playback_test_support.h"
#include "player/core/settings_store.h"
#include "player/playback/adjust/eq_wnd.h"
#include "player/playback/adjust/video_wnd.h"
#include "player/playback/equalizer_control.h"
#include "player/playback/graph_player.h"
#include "player/playback/video_pane.h"

namespace zt {
namespace {

// Ten band values held as slider positions, and the shipped bands of the built-in "저음강조" preset,
// since "복원" on that preset gives them back. The gains asserted below fit 12 − 0.12 × slider value
// dB: 38 gives 7.44, 156 gives −6.72 and 0 gives 12.0.
constexpr EqBands kBass = {38, 38, 53, 71, 129, 124, 147, 156, 156, 156};

// Each test gets a fresh temporary folder with a "system" subfolder, a SettingsStore on it and a
// shown VideoPane. Message boxes are recorded and answered Ok rather than shown.
class AdjustPages : public ::testing::Test {
  protected:
    // Runs once for the whole suite, before any widget or media path is used.
    static void SetUpTestSuite() {
        test::ensureApplication();
        test::mediaFolder();
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = platform::utf8ToPath(dir.path().toStdString());
        // The preset file quarl.eq and the system ini are looked for under system/, so the folder
        // has to exist before the store or a page touches it.
        std::filesystem::create_directories(folder / "system");
        store = std::make_unique<SettingsStore>(folder);
        pane.resize(320, 240);
        pane.show();
    }
    // The pages are built on references to the store, the settings and the pane, so they are
    // destroyed first, while those are still alive. Destroying a page is also what writes its
    // state.
    void TearDown() override {
        eq.reset();
        video.reset();
        pane.close();
    }

    // Replaces any earlier page, so the old page is destroyed and writes its state first. The name
    // dialog is scripted through typedName: an empty optional plays a cancelled dialog.
    EqWnd& openEq() {
        eq = std::make_unique<EqWnd>(*store, settings, pane);
        eq->askPresetName = [this](QWidget*) { return typedName; };
        return *eq;
    }
    VideoWnd& openVideo() {
        video = std::make_unique<VideoWnd>(*store, settings, pane);
        return *video;
    }
    void playDemo() { ASSERT_TRUE(pane.open(test::mediaPath("demo.avi"))); }

    // "<missing>" as the default tells an absent key apart from any value a page writes.
    std::string systemValue(std::string_view section, std::string_view key) const {
        return platform::getProfileString(store->systemIni(), section, key, "<missing>");
    }
    QStringList presetNames() const {
        QStringList names;
        for (int i = 0; i < eq->presetCombo()->count(); ++i) {
            names << eq->presetCombo()->itemText(i);
        }
        return names;
    }
    // Reads the ten band sliders back in order, for comparison with EqBands constants.
    EqBands sliderBands() const {
        EqBands bands{};
        for (size_t i = 0; i < bands.size(); ++i) {
            bands[i] = eq->bandSlider(i)->value();
        }
        return bands;
    }
    // The gain the playing equalizer has now for `band`, dB.
    double playingGain(int band) const {
        // Gives −99 when no GraphPlayer or no equalizer element exists, a value no expected gain
        // can take.
        auto* player = dynamic_cast<GraphPlayer*>(pane.player());
        return player && player->equalizer() ? EqualizerControl(player->equalizer()).gainDb(band)
                                             : -99;
    }
    void choosePreset(const QString& name) {
        const int index = eq->presetCombo()->findText(name);
        ASSERT_GE(index, 0);
        // Setting the index from code does not emit activated, which Qt sends only on a user's
        // choice, so the signal is emitted by hand to reach the page's handler.
        eq->presetCombo()->setCurrentIndex(index);
        emit eq->presetCombo()->activated(index);
    }

    QTemporaryDir dir;
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> store;
    PlayerSettings settings;
    VideoPane pane;
    std::unique_ptr<EqWnd> eq;
    std::unique_ptr<VideoWnd> video;
    platform::ScopedMessageBoxRecorder boxes{platform::MessageAnswer::Ok};
    // Refers into the recorder, so it must be declared after boxes to be initialised after it.
    const std::vector<platform::MessageBoxRequest>& messages = boxes.requests();
    std::optional<QString> typedName;
};

// The preset file holds two presets with index 1 ("bass") selected, and the equalizer is switched
// on. VIDEO/I4 is the fourth picture value, the gamma slider: 150 shows as 1.50.
TEST_F(AdjustPages, WithNothingPlayingBothPagesShowTheStoredStateDisabled) {
    ASSERT_TRUE(EqPresetFile(folder).write({{{"기본", kFlatEqBands}, {"bass", kBass}}, 1}));
    platform::writeProfileString(store->systemIni(), "COMMON", "EQ", "1");
    platform::writeProfileString(store->systemIni(), "VIDEO", "I4", "150");
    EqWnd& e = openEq();
    VideoWnd& v = openVideo();
    EXPECT_FALSE(e.controlsEnabled());
    EXPECT_FALSE(v.controlsEnabled());
    EXPECT_TRUE(e.enableBox()->isChecked());
    EXPECT_EQ(e.presetCombo()->currentText(), "bass");
    EXPECT_EQ(sliderBands(), kBass);
    EXPECT_EQ(v.valueLabel(3)->text(), "감마(1.50)");
    // Every listed control is disabled while nothing plays, though each shows the stored state.
    for (QWidget* w : std::initializer_list<QWidget*>{
             e.bandSlider(0), e.enableBox(), e.presetCombo(), e.addButton(), e.deleteButton(),
             e.restoreButton(), e.defaultsButton(), v.slider(3), v.enableBox(),
             v.defaultsButton()}) {
        EXPECT_FALSE(w->isEnabled());
    }
    EXPECT_TRUE(e.playingNote()->isVisibleTo(&e));
    EXPECT_EQ(e.playingNote()->text(), "* 이퀄라이저 제어는 영상 플레이 중에 가능합니다.");
    EXPECT_TRUE(v.playingNote()->isVisibleTo(&v));
    EXPECT_EQ(v.playingNote()->text(), "* 영상조정은 영상 플레이 중에 가능합니다.");
    // The next media opened gets that state.
    EXPECT_TRUE(pane.adjustments().equalizerOn);
    EXPECT_EQ(pane.adjustments().bands, kBass);
    EXPECT_EQ(pane.adjustments().picture[3], 150);
    EXPECT_TRUE(messages.empty());
}

// Gamma, slider 3, is shown as value / 100 with two decimals: 5 gives 0.05 and 400 gives 4.00.
// Every other slider shows its integer value unchanged.
TEST_F(AdjustPages, PictureLabelsShowTheirValues) {
    const struct {
        size_t slider;
        int value;
        const char* text;
    } cases[] = {
        {0, 0, "명도(0)"},      {0, -256, "명도(-256)"}, {1, 128, "대비(128)"},
        {2, 64, "채도(64)"},    {3, 100, "감마(1.00)"},  {3, 5, "감마(0.05)"},
        {3, 400, "감마(4.00)"}, {4, -180, "색조(-180)"}, {5, 255, "컬러(255)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoWnd::valueText(c.slider, c.value), QString::fromUtf8(c.text));
    }
    VideoWnd& v = openVideo();  // the stored defaults
    EXPECT_EQ(v.valueLabel(3)->text(), "감마(1.00)");
    EXPECT_EQ(v.valueLabel(1)->text(), "대비(128)");
}

// The page's changes reach the colour converter at once: gamma slider 250 gives 2.5. Closing the
// page writes I1…I6 for picture values 0…5, with the untouched ones at their defaults of 128 and
// 64 for values 1 and 2.
TEST_F(AdjustPages, ClosingThePicturePageWritesItsValues) {
    playDemo();
    {
        VideoWnd& v = openVideo();
        ASSERT_TRUE(v.controlsEnabled());
        EXPECT_FALSE(v.playingNote()->isVisibleTo(&v));
        v.enableBox()->click();
        v.slider(0)->setValue(-40);
        v.slider(3)->setValue(250);
        EXPECT_EQ(v.valueLabel(0)->text(), "명도(-40)");
        auto* player = dynamic_cast<GraphPlayer*>(pane.player());
        EXPECT_DOUBLE_EQ(player->converterAdjust().gamma, 2.5);  // at once
        video.reset();
    }
    EXPECT_EQ(systemValue("COMMON", "VIDEO"), "1");
    EXPECT_EQ(systemValue("VIDEO", "I1"), "-40");
    EXPECT_EQ(systemValue("VIDEO", "I2"), "128");
    EXPECT_EQ(systemValue("VIDEO", "I4"), "250");
    EXPECT_EQ(settings.pictureAdjustOn, 1);
    EXPECT_EQ(settings.picture, (std::array<int, 6>{-40, 128, 64, 250, 0, 0}));
    // "기본값복원" brings the defaults back.
    VideoWnd& again = openVideo();
    EXPECT_EQ(again.slider(0)->value(), -40);
    again.defaultsButton()->click();
    EXPECT_EQ(again.slider(0)->value(), 0);
    EXPECT_EQ(again.valueLabel(3)->text(), "감마(1.00)");
    EXPECT_EQ(pane.adjustments().picture, kNeutralPicture);
}

// While the enable box is off the playing gains stay flat, even after a preset is chosen. Clicking
// the box applies the sliders, then slider changes apply at once, and a second click goes flat
// again.
TEST_F(AdjustPages, PresetsAndSlidersReachThePlayingEqualizer) {
    playDemo();
    EqWnd& e = openEq();
    ASSERT_TRUE(e.controlsEnabled());
    EXPECT_EQ(playingGain(0), 0.0);  // switched off: flat
    choosePreset("저음강조");
    EXPECT_EQ(playingGain(0), 0.0);
    e.enableBox()->click();
    EXPECT_NEAR(playingGain(0), 7.44, 1e-9);
    EXPECT_NEAR(playingGain(9), -6.72, 1e-9);
    e.bandSlider(9)->setValue(0);
    EXPECT_NEAR(playingGain(9), 12.0, 1e-9);
    e.enableBox()->click();
    EXPECT_EQ(playingGain(9), 0.0);
    // "복원" gives a built-in preset its shipped bands back.
    e.restoreButton()->click();
    EXPECT_EQ(sliderBands(), kBass);
    // The box was clicked twice, so EQ is written as "0". The bands and the selected preset are
    // stored all the same.
    eq.reset();
    EXPECT_EQ(systemValue("COMMON", "EQ"), "0");
    EXPECT_EQ(settings.equalizerOn, 0);
    EXPECT_EQ(settings.equalizerBands, kBass);
    const std::optional<EqPresetList> stored = EqPresetFile(folder).read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->presets[size_t(stored->selected)].name, "저음강조");
}

// With no preset file, opening writes the 18 built-ins first. Added names are trimmed, and a
// duplicate name is accepted. A blank name or a cancelled dialog adds nothing, so four clicks give
// 18 + 2 = 20 presets. The newest one, index 19, is selected and holds the bands the sliders
// showed.
TEST_F(AdjustPages, AddingAndDeletingPresets) {
    playDemo();
    EqWnd& e = openEq();  // no preset file yet: the built-ins are written first
    EXPECT_TRUE(std::filesystem::exists(folder / "system" / "quarl.eq"));
    ASSERT_EQ(e.presetCombo()->count(), 18);
    choosePreset("락");
    e.bandSlider(0)->setValue(10);

    typedName = QStringLiteral("  내 설정  ");
    e.addButton()->click();
    typedName = QStringLiteral("내 설정");  // the same name again is allowed
    e.addButton()->click();
    typedName = QStringLiteral("   ");  // only spaces: nothing
    e.addButton()->click();
    typedName.reset();  // cancelled
    e.addButton()->click();
    ASSERT_EQ(e.presetCombo()->count(), 20);
    EXPECT_EQ(presetNames().mid(18), (QStringList{"내 설정", "내 설정"}));
    EXPECT_EQ(e.presetCombo()->currentIndex(), 19);
    EXPECT_EQ(e.presets()[19].bands[0], 10);  // the sliders as they stood

    // "복원" leaves a preset the user made alone.
    e.bandSlider(1)->setValue(5);
    e.restoreButton()->click();
    EXPECT_EQ(e.bandSlider(1)->value(), 5);

    // Deleting selects the one before; the first one, "기본", is refused.
    for (int i = 0; i < 19; ++i) {
        e.deleteButton()->click();
    }
    EXPECT_EQ(presetNames(), QStringList{"기본"});
    EXPECT_TRUE(messages.empty());
    // Deleting the first preset is refused with one critical box, and the list is unchanged.
    e.deleteButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "[기본] 설정 값은 삭제할 수 없습니다.");
    EXPECT_EQ(messages[0].title, "확인");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(presetNames(), QStringList{"기본"});
    eq.reset();
    EXPECT_EQ(EqPresetFile(folder).read()->presets.size(), 1u);

    // "기본값복원" writes the shipped presets again.
    EqWnd& again = openEq();
    ASSERT_EQ(again.presetCombo()->count(), 1);
    again.defaultsButton()->click();
    EXPECT_EQ(again.presetCombo()->count(), 18);
    EXPECT_EQ(again.presetCombo()->currentIndex(), 0);
}

// The file holds four bytes that are not a preset list. Opening reports one error and leaves the
// combo empty. The sliders fall back to settings.equalizerBands.
TEST_F(AdjustPages, AnUnreadablePresetFileIsReported) {
    std::ofstream(folder / "system" / "quarl.eq", std::ios::binary) << "junk";
    settings.equalizerBands = kBass;
    EqWnd& e = openEq();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "이퀄라이저 프리셋을 로드할 수 없습니다.");
    EXPECT_EQ(messages[0].title, "에러");
    EXPECT_EQ(e.presetCombo()->count(), 0);
    EXPECT_EQ(sliderBands(), kBass);
    eq.reset();
    // Nothing to write from an empty list: the file stays as it was for the user to restore.
    EXPECT_EQ(std::filesystem::file_size(folder / "system" / "quarl.eq"), 4u);
}

}  // namespace
}  // namespace zt
