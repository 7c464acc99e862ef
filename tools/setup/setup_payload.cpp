/*
 * Packs a folder into an installer file and reads it back. collectFolder gathers the folder's
 * files sorted by path. encodePayload turns them into a QDataStream record and zlib-compresses it.
 * writeInstaller appends that body and a 16-byte trailer (magic plus little-endian body size) to a
 * copy of `program`. readInstaller does the reverse: it finds the trailer at the file's end, cuts
 * out the body and passes it to decodePayload, which refuses bad sizes, layouts and unsafe paths
 * before any file is returned.
 */
#include "setup_payload.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace setup {

namespace {

constexpr quint32 kFormat = 1;
constexpr int kMaxFiles = 100000;
constexpr qint64 kMaxDeflateRatio = 1032;  // deflate's best case

// wildcardToRegularExpression gives an anchored expression, so a pattern must cover the whole
// name: "*.log" matches "a.log" but not "a.log.bak".
bool matchesAny(const QString& name, const QStringList& patterns) {
    for (const QString& pattern : patterns) {
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
        if (wildcard.match(name).hasMatch()) {
            return true;
        }
    }
    return false;
}

// Every segment is tested, folder names and the file name alike, so an excluded "cache" drops both
// "cache/x.dat" and "a/cache/y".
bool excludedPath(const QString& relative, const QStringList& excluded) {
    for (const QString& segment : relative.split(QLatin1Char('/'))) {
        if (matchesAny(segment, excluded)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Rejects absolute paths, backslashes and NUL first, then any empty, "." or ".." segment: "a//b",
// "a/" and "a/../b" fail, while "a/b.txt" passes.
bool isSafeRelativePath(const QString& path) {
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QChar(0))) {
        return false;
    }
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

std::optional<Payload> collectFolder(const QString& folder, const QString& version,
                                     const QString& kind, const QStringList& excluded) {
    const QDir root(folder);
    if (!root.exists()) {
        return std::nullopt;
    }
    Payload payload{version, kind, {}};
    // Symlinks are skipped and hidden files are kept; files in subfolders are reached through the
    // Subdirectories flag.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (excludedPath(relative, excluded)) {
            continue;
        }
        QFile file(path);
        // One unreadable file fails the whole collection rather than yielding a payload that
        // silently lacks it.
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        payload.files.append({relative, QFileInfo(path).isExecutable(), file.readAll()});
    }
    // Sorting removes the directory listing's order, so equal folders encode to identical
    // payloads.
    std::sort(payload.files.begin(), payload.files.end(),
              [](const PayloadFile& a, const PayloadFile& b) { return a.path < b.path; });
    return payload;
}

QByteArray encodePayload(const Payload& payload) {
    QByteArray raw;
    QDataStream out(&raw, QIODevice::WriteOnly);
    // The stream version is pinned here and in decodePayload, which reads the fields in exactly
    // this order and checks kFormat first.
    out.setVersion(QDataStream::Qt_6_0);
    out << kFormat << payload.version << payload.kind << quint32(payload.files.size());
    for (const PayloadFile& file : payload.files) {
        out << file.path << file.executable << file.data;
    }
    return qCompress(raw, 6);
}

std::optional<Payload> decodePayload(const QByteArray& compressed) {
    // qUncompress allocates the size the data's 4-byte header claims before inflating: a
    // header no deflate stream of this length can reach is refused first.
    if (compressed.size() < 4) {
        return std::nullopt;
    }
    // The header is big-endian: bytes 00 01 00 00 claim 65536 bytes. With 10 compressed bytes the
    // cap is 10 * 1032 = 10320, so that claim is refused.
    const qint64 claimed = (qint64(quint8(compressed[0])) << 24) |
                           (qint64(quint8(compressed[1])) << 16) |
                           (qint64(quint8(compressed[2])) << 8) | qint64(quint8(compressed[3]));
    if (claimed > kMaxPayloadBytes || claimed > qint64(compressed.size()) * kMaxDeflateRatio) {
        return std::nullopt;
    }
    const QByteArray raw = qUncompress(compressed);
    if (raw.isEmpty()) {
        return std::nullopt;
    }
    QDataStream in(raw);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 format = 0;
    quint32 count = 0;
    Payload payload;
    in >> format >> payload.version >> payload.kind >> count;
    // The count is bounded before the loop so it cannot drive a huge number of iterations; a
    // truncated stream sets the status, which is checked after each file.
    if (in.status() != QDataStream::Ok || format != kFormat || count > quint32(kMaxFiles)) {
        return std::nullopt;
    }
    for (quint32 i = 0; i < count; ++i) {
        PayloadFile file;
        in >> file.path >> file.executable >> file.data;
        // Paths are checked here, so callers can join every returned path to the target folder.
        if (in.status() != QDataStream::Ok || !isSafeRelativePath(file.path)) {
            return std::nullopt;
        }
        payload.files.append(std::move(file));
    }
    return payload;
}

bool writeInstaller(const QString& program, const Payload& payload, const QString& output) {
    QFile self(program);
    if (!self.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray body = encodePayload(payload);
    // The trailer is the 8 magic bytes without a terminator, then the size little-endian: 0x1234
    // bytes gives 34 12 00 00 00 00 00 00.
    QByteArray trailer(kTrailerMagic, 8);
    const quint64 size = quint64(body.size());
    for (int i = 0; i < 8; ++i) {
        trailer.append(char((size >> (8 * i)) & 0xFF));
    }
    // QSaveFile replaces `output` only on commit, so a failed write leaves no partial installer
    // behind.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.write(self.readAll());
    out.write(body);
    out.write(trailer);
    if (!out.commit()) {
        return false;
    }
    return QFile::setPermissions(
        output, QFile::permissions(output) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

std::optional<Payload> readInstaller(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kTrailerBytes) {
        return std::nullopt;
    }
    file.seek(file.size() - kTrailerBytes);
    const QByteArray trailer = file.read(kTrailerBytes);
    if (trailer.size() != kTrailerBytes || !trailer.startsWith(QByteArray(kTrailerMagic, 8))) {
        return std::nullopt;
    }
    quint64 size = 0;
    for (int i = 0; i < 8; ++i) {
        size |= quint64(quint8(trailer[8 + i])) << (8 * i);
    }
    // The size must be nonzero, within kMaxPayloadBytes and fit before the trailer: a 5000-byte
    // file can hold at most 4984 bytes of body.
    if (size == 0 || size > quint64(kMaxPayloadBytes) ||
        qint64(size) > file.size() - kTrailerBytes) {
        return std::nullopt;
    }
    file.seek(file.size() - kTrailerBytes - qint64(size));
    return decodePayload(file.read(qint64(size)));
}

}  // namespace setup
