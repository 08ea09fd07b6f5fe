/*
 * Converts between Windows-1252, UTF-16 and UTF-8 with a single 32-entry table.
 * Cp1252ByteToUnicode indexes it and UnicodeToCp1252Byte searches it the other way, from character
 * to byte; the text functions are loops around these two. They differ in what happens to a
 * character without a byte: replaced by "?", left out, or collected.
 */
#include "framework/text_encoding.h"

#include <array>
#include <unordered_set>

#include "framework/unicode_text.h"

namespace zelkor {
namespace {

// 0x80..0x9F: the only range where Windows-1252 differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

void AppendCp1252(std::string& out, char32_t cp) {
  unsigned char byte;
  out += UnicodeToCp1252Byte(cp, byte) ? static_cast<char>(byte) : kUnmappableChar;
}

}  // namespace

char16_t Cp1252ByteToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

bool UnicodeToCp1252Byte(char32_t cp, unsigned char& byte) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    byte = static_cast<unsigned char>(cp);
    return true;
  }
  // The euro sign U+20AC sits at index 0 and gives 0x80. Anything not found, surrogates included,
  // returns false with byte untouched.
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += Cp1252ByteToUnicode(static_cast<unsigned char>(c));
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    // The bounds check lets a high surrogate at the very end fall through as a lone one.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;  // A pair is one character beyond the Basic Multilingual Plane.
      out += kUnmappableChar;
      continue;
    }
    AppendCp1252(out, unit);  // Lone surrogates find no byte and become "?".
  }
  return out;
}

std::string Utf16ToCp1252LeavingOut(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t unit : text) {
    // Surrogates (paired or not) have no byte either.
    if (unsigned char byte; UnicodeToCp1252Byte(unit, byte)) out += static_cast<char>(byte);
  }
  return out;
}

std::u16string CharsOutsideCp1252(std::u16string_view text) {
  std::u16string found;
  std::unordered_set<char32_t> seen;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t length = 1;
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      length = 2;
    } else if (unsigned char byte; UnicodeToCp1252Byte(cp, byte)) {
      continue;
    }
    // insert reports false for a character seen before; adding length - 1 then skips the low half
    // of a pair.
    if (seen.insert(cp).second) found += text.substr(i, length);
    i += length - 1;
  }
  return found;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Only a first guess: characters such as U+20AC take three bytes in UTF-8, and the string may
  // then grow.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1252ByteToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  char32_t cp = 0;
  // A malformed sequence yields one "?".
  while (i < text.size()) {
    // The loop never moves i itself, so it relies on DecodeUtf8 advancing it on failure as well;
    // otherwise a malformed byte would repeat forever.
    if (DecodeUtf8(text, i, cp)) {
      AppendCp1252(out, cp);
    } else {
      out += kUnmappableChar;
    }
  }
  return out;
}

}  // namespace zelkor
