#include "codes/shown_bytes.h"

#include <optional>
#include <utility>

#include "framework/literal_text.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"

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
