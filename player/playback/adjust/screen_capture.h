// The screen capture ('G'): the picture the pane shows of a local video is written as a 24-bit
// BMP into the capture folder. The pane keeps the last picture it was handed in both drawing
// modes (the caption element's and the overlay window's), so the capture reads that one; no
// second pipeline on the same media is needed to get at the picture. UI thread only.
#pragma once

#include <QDateTime>
#include <QString>

namespace zt {

class VideoPane;

class ScreenCapture {
  public:
    static constexpr int kShownPathChars = 50;  // longer paths are shown as ".../name"

    // Pauses a playing local video, writes its picture as
    // "cap_YYYYMMDD_HHMMSS_N.bmp" into `folder` (an existing file of that name is replaced) and
    // shows "화면캡춰 :" with the path on the pane. Nothing for audio, for an empty pane or when
    // the file cannot be written. Returns the path written, "" when nothing was.
    QString capture(VideoPane& pane, const QString& folder);

    // Captures written by this player so far: N of the next file name.
    int counter() const { return counter_; }

    static QString fileName(const QDateTime& localTime, int counter);
    // `path`, or ".../" and its file name when it is longer than kShownPathChars.
    static QString shownPath(const QString& path);

  private:
    int counter_ = 0;
};

}  // namespace zt
