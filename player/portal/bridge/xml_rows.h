// The rows of a template-service list, taken from the fetched XML document. Pure functions over
// bytes, apart from any fetch, so that they can be driven by tests and a fuzzer.
//
// A row is made for every element whose (qualified) name is the wanted tag, at any depth, in
// document order. Its columns, each followed by ";", are
//  - RowSource::Attributes (the player's lists): the values of its attributes in attribute
//    order; element content and child elements do not count;
//  - RowSource::ChildTexts (the updater's version list): the texts of its child elements in
//    document order, each with blanks around it removed; attributes do not count.
// A ";" inside a value splits it into two columns (there is no escape). A document that is not
// well-formed XML gives no rows at all (nor, for ChildTexts, one nested deeper than 256
// elements: no list of ours is).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zt {

// Rows are read back through 2048-byte and columns through 256-byte buffers: at most 2047 and
// 255 bytes of UTF-8, cut before a character that would not fit whole.
inline constexpr qsizetype kMaxRowBytes = 2047;
inline constexpr qsizetype kMaxCellBytes = 255;

enum class RowSource { Attributes, ChildTexts };

// The rows of `document` for `tag`, each at most kMaxRowBytes of UTF-8. Empty for an empty tag
// or a malformed document.
QList<QByteArray> xmlListRows(const QByteArray& document, const QString& tag,
                              RowSource source = RowSource::Attributes);

// Column `column` (from 0) of `row`: the text after the column-th ";" up to the next ";",
// at most kMaxCellBytes; empty when the row has fewer columns.
QByteArray xmlRowCell(const QByteArray& row, int column);

// `text` cut to at most `maxBytes`, never inside a UTF-8 sequence.
QByteArray cutUtf8(const QByteArray& text, qsizetype maxBytes);

}  // namespace zt
