/*
 * Turns a snippet file into a list of names and code texts for the editor. LoadFromFile reads all
 * bytes first, so a failed read leaves the list as it was; then it cuts them into lines, converts
 * each byte from Windows-1252 and has ParseSnippetLine split the line. ParseSnippetLine keeps no
 * state and works on its own as well.
 */
#include "script/code_snippets.h"

#include "framework/file_error.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zelkor {

namespace {

constexpr char16_t kBar = u'|';
constexpr char16_t kCaretMark = 0x00A7;  // "§"

// Windows-1252 to UTF-16: 0x80..0x9F differ from Latin-1; the five unused
// codes map to themselves, as the system conversion does.
char16_t FromCp1252(unsigned char c) {
  static constexpr char16_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return (c >= 0x80 && c <= 0x9F) ? high[c - 0x80] : static_cast<char16_t>(c);
}

}  // namespace

void ParseSnippetLine(const std::u16string& line, std::u16string& name, std::u16string& code, int32_t& caret) {
  const size_t bar = line.find(kBar);
  if (bar == std::u16string::npos) {
    name.clear();
    code.clear();
    caret = -1;
    return;
  }
  name = line.substr(0, bar);
  code.clear();
  for (size_t k = bar + 1; k < line.size(); ++k) {
    if (line[k] == kBar) code += u"\r\n";
    else code += line[k];
  }
  // The caret must be found before the marks are erased. Only the first mark counts and nothing in
  // front of it is removed, so its place stays right: the code "if §|end" has the mark at index 3
  // and gives caret 4.
  const size_t mark = code.find(kCaretMark);
  caret = mark == std::u16string::npos ? 0 : static_cast<int32_t>(mark) + 1;
  std::erase(code, kCaretMark);
}

void TCodeSchnipselList::LoadFromFile(const std::filesystem::path& fileName) {
  // A snippet list is a few pages of text; a larger file is refused unread.
  const std::string bytes = ReadFileBytes(fileName, TFileCap{kMaxSnippetFileBytes, "snippet file"});
  auto addLine = [this](const std::u16string& line) {
    TCodeSchnipsel s;
    ParseSnippetLine(line, s.name, s.code, s.caret);
    // Tested after the marks are gone, so a line whose code is only "§" is skipped too.
    if (!s.name.empty() && !s.code.empty()) items_.push_back(std::move(s));
  };
  std::u16string line;
  for (size_t k = 0; k < bytes.size(); ++k) {
    const auto c = static_cast<unsigned char>(bytes[k]);
    if (c == '\r' || c == '\n') {
      // Steps over the LF of a CR LF pair, so that the pair ends one line; a lone CR or LF ends
      // one as well.
      if (c == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') ++k;
      addLine(line);
      line.clear();
    } else {
      line += FromCp1252(c);
    }
  }
  // The last line may lack a line break; without this it would be lost.
  if (!line.empty()) addLine(line);
}

}  // namespace zelkor
