/*
 * Registers a handler for the scheme whose MIME type is kSchemeMimeType on a freedesktop desktop.
 * It writes a hidden desktop entry whose Exec line starts MorvaFinder with the URL. xdg-mime then
 * makes that entry the default for the type, and the desktop database is refreshed last. The entry
 * is written first because xdg-mime refers to the entry file by name.
 */
#include "scheme_registration.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace setup {

namespace {

// An Exec argument in double quotes: '"', '`', '$' and '\' escaped with '\', and '%' doubled
// (a field code otherwise).
QString quotedExecArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Two layers of escaping: first the Exec quoting rules, then the string-value rule below.
        // Traced: a"b becomes "a\"b", and then "a\\"b". Likewise 50% becomes "50%%".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
        } else if (c == QLatin1Char('%')) {
            out += QLatin1Char('%');
        }
        out += c;
    }
    out += QLatin1Char('"');
    // The desktop entry format escapes '\' once more in string values.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

bool run(const QString& program, const QStringList& arguments, QString& error) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 20 seconds. A timeout, a crash or a non-zero exit fails with the tool's stderr
    // as the reason.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QStringLiteral("%1: %2").arg(
            program, QString::fromLocal8Bit(process.readAllStandardError().trimmed()));
        // A program that could not start is reported as not installed rather than with its empty
        // stderr.
        if (process.error() == QProcess::FailedToStart) {
            error = QStringLiteral("%1 is not installed").arg(program);
        }
        return false;
    }
    return true;
}

}  // namespace

// %u has the launcher pass the opened URL as one argument after the quoted program path.
QString schemeDesktopEntry(const QString& finderPath) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=진타로(ZINTARO) 웹 설치 도우미\n"
               "Comment=Hands a portal request to the player, installing it when needed\n"
               "Exec=%1 %u\n"
               "NoDisplay=true\n"
               "Terminal=false\n"
               "MimeType=%2;\n")
        .arg(quotedExecArgument(finderPath), QString::fromLatin1(kSchemeMimeType));
}

bool registerUrlScheme(const QString& finderPath, QString& error) {
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/applications");
    if (!QDir().mkpath(applications)) {
        error = QStringLiteral("cannot create %1").arg(applications);
        return false;
    }
    QSaveFile entry(applications + QLatin1Char('/') + QString::fromLatin1(kSchemeDesktopFile));
    // QSaveFile writes to a temporary file that only commit puts in place, so a failed write
    // leaves any earlier entry untouched.
    if (!entry.open(QIODevice::WriteOnly) ||
        entry.write(schemeDesktopEntry(finderPath).toUtf8()) < 0 || !entry.commit()) {
        error = QStringLiteral("cannot write %1").arg(entry.fileName());
        return false;
    }
    // A failure here fails the registration, with run's message in error.
    if (!run(QStringLiteral("xdg-mime"),
             {QStringLiteral("default"), QString::fromLatin1(kSchemeDesktopFile),
              QString::fromLatin1(kSchemeMimeType)},
             error)) {
        return false;
    }
    // The database only speeds up look-ups; a desktop without the tool still finds the entry.
    QString ignored;
    run(QStringLiteral("update-desktop-database"), {applications}, ignored);
    return true;
}

}  // namespace setup
