// The configuration dialog driven through its widgets on the offscreen platform: what each page
// writes, what it stores into PlayerSettings and what the resets do.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "platform/message_box.h"
#include "player/config/colour_chooser.h"
#include "player/config/config_dialog.h"
#include "player/config/config_dialog_hooks.h"
#include "player/config/config_page1_wnd.h"
#include "player/config/config_page2_wnd.h"
#include "player/config/config_page3_wnd.h"
#include "player/config/config_page4_wnd.h"
#include "tests/player/core/settings_fixture.h"

namespace zt {
namespace {

// Each test gets a PlayerSettings, a SettingsStore over the fixture's folder and a dialog built by
// open(). The recorder field answers every message box with Ok and keeps the requests, and the
// colour picker hook returns pickedColour, so tests can read what would have been shown and choose
// colours without user input.
class ConfigDialogTest : public testing::ProgramFolderTest {
  protected:
    // Made and destroyed inside main: a static QApplication would be destroyed after the
    // statics of Qt it depends on.
    static void SetUpTestSuite() {
        // argc, the name and argv are static because QApplication keeps references to argc and
        // argv for as long as it lives.
        static int argc = 1;
        static char name[] = "test_player_core_config_dialog";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        // Deleted in the suite teardown, which still runs inside main.
        delete app;
        app = nullptr;
    }

    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The hook returns the colour the test put in pickedColour; an empty optional acts as a
        // cancelled colour dialog.
        setConfigColourPicker([this](QWidget*, QColor) { return pickedColour; });
    }
    void TearDown() override {
        // The dialog is destroyed first, while the colour hook and the program folder it was
        // opened over still exist.
        dialog.reset();
        // The hook lambda captures this, so it is cleared before the fixture goes and can't be
        // called on a destroyed test.
        setConfigColourPicker({});
        ProgramFolderTest::TearDown();
    }

    ConfigDialog& open() {
        // A new store is made over the folder when the dialog opens, so files written with
        // writeFile before open() are what the pages load.
        settingsStore = std::make_unique<SettingsStore>(folder);
        dialog = std::make_unique<ConfigDialog>(*settingsStore, settings);
        return *dialog;
    }

    // What a user's choice in the list does: the item becomes current and `activated` follows.
    static void choose(QComboBox* combo, const QString& text) {
        // findText returns -1 when no item matches, which fails the test and prints the text that
        // was sought.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex emits currentIndexChanged but not activated, which Qt emits only for
        // user interaction, so activated is emitted by hand here.
        emit combo->activated(index);
    }

    static inline QApplication* app = nullptr;
    PlayerSettings settings;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<ConfigDialog> dialog;
    // Declared before messages, which binds to this recorder's request list; members are
    // initialised in declaration order, so the reference is bound only after the recorder is
    // built.
    platform::ScopedMessageBoxRecorder boxes{platform::MessageAnswer::Ok};
    const std::vector<platform::MessageBoxRequest>& messages = boxes.requests();
    // Empty by default, so clicking a colour button changes nothing unless a test sets a colour
    // first.
    std::optional<QColor> pickedColour;
};

TEST_F(ConfigDialogTest, TitleCategoriesAndButtons) {
    ConfigDialog& d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("환경설정 v1.0.6b"));
    QStringList names;
    for (int i = 0; i < d.categoryList()->count(); ++i) {
        names << d.categoryList()->item(i)->text();
    }
    EXPECT_EQ(names, QStringList({"일반", "자막", "소리", "영상", "타루보"}));
    EXPECT_EQ(d.resetButton()->text(), QStringLiteral("초기화"));
    EXPECT_EQ(d.closeButton()->text(), QStringLiteral("닫기"));

    const QTabWidget* general = d.categoryTabs(ConfigCategory::General);
    ASSERT_EQ(general->count(), 2);
    EXPECT_EQ(general->tabText(0), QStringLiteral("일반"));
    EXPECT_EQ(general->tabText(1), QStringLiteral("서버설정"));
    const QTabWidget* caption = d.categoryTabs(ConfigCategory::Caption);
    ASSERT_EQ(caption->count(), 2);
    EXPECT_EQ(caption->tabText(0), QStringLiteral("일반자막"));
    EXPECT_EQ(caption->tabText(1), QStringLiteral("원격자막"));

    d.show();
    // The rows follow the ConfigCategory values, so row int(ConfigCategory::Sound) selects Sound.
    d.categoryList()->setCurrentRow(int(ConfigCategory::Sound));
    EXPECT_EQ(d.currentCategory(), ConfigCategory::Sound);
    // Sound has no built-in pages, so its tab widget holds no tabs.
    EXPECT_EQ(d.categoryTabs(ConfigCategory::Sound)->count(), 0);
    EXPECT_FALSE(d.categoryTabs(ConfigCategory::Sound)->isVisible());  // the placeholder instead

    d.closeButton()->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ConfigDialogTest, AddedPagesJoinTheirCategoryAndItsReset) {
    ConfigDialog& d = open();
    d.show();
    int soundResets = 0;
    int fileTypeResets = 0;
    auto* equalizer = new QWidget;
    // addPage appends a tab to a category and ties the given function to that category's reset;
    // the reset button runs only the functions of the category shown.
    d.addPage(ConfigCategory::Sound, equalizer, "Equlaizer", [&] { ++soundResets; });
    d.addPage(ConfigCategory::General, new QWidget, QStringLiteral("파일 연결"),
              [&] { ++fileTypeResets; });

    d.showCategory(ConfigCategory::Sound);
    EXPECT_TRUE(equalizer->isVisible());
    d.resetButton()->click();
    EXPECT_EQ(soundResets, 1);
    EXPECT_EQ(fileTypeResets, 0);
    // The Sound reset runs just the added function and writes no system ini.
    EXPECT_FALSE(std::filesystem::exists(systemIni()));  // the sound page resets itself

    d.showCategory(ConfigCategory::General);
    // The added page comes after General's two built-in tabs, as tab 2.
    EXPECT_EQ(d.categoryTabs(ConfigCategory::General)->tabText(2), QStringLiteral("파일 연결"));
    d.resetButton()->click();
    EXPECT_EQ(fileTypeResets, 1);
    EXPECT_EQ(soundResets, 1);
}

TEST_F(ConfigDialogTest, GeneralPageWritesAllTenSwitchesOnEachChange) {
    // Shown states come from the system ini: LOADTRAY=0 in the file unchecks the tray switch,
    // while the other switches show their defaults.
    writeFile(systemIni(), "[COMMON]\nLOADTRAY=0\n");
    ConfigPage1Wnd* page = open().generalPage();
    QSignalSpy onTop(dialog.get(), &ConfigDialog::alwaysOnTopChanged);
    EXPECT_FALSE(page->switchBox(SettingId::LoadTray)->isChecked());
    EXPECT_TRUE(page->switchBox(SettingId::ListRepeat)->isChecked());
    // The ListRandom switch is hidden, yet it is still written with the rest and can still be
    // clicked.
    EXPECT_TRUE(page->switchBox(SettingId::ListRandom)->isHidden());

    struct Case {
        SettingId id;
        const char* key;
        // A pointer to the PlayerSettings member each switch updates, so one loop can check all
        // ten switches.
        int PlayerSettings::*field;
    } cases[] = {
        {SettingId::AllTop, "ALLTOP", &PlayerSettings::alwaysOnTop},
        {SettingId::PlayTop, "PLAYTOP", &PlayerSettings::onTopWhilePlaying},
        {SettingId::ShowCaption, "SHOWCAPTION", &PlayerSettings::showCaptions},
        {SettingId::PlayFull, "PLAYFULL", &PlayerSettings::fullScreenOnPlay},
        {SettingId::MultiExec, "MULTIEXEC", &PlayerSettings::multiInstance},
        {SettingId::LoadTray, "LOADTRAY", &PlayerSettings::showTrayIcon},
        {SettingId::ShowTip, "SHOWTIP", &PlayerSettings::showTips},
        {SettingId::ListRepeat, "LISTREPEAT", &PlayerSettings::listRepeat},
        {SettingId::ListRandom, "LISTRANDOM", &PlayerSettings::listRandom},
        {SettingId::UpdateCheck, "UPDATECHK", &PlayerSettings::updateCheck},
    };
    // The first click writes all ten keys, the untouched ones with their shown state.
    page->switchBox(SettingId::PlayFull)->click();
    // Values in the order of cases after PlayFull is clicked on: PLAYFULL is 1, LOADTRAY keeps the
    // 0 from the file, and the rest are the shown defaults.
    const char* afterFirst[] = {"0", "0", "1", "1", "0", "0", "1", "1", "0", "1"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(systemValue("COMMON", cases[i].key), afterFirst[i]) << cases[i].key;
    }
    // Each click flips one switch and writes its key and field at once. PLAYFULL is already 1 from
    // the first click, so its click here turns it back to 0.
    for (const auto& c : cases) {
        QCheckBox* box = page->switchBox(c.id);
        const bool before = box->isChecked();
        box->click();
        EXPECT_EQ(systemValue("COMMON", c.key), before ? "0" : "1") << c.key;
        EXPECT_EQ(settings.*c.field, before ? 0 : 1) << c.key;
    }
    // Only the AllTop switch emits alwaysOnTopChanged, once, as it goes from off to on.
    ASSERT_EQ(onTop.count(), 1);
    EXPECT_EQ(onTop.at(0).at(0).toBool(), true);
}

TEST_F(ConfigDialogTest, GeneralResetLeavesTheTrayIconSwitchAndReloads) {
    // The General reset writes defaults for the general keys but keeps LOADTRAY as the file has
    // it, then reloads the switches and settings from the file.
    writeFile(systemIni(), "[COMMON]\nALLTOP=1\nLOADTRAY=0\nLISTREPEAT=0\nPLAYSTARTPOS=1\n");
    settings.alwaysOnTop = 1;
    ConfigDialog& d = open();
    QSignalSpy onTop(&d, &ConfigDialog::alwaysOnTopChanged);
    d.showCategory(ConfigCategory::General);
    d.resetButton()->click();

    EXPECT_EQ(systemValue("COMMON", "LOADTRAY"), "0");
    // PLAYSTARTPOS has no switch on this page, yet the reset sets it back to 0 as well.
    EXPECT_EQ(systemValue("COMMON", "PLAYSTARTPOS"), "0");
    EXPECT_EQ(systemValue("COMMON", "ALLTOP"), "0");
    EXPECT_EQ(systemValue("COMMON", "LISTREPEAT"), "1");
    EXPECT_FALSE(d.generalPage()->switchBox(SettingId::AllTop)->isChecked());
    EXPECT_TRUE(d.generalPage()->switchBox(SettingId::ListRepeat)->isChecked());
    EXPECT_FALSE(d.generalPage()->switchBox(SettingId::LoadTray)->isChecked());
    EXPECT_EQ(settings.alwaysOnTop, 0);
    EXPECT_EQ(settings.listRepeat, 1);
    // alwaysOnTop went from 1 to 0, so one signal carries false.
    ASSERT_EQ(onTop.count(), 1);
    EXPECT_EQ(onTop.at(0).at(0).toBool(), false);
}

TEST_F(ConfigDialogTest, ServerPageWritesIdAtOnceAndTheRestOnSave) {
    // The user id is written as each key is typed and the language switch applies at once; the
    // site, play section and password flag wait for the save button.
    writeFile(serverIni(), "[SITE]\nSETPOS=1\nSITE1=one\nSITE2=\nSITE3=three\n");
    writeFile(systemIni(), "[SERVER]\nPWDFLAG=1\nPWD=secret\nID=old\n");
    ConfigPage4Wnd* page = open().serverPage();
    QSignalSpy language(dialog.get(), &ConfigDialog::captionLanguageChanged);

    QComboBox* sites = page->siteCombo();
    // Rows come only from SITEn keys that have a value, so the second row is SITE3, not SITE2.
    ASSERT_EQ(sites->count(), 2);  // the empty SITE2 is skipped
    EXPECT_EQ(sites->currentText(), "one");
    EXPECT_EQ(page->userIdEdit()->text(), "old");
    // With no PLAYSECTION in the file, the edit shows ZintarSection as its default.
    EXPECT_EQ(page->playSectionEdit()->text(), "ZintarSection");
    EXPECT_TRUE(page->passwordFlagBox()->isHidden());

    page->userIdEdit()->clear();
    QTest::keyClicks(page->userIdEdit(), "abc");
    // keyClicks types a, b and c one at a time; each change writes, so the stored value ends as
    // the whole text.
    EXPECT_EQ(systemValue("SERVER", "ID"), "abc");

    page->languageBox()->click();
    EXPECT_EQ(systemValue("SERVER", "LANG"), "1");
    EXPECT_EQ(settings.captionLanguage, 1);
    ASSERT_EQ(language.count(), 1);
    EXPECT_EQ(language.at(0).at(0).toInt(), 1);

    // Nothing of the rest is written before "저장".
    sites->setCurrentIndex(sites->findText("three"));
    page->playSectionEdit()->setText("  NewSection ");
    page->passwordFlagBox()->setChecked(false);
    EXPECT_EQ(serverValue("SITE", "SETPOS"), "1");
    EXPECT_EQ(systemValue("SERVER", "PWD"), "secret");
    ASSERT_TRUE(messages.empty());

    page->saveButton()->click();
    EXPECT_EQ(serverValue("SITE", "SETPOS"), "3");  // the key's index, not the row
    EXPECT_EQ(systemValue("SERVER", "PLAYSECTION"), "NewSection");
    EXPECT_EQ(systemValue("SERVER", "PWDFLAG"), "0");
    // With the flag unchecked, saving also clears the stored password.
    EXPECT_EQ(systemValue("SERVER", "PWD"), "");
    EXPECT_EQ(serverValue("SITE", "SITE1"), "one");  // only SETPOS is written there
    // Saving shows exactly one warning box, about needing a restart.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("서버설정 변경 적용은 진타로(ZINTARO)을 재시작해야 적용이 됩니다."));
    EXPECT_EQ(messages[0].title, QStringLiteral("주의"));
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Warning);
    // A restart applies server changes: the running portal settings stay.
    EXPECT_EQ(settings.playSection, "");
}

TEST_F(ConfigDialogTest, ServerPageKeepsThePasswordOnlyWithItsFlag) {
    writeFile(systemIni(), "[SERVER]\nPWDFLAG=1\nPWD=secret\n");
    ConfigPage4Wnd* page = open().serverPage();
    // With the flag still checked, saving leaves the stored password as it was.
    page->saveButton()->click();
    EXPECT_EQ(systemValue("SERVER", "PWD"), "secret");
}

TEST_F(ConfigDialogTest, ServerPageWithAnEmptySelectedSiteKeepsSetpos) {
    writeFile(serverIni(), "[SITE]\nSETPOS=2\nSITE1=one\nSITE2=\n");
    ConfigPage4Wnd* page = open().serverPage();
    // SETPOS=2 points at the empty SITE2, which is not in the combo, so no row is current and
    // saving keeps SETPOS unchanged.
    EXPECT_EQ(page->siteCombo()->currentIndex(), -1);
    page->playSectionEdit()->setText("");
    page->saveButton()->click();
    EXPECT_EQ(serverValue("SITE", "SETPOS"), "2");
    // An empty section would break every portal page path: the default is kept.
    EXPECT_EQ(systemValue("SERVER", "PLAYSECTION"), "ZintarSection");
    // The edit is set back to the default as well, so it shows what the file holds.
    EXPECT_EQ(page->playSectionEdit()->text(), "ZintarSection");
}

TEST_F(ConfigDialogTest, CaptionPageWritesAllCaptionKeysOnChange) {
    // Changing any caption control writes all ten NCAPTION keys, the untouched ones with their
    // shown values, and updates captionStyle.
    ConfigPage2Wnd* page = open().captionPage();
    EXPECT_EQ(page->fontCombo()->currentText(), QStringLiteral("굴림체"));  // shown defaults
    EXPECT_EQ(page->sizeCombo()->currentText(), "14");
    EXPECT_EQ(page->lineGapCombo()->currentText(), "120");
    EXPECT_EQ(page->methodCombo()->itemText(0), QStringLiteral("오버레이 자막표시"));
    EXPECT_EQ(page->methodCombo()->itemText(1), QStringLiteral("이미지자체 자막표시"));
    EXPECT_EQ(page->shadowColourChooser()->button()->text(), QStringLiteral("변경"));

    choose(page->sizeCombo(), "20");
    // Besides the chosen size 20, these are the shown defaults: white text, bold on, shadow 3D3D3D
    // at depth 2, black outline at depth 1, line gap 120.
    const std::pair<const char*, const char*> expected[] = {
        {"FILTER", "0"}, {"FONT", "굴림체"},   {"SIZE", "20"},  {"COLOR", "FFFFFF"},
        {"BOLD", "1"},   {"SCOLOR", "3D3D3D"}, {"SDEPTH", "2"}, {"OCOLOR", "000000"},
        {"ODEPTH", "1"}, {"L_GAP", "120"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(systemValue("NCAPTION", key), value) << key;
    }
    EXPECT_EQ(settings.captionStyle.size, 20);
    EXPECT_EQ(settings.captionStyle.font, "굴림체");

    choose(page->methodCombo(), QStringLiteral("이미지자체 자막표시"));
    EXPECT_EQ(systemValue("NCAPTION", "FILTER"), "1");
    EXPECT_EQ(settings.captionStyle.filterMode, 1);

    pickedColour = QColor(0x12, 0xab, 0x0c);
    page->outlineColourChooser()->button()->click();
    // The chooser writes the colour as six uppercase hex digits with no '#': red 0x12, green 0xab
    // and blue 0x0c give 12AB0C.
    EXPECT_EQ(systemValue("NCAPTION", "OCOLOR"), "12AB0C");
    EXPECT_EQ(settings.captionStyle.outlineColor, "12AB0C");

    // Cancelling the colour dialog changes nothing.
    pickedColour.reset();
    page->colourChooser()->button()->click();
    EXPECT_EQ(systemValue("NCAPTION", "COLOR"), "FFFFFF");

    page->boldBox()->click();
    EXPECT_EQ(systemValue("NCAPTION", "BOLD"), "0");
    EXPECT_EQ(settings.captionStyle.bold, 0);
}

TEST_F(ConfigDialogTest, CaptionPageKeepsAStoredSizeOutsideItsList) {
    // A size that isn't in the list and an unknown font face are shown as stored, and are written
    // back unchanged when another control changes.
    writeFile(systemIni(), "[NCAPTION]\nSIZE=17\nFONT=NoSuchFace\n");
    ConfigPage2Wnd* page = open().captionPage();
    EXPECT_EQ(page->sizeCombo()->currentText(), "17");
    EXPECT_EQ(page->fontCombo()->currentText(), "NoSuchFace");
    page->boldBox()->click();
    EXPECT_EQ(systemValue("NCAPTION", "SIZE"), "17");
    EXPECT_EQ(systemValue("NCAPTION", "FONT"), "NoSuchFace");
}

TEST_F(ConfigDialogTest, RemoteCaptionPageWritesEightKeysAndUpdatesSettings) {
    ConfigPage3Wnd* page = open().remoteCaptionPage();
    QSignalSpy changed(dialog.get(), &ConfigDialog::remoteCaptionStyleChanged);
    // The title font defaults to size 1 and not bold; the remote caption font defaults to size 15.
    EXPECT_EQ(page->titleFont().size->currentText(), "1");
    EXPECT_FALSE(page->titleFont().bold->isChecked());
    EXPECT_EQ(page->remoteCaptionFont().size->currentText(), "15");

    // A change writes all four keys of both TCAPTION and MCAPTION and emits
    // remoteCaptionStyleChanged once.
    choose(page->remoteCaptionFont().size, "20");
    const std::tuple<const char*, const char*, const char*> expected[] = {
        {"TCAPTION", "FONT", "굴림"},    {"TCAPTION", "SIZE", "1"},
        {"TCAPTION", "COLOR", "FFFFFF"}, {"TCAPTION", "BOLD", "0"},
        {"MCAPTION", "FONT", "굴림"},    {"MCAPTION", "SIZE", "20"},
        {"MCAPTION", "COLOR", "FFFFFF"}, {"MCAPTION", "BOLD", "1"},
    };
    for (const auto& [section, key, value] : expected) {
        EXPECT_EQ(systemValue(section, key), value) << section << "/" << key;
    }
    EXPECT_EQ(settings.remoteCaptionSize, 20);
    EXPECT_EQ(settings.titleFont, "굴림");
    EXPECT_EQ(settings.titleSize, 1);
    EXPECT_EQ(changed.count(), 1);

    pickedColour = QColor(255, 0, 0);
    page->titleFont().colour->button()->click();
    EXPECT_EQ(systemValue("TCAPTION", "COLOR"), "FF0000");
    EXPECT_EQ(settings.titleColor, "FF0000");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ConfigDialogTest, CaptionResetWritesGulimcheAndReloadsBothPages) {
    // The caption reset writes defaults into NCAPTION, MCAPTION and TCAPTION, then reloads both
    // caption pages and the settings.
    writeFile(
        systemIni(),
        "[NCAPTION]\nFONT=Arial\nSIZE=30\nFILTER=1\n[MCAPTION]\nSIZE=22\n[TCAPTION]\nBOLD=1\n");
    ConfigDialog& d = open();
    d.showCategory(ConfigCategory::Caption);
    EXPECT_EQ(d.captionPage()->fontCombo()->currentText(), "Arial");
    d.resetButton()->click();

    EXPECT_EQ(systemValue("NCAPTION", "FONT"), "굴림체");
    EXPECT_EQ(systemValue("NCAPTION", "SIZE"), "14");
    EXPECT_EQ(systemValue("MCAPTION", "SIZE"), "15");
    EXPECT_EQ(systemValue("TCAPTION", "BOLD"), "0");
    EXPECT_EQ(d.captionPage()->fontCombo()->currentText(), QStringLiteral("굴림체"));
    // FILTER=1 in the file had selected the second method; the reset brings it back to index 0.
    EXPECT_EQ(d.captionPage()->methodCombo()->currentIndex(), 0);
    EXPECT_EQ(d.remoteCaptionPage()->remoteCaptionFont().size->currentText(), "15");
    EXPECT_EQ(settings.captionStyle.font, "굴림체");
    EXPECT_EQ(settings.remoteCaptionSize, 15);
    EXPECT_EQ(settings.titleBold, 0);
}

}  // namespace
}  // namespace zt
