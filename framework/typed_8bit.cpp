/*
 * Walks the text character by character and stops at the first one without a Windows-1252 byte.
 */
#include "framework/typed_8bit.h"

#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {

std::optional<TCharOutsideCp1252> FirstCharOutsideCp1252(std::u16string_view text) {
  std::size_t place = 0;
  // NextUtf16Character moves i, which therefore runs ahead of place after a surrogate pair.
  for (std::size_t i = 0; i < text.size();) {
    const char32_t code = NextUtf16Character(text, i);
    ++place;
    if (unsigned char byte; !UnicodeToCp1252Byte(code, byte)) return TCharOutsideCp1252{code, place};
  }
  return std::nullopt;
}

}  // namespace zelkor
