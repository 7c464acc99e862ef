#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace portal {

// One span of a file, both ends inclusive, as in "Content-Range: bytes first-last/size".
struct ByteRange {
    qint64 first = 0;
    qint64 last = -1;
    qint64 length() const { return last - first + 1; }
};

enum class RangeKind {
    Whole,          // no usable Range header: send the whole file with 200
    Partial,        // send `range` with 206
    Unsatisfiable,  // the range starts past the end: 416 with "bytes */size"
};

struct RangeRequest {
    RangeKind kind = RangeKind::Whole;
    ByteRange range;
};

// Reads the value of a Range header for a file of `size` bytes. Forms: "bytes=a-b", "bytes=a-"
// and "bytes=-n" (the last n bytes). A header that is malformed, names another unit or asks for
// several ranges is ignored, which HTTP allows: the answer is then the whole file.
RangeRequest parseRange(const QByteArray& header, qint64 size);

}  // namespace portal
