/*
 * Reverses a text by bytes or by characters; the FlippLines forms then repair the line breaks that
 * the reversal turned round.
 */
#include "codes/flipp_code.h"

#include <algorithm>

#include "framework/unicode_text.h"

namespace zelkor {

std::string FlippCode(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

namespace {

// A reversed line break LF CR put back as CR LF.
template <class Text>
Text WithLineBreaksRestored(Text out) {
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '\n' && out[i + 1] == '\r') {
      out[i] = '\r';
      out[i + 1] = '\n';
      // Steps over the repaired pair; otherwise its LF would pair with a following CR and move on.
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string FlippLines(const std::string& text) { return WithLineBreaksRestored(FlippCode(text)); }

std::u16string FlippLines(std::u16string_view text) {
  std::u32string characters;
  // Whole characters are collected first, since reversing UTF-16 units would swap the halves of
  // surrogate pairs.
  for (std::size_t i = 0; i < text.size();) characters += NextUtf16Character(text, i);
  std::reverse(characters.begin(), characters.end());
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : characters) AppendUtf16(out, c);
  return WithLineBreaksRestored(std::move(out));
}

}  // namespace zelkor
