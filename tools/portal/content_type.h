#pragma once

#include <QByteArray>
#include <QString>

namespace portal {

// The Content-Type for a file, chosen by its extension (case-insensitive). Text types carry
// "charset=utf-8"; unknown extensions are "application/octet-stream".
QByteArray contentTypeFor(const QString& fileName);

// True for the text files whose {{...}} place-holders are filled in before sending.
bool isTemplated(const QString& fileName);

}  // namespace portal
