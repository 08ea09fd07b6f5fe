#include "framework/lingua.h"

#include <gtest/gtest.h>

#include "framework/file_error.h"
#include "framework/language_message.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

const std::filesystem::path kLanguages = std::filesystem::path(ZELKOR_TEST_DATA_DIR) / "core" / "languages";

class LinguaTest : public testing::Test {
 protected:
  void SetUp() override { EditMenuCaptions = DefaultEditMenuCaptions(); }
  void TearDown() override { EditMenuCaptions = DefaultEditMenuCaptions(); }
};

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append("T").append(std::to_string(i)).append("\r\n");
  return text;
}

TEST_F(LinguaTest, TextsByLineNumber) {
  TLingua lingua;
  lingua.LoadFromFile(kLanguages / "english.lng");
  // The fixture mixes CR LF, LF and CR line ends, has an empty line 3 and no
  // line end after its last line.
  const std::u16string expected[] = {u"Null",      u"Eins|One", u"Zwei",   u"",     u"Vier",
                                     u"F\u00FCnf", u"Sechs",    u"Sieben", u"Acht", u"Neun"};
  ASSERT_EQ(lingua.TextCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lingua.GetText(i), expected[i]) << i;
  EXPECT_EQ(lingua.GetText(10), u"Text fehlt");
  EXPECT_EQ(lingua.GetText(-1), u"Text fehlt");
  EXPECT_EQ(TLingua().GetText(0), u"Text fehlt");  // nothing loaded
}

TEST_F(LinguaTest, EditMenuCaptions) {
  struct Case {
    int lines;
    int taken;  // captions from the file, the rest "Text fehlt"
  };
  const Case cases[] = {{447, 0}, {460, 7}, {466, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TLingua lingua;
    lingua.LoadFromText(Lines(c.lines));
    const char16_t* numbers[] = {u"T447", u"T448", u"T449", u"T450", u"T451",
                                 u"T452", u"T453", u"T464", u"T465"};
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(EditMenuCaptions[i], i < c.taken ? numbers[i] : u"Text fehlt") << i;
    }
  }
  EXPECT_EQ(DefaultEditMenuCaptions()[4], u"Select All");
}

TEST_F(LinguaTest, ScanFindsLanguageFilesSorted) {
  TLingua lingua;
  lingua.ScanLanguages(kLanguages);
  // Any letter case of ".lng"; folders and other files do not count.
  EXPECT_EQ(lingua.LanguageNames(), (std::vector<std::u16string>{u"Deutsch", u"english"}));
  EXPECT_EQ(lingua.LanguageCount(), 2);
  lingua.ScanLanguages(kLanguages / "nowhere");
  EXPECT_EQ(lingua.LanguageCount(), 0);
}

TEST_F(LinguaTest, LoadLanguageFallsBack) {
  struct Case {
    std::u16string chosen;
    std::u16string loaded;
    bool error;
    std::u16string text0;
  };
  const Case cases[] = {
      {u"english", u"english", false, u"Null"},
      {u"germany", u"Deutsch", true, u"Erste Zeile"},  // missing: the first language found
  };
  for (const auto& c : cases) {
    TLingua lingua;
    auto result = LoadLanguage(lingua, kLanguages, c.chosen);
    EXPECT_EQ(result.loaded, c.loaded);
    EXPECT_EQ(!result.error.empty(), c.error);
    EXPECT_EQ(lingua.GetText(0), c.text0);
  }
  TLingua lingua;
  auto result = LoadLanguage(lingua, kLanguages / "nowhere", u"germany");
  EXPECT_TRUE(result.loaded.empty());
  EXPECT_NE(result.error.find("germany.lng"), std::string::npos) << result.error;
  EXPECT_EQ(lingua.GetText(0), u"Text fehlt");
}

TEST_F(LinguaTest, UnreadableChosenFileFallsBackToAReadableOne) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "aaa.lng");  // found first, not readable as a file
  std::filesystem::create_directory(folder / "germany.lng");
  folder.Write("zulu.lng", "Z\r\n");
  TLingua lingua;
  auto result = LoadLanguage(lingua, folder.path(), u"germany");
  EXPECT_EQ(result.loaded, u"zulu");
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(lingua.GetText(0), u"Z");
  EXPECT_THROW(lingua.LoadFromFile(folder / "germany.lng"), FileException);
  EXPECT_EQ(lingua.TextCount(), 1);  // a failed load leaves the table as it was
}

// A file of binary garbage is no language file: refused like an unreadable
// one, so the next language is loaded; a text of megabytes is cut.
TEST_F(LinguaTest, GarbageIsRefusedAndHugeLinesAreCut) {
  test::TempFolder folder;
  std::string garbage = "Datei\r\n";
  for (int i = 0; i < 256; ++i) garbage += static_cast<char>(i);
  folder.Write("germany.lng", garbage);
  folder.Write("zulu.lng", std::string(kMaxLanguageFileBytes / 2, 'M') + "\r\nZwei\r\n");
  TLingua lingua;
  auto result = LoadLanguage(lingua, folder.path(), u"germany");
  EXPECT_EQ(result.loaded, u"zulu");
  EXPECT_NE(result.error.find("germany.lng"), std::string::npos) << result.error;
  EXPECT_EQ(lingua.GetText(0), std::u16string(kMaxLanguageTextLength, u'M'));
  EXPECT_EQ(lingua.GetText(1), u"Zwei");

  // Tabs, the old end-of-file mark and every byte from 32 up are text.
  std::string text = "a\tb\x1A\r\n";
  for (int i = 32; i < 256; ++i) text += static_cast<char>(i);
  folder.Write("text.lng", text);
  TLingua readable;
  EXPECT_NO_THROW(readable.LoadFromFile(folder / "text.lng"));
  EXPECT_EQ(readable.TextCount(), 2);
}

// A message the program words in English itself: the language text when the
// loaded file has one that fits the arguments, else the English.
TEST_F(LinguaTest, LanguageMessageFallsBackToTheEnglishWording) {
  const struct {
    const char* file;  // the texts loaded, line n being text n
    const char16_t* expected;
  } cases[] = {
      {"a\r\nFehler %d an Stelle %s\r\n", u"Fehler 7 an Stelle x"},
      {"a\r\n\r\n", u"Error 7 at x"},                      // an empty line
      {"a\r\n", u"Error 7 at x"},                            // no such line
      {"a\r\nFehler %s an Stelle %d\r\n", u"Error 7 at x"},  // directives that do not fit
  };
  for (const auto& c : cases) {
    CreateLingua();
    Lingua.LoadFromText(c.file);
    EXPECT_EQ(LanguageMessage(1, u"Error %d at %s", {7, "x"}), c.expected) << c.file;
  }
  CreateLingua();
  EXPECT_EQ(LanguageMessageAnsi(1, "Stra\xDFe %s", {"\xE4"}), "Stra\xDFe \xE4");  // Windows-1252 both ways
}

// Every window formats a language text through LanguageFormat: a row whose
// directives do not fit the arguments gives the program's English wording of
// that text, never a format error in place of the message.
TEST_F(LinguaTest, LanguageFormatFallsBackToTheEnglishTextOfTheNumber) {
  std::vector<std::string> lines(1000);
  lines[155] = "Bad %n value";              // a directive the formatter does not know
  lines[970] = "Feld {0} ist falsch";        // no directive for the argument
  lines[722] = "%s%s%s%s";                  // more directives than arguments
  lines[924] = "Datei %d fehlt";            // a number directive where a text is passed
  lines[154] = "%s anrufen unter %s?";      // a row that fits stays
  std::string file;
  for (const auto& line : lines) file += line + "\r\n";
  CreateLingua();
  Lingua.LoadFromText(file);
  const struct {
    int number;
    std::vector<TFormatArg> args;
    const char16_t* expected;
  } cases[] = {
      {155, {"telefon.csv"}, u"The phone list telefon.csv is missing."},
      {970, {"Breite"}, u"Invalid value in the field \"Breite\". Please check the input."},
      {722, {3, 4}, u"Text and key differ in length (3 and 4 characters)."},
      {924, {"Tiere.txt"}, u"The file Tiere.txt is missing or cannot be read."},
      {154, {"Anna", "Mobil"}, u"Anna anrufen unter Mobil?"},
      {1300, {"x"}, u"Text fehlt"},  // no format text of that number anywhere: the row as it stands
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFormat(c.number, c.args), c.expected) << c.number;
  // Without a language file the English wording stands too.
  CreateLingua();
  EXPECT_EQ(LanguageFormat(155, {"a.csv"}), u"The phone list a.csv is missing.");
  // The built-in wording is the English language file's, text for text.
  TLingua english;
  english.LoadFromFile(std::filesystem::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data" / "english.lng");
  int formats = 0;
  for (int n = 0; n < english.TextCount(); ++n) {
    if (EnglishFormatText(n).empty()) continue;
    ++formats;
    EXPECT_EQ(EnglishFormatText(n), english.GetText(n)) << n;
  }
  EXPECT_GT(formats, 50);
}

// A language file larger than one can be is refused unread, with a message
// naming it and the cap; lines past the last text number are not kept.
TEST_F(LinguaTest, LanguageFilesHaveACap) {
  test::TempFolder folder;
  folder.Write("huge.lng", "Eins\r\n");
  std::filesystem::resize_file(folder / "huge.lng", kMaxLanguageFileBytes + 1);
  TLingua lingua;
  try {
    lingua.LoadFromFile(folder / "huge.lng");
    FAIL() << "loaded";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("huge.lng"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("1 MB"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lingua.TextCount(), 0);
  folder.Write("ends.lng", std::string(kMaxLanguageFileBytes, '\n'));
  lingua.LoadFromFile(folder / "ends.lng");
  EXPECT_EQ(lingua.TextCount(), static_cast<int32_t>(kMaxLanguageTexts));
}

}  // namespace
}  // namespace zelkor
