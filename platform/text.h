// Text from outside: everything in memory and in our files is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp949 };

// Which encoding decodeText uses for `bytes`: a byte-order mark first, then UTF-16 without a
// mark (recognised by its NUL bytes), then valid UTF-8, else CP949 (the superset of EUC-KR with
// all 11,172 Hangul syllables).
TextEncoding detectEncoding(std::string_view bytes);

// `bytes` as UTF-8 (without a byte-order mark). Bytes that the encoding cannot map become
// U+FFFD; nothing is dropped silently and the result is always valid UTF-8.
std::string decodeText(std::string_view bytes);

bool isValidUtf8(std::string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::string_view truncateUtf8(std::string_view text, size_t maxBytes);

// UTF-8 to CP949 (for peers that expect the legacy encoding); unmappable characters become '?'.
std::string encodeCp949(std::string_view utf8);

}  // namespace platform
