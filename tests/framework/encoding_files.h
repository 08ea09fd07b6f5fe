// The text files that are no plain text which every text loader must read
// as what they are, with the box that says how: UTF-8 with a broken
// character amid it, a script of UTF-8 lines with one line of Windows-1252,
// and UTF-16 without its mark cut at an odd byte.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/language_message.h"

namespace zelkor::test {

struct TEncodingFile {
  const char* name;
  std::string bytes;
  std::wstring text;  // as loaded: lines ending in CR LF
  // The box: its first line names the file; the others, as language texts
  // with their argument.
  int first;
  std::vector<std::pair<int, std::u16string>> lines;
};

inline std::vector<TEncodingFile> EncodingFiles() {
  std::string utf16;
  for (char c : std::string("Hello world")) utf16 += std::string(1, c) + '\0';
  return {
      {"broken.txt", "Gr\xC3\xBC\xC3\x9F" "e \xCE aus K\xC3\xB6ln", L"Gr\u00FC\u00DFe \uFFFD aus K\u00F6ln\r\n", 1984,
       {{1987, u"1"}}},
      {"script.txt",
       "a := '\xC3\xA4';\r\nb := '\xC3\xB6';\r\nc := '\xC3\xBC';\r\nd := 'K\xE4se';\r\ne := '\xC3\x9F';\r\n"
       "f := '\xE2\x82\xAC';\r\n",
       L"a := '\u00E4';\r\nb := '\u00F6';\r\nc := '\u00FC';\r\nd := 'K\u00E4se';\r\ne := '\u00DF';\r\nf := '\u20AC';\r\n",
       1984, {{1985, u"4"}}},
      {"utf16.txt", utf16.substr(0, 21), L"Hello worl\uFFFD\r\n", 1988, {}},
  };
}

// The box the loader shows for the file at `path`, in the loaded language.
inline std::wstring EncodingFileBox(const TEncodingFile& file, const std::filesystem::path& path) {
  std::u16string box = LanguageFormat(file.first, {path.u16string()});
  for (const auto& [number, argument] : file.lines) box += u"\r\n" + LanguageFormat(number, {argument});
  return std::wstring(box.begin(), box.end());
}

}  // namespace zelkor::test
