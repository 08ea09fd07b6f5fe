/*
 * Gathers the distinct spellings of four consecutive language texts, one list per text. The lambda
 * add takes them from one table; it runs on the loaded language first, then on a new TLingua for
 * each language name found in the folder. The global edit menu captions are saved before the
 * loading and put back after it.
 */
#include "field/ui/placeholder_spellings.h"

#include <algorithm>

#include "framework/file_error.h"
#include "framework/lingua.h"

namespace zelkor {

std::array<std::vector<std::u16string>, 4> PlaceholderSpellings(const TLingua& current,
                                                                 const std::filesystem::path& languageFolder) {
  constexpr int kFirstPlaceholderText = 531;
  std::array<std::vector<std::u16string>, 4> spellings;
  const auto add = [&](const TLingua& texts) {
    for (size_t i = 0; i < spellings.size(); ++i) {
      const std::u16string& text = texts.GetText(kFirstPlaceholderText + static_cast<int32_t>(i));
      auto& known = spellings[i];
      // The comparison is exact, so spellings that differ only in case are both kept.
      if (text.empty() || text == kMissingText || std::find(known.begin(), known.end(), text) != known.end()) continue;
      known.push_back(text);
    }
  };
  add(current);
  // Loading a language table also sets the edit menu's captions: they stay
  // those of the program's language.
  const TEditMenuCaptions captions = EditMenuCaptions;
  TLingua folder;
  folder.ScanLanguages(languageFolder);
  for (const std::u16string& name : folder.LanguageNames()) {
    TLingua other;
    try {
      other.LoadFromFile(folder.LanguageFile(languageFolder, name));
      add(other);
    } catch (const FileException&) {
      // Its spellings are simply not known.
    }
  }
  EditMenuCaptions = captions;
  return spellings;
}

}  // namespace zelkor
