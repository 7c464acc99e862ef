// Fuzzes the `zintaro:` URL any web page can hand to MorvaFinder. Input: a value, then raw URL
// text (FuzzedDataProvider rules).
//
// Checked:
//  - any text parses or is refused without harm; a parsed request makes its two messages;
//  - a value percent-encoded into CODE comes back unchanged (unless it holds a Unicode
//    noncharacter, which URL decoding replaces by U+FFFD by design);
//  - the number rule reads back every int written in decimal, with blanks before it and text
//    after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

#include "installer_control/finder_request.h"

using zt::finder::decimalValue;
using zt::finder::parseFinderUrl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int number = input.ConsumeIntegral<int>();
    const std::string value = input.ConsumeRandomLengthString(256);
    const std::string raw = input.ConsumeRemainingBytesAsString();

    if (const auto params = parseFinderUrl(QString::fromUtf8(raw.data(), qsizetype(raw.size())))) {
        (void)zt::finder::remoteExtraMessage(*params);
        (void)zt::finder::remotePlayMessage(*params);
    }

    const QString text = QString::fromUtf8(value.data(), qsizetype(value.size()));
    const QString url = QStringLiteral("zintaro:?NUM=1&CODE=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(text)) +
                        QStringLiteral("&KEY=2");
    const auto encoded = parseFinderUrl(url);
    const auto codePoints = text.toUcs4();
    const bool keepsAll = std::none_of(codePoints.begin(), codePoints.end(),
                                       [](char32_t c) { return QChar::isNonCharacter(c); });
    if (!encoded || (keepsAll && encoded->code != text)) {
        std::abort();
    }

    const QString written =
        QStringLiteral("  ") + QString::number(number) + QLatin1Char('x') + text;
    if (decimalValue(written) != number) {
        std::abort();
    }
    return 0;
}
