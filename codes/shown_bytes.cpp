#include "codes/shown_bytes.h"

#include <optional>
#include <utility>

#include "framework/literal_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

// A byte an edit field shows as a sign of its own: not a control byte, none
// of the five codes Windows-1252 leaves undefined, not the soft hyphen.
bool Printable(unsigned char b) {
  if (b == '\t') return true;
  if (b < 32 || b == 127) return false;
  switch (b) {
    case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D: case 0xAD: return false;
    default: return true;
  }
}

bool ShowsAsItIs(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    } else if (!Printable(b)) {
      return false;
    }
  }
  return true;
}

std::string Notation(std::string_view bytes) {
  return EncodeQuoted(bytes, Printable, [](unsigned char b) {
    const char c = static_cast<char>(b);
    return c == '\'' ? std::string("''") : std::string(1, c);
  });
}

// The bytes that text, written by Notation, stands for; nothing for any
// other text.
std::optional<std::string> ReadNotation(std::string_view text) {
  TLiteralFault fault;
  std::optional<std::string> bytes = DecodeLiteralBytes(text, fault);
  if (bytes && Notation(*bytes) == text) return bytes;
  return std::nullopt;
}

// True when the bytes must be written in the notation: they do not show as
// they are, or as they are they would read as the notation of other bytes
// that need it. Each step looks at a shorter text (the notation of a text is
// longer than it), so the loop ends.
bool NeedsNotation(std::string_view bytes) {
  std::string current(bytes);
  while (!current.empty()) {
    if (!ShowsAsItIs(current)) return true;
    std::optional<std::string> named = ReadNotation(current);
    if (!named) return false;
    current = std::move(*named);
  }
  return false;
}

}  // namespace

std::string ShowBytes(std::string_view bytes) {
  return NeedsNotation(bytes) ? Notation(bytes) : std::string(bytes);
}

namespace {

std::string CodePointName(char32_t code) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "U+";
  const int top = code > 0xFFFFF ? 20 : code > 0xFFFF ? 16 : 12;
  for (int shift = top; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
  return out;
}

}  // namespace

std::string VisibleCharacter(unsigned char byte) {
  if (Printable(byte) && byte != ' ' && byte != '\t' && byte != 0xA0) return std::string(1, static_cast<char>(byte));
  return CodePointName(Cp1252ByteToUnicode(byte));
}

std::string VisibleCodePoint(char32_t code) {
  unsigned char byte = 0;
  if (UnicodeToCp1252Byte(code, byte)) return VisibleCharacter(byte);
  return CodePointName(code);
}

std::u16string ShownCodePoint(char32_t code) {
  unsigned char byte = 0;
  const bool invisible = (code >= 0x80 && code <= 0x9F) || code == 0x34F || code == 0x115F || code == 0x1160 ||
                         code == 0x1680 || code == 0x180E || (code >= 0x2000 && code <= 0x200F) ||
                         (code >= 0x2028 && code <= 0x202F) || (code >= 0x205F && code <= 0x206F) ||
                         code == 0x3000 || code == 0x3164 || (code >= 0xD800 && code <= 0xF8FF) ||
                         (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF || code == 0xFFA0 ||
                         (code >= 0xFFF0 && code <= 0xFFFF) || (code & 0xFFFE) == 0xFFFE ||
                         (code >= 0xE0000 && code <= 0xE0FFF) || code >= 0xF0000;
  if (UnicodeToCp1252Byte(code, byte) || invisible) {
    return Cp1252ToUtf16(VisibleCodePoint(code));
  }
  std::u16string out;
  AppendUtf16(out, code);
  return out;
}

void TShownBytes::Keep(std::string bytes, std::string fieldText) {
  kept_ = true;
  bytes_ = std::move(bytes);
  shown_ = std::move(fieldText);
}

std::string TShownBytes::Read(const std::string& fieldText) const {
  return kept_ && fieldText == shown_ ? bytes_ : fieldText;
}

void TShownBytes::Forget() {
  kept_ = false;
  bytes_.clear();
  shown_.clear();
}

}  // namespace zelkor
