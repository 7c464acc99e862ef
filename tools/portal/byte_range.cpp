/*
 * Parses the value of an HTTP Range header into a RangeRequest for a file of known size. Only one
 * span is accepted, and it is clamped to the file. Any malformed header returns the default
 * request, whose kind is Whole.
 */
#include "byte_range.h"

#include <optional>

namespace portal {
namespace {

// A run of decimal digits, no sign, no blanks; empty text gives nullopt.
std::optional<qint64> parseDigits(const QByteArray& text) {
    // Empty text means that side of the dash was omitted, so it is not treated as an error.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Digits alone can still overflow qint64; toLongLong then fails, and the caller treats the
    // header as malformed.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

RangeRequest parseRange(const QByteArray& header, qint64 size) {
    const QByteArray value = header.trimmed();
    const QByteArray unit = "bytes=";
    if (!value.startsWith(unit)) {
        return {};
    }
    const QByteArray rangeText = value.mid(unit.size()).trimmed();
    if (rangeText.contains(',')) {
        return {};
    }
    const qsizetype dash = rangeText.indexOf('-');
    if (dash < 0) {
        return {};
    }
    const QByteArray firstText = rangeText.left(dash).trimmed();
    const QByteArray lastText = rangeText.mid(dash + 1).trimmed();
    const std::optional<qint64> first = parseDigits(firstText);
    const std::optional<qint64> last = parseDigits(lastText);
    // Text that is present but does not parse makes the header malformed. For example, "bytes=1x-"
    // gives Whole, not an open-ended range.
    if ((!firstText.isEmpty() && !first) || (!lastText.isEmpty() && !last)) {
        return {};
    }

    if (!first) {
        // Suffix form: the last n bytes; "-0" asks for nothing.
        if (!last) {
            // "bytes=-" has neither end and is ignored.
            return {};
        }
        if (*last == 0 || size == 0) {
            return {RangeKind::Unsatisfiable, {}};
        }
        // For size 1000, "-300" gives 700-999. "-5000" asks for more than the file holds, so it
        // clamps to 0-999.
        return {RangeKind::Partial, {qMax<qint64>(0, size - *last), size - 1}};
    }
    // A reversed span such as "5-3" is malformed and returns Whole, not 416.
    if (last && *last < *first) {
        return {};
    }
    // For an empty file, every "a-" or "a-b" form lands here, because first >= 0 == size.
    if (*first >= size) {
        return {RangeKind::Unsatisfiable, {}};
    }
    // A last byte past the end is cut back. For size 1000, "500-2000" becomes 500-999, and "500-"
    // is the same.
    const qint64 end = last ? qMin(*last, size - 1) : size - 1;
    return {RangeKind::Partial, {*first, end}};
}

}  // namespace portal
