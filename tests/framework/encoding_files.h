// The text files every text loader must read as what they are. Those that are
// no plain text come with the box that says how: UTF-8 with a broken
// character amid it, a script of UTF-8 lines with one line of Windows-1252,
// an overlong form after a valid character, and UTF-16 and UTF-32 without
// their marks cut inside their last character. Plain UTF-8, Windows-1252
// and marked UTF-16 open without a box (`first` 0).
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
  int first;  // 0: no box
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
      // An overlong form after a valid character: UTF-8 with a broken
      // character, not Windows-1252 throughout.
      {"overlong.txt", "K\xC3\xB6ln \xC0\xAF x", L"K\u00F6ln \uFFFD\uFFFD x\r\n", 1984, {{1987, u"1"}}},
      {"utf32cut.txt", std::string("G\0\0\0r\0\0\0\xFC\0\0\0\xDF\0\0\0" "e\0\0", 19), L"Gr\u00FC\u00DF\uFFFD\r\n", 2110,
       {}},
      {"plain8.txt", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\r\n52\xC2\xB0 31,5\xE2\x80\xB2 N",
       L"Gr\u00FC\u00DFe aus K\u00F6ln\r\n52\u00B0 31,5\u2032 N\r\n", 0, {}},
      {"ansi.txt", "Gr\xFC\xDF" "e aus K\xF6ln\r\n5 \x80 f\xFCr 52\xB0\r\n",
       L"Gr\u00FC\u00DFe aus K\u00F6ln\r\n5 \u20AC f\u00FCr 52\u00B0\r\n", 0, {}},
      {"marked16.txt", std::string("\xFF\xFE", 2) + std::string("G\0r\0\xFC\0\xDF\0" "e\0\r\0\n\0\xA9\x03", 16),
       L"Gr\u00FC\u00DFe\r\n\u03A9\r\n", 0, {}},
  };
}

// The box the loader shows for the file at `path`, in the loaded language.
inline std::wstring EncodingFileBox(const TEncodingFile& file, const std::filesystem::path& path) {
  if (file.first == 0) return {};
  std::u16string box = LanguageFormat(file.first, {path.u16string()});
  for (const auto& [number, argument] : file.lines) box += u"\r\n" + LanguageFormat(number, {argument});
  return std::wstring(box.begin(), box.end());
}

}  // namespace zelkor::test
