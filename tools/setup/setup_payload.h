// The program folder an installer file carries: the files of the folder with their modes, the
// player version they make up and the installer's kind, packed behind the installer program
// itself. An installer file is
//     the zt-setup executable | zlib-compressed payload | "ZTSETUP1" | u64 payload size (LE)
// so that the same program reads its own file (/proc/self/exe) to find what it installs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace setup {

inline constexpr char kTrailerMagic[] = "ZTSETUP1";  // 8 bytes, without the terminator
inline constexpr qint64 kTrailerBytes = 16;
// Far above the program folder (compressed, or unpacked); a bigger size is not ours.
inline constexpr qint64 kMaxPayloadBytes = qint64(1) << 30;

struct PayloadFile {
    QString path;  // relative, '/'-separated, no "." or ".." segment
    bool executable = false;
    QByteArray data;
};

struct Payload {
    QString version;  // "Ver" written when installed
    QString kind;     // "full" or "upgrade"
    QList<PayloadFile> files;
};

// A relative path that stays inside the folder it is joined to.
bool isSafeRelativePath(const QString& path);

// Every regular file under `folder`, except those whose name matches one of `excluded`
// (wildcards) or that lie under an excluded folder name. Sorted by path.
std::optional<Payload> collectFolder(const QString& folder, const QString& version,
                                     const QString& kind, const QStringList& excluded);

QByteArray encodePayload(const Payload& payload);
// nullopt for data that is not a payload (bad compression, bad layout, an unsafe path).
std::optional<Payload> decodePayload(const QByteArray& compressed);

// Writes `program` followed by the payload and trailer to `output`, executable.
bool writeInstaller(const QString& program, const Payload& payload, const QString& output);
// The payload carried by the installer file `file`; nullopt when it carries none.
std::optional<Payload> readInstaller(const QString& file);

}  // namespace setup
