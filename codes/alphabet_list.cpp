/*
 * Cuts a text into lines and each line at its first comma, keeping the entries whose name is not
 * empty.
 */
#include "codes/alphabet_list.h"

namespace zelkor {

TAlphabetLine SplitAlphabetLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  // Any later comma stays in the name: "AB,x,y" gives "AB" and "x,y".
  if (comma == std::string_view::npos) return {"", std::string(line)};
  return {std::string(line.substr(0, comma)), std::string(line.substr(comma + 1))};
}

std::vector<TAlphabetLine> OfferedAlphabets(std::string_view fileText) {
  std::vector<TAlphabetLine> offered;
  std::size_t start = 0;
  while (start < fileText.size()) {
    std::size_t end = fileText.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = fileText.size();
    TAlphabetLine line = SplitAlphabetLine(fileText.substr(start, end - start));
    // Blank lines and lines such as "ABC," have an empty name and drop out here.
    if (!line.name.empty()) offered.push_back(std::move(line));
    // CR LF ends one line, not two.
    start = end + (fileText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return offered;
}

}  // namespace zelkor
