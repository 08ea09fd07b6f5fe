#include "framework/character_names.h"

#include <algorithm>
#include <iterator>

#include "framework/unicode_text.h"

namespace zelkor {
namespace {

struct TCodeRange {
  char32_t first, last;
};

// The characters that show no sign of their own: sorted, not overlapping.
constexpr TCodeRange kUnseen[] = {
    {0x0000, 0x0020}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F}, {0x2028, 0x202F},
    {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xD800, 0xDFFF}, {0xE000, 0xF8FF},
    {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0xFFFE, 0xFFFF},
    {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF},
};

std::u16string CodeName(char32_t code) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out = u"U+";
  const int top = code > 0xFFFFF ? 20 : code > 0xFFFF ? 16 : 12;
  for (int shift = top; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
  return out;
}

}  // namespace

bool ShowsAsItself(char32_t code) {
  if (code > 0x10FFFF || (code & 0xFFFE) == 0xFFFE) return false;
  const auto* after = std::upper_bound(std::begin(kUnseen), std::end(kUnseen), code,
                                       [](char32_t c, const TCodeRange& r) { return c < r.first; });
  return after == std::begin(kUnseen) || std::prev(after)->last < code;
}

std::u16string CharacterName(char32_t code) {
  if (!ShowsAsItself(code)) return CodeName(code);
  std::u16string sign = u"\"";
  AppendUtf16(sign, code);
  return sign + u"\"";
}

}  // namespace zelkor
