/*
 * Picks one part of a name divided by bars, and tells from the loaded language's texts which part
 * to show.
 */
#include "science/two_language_name.h"

#include "framework/lingua.h"

namespace zelkor {

std::string NamePart(std::string_view name, int part) {
  std::string_view rest = name;
  for (int i = 1; i < part; ++i) {
    const size_t bar = rest.find('|');
    // Part 2 of "Meter" meets no bar and gives "Meter".
    if (bar == std::string_view::npos) return std::string(name.substr(0, name.find('|')));
    rest.remove_prefix(bar + 1);
  }
  return std::string(rest.substr(0, rest.find('|')));
}

int LanguageNamePart() {
  constexpr int kNamePartText = 1824;
  return Lingua.GetText(kNamePartText) == u"2" ? 2 : 1;
}

}  // namespace zelkor
