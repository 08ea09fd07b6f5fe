#include "framework/mixed_utf8.h"

#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {

TMixedUtf8Count AppendMixedUtf8(std::u16string& out, std::string_view bytes, TBrokenUtf8 broken,
                                std::u16string* windows1252_chars) {
  TMixedUtf8Count count;
  const auto append_windows1252 = [&](unsigned char byte) {
    const char16_t c = Cp1252ByteToUnicode(byte);
    out += c;
    count.windows1252 = true;
    if (windows1252_chars && windows1252_chars->find(c) == std::u16string::npos) *windows1252_chars += c;
  };
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      out += static_cast<char16_t>(bytes[i++]);
      continue;
    }
    const size_t at = i;
    char32_t cp;
    if (DecodeUtf8(bytes, i, cp)) {
      ++count.multiByteChars;
      AppendUtf16(out, cp);
      continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const bool single = i - at == 1;
    ++(single ? count.strayBytes : count.brokenSequences);
    if (single && (lead < 0xC2 || lead > 0xF4)) {
      append_windows1252(lead);
    } else if (broken == TBrokenUtf8::Windows1252) {
      for (size_t k = at; k < i; ++k) append_windows1252(static_cast<unsigned char>(bytes[k]));
    } else {
      out += kReplacementChar;
      count.replaced = true;
    }
  }
  return count;
}

}  // namespace zelkor
