// How a message names one character: a visible one quoted, a blank, tab,
// no-break space or line break in words, any other that shows no sign of its
// own by its code, in the loaded language.
#include "framework/character_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "framework/lingua.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

std::string Utf8(const std::u16string& text) { return Utf16ToUtf8(text); }

// Without a language file: the program's English words.
TEST(CharacterNames, NameVisibleCharactersQuotedAndInvisibleOnesInWordsOrByCode) {
  const struct {
    char32_t code;
    const char* name;
  } cases[] = {
      {U'A', "\"A\""},           {U'*', "\"*\""},          {U'"', "\"\"\""},           {0xC4, "\"\xC3\x84\""},
      {0x20AC, "\"\xE2\x82\xAC\""}, {0x1F600, "\"\xF0\x9F\x98\x80\""},                    // one character, not two halves
      {U' ', "a blank"},         {U'\t', "a tab"},         {0xA0, "a no-break space"}, {U'\n', "a line break"},
      {U'\r', "a line break"},   {0, "U+0000"},            {0x7F, "U+007F"},           {0x85, "U+0085"},
      {0xAD, "U+00AD"},          {0x200B, "U+200B"},       {0x200D, "U+200D"},         {0x2009, "U+2009"},
      {0x202F, "U+202F"},        {0x3000, "U+3000"},       {0xFEFF, "U+FEFF"},         {0x2028, "U+2028"},
      {0x202E, "U+202E"},        {0x0301, "U+0301"},       {0xFE0F, "U+FE0F"},         {0x3164, "U+3164"},
      {0xD800, "U+D800"},        {0xDFFF, "U+DFFF"},       {0xE000, "U+E000"},         {0xFFFF, "U+FFFF"},
      {0xE0041, "U+E0041"},      {0x10FFFF, "U+10FFFF"},   {0x110000, "U+110000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(CharacterName(c.code)), c.name) << std::hex << uint32_t(c.code);
}

// The five bytes Windows-1252 leaves undefined are controls there; the
// others are the characters of the table.
TEST(CharacterNames, NameBytesOfWindows1252Text) {
  EXPECT_EQ(Utf8(CharacterNameOfByte(0x80)), "\"\xE2\x82\xAC\"");
  EXPECT_EQ(Utf8(CharacterNameOfByte(0xA0)), "a no-break space");
  EXPECT_EQ(Utf8(CharacterNameOfByte(0x81)), "U+0081");
  EXPECT_EQ(Utf8(CharacterNameOfByte('\t')), "a tab");
  EXPECT_EQ(Utf8(CharacterNameOfByte(0xE9)), "\"\xC3\xA9\"");
}

TEST(CharacterNames, PlacesCountSurrogatePairsAsOneCharacter) {
  const std::u16string text = u"a\U0001F600\u200B\xD800";
  EXPECT_EQ(CharacterAtPlace(text, 1), U'a');
  EXPECT_EQ(CharacterAtPlace(text, 2), char32_t(0x1F600));
  EXPECT_EQ(CharacterAtPlace(text, 3), char32_t(0x200B));
  EXPECT_EQ(CharacterAtPlace(text, 4), char32_t(0xD800));  // a lone half stands for itself
  EXPECT_EQ(CharacterAtPlace(text, 5), std::nullopt);
  EXPECT_EQ(CharacterAtPlace(text, 0), std::nullopt);
  EXPECT_EQ(Utf8(CharacterNameAt(text, 3)), "U+200B");
  EXPECT_EQ(Utf8(CharacterNameAt(text, 9)), "");
  EXPECT_EQ(Utf8(CharacterNameList(u"\t\U0001F600 x")), "a tab, \"\xF0\x9F\x98\x80\", a blank, \"x\"");
}

// Every code point that draws nothing where it stands (controls, blanks of
// every width, format characters, combining marks, surrogates, private use,
// noncharacters) is named in words or by its code; the name never holds the
// character itself. Ranges written out by hand from the Unicode charts.
TEST(CharacterNames, NoInvisibleCharacterIsQuoted) {
  const struct {
    char32_t first, last;
  } unseen[] = {
      {0x00, 0x20},     {0x7F, 0xA0},     {0xAD, 0xAD},     {0x0300, 0x036F}, {0x0483, 0x0489},
      {0x061C, 0x061C}, {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F},
      {0x205F, 0x2064}, {0x2066, 0x206F}, {0x20D0, 0x20F0}, {0x3000, 0x3000}, {0xD800, 0xF8FF},
      {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xFFFE, 0xFFFF},
      {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}, {0xF0000, 0x10FFFF},
  };
  for (const auto& r : unseen) {
    for (char32_t c = r.first; c <= r.last; ++c) {
      ASSERT_FALSE(ShowsAsItself(c)) << std::hex << uint32_t(c);
      const std::u16string name = CharacterName(c);
      std::u16string itself;
      AppendUtf16(itself, c);
      if (c >= 0xD800 && c <= 0xDFFF) itself = std::u16string(1, char16_t(c));
      if (c != U' ') ASSERT_EQ(name.find(itself), std::u16string::npos) << std::hex << uint32_t(c);  // "a blank" holds one
    }
  }
  // Signs of their own: Latin, Greek, Cyrillic, Hebrew, CJK, symbols, emoji.
  for (char32_t c : {U'!', U'~', char32_t(0xA1), char32_t(0xFF), char32_t(0x3A9), char32_t(0x416), char32_t(0x5D0),
                     char32_t(0x4E2D), char32_t(0x20AC), char32_t(0x2603), char32_t(0x1F600), char32_t(0x10348)}) {
    EXPECT_TRUE(ShowsAsItself(c)) << std::hex << uint32_t(c);
  }
}

// On random code points across the whole range: a name is the character in
// quotes, words, or "U+" and hexadecimal digits that read back as the code.
TEST(CharacterNames, EveryNameIsTheQuotedSignWordsOrTheCode) {
  std::mt19937 random(72);
  for (int round = 0; round < 200000; ++round) {
    const char32_t c = random() % 0x110000;
    const std::u16string name = CharacterName(c);
    if (ShowsAsItself(c)) {
      std::u16string quoted = u"\"";
      AppendUtf16(quoted, c);
      ASSERT_EQ(name, quoted + u"\"") << std::hex << uint32_t(c);
    } else if (name.rfind(u"U+", 0) == 0) {
      const std::string digits(name.begin() + 2, name.end());
      ASSERT_GE(digits.size(), 4u);
      ASSERT_EQ(std::stoul(digits, nullptr, 16), c) << digits;
    } else {
      ASSERT_TRUE(c == U' ' || c == U'\t' || c == 0xA0 || c == U'\n' || c == U'\r') << std::hex << uint32_t(c);
    }
  }
}

// In German the words and the quotation marks are German.
TEST(CharacterNames, TheLoadedLanguageWordsTheNames) {
  CreateLingua();
  Lingua.LoadFromFile(std::filesystem::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data" / "germany.lng");
  EXPECT_EQ(Utf8(CharacterName(U'A')), "\xE2\x80\x9E" "A\xE2\x80\x9C");
  EXPECT_EQ(Utf8(CharacterName(U'\t')), "ein Tabulatorzeichen");
  EXPECT_EQ(Utf8(CharacterName(0xA0)), "ein gesch\xC3\xBCtztes Leerzeichen");
  EXPECT_EQ(Utf8(CharacterName(0x200B)), "U+200B");
  CreateLingua();
}

}  // namespace
}  // namespace zelkor
