/*
 * Holds the enum-ordered table of named page-script calls, each with its panel, result type, kind
 * mask and argument count. Also holds the ordered refusal rules that decide whether a call may go
 * out. scriptCallSource() turns a checked function name and text arguments into script source,
 * passing every argument as a double-quoted literal. The scriptValueTo* functions and
 * storeScriptResult() turn the returned QVariant into an int, real or text, and report failure
 * instead of storing a default.
 */
#include "player/portal/bridge/script_calls.h"

#include <QLocale>
#include <QMetaType>
#include <array>
#include <cmath>
#include <limits>

namespace zt {

namespace {

using enum ScriptCallId;
constexpr auto A = Panel::Play;
constexpr auto B = Panel::Mode;
constexpr auto none = ResultType::None;
constexpr auto i32 = ResultType::Int;
constexpr auto real = ResultType::Real;
constexpr auto text = ResultType::Text;

// The kind masks, as the table names them.
using enum PageKind;
// An empty mask; refusalFor() refuses a modePanel call with this mask while modePanel's kind is
// the main page.
constexpr PageKindBits kNoKind{};
constexpr PageKindBits kFilmOrChannel = FilmPage | ChannelPage;
constexpr PageKindBits kChannelOrShopping = ChannelPage | ShoppingPage;
// The first four bits (15) and every bit (127), whichever panel the call goes to.
constexpr PageKindBits kTvFilmGameChannel = TvPage | FilmPage | GamePage | ChannelPage;
constexpr PageKindBits kAnyKind =
    FilmMenu | TvMenu | GameMenu | ChannelMenu | ShoppingMenu | ModePage6 | GalleryMenu;

// Order follows the enum, so that namedScriptCall() is an index.
constexpr std::array<NamedScriptCall, 51> kCalls{{
    {GetWebPage0Play, "GetWebPage0", A, i32, kTvFilmGameChannel, 0},
    {GetWebPage0Mode, "GetWebPage0", B, i32, kAnyKind, 0},
    {ResetLogoPage, "ResetLogoPage", A, i32, kAnyKind, 0},
    {GetMainCallPage, "GetMainCallPage", A, text, kNoKind, 0},
    {GetPlayFile, "GetPlayFile", B, text, FilmMenu, 0},
    {ResetPlayFile, "ResetPlayFile", B, none, FilmMenu, 0},
    {GetSampleCheck, "GetSampleCheck", B, i32, FilmMenu, 0},
    {GetTvCallFlag, "GetTvCallFlag", B, i32, TvMenu, 0},
    {GetTvCall, "GetTvCall", B, text, TvMenu, 0},
    {SetTvCallFlag, "SetTvCallFlag", B, none, TvMenu, 1},
    {GetTvType, "GetTvType", B, i32, TvMenu, 0},
    {GetGameCallFlag, "GetGameCallFlag", B, i32, GameMenu, 0},
    {GetGameCall, "GetGameCall", B, text, GameMenu, 0},
    {SetGameCallFlag, "SetGameCallFlag", B, none, GameMenu, 1},
    {GetGameName, "GetGameName", A, text, GamePage, 0},
    {GetEndGameFlag, "GetEndGameFlag", A, i32, GamePage, 0},
    {GetZtChannelPlayFile, "GetZtChannelPlayFile", B, text, ChannelMenu, 0},
    {ForceGetZtChannelPlayFile, "ForceGetZtChannelPlayFile", B, text, ChannelMenu, 0},
    {ResetZtChannelPlayFile, "ResetZtChannelPlayFile", B, none, ChannelMenu, 0},
    {GetGalleryPlayFile, "GetGalleryPlayFile", B, text, GalleryMenu, 0},
    {ForceGetGalleryPlayFile, "ForceGetGalleryPlayFile", B, text, GalleryMenu, 0},
    {GetGalleryPlayPage, "GetGalleryPlayPage", B, text, GalleryMenu, 0},
    {ForceGetGalleryPlayPage, "ForceGetGalleryPlayPage", B, text, GalleryMenu, 0},
    {ResetGalleryPlayFile, "ResetGalleryPlayFile", B, none, ChannelMenu, 0},
    {GetShoppingCall, "GetShoppingCall", B, text, ShoppingMenu, 0},
    {GetWebSubPage0, "GetWebSubPage0", A, i32, ChannelPage, 0},
    {SetPlayAndSmiFilm, "SetPlayAndSmi", A, none, FilmPage, 3},
    {SetPlayAndSmiUcc, "SetPlayAndSmi", A, none, ChannelPage, 3},
    {GetCaptionSurpport, "GetCaptionSurpport", A, i32, FilmPage, 0},
    {ChangeDivPos, "ChangeDivPos", A, none, kFilmOrChannel, 4},
    {PlayStart, "PlayStart", A, none, kFilmOrChannel, 0},
    {PlayPause, "PlayPause", A, none, FilmPage, 0},
    {PlayStop, "PlayStop", A, none, FilmPage, 0},
    {GetPlayStatus, "GetPlayStatus", A, i32, kFilmOrChannel, 0},
    {GetTotalTime, "GetTotalTime", A, real, kFilmOrChannel, 0},
    {GetCurrentPosition, "GetCurrentPosition", A, real, kFilmOrChannel, 0},
    {SetCurrentPosition, "SetCurrentPosition", A, none, FilmPage, 1},
    {GetVolume, "GetVolume", A, i32, kFilmOrChannel, 0},
    {SetVolume, "SetVolume", A, none, kFilmOrChannel, 1},
    {GetMediaWidth, "GetMediaWidth", A, i32, kFilmOrChannel, 0},
    {GetMediaHeight, "GetMediaHeight", A, i32, kFilmOrChannel, 0},
    {ShowHideCaption, "ShowHideCaption", A, none, FilmPage, 1},
    {SetLang, "SetLang", A, none, FilmPage, 1},
    {GetMediaInfoString, "GetMediaInfoString", A, text, kFilmOrChannel, 0},
    {GetRealTimePlayName, "GetRealTimePlayName", A, text, TvPage, 0},
    {GetPlayType, "GetPlayType", A, i32, kChannelOrShopping, 0},
    {GetTipText, "GetTipText", A, text, kTvFilmGameChannel, 0},
    {SeekMarker, "SeekMarker", A, none, FilmPage, 1},
    {GotoGetMethodPage, "GotoGetMethodPage", B, none, kTvFilmGameChannel, 4},
    {GetUserid, "GetUserid", B, text, kAnyKind, 0},
    {GetEditMode, "GetEditMode", B, i32, kAnyKind, 0},
}};

// A short list leaves value-initialised rows with id 0 at the end, which fail this check, so the
// count of 51 and the enum must agree.
constexpr bool callsInEnumOrder() {
    for (size_t i = 0; i < kCalls.size(); ++i) {
        if (static_cast<size_t>(kCalls[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(callsInEnumOrder(), "kCalls must list the calls in enum order");

// The refusal rules, checked in order; the first that applies refuses the call.
struct RefusalRule {
    Refusal refusal;
    bool (*applies)(Panel panel, PageKindBits kindMask, const BridgeReadiness& state);
    const char* text;
};

// Order decides which refusal is reported. A waiting call beats everything, and for modePanel the
// kind-0 empty-mask rule comes before readiness, so a not-ready modePanel on kind 0 with an empty
// mask gives ModeNoKind. The kind mask takes part only in that rule.
constexpr std::array<RefusalRule, 5> kRefusalRules{{
    {Refusal::CallWaiting,
     [](Panel, PageKindBits, const BridgeReadiness& s) { return s.callWaiting; },
     "another call is waiting"},
    {Refusal::ProbePanel,
     [](Panel p, PageKindBits, const BridgeReadiness&) { return p == Panel::Probe; },
     "the probe panel takes no calls"},
    {Refusal::PlayNotReady,
     [](Panel p, PageKindBits, const BridgeReadiness& s) {
         return p == Panel::Play && !s.playReady;
     },
     "playPanel not ready"},
    {Refusal::ModeNoKind,
     [](Panel p, PageKindBits mask, const BridgeReadiness& s) {
         return p == Panel::Mode && s.modeKind == PageKind::Main && !mask;
     },
     "modePanel kind 0 and kind mask 0"},
    {Refusal::ModeNotReady,
     [](Panel p, PageKindBits, const BridgeReadiness& s) {
         return p == Panel::Mode && !s.modeReady;
     },
     "modePanel not ready"},
}};

// Only ASCII letters, digits, '_' and '$', not starting with a digit, so the name is a single
// identifier-shaped token: "GetWebPage0" passes, while "a.b", "f()" and "1x" fail.
bool isIdentifier(const QString& name) {
    if (name.isEmpty() || name[0].isDigit()) {
        return false;
    }
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '_' || u == '$';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The QVariant types a script number can arrive as; Bool is handled separately by the callers.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// A decimal text read as a number: blanks around it allowed, nothing else after it.
std::optional<double> parseDecimal(const QString& text) {
    bool ok = false;
    // The trimmed text must be a number with nothing after it, so " 12 " reads as 12 but "12px"
    // fails; non-finite results are rejected as well.
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

// Booleans count as 1 or 0, and numeric types pass through when finite. Strings are parsed as
// decimals; any other type, an invalid QVariant included, has no number.
std::optional<double> numberOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1.0 : 0.0;
    }
    if (isNumber(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d)) {
            return std::nullopt;  // NaN or an infinity is no number to count with
        }
        return d;
    }
    if (value.typeId() == QMetaType::QString) {
        return parseDecimal(value.toString());
    }
    return std::nullopt;
}

}  // namespace

std::span<const NamedScriptCall> namedScriptCalls() {
    return kCalls;
}

const NamedScriptCall& namedScriptCall(ScriptCallId id) {
    return kCalls[static_cast<size_t>(id)];
}

QStringList helpPageArguments() {
    return {QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("no login"),
            QStringLiteral("/zintaro.asp?subpage=0")};
}

Refusal refusalFor(Panel panel, PageKindBits kindMask, const BridgeReadiness& state) {
    for (const RefusalRule& rule : kRefusalRules) {
        if (rule.applies(panel, kindMask, state)) {
            return rule.refusal;
        }
    }
    return Refusal::None;
}

// Refusal::None has no rule and gets the empty text.
const char* refusalText(Refusal refusal) {
    for (const RefusalRule& rule : kRefusalRules) {
        if (rule.refusal == refusal) {
            return rule.text;
        }
    }
    return "";
}

QString jsStringLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const ushort u = c.unicode();
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += QLatin1String("\\n");
        } else if (c == '\r') {
            out += QLatin1String("\\r");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QChar('0'));
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

QString scriptCallSource(const QString& name, const QStringList& args) {
    // An empty result marks a name that is not identifier-shaped, which PageScriptCaller logs and
    // returns 1 for without running anything. Arguments are always string literals: SetVolume with
    // "50" becomes SetVolume("50"), and no arguments give GetWebPage0().
    if (!isIdentifier(name)) {
        return {};
    }
    QStringList literals;
    literals.reserve(args.size());
    for (const QString& arg : args) {
        literals.append(jsStringLiteral(arg));
    }
    return name + '(' + literals.join(QLatin1String(", ")) + ')';
}

std::optional<int> scriptValueToInt(const QVariant& value) {
    const std::optional<double> number = numberOf(value);
    if (!number) {
        return std::nullopt;
    }
    // With round-half-to-even, 2.5 gives 2 and 3.5 gives 4; a rounded value outside int's range
    // gives no result rather than wrapping.
    const double rounded = std::nearbyint(*number);  // default rounding: half to even
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

std::optional<double> scriptValueToReal(const QVariant& value) {
    return numberOf(value);
}

// Undefined or null answers become an empty text rather than a failure. Strings, booleans and
// numbers are written out as text, and any other type, such as a list or map, gives no result.
std::optional<QString> scriptValueToText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return QString();
    }
    if (value.typeId() == QMetaType::QString) {
        return value.toString();
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (isNumber(value)) {
        const double d = value.toDouble();
        if (std::isnan(d)) {
            return QStringLiteral("NaN");
        }
        if (std::isinf(d)) {
            return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        }
        // Whole numbers of the exactly representable range as integers, others shortest.
        if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
            return QString::number(static_cast<qlonglong>(d));
        }
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return std::nullopt;
}

// Writes only the field of the requested type, and only on success, so after a failed conversion
// that field keeps its old value. PageScriptCaller clears it just before. ResultType::None stores
// nothing and reports false.
bool storeScriptResult(const QVariant& value, ResultType type, ScriptResult& result) {
    switch (type) {
        case ResultType::Int:
            if (const auto v = scriptValueToInt(value)) {
                result.intValue = *v;
                return true;
            }
            return false;
        case ResultType::Real:
            if (const auto v = scriptValueToReal(value)) {
                result.real = *v;
                return true;
            }
            return false;
        case ResultType::Text:
            if (auto v = scriptValueToText(value)) {
                result.text = std::move(*v);
                return true;
            }
            return false;
        case ResultType::None:
            return false;
    }
    return false;
}

// Exact, case-sensitive matches against two fixed titles; any other title, an empty one included,
// is not an error page.
bool isBrowserErrorPageTitle(const QString& title) {
    return title == QStringLiteral("서버를 찾지 못하였습니다.") ||
           title == QStringLiteral("표시할 페이지 없음");
}

}  // namespace zt
