// UTF-8 <-> UTF-16 for files whose format fixes Unicode (field notes, cache
// GPX and cache-list names), apart from the Windows-1252 table.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

inline constexpr char16_t kReplacementChar = 0xFFFD;
// The UTF-8 byte-order mark that begins a file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Decodes one character at text[i] (i < text.size()) into cp and advances i
// past it. A malformed sequence (overlong, a surrogate, above U+10FFFF, cut
// short) gives false, and i then stops at the first byte that cannot continue
// a well-formed character: each such piece (its "maximal subpart", as Unicode
// and Python's codecs count) is one U+FFFD, so that a valid character after
// it survives. An overlong "E0 80 AF" is three pieces, a cut "E2 82" one.
bool DecodeUtf8(std::string_view text, size_t& i, char32_t& cp);
// True when the whole text is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);
// Each malformed sequence (a cut one at the end too) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The character at text[i] (i < text.size()), advancing i past it: a
// surrogate pair is one character, a lone half stands for itself.
char32_t NextUtf16Character(std::u16string_view text, size_t& i);
// One code point (up to U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);
// One code point (up to U+10FFFF) as UTF-16: a surrogate pair beyond U+FFFF.
void AppendUtf16(std::u16string& out, char32_t code_point);
// The text with a-z in capitals, every other character unchanged (the case a
// file system that ignores it folds away, a cache code as sites write it).
std::u16string AsciiUpperCase(std::u16string_view text);

}  // namespace zelkor
