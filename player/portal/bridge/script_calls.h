// The named script calls between the player and the portal pages, apart from the browser:
// the table of calls (panel, result type, kind mask, arguments), when a call is refused, the
// script text of a call, and how the page's answer becomes a text, integer or real result.
// The browser side (runJavaScript and its wait) builds on this.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <span>

#include "player/portal/bridge/page_kind.h"

namespace zt {

// The three web panels of the main window.
enum class Panel {
    Play,   // playPanel: portal media pages
    Mode,   // modePanel: the portal's menus and login
    Probe,  // probePanel: invisible, only loads pages to see whether the portal is back
};

// What the caller wants back; the numbers are the variant types the portal pages were written
// against.
enum class ResultType { None = 0, Int = 3, Real = 5, Text = 8 };

// One named call of the player's; functions called with two kind masks have two entries.
enum class ScriptCallId {
    GetWebPage0Play,
    GetWebPage0Mode,
    ResetLogoPage,
    GetMainCallPage,
    GetPlayFile,
    ResetPlayFile,
    GetSampleCheck,
    GetTvCallFlag,
    GetTvCall,
    SetTvCallFlag,
    GetTvType,
    GetGameCallFlag,
    GetGameCall,
    SetGameCallFlag,
    GetGameName,
    GetEndGameFlag,
    GetZtChannelPlayFile,
    ForceGetZtChannelPlayFile,
    ResetZtChannelPlayFile,
    GetGalleryPlayFile,
    ForceGetGalleryPlayFile,
    GetGalleryPlayPage,
    ForceGetGalleryPlayPage,
    ResetGalleryPlayFile,
    GetShoppingCall,
    GetWebSubPage0,
    SetPlayAndSmiFilm,  // media URL, caption URL, caption language
    SetPlayAndSmiUcc,   // media URL, "", ""
    GetCaptionSurpport,
    ChangeDivPos,
    PlayStart,
    PlayPause,
    PlayStop,
    GetPlayStatus,
    GetTotalTime,
    GetCurrentPosition,
    SetCurrentPosition,
    GetVolume,
    SetVolume,
    GetMediaWidth,
    GetMediaHeight,
    ShowHideCaption,
    SetLang,
    GetMediaInfoString,
    GetRealTimePlayName,
    GetPlayType,
    GetTipText,
    SeekMarker,
    GotoGetMethodPage,
    GetUserid,
    GetEditMode,
};

struct NamedScriptCall {
    ScriptCallId id;
    const char* name;  // the page's script function
    Panel panel;
    ResultType result;
    PageKindBits kindMask;  // the kinds the call is meant for
    int argCount;           // string arguments, in the order the function takes them
};

std::span<const NamedScriptCall> namedScriptCalls();
const NamedScriptCall& namedScriptCall(ScriptCallId id);

// The arguments of "GotoGetMethodPage" (help command).
QStringList helpPageArguments();

// ---- Refusal -------------------------------------------------------------------------------

// What the refusal rules look at; owned by the main window (UI thread).
struct BridgeReadiness {
    bool playReady = false;    // playPanelReady
    bool modeReady = false;    // modePanelReady
    PageKindBits modeKind;     // modePanelKind
    bool callWaiting = false;  // another call waits for its answer
};

enum class Refusal {
    None,
    CallWaiting,   // one call at a time: the polling caller tries again on its next tick
    ProbePanel,    // the probe panel only loads pages
    PlayNotReady,  // playPanel has no loaded page
    ModeNoKind,    // modePanel of kind 0 and a call with mask 0
    ModeNotReady,  // modePanel has no loaded page
};

// The first rule that refuses the call, or Refusal::None. The kind mask has no other effect.
Refusal refusalFor(Panel panel, PageKindBits kindMask, const BridgeReadiness& state);
const char* refusalText(Refusal refusal);

// ---- The call's script text ----------------------------------------------------------------

// `text` as a double-quoted JavaScript string literal that evaluates to exactly `text`
// (backslash, quote, control characters, U+2028/U+2029 and lone surrogates escaped).
QString jsStringLiteral(const QString& text);

// `name("arg1", "arg2", ...)`; empty when `name` is not a plain identifier (a name is never
// allowed to carry script of its own).
QString scriptCallSource(const QString& name, const QStringList& args);

// ---- The result ----------------------------------------------------------------------------

// The last call's result. All three are cleared at the start of every call, so a refused or
// failed call leaves them empty or zero.
struct ScriptResult {
    QString text;
    int intValue = 0;
    double real = 0.0;

    void clear() { *this = ScriptResult{}; }
};

// Conversions of a page's answer (as runJavaScript hands it over: invalid for undefined or
// null, bool, a number, a string, a list or a map). Nothing when the answer does not convert.
//  - to int: a number rounded half to even, a decimal text (blanks around it allowed, read the
//    same way), true/false as 1/0; out of the 32-bit range does not convert;
//  - to real: a number, a decimal text, true/false as 1/0; infinities and NaN do not convert;
//  - to text: a text as it is, a number as its shortest decimal text ("3", "2.5"), true/false
//    as "true"/"false", undefined/null as empty text. Lists and maps do not convert.
std::optional<int> scriptValueToInt(const QVariant& value);
std::optional<double> scriptValueToReal(const QVariant& value);
std::optional<QString> scriptValueToText(const QVariant& value);

// Stores `value` converted to `type` into its slot of `result` (type 3 resultInt, 5 resultReal,
// 8 resultText); a value that does not convert leaves the slot as it was. Returns whether a
// value was stored.
bool storeScriptResult(const QVariant& value, ResultType type, ScriptResult& result);

// ---- Diagnostics and failures ----------------------------------------------------------------

// lastError of a panel: this prefix followed by the reason.
inline constexpr const char* kScriptErrorPrefix = "JSCall Error:\n";
inline constexpr const char* kNoDocumentReason = "NULL pointer";
// Message boxes of the two failures the user sees.
inline constexpr const char* kNoScriptMessage = "Cannot GetScript";
inline constexpr const char* kNoDocumentMessage = "Failed to get HTML document COM object";

// The titles of the browser's own error pages ("server not found", "no page to show").
bool isBrowserErrorPageTitle(const QString& title);

}  // namespace zt
