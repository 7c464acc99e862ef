// Texts handed back to callers in their own zero-terminated UTF-8 buffers.
#pragma once

#include <QString>

#include <cstddef>

namespace skivo {

// Writes `text` and its terminator into `out` when all of it fits into `size` bytes; false,
// with `out` untouched, otherwise.
bool writeWholeUtf8(const QString& text, char* out, std::size_t size);

// Writes as much of `text` as fits into `size` bytes with its terminator, cutting only between
// characters, never inside one.
void writeUtf8Prefix(const QString& text, char* out, std::size_t size);

// Reads a zero-terminated UTF-8 text of at most `size` bytes (the terminator may be missing).
QString readUtf8(const char* in, std::size_t size);

}  // namespace skivo
