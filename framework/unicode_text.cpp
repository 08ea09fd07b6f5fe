/*
 * Converts between UTF-8 and UTF-16 one code point at a time; the whole-string converters loop
 * over these single steps. The decoders take the caller's index by reference and move it on by at
 * least one unit even on bad input, so a loop over them ends. Malformed input doesn't stop a
 * conversion but becomes replacement characters, while validation stops at the first fault.
 */
#include "framework/unicode_text.h"

#include <cstdint>

namespace zelkor {
char32_t NextUtf16Character(std::u16string_view text, size_t& i) {
  char32_t cp = text[i++];
  // i is already past the first unit, so a high half at the very end fails the bound and is
  // returned alone. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00);
  return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // What is left fits in 20 bits, ten for each half: 0x1F600 becomes 0xF600, whose parts 0x3D
    // and 0x200 give D83D DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

bool DecodeUtf8(std::string_view text, size_t& i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    cp = lead;
    ++i;
    return true;
  }
  // The well-formed sequences: the second byte's range depends on the lead
  // (no overlong form, no surrogate, nothing beyond U+10FFFF); every later
  // byte is 80 to BF.
  size_t length = 0;
  unsigned char second_low = 0x80, second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    ++i;
    return false;
  }
  for (size_t k = 1; k < length; ++k) {
    const unsigned char low = k == 1 ? second_low : 0x80, high = k == 1 ? second_high : 0xBF;
    if (i + k >= text.size() || static_cast<unsigned char>(text[i + k]) < low ||
        static_cast<unsigned char>(text[i + k]) > high) {
      // The offending byte is not consumed, as it may begin a character itself. cp holds a
      // half-built value here, so a caller must not use it after false.
      i += k;  // the bytes so far begin a character and lack its rest
      return false;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  }
  i += length;
  return true;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  char32_t cp;
  while (i < text.size())
    if (!DecodeUtf8(text, i, cp)) return false;
  return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result: no sequence, valid or malformed, gives more UTF-16 units than it
  // has bytes.
  out.reserve(text.size());
  size_t i = 0;
  char32_t cp;
  while (i < text.size()) AppendUtf16(out, DecodeUtf8(text, i, cp) ? cp : kReplacementChar);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Three bytes per unit is the worst case, since a surrogate pair takes four bytes for two units.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // Pairs must be tested first: any surrogate that reaches the next branch is then unpaired.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacementChar;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string AsciiUpperCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

}  // namespace zelkor
