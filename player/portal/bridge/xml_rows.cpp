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

// Appends one column to a row under construction; the rest of a full row could never be read
// back, so it is not kept (the final cut to kMaxRowBytes happens when the row is done).
void appendColumn(QByteArray& row, const QString& value) {
    if (row.size() > kMaxRowBytes) {
        return;
    }
    row += value.toUtf8();
    row += ';';
}

QList<QByteArray> attributeRows(QXmlStreamReader& reader, const QString& tag) {
    QList<QByteArray> rows;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == tag) {
            QByteArray row;
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                appendColumn(row, attribute.value().toString());
            }
            rows.append(cutUtf8(row, kMaxRowBytes));
        }
    }
    return rows;
}

// Every open row element collects the text of its open child; nesting is bounded so that
// this stays cheap on hostile documents.
constexpr int kMaxChildTextDepth = 256;

// A row element still open while the document is read.
struct OpenRow {
    qsizetype index;  // in the row list
    int depth;        // of the row element
    bool inChild = false;
    QString childText;  // text of the open child element and its descendants
};

QList<QByteArray> childTextRows(QXmlStreamReader& reader, const QString& tag) {
    QList<QByteArray> rows;
    QList<OpenRow> open;  // nested row elements, innermost last
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth > kMaxChildTextDepth) {
                    reader.raiseError(QStringLiteral("elements nested too deep"));
                    return {};
                }
                // Open rows are nested, so only the innermost can be this element's parent.
                if (!open.isEmpty() && open.last().depth == depth - 1) {
                    open.last().inChild = true;
                    open.last().childText.clear();
                }
                if (reader.qualifiedName() == tag) {
                    open.append(OpenRow{rows.size(), depth, false, {}});
                    rows.append(QByteArray());
                }
                break;
            case QXmlStreamReader::Characters:
                for (OpenRow& r : open) {
                    if (r.inChild && r.childText.size() <= kMaxRowBytes) {
                        r.childText += reader.text();
                    }
                }
                break;
            case QXmlStreamReader::EndElement:
                if (!open.isEmpty() && open.last().depth == depth) {
                    rows[open.last().index] = cutUtf8(rows[open.last().index], kMaxRowBytes);
                    open.removeLast();
                }
                for (OpenRow& r : open) {
                    if (r.inChild && r.depth == depth - 1) {
                        appendColumn(rows[r.index], r.childText.trimmed());
                        r.inChild = false;
                    }
                }
                --depth;
                break;
            default:
                break;
        }
    }
    return rows;
}

}  // namespace

QList<QByteArray> xmlListRows(const QByteArray& document, const QString& tag, RowSource source) {
    if (tag.isEmpty()) {
        return {};
    }
    QXmlStreamReader reader(document);
    QList<QByteArray> rows =
        source == RowSource::Attributes ? attributeRows(reader, tag) : childTextRows(reader, tag);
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
