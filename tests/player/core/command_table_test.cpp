/*
 * Tests for the command table, covering its menu texts, the key each command answers to, greying
 * and check marks by CommandState, which menus offer each entry, and what Esc leaves first.
 * Recorder implements every interface a CommandContext needs and notes a short name for each
 * operation it receives. runKey asks commandForKey for the entry bound to a key in a given state,
 * runs that entry against a fresh Recorder and returns the last name noted. The tests then compare
 * that name with the operation they expect.
 */
#include "player/core/command_table.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

#include "player/core/mode_commands.h"
#include "player/playback/playback_operations.h"
#include "player/playback/playlist/playlist_commands.h"
#include "player/portal/page_calls.h"

namespace {

using zt::CommandState;
using zt::EscAction;

// Records which operation a command reached: it stands in for every target of the context.
class Recorder : public zt::PlaybackOperations,
                 public zt::PlaylistCommands,
                 public zt::ModeCommands,
                 public zt::PageCalls {
  public:
    // Names in the order they were noted; runKey looks only at the last one.
    std::vector<std::string> calls;
    void note(std::string s) { calls.push_back(std::move(s)); }

    // openMedia, seekTo and tick note nothing, so a command that reached only these would come
    // back from runKey as "?" rather than a name.
    bool openMedia(const QString&) override { return true; }
    void play() override { note("play"); }
    void pause() override { note("pause"); }
    // The reason is noted by its numeric value, so the test can tell stop reasons apart, e.g. the
    // S key expects "stop1".
    void stopPlayback(zt::StopReason reason) override {
        note("stop" + std::to_string(int(reason)));
    }
    void seekBy(int s) override { note("seek" + std::to_string(s)); }
    void seekTo(int) override {}
    void changeVolume(int d) override { note("volume" + std::to_string(d)); }
    void toggleMute() override { note("mute"); }
    void toggleCaptions() override { note("captions"); }
    void shiftCaptions(int ms) override { note("shift" + std::to_string(ms)); }
    void resetCaptionShift() override { note("shift0"); }
    void markRepeatStart() override { note("repeatA"); }
    void markRepeatEnd() override { note("repeatB"); }
    void toggleRepeat() override { note("repeat"); }
    void sizeToNative() override { note("native"); }
    void toggleStretch() override { note("stretch"); }
    void tick() override {}
    // Every query answers false or zero. The tests describe the situation through the CommandState
    // handed to commandForKey, not through these.
    bool isLoaded() const override { return false; }
    bool isPlaying() const override { return false; }
    bool isMuted() const override { return false; }
    bool captionsShown() const override { return false; }
    bool repeatOn() const override { return false; }
    bool stretched() const override { return false; }
    int volume() const override { return 0; }

    void openFiles(bool clearFirst) override { note(clearFirst ? "openFiles" : "addFiles"); }
    void openListFile() override { note("openList"); }
    // Any step other than Next or Previous is noted as "playCommand". That is the name Space gives
    // while media is loaded but not playing.
    zt::PlayOutcome playRelative(zt::PlayStep step) override {
        // Nothing is loaded here: play asks the list for its entry.
        note(step == zt::PlayStep::Next       ? "next"
             : step == zt::PlayStep::Previous ? "previous"
                                              : "playCommand");
        return zt::PlayOutcome::Nothing;
    }
    void togglePane() override { note("list"); }

    void toggleFullScreen() override { note("full"); }
    void toggleAudioMode() override { note("audio"); }
    void toggleTransparentMode() override { note("transparent"); }
    void toggleAlwaysOnTop() override { note("allTop"); }
    void toggleOnTopWhilePlaying() override { note("playTop"); }
    bool audioMode() const override { return false; }

    // The arguments are ignored. Only GotoGetMethodPage is told apart, as "help", which is what F8
    // expects; every other id is noted as "page".
    int callPageScript(zt::ScriptCallId id, QStringList) override {
        note(id == zt::ScriptCallId::GotoGetMethodPage ? "help" : "page");
        return 1;
    }
    const zt::ScriptResult& scriptResult() const override { return result; }
    // A member, so that the reference returned by scriptResult stays valid after the call.
    zt::ScriptResult result;

    // The callbacks capture this and note into this Recorder. runKey therefore uses each Recorder
    // in place and never copies it.
    const zt::WindowCommands window{
        .showConfigDialog = [this] { note("config"); },
        .showPhoneNotice = [this] { note("phone"); },
        .openHomePage = [this] { note("home"); },
        .captureScreen = [this] { note("capture"); },
        .toggleAudioList = [this] { note("audioList"); },
        .setRemoteCaptionLanguage = [this](int l) { note("lang" + std::to_string(l)); },
        .requestShutdown = [this] { note("exit"); },
    };
    // Declared after window because members are initialized in declaration order, so window is
    // already built when the context takes it. The same object serves all four interfaces.
    zt::CommandContext context{*this, *this, *this, *this, window};
};

std::string runKey(int key, Qt::KeyboardModifiers mods, const CommandState& state = {}) {
    Recorder r;
    // Null means no entry is bound to the key or the entry is greyed in this state: Key_Up with an
    // empty CommandState gives null.
    const auto* entry = zt::commandForKey(key, mods, state);
    if (!entry) {
        return "-";
    }
    entry->run(r.context);
    // "?" separates an entry that ran without reaching a noted operation from a key with no entry,
    // which gives "-".
    return r.calls.empty() ? "?" : r.calls.back();
}

TEST(CommandTable, EveryEntryOfTheMenusIsThereWithItsText) {
    // Texts double as identifiers: collecting them in a set and comparing sizes catches
    // duplicates, e.g. two equal texts would leave the set one short.
    const auto table = zt::commandTable();
    std::set<QString> texts;
    for (const auto& entry : table) {
        // The failing entry is named by its text.
        EXPECT_TRUE(entry.run != nullptr) << entry.text.toStdString();
        texts.insert(entry.text);
    }
    EXPECT_EQ(texts.size(), table.size()) << "texts are unique";
    EXPECT_EQ(table.front().text, QStringLiteral("미디어 파일열기    ( Ctrl + O ) "));
    EXPECT_EQ(table.back().text, QStringLiteral("종            료         (Ctrl + F4)"));
    EXPECT_TRUE(texts.count(QStringLiteral("재생 시 항상 위에  ( Ctrl + L )")));
}

TEST(CommandTable, KeysReachTheirOperations) {
    // Each row is a key, its modifiers and the name the Recorder should note last. Several keys
    // share an operation, e.g. Ctrl+O and Ctrl+R both open with the list cleared, and Ctrl+A and
    // Ctrl+C both add. X and Ctrl+S are bound to nothing.
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* expected;
    } cases[] = {
        {Qt::Key_O, ctrl, "openFiles"},
        {Qt::Key_R, ctrl, "openFiles"},
        {Qt::Key_A, ctrl, "addFiles"},
        {Qt::Key_C, ctrl, "addFiles"},
        {Qt::Key_L, ctrl, "openList"},
        {Qt::Key_S, none, "stop1"},  // a user's stop, not the end of the media
        {Qt::Key_Period, none, "shift500"},
        {Qt::Key_Greater, Qt::ShiftModifier, "shift500"},
        {Qt::Key_Comma, none, "shift-500"},
        {Qt::Key_Slash, none, "shift0"},
        {Qt::Key_H, ctrl, "lang0"},
        {Qt::Key_E, ctrl, "lang1"},
        {Qt::Key_C, none, "captions"},
        {Qt::Key_Up, none, "volume500"},
        {Qt::Key_Down, none, "volume-500"},
        {Qt::Key_M, none, "mute"},
        {Qt::Key_Right, none, "seek10"},
        {Qt::Key_Left, none, "seek-10"},
        {Qt::Key_Right, ctrl, "next"},
        {Qt::Key_Left, ctrl, "previous"},
        {Qt::Key_BracketLeft, none, "repeatA"},
        {Qt::Key_BracketRight, none, "repeatB"},
        {Qt::Key_R, none, "repeat"},
        {Qt::Key_1, none, "native"},
        {Qt::Key_2, none, "stretch"},
        {Qt::Key_Return, none, "full"},
        {Qt::Key_Enter, Qt::KeypadModifier, "full"},
        {Qt::Key_G, none, "capture"},
        {Qt::Key_T, ctrl, "allTop"},
        {Qt::Key_P, ctrl, "playTop"},
        {Qt::Key_L, none, "list"},
        {Qt::Key_P, none, "phone"},
        {Qt::Key_T, none, "transparent"},
        {Qt::Key_A, none, "audio"},
        {Qt::Key_F5, none, "config"},
        {Qt::Key_F8, none, "help"},
        {Qt::Key_F9, none, "home"},
        {Qt::Key_F4, ctrl, "exit"},
        {Qt::Key_F4, Qt::AltModifier, "exit"},
        {Qt::Key_X, none, "-"},
        {Qt::Key_S, ctrl, "-"},
    };
    // Loaded, so that commands needing media are not greyed and reach their operation.
    CommandState loaded;
    loaded.loaded = true;
    for (const auto& c : cases) {
        // Key and modifiers are printed as numbers to say which row failed.
        EXPECT_EQ(runKey(c.key, c.mods, loaded), c.expected) << c.key << " " << int(c.mods);
    }
}

// Space chooses by state.playing: false goes to playRelative and true to pause. Full screen greys
// A and T, and a default CommandState, with nothing loaded, greys the volume keys.
TEST(CommandTable, SpaceTogglesPlayAndPauseAndGreyedKeysDoNothing) {
    CommandState state;
    state.loaded = true;
    EXPECT_EQ(runKey(Qt::Key_Space, Qt::NoModifier, state), "playCommand");
    state.playing = true;
    EXPECT_EQ(runKey(Qt::Key_Space, Qt::NoModifier, state), "pause");
    CommandState full;
    full.loaded = true;
    full.fullScreen = true;
    EXPECT_EQ(runKey(Qt::Key_A, Qt::NoModifier, full), "-") << "no audio mode from full screen";
    EXPECT_EQ(runKey(Qt::Key_T, Qt::NoModifier, full), "-") << "no transparency from full screen";
    EXPECT_EQ(runKey(Qt::Key_Up, Qt::NoModifier, CommandState{}), "-") << "nothing loaded";
}

TEST(CommandTable, MenuEntriesAreGreyedAndCheckedByTheState) {
    // Returns the first entry whose text starts with the prefix, so each prefix must lead to
    // exactly the entry meant.
    auto find = [](const char* prefix) -> const zt::CommandEntry& {
        for (const auto& e : zt::commandTable()) {
            if (e.text.startsWith(QString::fromUtf8(prefix))) {
                return e;
            }
        }
        // After recording the miss, the first entry is returned so the lambda still yields a
        // reference.
        ADD_FAILURE() << prefix;
        return zt::commandTable().front();
    };
    const auto& play = find("재 ");
    const auto& pause = find("일  시");
    const auto& stop = find("정 ");
    const auto& volumeUp = find("소리 키우기");
    const auto& mute = find("소리 켜기");
    const auto& seek = find("10초 앞으로");
    const auto& allTop = find("항상 위에");
    const auto& playTop = find("재생 시 항상 위에");

    // Nothing loaded: only play is enabled.
    CommandState idle;
    EXPECT_TRUE(zt::isEnabled(play, idle));
    EXPECT_FALSE(zt::isEnabled(pause, idle));
    EXPECT_FALSE(zt::isEnabled(stop, idle));
    EXPECT_FALSE(zt::isEnabled(volumeUp, idle));
    EXPECT_FALSE(zt::isEnabled(mute, idle));
    EXPECT_FALSE(zt::isEnabled(seek, idle));

    // Playing, muted and always on top: play is greyed, while mute and always on top are checked
    // and on top while playing is not.
    CommandState playing;
    playing.loaded = playing.playing = true;
    playing.muted = true;
    playing.alwaysOnTop = true;
    EXPECT_FALSE(zt::isEnabled(play, playing));
    EXPECT_TRUE(zt::isEnabled(pause, playing));
    EXPECT_TRUE(zt::isEnabled(stop, playing));
    EXPECT_TRUE(zt::isEnabled(volumeUp, playing));
    EXPECT_TRUE(zt::isChecked(mute, playing));
    EXPECT_TRUE(zt::isChecked(allTop, playing));
    EXPECT_FALSE(zt::isChecked(playTop, playing));

    // Every flag the menus show as a check mark has an entry that follows it.
    int checkable = 0;
    // Counts the entries that have a checked predicate.
    for (const auto& e : zt::commandTable()) {
        checkable += e.checked != nullptr;
    }
    EXPECT_EQ(checkable, 10);
}

// In the full menu every entry is offered while captions exist. Without captionMenu, exactly the
// caption entries drop out. The short menu offers an entry exactly when inShortMenu is set.
TEST(CommandTable, CaptionEntriesLeaveTheMenuWhileTheFilmHasNoCaptions) {
    CommandState withCaptions;
    CommandState without;
    without.captionMenu = false;
    QStringList captionEntries;
    for (const auto& e : zt::commandTable()) {
        EXPECT_TRUE(zt::isOffered(e, zt::MenuKind::Full, withCaptions)) << e.text.toStdString();
        if (!zt::isOffered(e, zt::MenuKind::Full, without)) {
            // The first eight characters, trimmed, are enough to tell the caption entries apart.
            captionEntries << e.text.left(8).trimmed();
        }
        EXPECT_EQ(zt::isOffered(e, zt::MenuKind::Short, withCaptions), e.inShortMenu);
    }
    EXPECT_EQ(captionEntries, (QStringList{"0.5초 빠르게", "0.5초 느리게", "자막 기본싱크",
                                           "원격자막 - 한", "원격자막 - 영", "자막 ON/OF"}));
}

// Esc leaves full screen first, then transparent mode, the extended view and finally audio mode.
// Each row clears the flag that won in the row before.
TEST(CommandTable, EscLeavesModesInOrderOfPrecedence) {
    const struct {
        bool full, transparent, extended, audio;
        EscAction expected;
    } cases[] = {
        {true, true, true, true, EscAction::LeaveFullScreen},
        {false, true, true, true, EscAction::LeaveTransparentMode},
        {false, false, true, true, EscAction::CloseExtendedView},
        {false, false, false, true, EscAction::LeaveAudioMode},
        {false, false, false, false, EscAction::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zt::escAction(c.full, c.transparent, c.extended, c.audio), c.expected);
    }
}

}  // namespace
