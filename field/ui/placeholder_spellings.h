// The field-note placeholders as every language in a folder spells them: a
// template written for one language ("{FUND}") is filled in whatever language
// the program speaks ("{FIND}").
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace zelkor {

class TLingua;

// Placeholder i (language text 531 + i) in the loaded language first, then in
// each other language file of the folder; empty and missing texts are left
// out, and a spelling comes only once. A language file that cannot be read
// adds nothing.
std::array<std::vector<std::u16string>, 4> PlaceholderSpellings(const TLingua& current,
                                                                 const std::filesystem::path& languageFolder);

}  // namespace zelkor
