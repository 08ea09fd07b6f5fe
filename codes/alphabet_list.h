// The alphabets of the letter value tool, one per line of "Alphabet.txt": the
// letters in value order before the first ",", the name shown in the list
// after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

struct TAlphabetLine {
  std::string letters;
  std::string name;
};

// A line without "," has no letters and the whole line as its name.
TAlphabetLine SplitAlphabetLine(std::string_view line);

// The lines of a file's text (split at CR LF, CR or LF) that have a name, in
// file order: the alphabets the tool offers.
std::vector<TAlphabetLine> OfferedAlphabets(std::string_view fileText);

}  // namespace zelkor
