// The request a portal page hands to MorvaFinder: the page's PARAM values, carried by name in
// the query of a `zintaro:` URL (percent-encoded), e.g.
//     zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.6&NFILE=http%3A%2F%2F...
// and the two messages that hand it to a running player.
#pragma once

#include <QString>
#include <optional>

#include "platform/message.h"

namespace zt::finder {

inline constexpr uint32_t kRemoteExtraMessage = 22007;  // wParam = KEY
inline constexpr uint32_t kRemotePlayMessage = 22005;   // wParam = NUM, lParam = CODE*10+SAMPLE

struct FinderParams {
    QString ver;     // latest player version, compared as text with the installed one
    QString num;     // the item handed to the player
    QString nfile;   // full installer (nothing installed)
    QString ufile;   // upgrade installer (an older version installed)
    QString dns;     // accepted, not used
    QString code;    // request code; nothing is done without it
    QString sample;  // request sub-code
    QString key;     // number handed ahead of the request
    QString log;     // accepted, no effect
};

// The values of a `zintaro:` URL; names compare case-insensitively, a name given twice keeps
// its first value, unknown names are ignored. nullopt for another scheme.
std::optional<FinderParams> parseFinderUrl(const QString& url);

// The decimal text-to-integer rule: leading blanks, an optional sign, then digits up to the
// first other character; text without digits gives 0. Clamped to the int range.
int decimalValue(const QString& text);

// 22007 with KEY, then 22005 with NUM and CODE * 10 + SAMPLE.
platform::Message remoteExtraMessage(const FinderParams& params);
platform::Message remotePlayMessage(const FinderParams& params);

}  // namespace zt::finder
