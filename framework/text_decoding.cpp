// DecodeText: the bytes of a text file to its characters, and what the
// reading met (text_utils.h says which file reads how).
#include <algorithm>
#include <optional>
#include <tuple>

#include "framework/mixed_utf8.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf32LeMark = std::string_view("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BeMark = std::string_view("\0\0\xFE\xFF", 4);

char32_t UnitValue(std::string_view bytes, size_t at, size_t width, bool big_endian) {
  char32_t v = 0;
  for (size_t k = 0; k < width; ++k) v = v << 8 | static_cast<unsigned char>(bytes[at + (big_endian ? k : width - 1 - k)]);
  return v;
}

bool IsScalarValue(char32_t v) { return v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF); }

// Units of `width` bytes; a cut last unit reads as U+FFFD, and so does a
// UTF-32 unit that is no character (an unpaired UTF-16 surrogate is kept as
// it stands: a file name may hold one).
std::u16string UnitBytes(std::string_view bytes, size_t width, bool big_endian) {
  std::u16string out;
  out.reserve(bytes.size() / width);
  for (size_t i = 0; i + width <= bytes.size(); i += width) {
    const char32_t v = UnitValue(bytes, i, width, big_endian);
    if (width == 2) {
      out += static_cast<char16_t>(v);
    } else if (!IsScalarValue(v)) {
      out += kReplacementChar;
    } else if (v >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(v);
    }
  }
  if (bytes.size() % width != 0) out += kReplacementChar;
  return out;
}

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The length of the bytes without a UTF-8 character cut at their end (the
// first one to three bytes of a longer sequence), or the whole length.
size_t WithoutCutUtf8End(std::string_view bytes) {
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte: the lead is further back
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
    if (length <= back) return bytes.size();
    // The lead and what follows must start a well-formed character.
    size_t i = bytes.size() - back;
    char32_t cp = 0;
    std::string padded(bytes.substr(i));
    // The second byte of a few leads has a narrower range (no overlong form,
    // no surrogate, nothing beyond U+10FFFF).
    const char second = c == 0xE0 ? '\xA0' : c == 0xF0 ? '\x90' : '\x80';
    if (back == 1) padded += second;
    padded.append(length - padded.size(), '\x80');
    size_t j = 0;
    return DecodeUtf8(padded, j, cp) && j == length ? i : bytes.size();
  }
  return bytes.size();
}

// The bytes split in two every other place hold zeros only in one half:
// UTF-16 text without its mark (a last odd byte is a cut character). Which
// half tells the byte order.
std::optional<bool> Utf16WithoutMarkBigEndian(std::string_view bytes) {
  const size_t units = bytes.size() / 2;
  if (units == 0) return std::nullopt;
  size_t zeros[2] = {0, 0};
  for (size_t i = 0; i < 2 * units; ++i) {
    if (bytes[i] == '\0') ++zeros[i % 2];
  }
  for (int high = 0; high < 2; ++high) {
    // Latin text has a zero high byte in nearly every unit; other scripts
    // hardly ever a zero low byte. A single zero byte tells nothing.
    if (zeros[high] >= 2 && zeros[high] * 4 >= units && zeros[1 - high] * 8 <= zeros[high]) return high == 0;
  }
  return std::nullopt;
}

// Units of four bytes, each a character (no zero, no surrogate, nothing
// beyond U+10FFFF), most of them in the Basic Multilingual Plane: UTF-32
// without its mark (one to three bytes after the last whole unit are a cut
// character). UTF-16 text cannot look so (its every other unit would have to
// be U+0000), nor can 8-bit text.
std::optional<bool> Utf32WithoutMarkBigEndian(std::string_view bytes) {
  const size_t units = bytes.size() / 4;
  if (units == 0) return std::nullopt;
  for (const bool big_endian : {false, true}) {
    size_t basic = 0;
    bool characters = true;
    for (size_t i = 0; i + 4 <= bytes.size() && characters; i += 4) {
      const char32_t v = UnitValue(bytes, i, 4, big_endian);
      characters = v != 0 && IsScalarValue(v);
      basic += v < 0x10000;
    }
    if (characters && basic * 2 >= units) return big_endian;
  }
  return std::nullopt;
}

// UTF-8 with bytes that are no UTF-8, read line by line (text_utils.h); nothing
// when no line reads as UTF-8 with a multi-byte character in it.
std::optional<TDecodedText> ReadMixedUtf8Lines(std::string_view bytes) {
  const size_t whole = WithoutCutUtf8End(bytes);
  TDecodedText out;
  std::u16string line_chars;
  bool any_utf8 = false;
  bool only_cut_end = true;
  size_t line_number = 1;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::string_view line = bytes.substr(start, end - start);
    // A character cut at the file's end holds no line end: it closes the
    // last line.
    const std::string_view cut = line.substr(std::min(line.size(), whole > start ? whole - start : 0));
    const size_t line_begin = out.text.size();
    line_chars.clear();
    const TMixedUtf8Count count =
        AppendMixedUtf8(out.text, line.substr(0, line.size() - cut.size()), TBrokenUtf8::Replaced, &line_chars);
    // Weigh the line: valid multi-byte characters and broken ones of two
    // bytes or more (or cut at the file's end) against stray single bytes.
    const size_t utf8_weight = count.multiByteChars + count.brokenSequences + !cut.empty();
    if (count.strayBytes > utf8_weight || utf8_weight == 0) {
      out.text.resize(line_begin);
      if (count.strayBytes > 0) {
        out.ansiLines.push_back(line_number);
        only_cut_end = false;
      }
      out.text += Cp1252ToUtf16(line);
    } else {
      any_utf8 = any_utf8 || count.multiByteChars > 0;
      if (!cut.empty()) out.text += kReplacementChar;
      if (count.replaced || !cut.empty()) out.markedLines.push_back(line_number);
      if (count.windows1252) {
        out.ansiCharLines.push_back(line_number);
        for (const char16_t c : line_chars) {
          if (out.ansiChars.find(c) == std::u16string::npos) out.ansiChars += c;
        }
      }
      only_cut_end = only_cut_end && !count.replaced && !count.windows1252;
    }
    // The line end as it stands; CR LF is one.
    if (end < bytes.size()) {
      const size_t length = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
      out.text += Cp1252ToUtf16(bytes.substr(end, length));
      end += length;
      ++line_number;
    }
    start = end;
  }
  if (!any_utf8) return std::nullopt;
  out.decoding = only_cut_end ? TTextDecoding::CutCharacter : TTextDecoding::MixedUtf8;
  if (only_cut_end) out.markedLines.clear();
  return out;
}

// UTF-8 after its mark, with broken characters: the mark says what the file
// is, so every broken piece is U+FFFD (no byte is taken for Windows-1252),
// and the lines that hold one are named.
TDecodedText MarkedUtf8WithBrokenCharacters(std::string_view body) {
  TDecodedText out;
  out.text = Utf8ToUtf16(body);
  out.decoding = TTextDecoding::MixedUtf8;
  size_t line_number = 1;
  for (size_t start = 0; start <= body.size();) {
    size_t end = start;
    while (end < body.size() && body[end] != '\r' && body[end] != '\n') ++end;
    if (!IsValidUtf8(body.substr(start, end - start))) out.markedLines.push_back(line_number);
    if (end == body.size()) break;
    end += body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n' ? 2 : 1;
    ++line_number;
    start = end;
  }
  return out;
}

TDecodedText Decoded(std::u16string text, TTextDecoding how) {
  if (how == TTextDecoding::Plain && text.find(u'\0') != std::u16string::npos) how = TTextDecoding::ZeroBytes;
  TDecodedText decoded;
  decoded.text = std::move(text);
  decoded.decoding = how;
  return decoded;
}

}  // namespace

TDecodedText DecodeText(std::string_view bytes) {
  using enum TTextDecoding;
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    const std::string_view body = bytes.substr(kUtf8ByteOrderMark.size());
    const size_t whole = WithoutCutUtf8End(body);
    if (!IsValidUtf8(body.substr(0, whole))) return MarkedUtf8WithBrokenCharacters(body);
    if (whole == body.size()) return Decoded(Utf8ToUtf16(body), Plain);
    return Decoded(Utf8ToUtf16(body.substr(0, whole)) + kReplacementChar, CutCharacter);
  }
  for (const auto& [mark, width, big_endian] :
       {std::tuple{kUtf32LeMark, 4, false}, std::tuple{kUtf32BeMark, 4, true}, std::tuple{kUtf16LeMark, 2, false},
        std::tuple{kUtf16BeMark, 2, true}}) {
    if (!bytes.starts_with(mark)) continue;
    const std::string_view body = bytes.substr(mark.size());
    return Decoded(UnitBytes(body, width, big_endian), body.size() % width != 0 ? CutCharacter : Plain);
  }
  if (bytes.find('\0') != std::string_view::npos) {
    if (const auto big_endian = Utf32WithoutMarkBigEndian(bytes)) {
      return Decoded(UnitBytes(bytes, 4, *big_endian), bytes.size() % 4 != 0 ? Utf32WithoutMarkCut : Utf32WithoutMark);
    }
    if (const auto big_endian = Utf16WithoutMarkBigEndian(bytes)) {
      return Decoded(UnitBytes(bytes, 2, *big_endian), bytes.size() % 2 != 0 ? Utf16WithoutMarkCut : Utf16WithoutMark);
    }
  }
  if (HasHighByte(bytes)) {
    if (IsValidUtf8(bytes)) return Decoded(Utf8ToUtf16(bytes), Plain);
    // Zero bytes and bytes that are no UTF-8: a program or a picture, whose
    // chance UTF-8 characters make no text of it.
    if (bytes.find('\0') == std::string_view::npos) {
      if (auto mixed = ReadMixedUtf8Lines(bytes)) return std::move(*mixed);
    }
  }
  return Decoded(Cp1252ToUtf16(bytes), Plain);
}

std::u16string DecodeTextBytes(std::string_view bytes) { return DecodeText(bytes).text; }

}  // namespace zelkor
