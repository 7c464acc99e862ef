/*
 * Writes the pane's current frame to a numbered BMP file, pausing a playing local video first, and
 * reports the path on the pane.
 */
#include "player/playback/adjust/screen_capture.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "player/playback/adjust/bmp_file.h"
#include "player/playback/playback_log.h"
#include "player/playback/video_pane.h"

namespace zt {

// The names use the time to the second plus the counter, so two captures in the same second still
// get different names from one ScreenCapture.
QString ScreenCapture::fileName(const QDateTime& t, int counter) {
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::asprintf("cap_%04d%02d%02d_%02d%02d%02d_%d.bmp", d.year(), d.month(), d.day(),
                             c.hour(), c.minute(), c.second(), counter);
}

QString ScreenCapture::shownPath(const QString& path) {
    if (path.size() <= kShownPathChars) {
        return path;
    }
    // A long path is shown as ".../" plus its file name alone, however long that name is.
    return QStringLiteral(".../") + QFileInfo(path).fileName();
}

QString ScreenCapture::capture(VideoPane& pane, const QString& folder) {
    if (!pane.loaded() || pane.audioOnly() || pane.currentFrame().isNull()) {
        return {};
    }
    if (pane.localState() == 1) {
        pane.togglePause();
    }
    const QByteArray bytes = encodeBmp24(pane.currentFrame());
    const QString path = QDir(folder).filePath(fileName(QDateTime::currentDateTime(), counter_));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file of that name intact.
    QSaveFile file(path);
    // Any failure returns "" without advancing counter_, so the next capture tries the same number
    // again.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        qCInfo(lcPlayback, "capture: cannot write %s: %s", qUtf8Printable(path),
               qUtf8Printable(file.errorString()));
        return {};
    }
    ++counter_;
    pane.showMessage(QStringLiteral("화면캡춰 :") + shownPath(path));
    return path;
}

}  // namespace zt
