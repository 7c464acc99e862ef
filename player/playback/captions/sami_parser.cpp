#include "player/playback/captions/sami_parser.h"

#include <algorithm>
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

enum class Lang { Korean, English, Other };

// "ko-KR" / "kr-KR" / "en-US" of a class's `lang:` in the file's style sheet.
using ClassTable = std::unordered_map<std::string, Lang>;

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

Lang languageOfCode(std::string_view code) {
    const std::string lower = lowerAscii(code.substr(0, 2));
    if (lower == "ko" || lower == "kr") {
        return Lang::Korean;
    }
    return lower == "en" ? Lang::English : Lang::Other;
}

// Reads ".NAME { ... lang: xx-YY; ... }" rules from the text before the first sync tag.
ClassTable readClassTable(std::string_view head) {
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
        while (lang < rule.size() && (isSpace(rule[lang]) || rule[lang] == ':')) {
            ++lang;
        }
        table[lowerAscii(head.substr(dot + 1, end - dot - 1))] = languageOfCode(rule.substr(lang));
    }
    return table;
}

Lang languageOfClass(const std::string& lowerName, const ClassTable& table) {
    if (const auto it = table.find(lowerName); it != table.end()) {
        return it->second;
    }
    return languageOfCode(lowerName.starts_with("us") ? "en" : lowerName);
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

// A block after choosing its language class.
struct Selection {
    std::string markup;  // the block with only the chosen class's paragraphs
    bool rewritten = false;
    // 0 the wanted language, 1 Korean in place of English, 2 another class, 3 no class at all.
    int rank = 3;
};

int rankOf(Lang lang, Lang wanted) {
    if (lang == wanted) {
        return 0;
    }
    return lang == Lang::Korean ? 1 : 2;
}

Selection selectLanguage(std::string_view block, const ClassTable& table, Lang wanted) {
    Selection sel;
    const size_t syncEnd = block.find('>');
    if (syncEnd == npos) {
        return sel;
    }
    const std::vector<Section> sections = paragraphs(block, syncEnd + 1);
    const std::string* chosen = nullptr;
    bool several = false;
    for (const Section& s : sections) {
        if (s.cls.empty()) {
            continue;
        }
        const int rank = rankOf(languageOfClass(s.cls, table), wanted);
        several = several || (chosen && *chosen != s.cls);
        if (rank < sel.rank) {
            sel.rank = rank;
            chosen = &s.cls;
        }
    }
    if (!several) {
        return sel;
    }
    sel.rewritten = true;
    sel.markup.assign(block.substr(0, sections.front().begin));
    for (const Section& s : sections) {
        if (s.cls == *chosen) {
            sel.markup.append(block.substr(s.begin, s.end - s.begin));
        }
    }
    return sel;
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

struct ParsedBlock {
    CaptionEntry entry;
    int rank = 3;
};

bool parseBlock(std::string_view raw, const ClassTable& table, Lang wanted, ParsedBlock& out) {
    const Selection sel = selectLanguage(raw.substr(0, kSelectBytes), table, wanted);
    const std::string_view block = cutBlock(sel.rewritten ? std::string_view(sel.markup) : raw);
    if (!readStart(block, out.entry.startMs)) {
        return false;
    }
    out.entry.startSec = double(out.entry.startMs) * 0.001;
    out.rank = sel.rank;
    if (const size_t font = findNoCase(block, "<font color"); font != npos) {
        out.entry.colourTags.assign(prefixChars(block.substr(font), kColourTagChars));
    }
    const std::string text = markupToText(block.substr(block.find('>') + 1));
    out.entry.text.assign(prefixChars(text, kTextChars));
    return true;
}

// Two blocks at the same start in different language classes (one block per language): keep
// only those of the best language there, so that the languages are not shown run together.
std::vector<CaptionEntry> dropOtherLanguages(std::vector<ParsedBlock>& blocks) {
    std::unordered_map<int64_t, int> best;
    for (const ParsedBlock& b : blocks) {
        if (b.rank < 3) {
            auto [it, added] = best.try_emplace(b.entry.startMs, b.rank);
            it->second = std::min(it->second, b.rank);
        }
    }
    std::vector<CaptionEntry> entries;
    entries.reserve(blocks.size());
    for (ParsedBlock& b : blocks) {
        if (b.rank == 3 || b.rank == best[b.entry.startMs]) {
            entries.push_back(std::move(b.entry));
        }
    }
    return entries;
}

}  // namespace

std::vector<CaptionEntry> parseSami(std::string_view sami, CaptionLanguage language) {
    const Lang wanted = language == CaptionLanguage::English ? Lang::English : Lang::Korean;
    size_t sync = findNoCase(sami, "<sync");
    if (sync == npos) {
        return {};
    }
    const ClassTable table = readClassTable(sami.substr(0, std::min(sync, kStyleBytes)));
    std::vector<ParsedBlock> blocks;
    while (sync != npos && blocks.size() < kMaxBlocks) {
        const size_t next = findNoCase(sami, "<sync", sync + 1);
        const size_t end = next != npos ? next : findNoCase(sami, "</body", sync + 1);
        if (end == npos) {
            break;  // the last block is dropped without its "</BODY"
        }
        ParsedBlock block;
        if (parseBlock(sami.substr(sync, end - sync), table, wanted, block)) {
            blocks.push_back(std::move(block));
        }
        sync = next;
    }
    return dropOtherLanguages(blocks);
}

}  // namespace zt::captions
