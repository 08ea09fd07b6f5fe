#include "field/gpx_text.h"

#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {

std::u16string GpxTextToUtf16(std::string_view bytes, bool* other_bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  char32_t cp;
  while (i < bytes.size()) {
    const size_t start = i;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      out += static_cast<char16_t>(bytes[i++]);
      continue;
    }
    if (DecodeUtf8(bytes, i, cp)) {
      out += Utf8ToUtf16(bytes.substr(start, i - start));
      continue;
    }
    for (size_t k = start; k < i; ++k) out += Cp1252ByteToUnicode(static_cast<unsigned char>(bytes[k]));
    if (other_bytes) *other_bytes = true;
  }
  return out;
}

}  // namespace zelkor
