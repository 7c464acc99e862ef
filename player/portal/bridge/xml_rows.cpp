#include "player/portal/bridge/xml_rows.h"

#include <QXmlStreamReader>

namespace zt {

QByteArray cutUtf8(const QByteArray& text, qsizetype maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    qsizetype end = maxBytes;
    // Back off continuation bytes (10xxxxxx) so that the cut falls before a lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.left(end);
}

namespace {

QByteArray rowOf(const QXmlStreamAttributes& attributes) {
    QByteArray row;
    for (const QXmlStreamAttribute& attribute : attributes) {
        row += attribute.value().toUtf8();
        row += ';';
        if (row.size() > kMaxRowBytes) {
            break;  // the rest could never be read back
        }
    }
    return cutUtf8(row, kMaxRowBytes);
}

}  // namespace

QList<QByteArray> xmlListRows(const QByteArray& document, const QString& tag) {
    if (tag.isEmpty()) {
        return {};
    }
    QList<QByteArray> rows;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == tag) {
            rows.append(rowOf(reader.attributes()));
        }
    }
    if (reader.hasError()) {
        return {};
    }
    return rows;
}

QByteArray xmlRowCell(const QByteArray& row, int column) {
    if (column < 0) {
        return {};
    }
    qsizetype start = 0;
    for (int n = 0; n < column; ++n) {
        const qsizetype separator = row.indexOf(';', start);
        if (separator < 0) {
            return {};
        }
        start = separator + 1;
    }
    qsizetype end = row.indexOf(';', start);
    if (end < 0) {
        end = row.size();
    }
    return cutUtf8(row.mid(start, end - start), kMaxCellBytes);
}

}  // namespace zt
