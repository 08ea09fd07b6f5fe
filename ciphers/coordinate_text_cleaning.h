// The text a person sees in what was pasted from a web page or a link: HTML
// entities decoded ("&deg;", "&#176;", "&#xB0;", "&nbsp;"), tags taken out
// ("<b>", "<br />": a line break where the tag breaks the line), the
// percent escapes of links that stand for separators and the degree sign
// ("%2C", "%C2%B0"), the look-alikes of the degree sign (U+02DA ring above,
// U+00BA ordinal) as degree signs, and the characters of zero width dropped.
//
// Every character of the clean text remembers the part of the pasted text it
// stands for, so that what the reader names is shown as the user pasted it.
// An entity the reader does not know stays one character, U+FFFD, that no
// form reads: it is never skipped.
#pragma once

#include <cstddef>
#include <string>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zelkor::pair_text {

inline constexpr char16_t kUnknownEntity = u'\uFFFD';

struct CleanText {
  std::u16string text;
  // For each character of text: the part of the pasted text it came from.
  // 32 bits: a whole-text read keeps two for every character.
  std::vector<std::uint32_t> from;
  std::vector<std::uint32_t> to;

  // The part of the pasted text that the clean range [begin, end) came from.
  std::size_t OriginBegin(std::size_t begin) const { return from[begin]; }
  std::size_t OriginEnd(std::size_t end) const { return to[end - 1]; }
};

CleanText CleanPastedText(std::u16string_view pasted);

// U+200B to U+200D, U+2060 and U+FEFF: nothing a person sees.
bool IsZeroWidth(char16_t c);

}  // namespace zelkor::pair_text
