// Feeds arbitrary documents to the list-row extraction and checks the limits every row and
// column must keep.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "player/portal/bridge/xml_rows.h"

namespace {

// Any broken limit ends the run with a trap.
void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Invalid or split sequences are replaced during decoding, so only whole UTF-8 survives the round
// trip unchanged.
bool isWholeUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

void checkRows(const QList<QByteArray>& rows) {
    for (const QByteArray& row : rows) {
        check(row.size() <= zt::kMaxRowBytes);
        check(isWholeUtf8(row));
        // One column past the last is probed too: a row with two semicolons has cells 0 to 2, and
        // column 3 must also stay within limits.
        for (int column = 0; column <= row.count(';') + 1; ++column) {
            const QByteArray cell = zt::xmlRowCell(row, column);
            check(cell.size() <= zt::kMaxCellBytes);
            check(!cell.contains(';'));
            check(isWholeUtf8(cell));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fromRawData wraps the fuzzer's buffer without copying, so the document is valid only during
    // this call.
    const QByteArray document =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* tag : {"brivo_playlist", "brivo_update", "t", "p:a"}) {
        for (zt::RowSource source : {zt::RowSource::Attributes, zt::RowSource::ChildTexts}) {
            checkRows(zt::xmlListRows(document, QString::fromLatin1(tag), source));
        }
    }
    return 0;
}
