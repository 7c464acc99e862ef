/*
 * Holds fixed tables that tie each panel's page kind to a polling timer, and each "GetWebPage0"
 * answer to a kind for each panel. PageKinds keeps the current play and mode kinds. playAnswer and
 * modeAnswer look the answer up in kRows, keep the previous kind when no row or no kind for that
 * side is found, and return a step naming the matching timer to start. modeAnswer also lists the
 * menu timers to kill and remembers the last mode answer, so it can queue "ResetLogoPage" when the
 * gallery page is left. timerMatchesKind lets a firing timer check that its panel still shows its
 * kind.
 */
#include "player/portal/bridge/page_kinds.h"

#include <algorithm>
#include <array>

#include "player/portal/bridge/timer_ids.h"

namespace zt {

namespace {

constexpr auto A = Panel::Play;
constexpr auto B = Panel::Mode;
using enum PageKind;

// timerForKind returns the first row with startedByKind set whose panel and kind match; the game
// end poll row is left to the game page's step.
constexpr std::array<PollingTimer, 11> kTimers{{
    {timer::kFilmMenuPoll, 50, true, B, FilmMenu, true},
    {timer::kTvMenuPoll, 500, false, B, TvMenu, true},
    {timer::kGameMenuPoll, 500, false, B, GameMenu, true},
    {timer::kChannelMenuPoll, 1000, false, B, ChannelMenu, true},
    {timer::kShoppingMenuPoll, 1000, false, B, ShoppingMenu, true},
    {timer::kGalleryMenuPoll, 1000, false, B, GalleryMenu, true},
    {timer::kMainPagePoll, 1000, false, A, Main, true},
    {timer::kFilmPageStep, 500, true, A, FilmPage, true},
    {timer::kGamePageStep, 500, true, A, GamePage, true},
    {timer::kChannelPageStep, 500, true, A, ChannelPage, true},
    {timer::kGameEndPoll, 1000, false, A, GamePage, false},  // started by the game page's step
}};

// "GetWebPage0" answers; any answer not listed (above 7) keeps both kinds.
constexpr std::array<PageKindRow, 8> kRows{{
    {0, Main, Main},
    {1, TvPage, FilmMenu},
    {2, FilmPage, TvMenu},
    {3, GamePage, GameMenu},
    {4, ChannelPage, ChannelMenu},
    {5, ShoppingPage, ShoppingMenu},
    {6, kKeepKind, ModePage6},
    {7, GalleryPage, GalleryMenu},
}};

// The play panel's timers, handed out by timersKilledBeforeAsking; the mode panel gets an empty
// list there because modeAnswer lists its menu timers itself.
constexpr std::array<int, 5> kPlayKills{timer::kGameEndPoll, timer::kMainPagePoll,
                                        timer::kFilmPageStep, timer::kGamePageStep,
                                        timer::kChannelPageStep};
constexpr std::array<int, 6> kModeKills{timer::kFilmMenuPoll,     timer::kTvMenuPoll,
                                        timer::kGameMenuPoll,     timer::kChannelMenuPoll,
                                        timer::kShoppingMenuPoll, timer::kGalleryMenuPoll};

// The page the user leaves when "ResetLogoPage" is due.
constexpr int kGalleryPage = 7;

// Returns null for any answer without a row, such as 8, so the callers keep their current kind.
const PageKindRow* rowFor(int answer) {
    const auto it = std::find_if(kRows.begin(), kRows.end(),
                                 [answer](const PageKindRow& r) { return r.answer == answer; });
    return it == kRows.end() ? nullptr : &*it;
}

}  // namespace

std::span<const PollingTimer> pollingTimers() {
    return kTimers;
}

const PollingTimer* pollingTimer(int id) {
    const auto it = std::find_if(kTimers.begin(), kTimers.end(),
                                 [id](const PollingTimer& t) { return t.id == id; });
    return it == kTimers.end() ? nullptr : &*it;
}

std::span<const PageKindRow> pageKindRows() {
    return kRows;
}

std::span<const int> PageKinds::timersKilledBeforeAsking(Panel panel) {
    if (panel == Panel::Play) {
        return kPlayKills;
    }
    return {};
}

// The kind is compared whole, so a mask of two bits matches no row; Main gives kMainPagePoll on
// the play panel and nothing on the mode panel.
std::optional<TimerStart> PageKinds::timerForKind(Panel panel, PageKindBits kind) const {
    for (const PollingTimer& t : kTimers) {
        if (t.startedByKind && t.panel == panel && kind == t.kind) {
            return TimerStart{t.id, t.periodMs, t.once};
        }
    }
    return std::nullopt;
}

// A negative answer returns an empty step and leaves playKind_ as it was.
PageKindStep PageKinds::playAnswer(int answer) {
    PageKindStep step;
    if (answer < 0) {
        return step;
    }
    const PageKindRow* row = rowFor(answer);
    if (row && row->play) {
        playKind_ = *row->play;
    }
    step.startTimer = timerForKind(Panel::Play, playKind_);
    return step;
}

// Example: portalState 0, last answer 7, new answer 1: ResetLogoPage is queued, modeKind_ becomes
// FilmMenu and kFilmMenuPoll is started once after 50 ms.
PageKindStep PageKinds::modeAnswer(int answer, int portalState) {
    PageKindStep step;
    if (answer < 0) {
        return step;
    }
    if (portalState == 0 && lastModePage_ == kGalleryPage && answer != kGalleryPage) {
        step.calls.push_back(ScriptCallId::ResetLogoPage);
    }
    lastModePage_ = answer;
    const PageKindRow* row = rowFor(answer);
    if (row && row->mode) {
        modeKind_ = *row->mode;
    }
    step.killTimers.assign(kModeKills.begin(), kModeKills.end());
    step.startTimer = timerForKind(Panel::Mode, modeKind_);
    return step;
}

// Unknown ids read false; kGameEndPoll still matches while the play kind is GamePage.
bool PageKinds::timerMatchesKind(int timerId) const {
    const PollingTimer* t = pollingTimer(timerId);
    if (!t) {
        return false;
    }
    return (t->panel == Panel::Play ? playKind_ : modeKind_) == t->kind;
}

}  // namespace zt
