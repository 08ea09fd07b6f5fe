#include "framework/file_error.h"
#include "framework/file_name_check.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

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

}  // namespace

std::string EncodeTextBytes(std::u16string_view text) {
  if (CharsOutsideCp1252(text).empty()) {
    // A Windows-1252 text that would read as something else (one that looks
    // like UTF-8 or begins with what looks like a mark) goes the UTF-8 way.
    std::string bytes = Utf16ToCp1252(text);
    if (DecodeTextBytes(bytes) == text) return bytes;
  }
  if (HasUnpairedSurrogate(text)) {
    // UTF-8 has no form for it (a UTF-16 file read in may hold one): the
    // text goes as UTF-16 after its mark, which keeps every unit (big end
    // first: that mark begins no other, whatever the first character).
    std::string out = "\xFE\xFF";
    for (char16_t unit : text) out += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    return out;
  }
  std::string out(kUtf8ByteOrderMark);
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
  return DecodeTextFileBytes(ReadFileBytes(path, cap));
}

TDecodedText DecodeTextFileBytes(std::string_view bytes) {
  TDecodedText decoded = DecodeText(bytes);
  decoded.text = WithCrLfLines<char16_t>(decoded.text);
  return decoded;
}

std::string UnicodeTextFileBytes(std::u16string_view text) { return EncodeTextBytes(WithCrLfLines(text)); }

void SaveUnicodeTextFile(const std::filesystem::path& path, std::u16string_view text) {
  WriteFileBytes(path, UnicodeTextFileBytes(text));
}

std::string LoadTextFile(const std::filesystem::path& path) {
  return LoadTextFile(path, TFileCap{kMaxTextFileBytes, "text file"});
}

std::string LoadTextFile(const std::filesystem::path& path, TFileCap cap) {
  // A file in Windows-1252 stays byte for byte; another one is converted.
  return WithCrLfLines<char>(Utf16ToCp1252(DecodeTextBytes(ReadFileBytes(path, cap))));
}

std::string TextFileBytes(std::string_view text) { return WithCrLfLines(text); }

void SaveTextFile(const std::filesystem::path& path, std::string_view text) { WriteFileBytes(path, TextFileBytes(text)); }

}  // namespace zelkor
