#include "framework/file_error.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

// Every line (split at CR LF, CR or LF) followed by CR LF; a text without a
// line end after its last line gets one, the empty text stays empty.
std::string WithCrLfLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
    ++i;
  }
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') out += "\r\n";
  return out;
}

}  // namespace

std::string LoadTextFile(const std::filesystem::path& path) {
  return LoadTextFile(path, TFileCap{kMaxTextFileBytes, "text file"});
}

std::string LoadTextFile(const std::filesystem::path& path, TFileCap cap) {
  return WithCrLfLines(ReadFileBytes(path, cap));
}

void SaveTextFile(const std::filesystem::path& path, std::string_view text) {
  WriteFileBytes(path, WithCrLfLines(text));
}

}  // namespace zelkor
