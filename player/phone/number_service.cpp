/*
 * Answers the phone program's two request codes. The request is decoded as UTF-8 and cut to
 * kMaxRequest characters before either case sees it; any other code gets nullopt.
 */
#include "player/phone/number_service.h"

namespace zt {

namespace {

// `text` cut to at most `characters` characters.
QByteArray cut(const QString& text, int characters) {
    // The cut counts QString characters (UTF-16 units) before encoding, so a reply of n characters
    // can take more than n bytes.
    return text.left(characters).toUtf8();
}

bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() &&
           (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t'))) {
        text.chop(1);
    }
    return text;
}

}  // namespace

std::optional<NumberReply> NumberService::answer(uint64_t code, const QByteArray& request) const {
    const QString text = QString::fromUtf8(request).left(kMaxRequest);
    switch (code) {
        case kAskUserNumber: {
            // Trailing spaces and tabs are dropped first. A blank id skips the look-up and is
            // refused, and a refusal echoes the trimmed id.
            const QString id = withoutTrailingBlanks(text);
            const auto number = lookup_ && !id.isEmpty() ? lookup_(id) : std::nullopt;
            if (number) {
                return NumberReply{kNumberFound, cut(*number, kMaxNumberReply)};
            }
            return NumberReply{kNumberRefused, cut(id, kMaxOtherReply)};
        }
        case kCheckNumber:
            // An empty text counts as all digits, because all_of holds on an empty range, so it is
            // answered as found.
            return NumberReply{allDigits(text) ? kNumberFound : kNumberRefused,
                               cut(text, kMaxOtherReply)};
        default:
            return std::nullopt;
    }
}

}  // namespace zt
