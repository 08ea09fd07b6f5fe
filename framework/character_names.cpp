/*
 * Turns a code point into words, a quoted sign or a "U+" code for use in messages. The functions
 * that take a byte, an index or a whole text decode to code points and end in CharacterName, which
 * tries the fixed words first and then asks ShowsAsItself whether quoting would show anything.
 */
#include "framework/character_names.h"

#include <algorithm>
#include <iterator>

#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

struct TCodeRange {
  char32_t first, last;
};

// Sorted, not overlapping.
constexpr TCodeRange kUnseenRanges[] = {
#include "framework/unseen_characters.inc"
};

enum : int {
  kBlankText = 2070,
  kTabText = 2071,
  kNoBreakSpaceText = 2072,
  kLineBreakText = 2073,
  kQuotedText = 2074,
};

std::u16string CodeName(char32_t code) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out = u"U+";
  // The shift of the leading digit, for at least four digits: 0x200B starts at 12 and gives
  // "U+200B", 0x1F600 starts at 16 and gives five digits.
  const int top = code > 0xFFFFF ? 20 : code > 0xFFFF ? 16 : 12;
  for (int shift = top; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
  return out;
}

}  // namespace

bool ShowsAsItself(char32_t code) {
  if (code > 0x10FFFF) return false;
  // Finds the first range that starts after the code, so only the range just before it can hold
  // the code; this relies on the table's order.
  const auto* after = std::upper_bound(std::begin(kUnseenRanges), std::end(kUnseenRanges), code,
                                       [](char32_t c, const TCodeRange& r) { return c < r.first; });
  return after == std::begin(kUnseenRanges) || std::prev(after)->last < code;
}

std::u16string CharacterName(char32_t code) {
  switch (code) {
    case U' ': return LanguageMessage(kBlankText, u"a blank");
    case U'\t': return LanguageMessage(kTabText, u"a tab");
    case 0xA0: return LanguageMessage(kNoBreakSpaceText, u"a no-break space");
    case U'\n':
    case U'\r': return LanguageMessage(kLineBreakText, u"a line break");
    default: break;
  }
  if (!ShowsAsItself(code)) return CodeName(code);
  std::u16string sign;
  AppendUtf16(sign, code);
  return LanguageFormat(kQuotedText, {sign});
}

std::u16string CharacterNameOfByte(unsigned char byte) { return CharacterName(Cp1252ByteToUnicode(byte)); }

std::u16string CharacterNameAt(std::u16string_view text, std::size_t index) {
  if (index >= text.size()) return {};
  return CharacterName(NextUtf16Character(text, index));
}

std::optional<char32_t> CharacterAtPlace(std::u16string_view text, std::size_t place) {
  // The decoder moves i past a whole character, so count follows characters and not code units.
  // Place 0 matches nothing, as count is raised before it is compared.
  for (std::size_t i = 0, count = 0; i < text.size();) {
    const char32_t code = NextUtf16Character(text, i);
    if (++count == place) return code;
  }
  return std::nullopt;
}

std::u16string CharacterNameList(std::u16string_view characters) {
  std::u16string out;
  for (std::size_t i = 0; i < characters.size();) {
    if (!out.empty()) out += u", ";
    out += CharacterName(NextUtf16Character(characters, i));
  }
  return out;
}

}  // namespace zelkor
