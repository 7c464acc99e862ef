/*
 * Exposes a byte window of a file as a read-only, random-access device. open checks that the
 * window fits the file and positions the inner file at the window's start. Reads stop at the
 * window's end, and seeks are shifted by the offset.
 */
#include "file_slice.h"

namespace portal {

FileSlice::FileSlice(const QString& path, qint64 offset, qint64 length)
    : file_(path), offset_(offset), length_(length) {}

bool FileSlice::open(OpenMode mode) {
    if (mode != ReadOnly || !file_.open(QIODevice::ReadOnly)) {
        setErrorString(file_.errorString());
        return false;
    }
    // With offset 100 and length 50, a 120-byte file fails here because 150 > 120.
    if (offset_ + length_ > file_.size() || !file_.seek(offset_)) {
        setErrorString(QStringLiteral("range beyond the end of %1").arg(file_.fileName()));
        file_.close();
        return false;
    }
    return QIODevice::open(mode);
}

void FileSlice::close() {
    file_.close();
    QIODevice::close();
}

bool FileSlice::seek(qint64 pos) {
    if (pos < 0 || pos > length_ || !file_.seek(offset_ + pos)) {
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 FileSlice::readData(char* data, qint64 maxSize) {
    // Remaining bytes come from the inner file's position. At file position 130 in that window, 20
    // bytes remain.
    const qint64 left = length_ - (file_.pos() - offset_);
    if (left <= 0) {
        return 0;
    }
    return file_.read(data, qMin(maxSize, left));
}

}  // namespace portal
