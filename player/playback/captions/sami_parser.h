// SAMI caption files to caption entries. Pure C++: the text arrives as UTF-8 (decoded by
// platform::decodeText), nothing here needs Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::captions {

// One sync block of the file.
struct CaptionEntry {
    int64_t startMs = 0;    // the file's start value, 0..kMaxStartMs
    double startSec = 0.0;  // startMs * 0.001
    std::string text;       // tags removed, lines separated by "\n"; at most kTextChars
    std::string
        colourTags;  // raw block text from its first font-colour tag; at most kColourTagChars
};

// Limits of one block, in characters (the text is UTF-8; a cut never splits a character).
inline constexpr size_t kBlockChars = 1023;
inline constexpr size_t kTextChars = 719;
inline constexpr size_t kColourTagChars = 1023;
// Start values beyond 100 hours cannot belong to any media; such blocks are dropped.
inline constexpr int64_t kMaxStartMs = int64_t(100) * 3600 * 1000;

// The language shown from a file whose classes (<P Class=KRCC>, <P Class=ENCC>) name several.
enum class CaptionLanguage { Korean = 0, English = 1 };

// The entries of `sami` in file order. Text before the first sync tag is ignored; the last block
// ends at "</BODY" and is dropped without it; blocks without a start value are dropped.
// A file whose paragraph classes name more than one language (by the "lang:" of the style sheet,
// else by the class name) shows one of them for the whole file: `language` when it has a block
// of it, else Korean, else English, else its first other language. Blocks of the other languages
// are left out whatever their start, a block in several keeps only that language's paragraphs,
// and blocks without a class stay. Each <P> starts a line of its own. Work and memory grow
// linearly with the input; past 250,000 blocks the rest of a file is ignored.
std::vector<CaptionEntry> parseSami(std::string_view sami,
                                    CaptionLanguage language = CaptionLanguage::Korean);

}  // namespace zt::captions
