// Language texts: captions, labels and most messages are looked up by number
// in the language file the user chose ("<name>.lng" in the program folder:
// Windows-1252 text, text n on line n counted from 0, an empty line is the
// empty text).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/file_error.h"

namespace zelkor {

inline constexpr char16_t kMissingText[] = u"Text fehlt";
inline constexpr char kLanguageFileExtension[] = ".lng";
// Longer lines are cut: a caption of megabytes would push the menu bar off
// the window. The longest text the program uses is far shorter.
inline constexpr size_t kMaxLanguageTextLength = 1000;
// A language file holds a few thousand short lines: a larger file is refused
// before it is read, and lines past the last text number any language could
// use are not kept, so the table stays a small multiple of the file.
inline constexpr std::uintmax_t kMaxLanguageFileBytes = 1u << 20;
inline constexpr size_t kMaxLanguageTexts = 10000;

// The nine captions of the edit fields' tap-and-hold menu: Cut, Copy, Insert,
// Override, Select All, Calc Insert, Calc Override, To Upper, To Lower.
using TEditMenuCaptions = std::array<std::u16string, 9>;
TEditMenuCaptions DefaultEditMenuCaptions();
// The captions the edit fields show; English until a language file is loaded.
inline TEditMenuCaptions EditMenuCaptions = DefaultEditMenuCaptions();

class TLingua {
 public:
  // The languages found in the folder: the names of its "*.lng" files (any
  // letter case) without the extension, sorted without regard to case.
  void ScanLanguages(const std::filesystem::path& folder);
  int32_t LanguageCount() const { return static_cast<int32_t>(languages_.size()); }
  const std::vector<std::u16string>& LanguageNames() const { return languages_; }
  // The file of a language found by the scan (names match without regard to
  // ASCII case, as file names do on Windows); folder / (name + ".lng") for
  // a language the scan did not find.
  std::filesystem::path LanguageFile(const std::filesystem::path& folder, const std::u16string& name) const;

  // Appends the texts of a language file (lines split at CR LF, CR or LF; a
  // last line without line end still counts; each cut to
  // kMaxLanguageTextLength; lines from number kMaxLanguageTexts on are not
  // kept), then updates EditMenuCaptions. Throws FileException when the file
  // cannot be read, is larger than kMaxLanguageFileBytes or is no text
  // (control bytes other than tab and line breaks); the table is then
  // unchanged.
  void LoadFromFile(const std::filesystem::path& file_name);
  // The same for file contents already in memory.
  void LoadFromText(std::string_view bytes);

  // Text number; "Text fehlt" for a number that has no text.
  const std::u16string& GetText(int32_t number) const;
  int32_t TextCount() const { return static_cast<int32_t>(texts_.size()); }

  // Texts 447 to 453, 464 and 465 as the nine edit-menu captions.
  void ApplyEditMenuTexts(TEditMenuCaptions& captions) const;

 private:
  std::vector<std::u16string> texts_;
  std::vector<std::u16string> languages_;
  std::vector<std::filesystem::path> language_files_;  // in the order of languages_
};

// The one table of the process.
inline TLingua Lingua;

// Lingua := a new, empty table.
void CreateLingua();

struct TLanguageLoadResult {
  std::u16string loaded;  // the language whose texts are in the table; empty: none
  std::string error;      // why the chosen language is not the one loaded; empty: no problem
  std::optional<FileException> failure;  // the same failure, for FileErrorText once a language is loaded
};

// Scans the folder and loads the language "name". When that file is missing or
// unreadable, the error is returned for the caller to show and the first
// language found that can be read is loaded instead; when none can be, the
// table stays empty (every text is "Text fehlt").
TLanguageLoadResult LoadLanguage(TLingua& lingua, const std::filesystem::path& folder, const std::u16string& name);

}  // namespace zelkor
