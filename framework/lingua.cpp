/*
 * Finds the language files of a folder and holds the numbered texts of the one that is loaded.
 * LoadLanguage scans the folder, then passes files to LoadFromFile until one loads; the bytes are
 * checked there before LoadFromText adds them, so a refused file leaves nothing behind for the
 * next attempt. Loading appends to the table, so switching the language of a filled table needs an
 * empty one first, as CreateLingua gives. Each load also rewrites the global EditMenuCaptions,
 * whichever TLingua it runs on.
 */
#include "framework/lingua.h"

#include <algorithm>
#include <system_error>

#include "framework/file_error.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// Changes A to Z only ('A', 65, gives 97); an "Ä" keeps its case, so names that differ in it do
// not match.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text) c = Lower(c);
  return text;
}

// Line numbers of the edit-menu captions, in the order of TEditMenuCaptions.
constexpr std::array<int32_t, 9> kEditMenuTextNumbers = {447, 448, 449, 450, 451, 452, 453, 464, 465};

}  // namespace

TEditMenuCaptions DefaultEditMenuCaptions() {
  return {u"Cut",         u"Copy",          u"Insert",   u"Override", u"Select All",
          u"Calc Insert", u"Calc Override", u"To Upper", u"To Lower"};
}

void TLingua::ScanLanguages(const std::filesystem::path& folder) {
  languages_.clear();
  language_files_.clear();
  std::vector<std::pair<std::u16string, std::filesystem::path>> found;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return;  // no folder: no languages
  // An error while stepping through the folder ends the scan without an exception and keeps the
  // files found so far.
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    const auto& path = it->path();
    if (LowerAscii(path.extension().u16string()) != u".lng") continue;
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error)) continue;
    found.emplace_back(path.stem().u16string(), path);
  }
  // Names that differ only in case are ordered by their exact spelling, so the result does not
  // hang on the order in which the folder lists them.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    std::u16string la = LowerAscii(a.first), lb = LowerAscii(b.first);
    return la != lb ? la < lb : a.first < b.first;
  });
  // Both lists grow together: LanguageFile uses the index of a name to pick its path.
  for (auto& [name, path] : found) {
    languages_.push_back(name);
    language_files_.push_back(path);
  }
}

// The exact spelling is tried first, so that on a case-sensitive file system "English" and
// "english" each lead to their own file.
std::filesystem::path TLingua::LanguageFile(const std::filesystem::path& folder, const std::u16string& name) const {
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] == name) return language_files_[i];
  }
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (LowerAscii(languages_[i]) == LowerAscii(name)) return language_files_[i];
  }
  return folder / std::filesystem::path(name + u".lng");
}

namespace {

// Control bytes that no text of a language file holds (tab, line breaks and
// the old end-of-file mark aside): a file with them is not a language file.
bool IsForeignControlByte(unsigned char c) { return c < 32 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A; }

// One text of a language file, cut to kMaxLanguageTextLength characters.
std::u16string LanguageText(std::string_view line) {
  // Windows-1252 has one byte per character, so cutting the bytes before the conversion cannot
  // split a character.
  return Cp1252ToUtf16(line.substr(0, std::min(line.size(), kMaxLanguageTextLength)));
}

}  // namespace

void TLingua::LoadFromFile(const std::filesystem::path& file_name) {
  const std::string bytes = ReadFileBytes(file_name, TFileCap{kMaxLanguageFileBytes, "language file"});
  if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return IsForeignControlByte(static_cast<unsigned char>(c)); })) {
    throw FileException("\"" + PathToText(file_name) + "\" is not a language file", file_name);
  }
  LoadFromText(bytes);
}

void TLingua::LoadFromText(std::string_view bytes) {
  size_t start = 0;
  size_t i = 0;
  // The limit counts the texts already in the table, not just those of this call.
  while (i < bytes.size() && texts_.size() < kMaxLanguageTexts) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      texts_.push_back(LanguageText(bytes.substr(start, i - start)));
      // CR LF is one line end: for "A\r\nB", i steps from 1 to 2 here and start becomes 3, the
      // "B". Without this step an empty text would slip in and shift the numbers of all later
      // texts.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // A line end at the very end of the file leaves start at the size, so no empty text is added
  // after it.
  if (start < bytes.size() && texts_.size() < kMaxLanguageTexts) texts_.push_back(LanguageText(bytes.substr(start)));
  ApplyEditMenuTexts(EditMenuCaptions);
}

// The reference points into the table and must not be kept across a load or CreateLingua.
const std::u16string& TLingua::GetText(int32_t number) const {
  static const std::u16string missing = kMissingText;
  if (number < 0 || number >= TextCount()) return missing;
  return texts_[static_cast<size_t>(number)];
}

void TLingua::ApplyEditMenuTexts(TEditMenuCaptions& captions) const {
  for (size_t i = 0; i < captions.size(); ++i) captions[i] = GetText(kEditMenuTextNumbers[i]);
}

void CreateLingua() { Lingua = TLingua(); }

TLanguageLoadResult LoadLanguage(TLingua& lingua, const std::filesystem::path& folder, const std::u16string& name) {
  TLanguageLoadResult result;
  lingua.ScanLanguages(folder);
  auto file_of = [&](const std::u16string& language) { return lingua.LanguageFile(folder, language); };
  try {
    lingua.LoadFromFile(file_of(name));
    result.loaded = name;
    return result;
  } catch (const FileException& e) {
    // The error stays in the result even when another language loads below, so the caller must
    // look at loaded to learn whether there are texts.
    result.error = e.what();
    result.failure = e;
  }
  for (const auto& language : lingua.LanguageNames()) {
    if (language == name) continue;
    try {
      lingua.LoadFromFile(file_of(language));
      result.loaded = language;
      return result;
    } catch (const FileException&) {
      // Try the next one.
    }
  }
  return result;
}

}  // namespace zelkor
