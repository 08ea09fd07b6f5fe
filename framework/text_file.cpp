#include <algorithm>
#include <optional>
#include <tuple>

#include "framework/file_error.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Every line (split at CR LF, CR or LF) followed by CR LF; a text without a
// line end after its last line gets one, the empty text stays empty.
template <typename Char>
std::basic_string<Char> WithCrLfLines(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  out.reserve(text.size() + text.size() / 16 + 2);
  size_t i = 0;
  while (i < text.size()) {
    Char c = text[i];
    if (c == '\r' || c == '\n') {
      out += Char('\r');
      out += Char('\n');
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
    ++i;
  }
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') {
    out += Char('\r');
    out += Char('\n');
  }
  return out;
}

constexpr std::string_view kUtf32LeMark = std::string_view("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BeMark = std::string_view("\0\0\xFE\xFF", 4);

// Units of `width` bytes; a cut last unit reads as U+FFFD.
std::u16string UnitBytes(std::string_view bytes, size_t width, bool big_endian) {
  std::u16string out;
  out.reserve(bytes.size() / width);
  for (size_t i = 0; i + width <= bytes.size(); i += width) {
    char32_t v = 0;
    for (size_t k = 0; k < width; ++k) v = v << 8 | static_cast<unsigned char>(bytes[i + (big_endian ? k : width - 1 - k)]);
    if (width == 2) {
      out += static_cast<char16_t>(v);
    } else if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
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
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The length of the bytes without a UTF-8 character cut at their end (the
// first one to four bytes of a longer sequence), or the whole length.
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
// UTF-16 text without its mark. Which half tells the byte order.
std::optional<bool> Utf16WithoutMarkBigEndian(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  size_t zeros[2] = {0, 0};
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++zeros[i % 2];
  }
  const size_t units = bytes.size() / 2;
  for (int high = 0; high < 2; ++high) {
    // Latin text has a zero high byte in nearly every unit; other scripts
    // hardly ever a zero low byte.
    if (zeros[high] * 4 >= units && zeros[1 - high] * 8 <= zeros[high]) return high == 0;
  }
  return std::nullopt;
}

TDecodedText Decoded(std::u16string text, TTextDecoding how) {
  if (how == TTextDecoding::Plain && text.find(u'\0') != std::u16string::npos) how = TTextDecoding::ZeroBytes;
  return {std::move(text), how};
}

}  // namespace

TDecodedText DecodeText(std::string_view bytes) {
  using enum TTextDecoding;
  if (bytes.starts_with(kUtf8Mark)) {
    const std::string_view body = bytes.substr(kUtf8Mark.size());
    const size_t whole = WithoutCutUtf8End(body);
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
    if (const auto big_endian = Utf16WithoutMarkBigEndian(bytes)) {
      return Decoded(UnitBytes(bytes, 2, *big_endian), Utf16WithoutMark);
    }
  }
  if (HasHighByte(bytes)) {
    if (IsValidUtf8(bytes)) return Decoded(Utf8ToUtf16(bytes), Plain);
    // UTF-8 cut inside its last character (a copy that stopped short): the
    // text before it is UTF-8, not Windows-1252, when it holds characters
    // beyond ASCII itself.
    const std::string_view whole = bytes.substr(0, WithoutCutUtf8End(bytes));
    if (whole.size() < bytes.size() && HasHighByte(whole) && IsValidUtf8(whole)) {
      return Decoded(Utf8ToUtf16(whole) + kReplacementChar, CutCharacter);
    }
  }
  return Decoded(Cp1252ToUtf16(bytes), Plain);
}

std::u16string DecodeTextBytes(std::string_view bytes) { return DecodeText(bytes).text; }

std::string EncodeTextBytes(std::u16string_view text) {
  if (CharsOutsideCp1252(text).empty()) {
    // A Windows-1252 text that would read as something else (one that looks
    // like UTF-8 or begins with what looks like a mark) goes the UTF-8 way.
    std::string bytes = Utf16ToCp1252(text);
    if (DecodeTextBytes(bytes) == text) return bytes;
  }
  std::string out(kUtf8Mark);
  out += Utf16ToUtf8(text);
  return out;
}

std::u16string LoadUnicodeTextFile(const std::filesystem::path& path) {
  return LoadUnicodeTextFile(path, TFileCap{kMaxTextFileBytes, "text file"});
}

std::u16string LoadUnicodeTextFile(const std::filesystem::path& path, TFileCap cap) {
  return LoadDecodedTextFile(path, cap).text;
}

TDecodedText LoadDecodedTextFile(const std::filesystem::path& path, TFileCap cap) {
  TDecodedText decoded = DecodeText(ReadFileBytes(path, cap));
  decoded.text = WithCrLfLines<char16_t>(decoded.text);
  return decoded;
}

void SaveUnicodeTextFile(const std::filesystem::path& path, std::u16string_view text) {
  WriteFileBytes(path, EncodeTextBytes(WithCrLfLines(text)));
}

std::string LoadTextFile(const std::filesystem::path& path) {
  return LoadTextFile(path, TFileCap{kMaxTextFileBytes, "text file"});
}

std::string LoadTextFile(const std::filesystem::path& path, TFileCap cap) {
  // A file in Windows-1252 stays byte for byte; another one is converted.
  return WithCrLfLines<char>(Utf16ToCp1252(DecodeTextBytes(ReadFileBytes(path, cap))));
}

void SaveTextFile(const std::filesystem::path& path, std::string_view text) {
  WriteFileBytes(path, WithCrLfLines(text));
}

}  // namespace zelkor
