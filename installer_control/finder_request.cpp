/*
 * Turns a zintaro: URL into FinderParams through a table that maps query names to member pointers.
 * It also builds the two local messages that hand the request to a running player, using a lenient
 * decimal parser that never fails.
 */
#include "installer_control/finder_request.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <limits>

namespace zt::finder {

namespace {

struct ParamSlot {
    const char* name;
    QString FinderParams::*field;
};

// Each row ties a query name to the FinderParams field it fills, so a new parameter needs only a
// row here and a field.
constexpr ParamSlot kSlots[] = {
    {"VER", &FinderParams::ver},       {"NUM", &FinderParams::num}, {"NFILE", &FinderParams::nfile},
    {"UFILE", &FinderParams::ufile},   {"DNS", &FinderParams::dns}, {"CODE", &FinderParams::code},
    {"SAMPLE", &FinderParams::sample}, {"KEY", &FinderParams::key}, {"LOG", &FinderParams::log},
};

}  // namespace

std::optional<FinderParams> parseFinderUrl(const QString& text) {
    const QUrl url(text.trimmed());
    if (!url.isValid() ||
        url.scheme().compare(QLatin1String("zintaro"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    FinderParams params;
    // One flag per slot keeps the first value of a repeated name: for "CODE=1&code=2" code stays
    // "1".
    bool seen[std::size(kSlots)] = {};
    // The query is split while still encoded and decoded per item, so a "%26" inside a value stays
    // a literal & instead of starting a new item.
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        for (size_t i = 0; i < std::size(kSlots); ++i) {
            if (!seen[i] && name.compare(QLatin1String(kSlots[i].name), Qt::CaseInsensitive) == 0) {
                params.*(kSlots[i].field) = value;
                seen[i] = true;
            }
        }
    }
    return params;
}

int decimalValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // Growth stops at INT_MAX + 1, so the value cannot overflow. Negated, that bound is
        // exactly INT_MIN: "-99999999999" gives -2147483648, while "99999999999" is clamped to
        // 2147483647.
        value = std::min<long long>(value * 10 + (text[i].unicode() - '0'),
                                    static_cast<long long>(std::numeric_limits<int>::max()) + 1);
    }
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

platform::Message remoteExtraMessage(const FinderParams& params) {
    // Widened through intptr_t, so a negative KEY is sign-extended into the unsigned wParam.
    return {kRemoteExtraMessage, uintptr_t(intptr_t(decimalValue(params.key))), 0};
}

platform::Message remotePlayMessage(const FinderParams& params) {
    // CODE "3" and SAMPLE "2" give 3 * 10 + 2 = 32, computed in intptr_t rather than int.
    const intptr_t type =
        intptr_t(decimalValue(params.code)) * 10 + intptr_t(decimalValue(params.sample));
    return {kRemotePlayMessage, uintptr_t(intptr_t(decimalValue(params.num))), type};
}

}  // namespace zt::finder
