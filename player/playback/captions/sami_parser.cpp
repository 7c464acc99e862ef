#include "player/playback/captions/sami_parser.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <unordered_map>
#include <utility>

#include "player/playback/captions/caption_text.h"

namespace zt::captions {

namespace {

constexpr size_t npos = std::string_view::npos;
// Language classes are looked for in this much of a block; the rest is cut anyway.
constexpr size_t kSelectBytes = 64 * 1024;
// Style rules are looked for in this much of the head, each rule in this much of its text, and
// class names in this much of a <P> tag.
constexpr size_t kStyleBytes = 256 * 1024;
constexpr size_t kMaxRuleBytes = 4 * 1024;
constexpr size_t kMaxTagBytes = 256;
// Files with more blocks than this (a long film has a few thousand) are read up to it.
constexpr size_t kMaxBlocks = 250000;

// Languages as small ids: Korean and English first, others as the file names them. A block's
// languages are a bit set of these ids; ids past the set's width share its last bit.
using LangId = uint32_t;
constexpr LangId kKorean = 0;
constexpr LangId kEnglish = 1;
constexpr LangId kMaxLangId = 63;
using LangSet = uint64_t;

LangSet bitOf(LangId id) {
    return LangSet(1) << std::min(id, kMaxLangId);
}

// Interns language codes: "ko" and "kr" are Korean, "en" and "us" English; any other code or
// class name is a language of its own.
class Languages {
  public:
    LangId idOf(std::string_view lowerCode) {
        const std::string_view two = lowerCode.substr(0, 2);
        if (two == "ko" || two == "kr") {
            return kKorean;
        }
        if (two == "en" || two == "us") {
            return kEnglish;
        }
        const auto [it, added] = others_.try_emplace(std::string(lowerCode), nextId_);
        nextId_ += added ? 1 : 0;
        return it->second;
    }

  private:
    std::unordered_map<std::string, LangId> others_;
    LangId nextId_ = kEnglish + 1;
};

// Class name (lower case) to language, from the "lang:" of the file's style sheet.
using ClassTable = std::unordered_map<std::string, LangId>;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return out;
}

// The language code of a "lang:" value: its first letters up to "-", ";" or a space.
std::string_view codeOf(std::string_view value) {
    size_t end = 0;
    while (end < value.size() && std::isalpha(uint8_t(value[end])) && end < 8) {
        ++end;
    }
    return value.substr(0, end);
}

// Reads ".NAME { ... lang: xx-YY; ... }" rules from the text before the first sync tag.
ClassTable readClassTable(std::string_view head, Languages& languages) {
    ClassTable table;
    for (size_t dot = head.find('.'); dot != npos; dot = head.find('.', dot + 1)) {
        size_t end = dot + 1;
        while (end < head.size() &&
               (std::isalnum(uint8_t(head[end])) || head[end] == '_' || head[end] == '-')) {
            ++end;
        }
        size_t brace = end;
        while (brace < head.size() && isSpace(head[brace])) {
            ++brace;
        }
        if (end == dot + 1 || brace >= head.size() || head[brace] != '{') {
            continue;
        }
        std::string_view rule = head.substr(brace, kMaxRuleBytes);
        const size_t close = rule.find('}');
        rule = rule.substr(0, close);
        size_t lang = findNoCase(rule, "lang");
        if (lang == npos) {
            continue;
        }
        lang += 4;
        while (lang < rule.size() && (isSpace(rule[lang]) || rule[lang] == ':' ||
                                      rule[lang] == '"' || rule[lang] == '\'')) {
            ++lang;
        }
        const std::string code = lowerAscii(codeOf(rule.substr(lang)));
        if (!code.empty()) {
            table[lowerAscii(head.substr(dot + 1, end - dot - 1))] = languages.idOf(code);
        }
    }
    return table;
}

// A class without a rule is known by its name: "KRCC" Korean, "ENCC" and "USCC" English, any
// other name a language of its own.
LangId languageOfClass(const std::string& lowerName, const ClassTable& table,
                       Languages& languages) {
    if (const auto it = table.find(lowerName); it != table.end()) {
        return it->second;
    }
    return languages.idOf(lowerName);
}

// One <P> paragraph of a block: from its tag to the next <P> tag or the end of the block.
struct Section {
    size_t begin = 0;
    size_t end = 0;
    std::string cls;  // lower case; empty when the tag names no class
};

std::string classOfTag(std::string_view tag) {
    size_t at = findNoCase(tag, "class");
    if (at == npos) {
        return {};
    }
    at += 5;
    while (at < tag.size() &&
           (isSpace(tag[at]) || tag[at] == '=' || tag[at] == '"' || tag[at] == '\'')) {
        ++at;
    }
    size_t end = at;
    while (end < tag.size() && !isSpace(tag[end]) && tag[end] != '"' && tag[end] != '\'' &&
           tag[end] != '>') {
        ++end;
    }
    return lowerAscii(tag.substr(at, end - at));
}

std::vector<Section> paragraphs(std::string_view block, size_t from) {
    std::vector<Section> sections;
    size_t close = 0;
    for (size_t p = findNoCase(block, "<p", from); p != npos; p = findNoCase(block, "<p", p + 2)) {
        if (p + 2 < block.size() && !isSpace(block[p + 2]) && block[p + 2] != '>') {
            continue;  // <pre>, <param>, ...
        }
        if (close != npos && close < p) {
            close = block.find('>', p);  // one search per '>' keeps the walk linear
        }
        const std::string_view tag =
            block.substr(p, std::min(close == npos ? block.size() : close, p + kMaxTagBytes) - p);
        if (!sections.empty()) {
            sections.back().end = p;
        }
        sections.push_back({p, block.size(), classOfTag(tag)});
    }
    return sections;
}

// The languages of a block's classed paragraphs (0: none names a class).
LangSet languagesOf(std::string_view block, const ClassTable& table, Languages& languages) {
    const size_t syncEnd = block.find('>');
    if (syncEnd == npos) {
        return 0;
    }
    LangSet set = 0;
    for (const Section& s : paragraphs(block, syncEnd + 1)) {
        if (!s.cls.empty()) {
            set |= bitOf(languageOfClass(s.cls, table, languages));
        }
    }
    return set;
}

// The block with only the paragraphs of `chosen` (and what precedes its first paragraph).
std::string keepLanguage(std::string_view block, const ClassTable& table, Languages& languages,
                         LangId chosen) {
    const std::vector<Section> sections = paragraphs(block, block.find('>') + 1);
    std::string markup(block.substr(0, sections.empty() ? block.size() : sections.front().begin));
    for (const Section& s : sections) {
        if (!s.cls.empty() && bitOf(languageOfClass(s.cls, table, languages)) == bitOf(chosen)) {
            markup.append(block.substr(s.begin, s.end - s.begin));
        }
    }
    return markup;
}

// The language a file shows: the wanted one when it has a block of it, else Korean, else
// English, else the first other language of the file (the lowest id). -1 for a file whose
// classes name one language or none: it shows every block.
int chosenLanguage(LangSet inFile, LangId wanted) {
    if (std::popcount(inFile) < 2) {
        return -1;
    }
    for (const LangId id : {wanted, kKorean, kEnglish}) {
        if (inFile & bitOf(id)) {
            return int(id);
        }
    }
    return std::countr_zero(inFile);
}

// Cuts a block to kBlockChars characters; a tag cut in half is dropped whole.
std::string_view cutBlock(std::string_view block) {
    const std::string_view cut = prefixChars(block, kBlockChars);
    if (cut.size() == block.size()) {
        return cut;
    }
    const size_t lt = cut.rfind('<');
    const size_t gt = cut.rfind('>');
    return (lt != npos && (gt == npos || gt < lt)) ? cut.substr(0, lt) : cut;
}

// The start value of the sync tag in milliseconds: the text after the word "start" up to the
// tag's end, without "=" and quotes, read as a decimal integer. False when there is none or it
// is beyond kMaxStartMs; a negative value counts as 0, text that is no number as 0.
bool readStart(std::string_view block, int64_t& ms) {
    const size_t tagEnd = block.find('>');
    if (tagEnd == npos) {
        return false;
    }
    const size_t word = findNoCase(block.substr(0, tagEnd), "start");
    if (word == npos) {
        return false;
    }
    std::string value;
    for (char c : block.substr(word + 5, tagEnd - word - 5)) {
        if (c != '=' && c != '"' && c != '\'') {
            value += c;
        }
    }
    size_t i = 0;
    while (i < value.size() && isSpace(value[i])) {
        ++i;
    }
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        ++i;
    }
    int64_t v = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        v = v * 10 + (value[i] - '0');
        if (v > kMaxStartMs) {
            return negative ? (ms = 0, true) : false;
        }
    }
    ms = negative ? 0 : v;
    return true;
}

// One sync block as found in the file, with the languages of its classes.
struct RawBlock {
    std::string_view text;  // from its sync tag up to the next one (or "</BODY")
    LangSet languages = 0;
};

bool parseBlock(std::string_view block, CaptionEntry& entry) {
    block = cutBlock(block);
    if (!readStart(block, entry.startMs)) {
        return false;
    }
    entry.startSec = double(entry.startMs) * 0.001;
    if (const size_t font = findNoCase(block, "<font color"); font != npos) {
        entry.colourTags.assign(prefixChars(block.substr(font), kColourTagChars));
    }
    const std::string text = markupToText(block.substr(block.find('>') + 1));
    entry.text.assign(prefixChars(text, kTextChars));
    return true;
}

}  // namespace

std::vector<CaptionEntry> parseSami(std::string_view sami, CaptionLanguage language) {
    const LangId wanted = language == CaptionLanguage::English ? kEnglish : kKorean;
    size_t sync = findNoCase(sami, "<sync");
    if (sync == npos) {
        return {};
    }
    Languages languages;
    const ClassTable table = readClassTable(sami.substr(0, std::min(sync, kStyleBytes)), languages);
    std::vector<RawBlock> blocks;
    LangSet inFile = 0;
    while (sync != npos && blocks.size() < kMaxBlocks) {
        const size_t next = findNoCase(sami, "<sync", sync + 1);
        const size_t end = next != npos ? next : findNoCase(sami, "</body", sync + 1);
        if (end == npos) {
            break;  // the last block is dropped without its "</BODY"
        }
        const std::string_view text = sami.substr(sync, end - sync);
        blocks.push_back({text, languagesOf(text.substr(0, kSelectBytes), table, languages)});
        inFile |= blocks.back().languages;
        sync = next;
    }
    // A file in several languages shows one of them: the blocks of the others are left out
    // whatever their start, blocks without a class stay.
    const int chosen = chosenLanguage(inFile, wanted);
    std::vector<CaptionEntry> entries;
    entries.reserve(blocks.size());
    for (const RawBlock& b : blocks) {
        CaptionEntry entry;
        bool parsed = false;
        if (chosen < 0 || b.languages == 0 || b.languages == bitOf(LangId(chosen))) {
            parsed = parseBlock(b.text, entry);
        } else if (b.languages & bitOf(LangId(chosen))) {
            parsed = parseBlock(
                keepLanguage(b.text.substr(0, kSelectBytes), table, languages, LangId(chosen)),
                entry);
        }
        if (parsed) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace zt::captions
