/*
 * Moves text between QString and caller-owned, zero-terminated UTF-8 buffers, either refusing text
 * that does not fit whole or cutting it at a character boundary, and reads such buffers back.
 */
#include "controls/choosers/utf8_buffer.h"

#include <cstring>

namespace skivo {

bool writeWholeUtf8(const QString& text, char* out, std::size_t size) {
    const QByteArray bytes = text.toUtf8();
    // The + 1 counts the terminator, so a 5-byte text needs a size of at least 6; QByteArray data
    // ends in a zero byte, which the memcpy copies too.
    if (!out || std::size_t(bytes.size()) + 1 > size) {
        return false;
    }
    std::memcpy(out, bytes.constData(), std::size_t(bytes.size()) + 1);
    return true;
}

void writeUtf8Prefix(const QString& text, char* out, std::size_t size) {
    if (!out || size == 0) {
        return;
    }
    const QByteArray bytes = text.toUtf8();
    // size - 1 keeps room for the terminator. For example, "héllo" (6 bytes) with size 3 gives n
    // 2; byte 2 is a continuation of é, so n backs up to 1 and only "h" is written.
    std::size_t n = std::min(std::size_t(bytes.size()), size - 1);
    // Back up over continuation bytes (10xxxxxx) so the cut falls before a character's lead.
    if (n < std::size_t(bytes.size())) {
        while (n > 0 && (uint8_t(bytes[qsizetype(n)]) & 0xC0) == 0x80) {
            --n;
        }
    }
    std::memcpy(out, bytes.constData(), n);
    out[n] = '\0';
}

QString readUtf8(const char* in, std::size_t size) {
    if (!in) {
        return {};
    }
    // With no zero inside the first `size` bytes, all `size` bytes are read as text.
    const void* end = std::memchr(in, '\0', size);
    const std::size_t n = end ? std::size_t(static_cast<const char*>(end) - in) : size;
    return QString::fromUtf8(in, qsizetype(n));
}

}  // namespace skivo
