// Code snippets: ready-made pieces of script code from "CodeSnipsel.txt".
//
// One snippet per line: the name, "|", the code. In the code every further
// "|" stands for a line break, and the first "§" marks where the caret goes
// after insertion; every "§" is removed. Lines without a name or code are
// skipped. The file is 8-bit Windows-1252 text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelkor {

inline constexpr std::uintmax_t kMaxSnippetFileBytes = 4u << 20;

struct TCodeSchnipsel {
  std::u16string name;
  std::u16string code;  // line breaks as CR LF
  int32_t caret = 0;    // 1-based position in code, 0 when the snippet marks none
};

// Splits one line; a line without "|" gives empty name and code and caret -1.
void ParseSnippetLine(const std::u16string& line, std::u16string& name, std::u16string& code, int32_t& caret);

class TCodeSchnipselList {
 public:
  // Appends the file's snippets (the list is not emptied first). A file that
  // cannot be opened raises std::runtime_error.
  // Throws FileException, also for a file larger than kMaxSnippetFileBytes.
  void LoadFromFile(const std::filesystem::path& fileName);

  const TCodeSchnipsel& Items(size_t index) const { return items_.at(index); }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<TCodeSchnipsel> items_;
};

}  // namespace zelkor
