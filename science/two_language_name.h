#pragma once
// Names kept in data files for both languages at once, "German|English" (a
// name without "|" is the same in both): the unit table and the throw tool's
// materials.
#include <string>
#include <string_view>

namespace zelkor {

// Part 1 (German) or 2 (English) of the name; a part the name does not have
// gives its first.
std::string NamePart(std::string_view name, int part);

// The part the loaded language file shows (its text 1824: 1 in German, 2 in
// English).
int LanguageNamePart();

}  // namespace zelkor
