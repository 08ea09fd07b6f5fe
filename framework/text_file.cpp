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

std::u16string Utf16Bytes(std::string_view bytes, bool big_endian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    out += static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  }
  if (bytes.size() % 2 != 0) out += kReplacementChar;  // a cut last unit
  return out;
}

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::u16string DecodeTextBytes(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return Utf8ToUtf16(bytes.substr(kUtf8Mark.size()));
  if (bytes.starts_with(kUtf16LeMark)) return Utf16Bytes(bytes.substr(2), false);
  if (bytes.starts_with(kUtf16BeMark)) return Utf16Bytes(bytes.substr(2), true);
  if (HasHighByte(bytes) && IsValidUtf8(bytes)) return Utf8ToUtf16(bytes);
  return Cp1252ToUtf16(bytes);
}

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
  return WithCrLfLines<char16_t>(DecodeTextBytes(ReadFileBytes(path, cap)));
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
