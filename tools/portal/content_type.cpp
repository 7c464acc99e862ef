/*
 * Maps a file name to an HTTP content type and to whether its place-holders are expanded. Both
 * public functions go through one linear scan of a fixed extension table. A name whose extension
 * is not in the table gets application/octet-stream and is never templated.
 */
#include "content_type.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace portal {
namespace {

// One table entry: a lower-case extension without the dot, the full Content-Type value, and
// whether the file's text passes through template expansion.
struct TypeRow {
    const char* extension;
    const char* type;
    // Set only for the page and list types (asp, html, htm, xml). Style sheets, scripts and media
    // are sent as stored.
    bool templated;
};

// Pages are stored under their portal names (".asp") but are plain HTML with script.
constexpr std::array kTypes{
    TypeRow{"asp", "text/html; charset=utf-8", true},
    TypeRow{"html", "text/html; charset=utf-8", true},
    TypeRow{"htm", "text/html; charset=utf-8", true},
    TypeRow{"xml", "text/xml; charset=utf-8", true},
    TypeRow{"css", "text/css; charset=utf-8", false},
    TypeRow{"js", "text/javascript; charset=utf-8", false},
    TypeRow{"txt", "text/plain; charset=utf-8", false},
    TypeRow{"json", "application/json", false},
    // Caption files are UTF-8 or CP949; the player finds out which from the bytes.
    TypeRow{"smi", "application/x-sami", false},
    TypeRow{"png", "image/png", false},
    TypeRow{"jpg", "image/jpeg", false},
    TypeRow{"jpeg", "image/jpeg", false},
    TypeRow{"gif", "image/gif", false},
    TypeRow{"bmp", "image/bmp", false},
    TypeRow{"ico", "image/x-icon", false},
    TypeRow{"avi", "video/x-msvideo", false},
    TypeRow{"webm", "video/webm", false},
    TypeRow{"mp4", "video/mp4", false},
    TypeRow{"mkv", "video/x-matroska", false},
    TypeRow{"mpg", "video/mpeg", false},
    TypeRow{"mpeg", "video/mpeg", false},
    TypeRow{"wmv", "video/x-ms-wmv", false},
    TypeRow{"asf", "video/x-ms-asf", false},
    TypeRow{"ogv", "video/ogg", false},
    TypeRow{"ogg", "audio/ogg", false},
    TypeRow{"oga", "audio/ogg", false},
    TypeRow{"mp3", "audio/mpeg", false},
    TypeRow{"wav", "audio/wav", false},
    TypeRow{"wma", "audio/x-ms-wma", false},
};

const TypeRow* rowFor(const QString& fileName) {
    // suffix() is the text after the last dot, so "clip.en.SMI" yields "smi" after lowering. A
    // name without a dot yields an empty extension, which matches no row.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const TypeRow& row : kTypes) {
        if (extension == QLatin1String(row.extension)) {
            // The pointer refers into the static table, so it stays valid for the whole program.
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

QByteArray contentTypeFor(const QString& fileName) {
    const TypeRow* row = rowFor(fileName);
    // Callers always get a usable Content-Type value, even for unknown or missing extensions.
    return row ? QByteArray(row->type) : QByteArray("application/octet-stream");
}

bool isTemplated(const QString& fileName) {
    const TypeRow* row = rowFor(fileName);
    // An unknown extension is never templated, so its bytes go out unchanged.
    return row && row->templated;
}

}  // namespace portal
