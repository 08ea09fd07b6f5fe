// The data files shipped next to the program: every alphabet of
// "Alphabet.txt" and every digit set of "Basis.ini" is usable as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "codes/alphabet_list.h"
#include "codes/number_system.h"
#include "framework/file_error.h"
#include "framework/ini_file.h"

namespace zelkor {
namespace {

const std::filesystem::path kData = ZELKOR_PROGRAM_DATA_DIR;

TEST(DataFiles, EveryAlphabetIsUsable) {
  const std::string text = ReadFileBytes(kData / "Alphabet.txt");
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end in CR LF";
  const auto alphabets = OfferedAlphabets(text);
  EXPECT_GE(alphabets.size(), 8u);
  std::set<std::string> names;
  for (const TAlphabetLine& a : alphabets) {
    SCOPED_TRACE(a.name);
    EXPECT_TRUE(names.insert(a.name).second) << "names are unique";
    EXPECT_GE(a.letters.size(), 20u);
    std::set<char> letters(a.letters.begin(), a.letters.end());
    EXPECT_EQ(letters.size(), a.letters.size()) << "no letter twice";
    // The tool upper-cases the text before it looks letters up: lower-case
    // letters in an alphabet would never match.
    for (unsigned char c : a.letters) EXPECT_FALSE((c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC) << c;
  }
  EXPECT_EQ(alphabets.front().letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(DataFiles, EveryDigitSetExpandsToItsBase) {
  const std::map<std::string, int> expected = {
      {"Bin\xE4r", 2},  {"Oktal", 8},      {"Dezimal", 10},           {"Hexadezimal", 16},
      {"hexadezimal klein", 16}, {"Basis 36", 36}, {"Basis 62", 62}, {"Base32 (RFC 4648)", 32},
      {"Base58", 58},    {"Base64-Ziffern", 64},
  };
  const TIniFile ini(kData / "Basis.ini");
  const auto sets = ini.ReadSectionValues("Basis");
  ASSERT_EQ(sets.size(), expected.size());
  for (const auto& [name, spec] : sets) {
    SCOPED_TRACE(name);
    ASSERT_EQ(expected.count(name), 1u);
    TNumberSystem system;
    ASSERT_EQ(system.SetDigits(spec), nsOk) << spec;
    EXPECT_EQ(system.Base, expected.at(name)) << spec;
  }
  // Two published alphabets digit by digit (RFC 4648 and Bitcoin's Base58).
  TNumberSystem base32, base58;
  base32.SetDigits(sets[7].second);
  EXPECT_EQ(base32.Digits, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
  base58.SetDigits(sets[8].second);
  EXPECT_EQ(base58.Digits, "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
}

}  // namespace
}  // namespace zelkor
