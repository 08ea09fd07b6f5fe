#include "framework/mixed_utf8.h"

#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }
// 80 to C1 and F5 to FF: no UTF-8 character begins with them.
bool BeginsNoCharacter(unsigned char byte) { return byte < 0xC2 || byte > 0xF4; }

}  // namespace

TMixedUtf8Count AppendMixedUtf8(std::u16string& out, std::string_view bytes, TBrokenUtf8 broken,
                                std::u16string* windows1252_chars) {
  TMixedUtf8Count count;
  const auto append_windows1252 = [&](unsigned char byte) {
    const char16_t c = Cp1252ByteToUnicode(byte);
    out += c;
    count.windows1252 = true;
    if (windows1252_chars && windows1252_chars->find(c) == std::u16string::npos) *windows1252_chars += c;
  };
  // The bytes of the broken character being read (0: none), counted once it
  // ends: one byte is a stray byte, more a broken sequence.
  size_t broken_bytes = 0;
  const auto end_broken = [&] {
    if (broken_bytes == 1) ++count.strayBytes;
    if (broken_bytes > 1) ++count.brokenSequences;
    broken_bytes = 0;
  };
  for (size_t i = 0; i < bytes.size();) {
    const size_t at = i;
    char32_t cp;
    if (DecodeUtf8(bytes, i, cp)) {
      end_broken();
      if (cp >= 0x80) ++count.multiByteChars;
      AppendUtf16(out, cp);
      continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (broken == TBrokenUtf8::Windows1252) {
      ++(i - at == 1 ? count.strayBytes : count.brokenSequences);
      for (size_t k = at; k < i; ++k) append_windows1252(static_cast<unsigned char>(bytes[k]));
      continue;
    }
    // A byte that begins no character stands alone (an editor's Windows-1252
    // letter) unless it is shaped as part of a character: a lead byte that no
    // character has (C0, C1, F5 to FF: an overlong form or one beyond
    // U+10FFFF) with continuation bytes after it, or a continuation byte after
    // such a piece.
    const bool continues_broken = broken_bytes > 0 && IsContinuationByte(lead);
    const bool forbidden_lead =
        !IsContinuationByte(lead) && i < bytes.size() && IsContinuationByte(static_cast<unsigned char>(bytes[i]));
    if (i - at == 1 && BeginsNoCharacter(lead) && !continues_broken && !forbidden_lead) {
      end_broken();
      ++count.strayBytes;
      append_windows1252(lead);
      continue;
    }
    if (!continues_broken) end_broken();
    broken_bytes += i - at;
    out += kReplacementChar;
    count.replaced = true;
  }
  end_broken();
  return count;
}

std::u16string NameBytesToUtf16(std::string_view bytes, bool* windows1252, std::u16string* windows1252_chars) {
  std::u16string out;
  out.reserve(bytes.size());
  if (AppendMixedUtf8(out, bytes, TBrokenUtf8::Windows1252, windows1252_chars).windows1252 && windows1252)
    *windows1252 = true;
  return out;
}

}  // namespace zelkor
