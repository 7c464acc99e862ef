// Text helpers shared by the SAMI parser, the caption track and the colour segments. Pure C++:
// every string is UTF-8 and every limit counts characters (code points), never bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::captions {

// First position of `needle` (ASCII, lower case) in `hay` at or after `from`, ignoring ASCII
// case; npos when absent.
size_t findNoCase(std::string_view hay, std::string_view needle, size_t from = 0);

// The longest prefix of `text` holding at most `maxChars` characters; never cuts a multi-byte
// character (a malformed tail byte counts as one character).
std::string_view prefixChars(std::string_view text, size_t maxChars);

size_t countChars(std::string_view text);

// Markup of a caption to plain text: the file's own line breaks and tabs become spaces, <br>
// becomes "\n", a <p> starts a new line when its line already has text, every other tag (from
// "<" to the next ">") is removed (a "<" without a later ">" stays as it is); the entities
// &nbsp; &amp; &lt; &gt; &quot; &apos; (any case), &#NNN; and &#xHH; are decoded, a bare
// "nbsp;" reads as a space, an "&" that begins none of them stays; runs of spaces shrink to one.
std::string markupToText(std::string_view markup);

// The text the player shows for a chosen caption: "\r\n" becomes a space, leading and trailing
// spaces are trimmed, at most 259 characters.
std::string captionDisplayText(std::string_view text);

}  // namespace zt::captions
