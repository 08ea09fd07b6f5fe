#include "framework/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "framework/file_error.h"
#include "tests/core/temp_folder.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(IniFile, ReadsSectionsAndKeys) {
  TIniFile ini = TIniFile::FromText(
      "; comment\r\n"
      "orphan=1\r\n"
      "[Main]\r\n"
      "OziPath=C:\\Ozi\\\r\n"
      "Spaces=  two blanks  \r\n"
      " Padded =x\r\n"
      "Quoted=\"as typed\r\n"
      "Empty=\r\n"
      "Eq=a=b\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "[other]\n"
      "OziPath=elsewhere\r"
      "Height=12\n"
      "Bad=12x\n"
      "Huge=99999999999\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
  };
  const Case cases[] = {
      {"Main", "OziPath", "C:\\Ozi\\"},
      {"MAIN", "ozipath", "C:\\Ozi\\"},       // names without regard to case
      {"Main", "Spaces", "  two blanks  "},   // values exactly as written
      {"Main", "Padded", "x"},                // blanks around a key do not count
      {"Main", "Quoted", "\"as typed"},       // an unbalanced quote is plain text
      {"Main", "Empty", ""},
      {"Main", "Eq", "a=b"},
      {"Main", "Dup", "first"},
      {"other", "OziPath", "elsewhere"},      // lone CR and LF end lines in files
      {"Main", "orphan", nullptr},            // lines before any section
      {"Main", "Height", nullptr},
      {"Nope", "OziPath", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    auto value = ini.Read(c.section, c.key);
    if (c.expected == nullptr) {
      EXPECT_FALSE(value.has_value());
    } else {
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(*value, c.expected);
    }
  }
  EXPECT_EQ(ini.ReadInteger("other", "Height", 8), 12);
  EXPECT_EQ(ini.ReadInteger("other", "Bad", 8), 8);   // not an integer: missing
  EXPECT_EQ(ini.ReadInteger("other", "Huge", 8), 8);  // out of 32-bit range: missing
  EXPECT_EQ(ini.ReadInteger("other", "None", -3), -3);
  EXPECT_TRUE(ini.SectionExists("OTHER"));
  EXPECT_FALSE(ini.SectionExists("Third"));

  // A whole section in file order: the first of two equal keys, no comments,
  // nothing of the next section.
  using Values = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ini.ReadSectionValues("main"),
            (Values{{"OziPath", "C:\\Ozi\\"}, {"Spaces", "  two blanks  "}, {"Padded", "x"}, {"Quoted", "\"as typed"},
                    {"Empty", ""}, {"Eq", "a=b"}, {"Dup", "first"}}));
  EXPECT_EQ(ini.ReadSectionValues("Third"), Values{});
}

TEST(IniFile, ReadSectionValuesKeepsFileOrder) {
  TIniFile ini = TIniFile::FromText(
      "[const]\r\n pi = 3.14\r\n; note=x\r\nno equals\r\nc=299792458\r\nPI=9\r\n\r\n[Const]\r\nlater=1\r\n"
      "[other]\r\nx=1\r\n");
  using Values = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ini.ReadSectionValues("CONST"), (Values{{"pi", " 3.14"}, {"c", "299792458"}}));
  EXPECT_TRUE(ini.ReadSectionValues("missing").empty());
}

TEST(IniFile, WritingKeepsTheRestOfTheFile) {
  TIniFile ini = TIniFile::FromText(
      "; keep me\r\n"
      "[A]\r\n"
      "x=1\r\n"
      "\r\n"
      "[B]\r\n"
      "y=2\r\n");
  ini.WriteString("a", "X", "one");  // replaces in place, keeps the file's spelling
  ini.WriteString("A", "z", "3");    // new key after the last line of its section
  ini.WriteString("C", "w", "4");    // new section at the end
  ini.WriteInteger("B", "n", -17);
  EXPECT_EQ(ini.ToText(),
            "; keep me\r\n"
            "[A]\r\n"
            "x=one\r\n"
            "z=3\r\n"
            "\r\n"
            "[B]\r\n"
            "y=2\r\n"
            "n=-17\r\n"
            "[C]\r\n"
            "w=4\r\n");
  EXPECT_TRUE(ini.Modified());
}

TEST(IniFile, LineBreaksInValuesDoNotSplitTheLine) {
  struct Case {
    std::string value;
    std::string stored;  // what the line holds after "k="
  };
  const Case cases[] = {
      {"a\nb", "\"a\\nb\""},
      {"a\rb", "\"a\\rb\""},
      {"\r\n", "\"\\r\\n\""},
      {"C:\\x\ny", "\"C:\\\\x\\ny\""},
      {"\"quoted\"", "\"\\\"quoted\\\"\""},  // would read back without its quotes
      {"\"", "\""},                          // a single quote is plain
      {"C:\\path\\", "C:\\path\\"},          // backslashes stay plain
      {"a|b", "a|b"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TIniFile ini;
    ini.WriteString("S", "k", c.value);
    std::string text = ini.ToText();
    EXPECT_EQ(text, "[S]\r\nk=" + c.stored + "\r\n");
    EXPECT_EQ(TIniFile::FromText(text).ReadString("S", "k", "missing"), c.value);
  }
}

TEST(IniFile, RandomValuesRoundTrip) {
  std::mt19937 random(77);
  const std::string alphabet = std::string("ab |\"\\=[];\r\n\t\x80\xB0\xFF") + std::string(1, '\0');
  auto name = [](const char* prefix, int n) { return std::string(prefix).append(std::to_string(n)); };
  TIniFile ini;
  std::vector<std::string> values;
  for (int i = 0; i < 500; ++i) {
    std::string value;
    size_t length = random() % 12;
    for (size_t j = 0; j < length; ++j) value += alphabet[random() % alphabet.size()];
    values.push_back(value);
    ini.WriteString(name("Sec", i % 7), name("I", i), value);
  }
  TIniFile back = TIniFile::FromText(ini.ToText());
  for (int i = 0; i < 500; ++i) {
    auto value = back.Read(name("Sec", i % 7), name("I", i));
    ASSERT_TRUE(value.has_value()) << i;
    EXPECT_EQ(*value, values[i]) << i;
  }
}

TEST(IniFile, RejectsNamesThatWouldBreakTheFile) {
  TIniFile ini;
  EXPECT_THROW(ini.WriteString("A]", "k", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("A\n", "k", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("A", "k=1", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("A", "", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("A", ";k", "v"), std::invalid_argument);
}

// A lookup and a write find their line through the section's index: in a
// section of 100,000 keys they take about as long as in one of ten. Timed
// against each other in the same run, in interleaved rounds (medians), so
// the machine's speed and load cancel out: a lookup that walks the
// section's lines is thousands of times slower in the big one.
TEST(IniFile, ALookupInABigSectionTakesAsLongAsInASmallOne) {
  const auto section_of = [](int keys) {
    std::string text = "[Other]\r\nk0=other\r\n[S]\r\n";
    for (int i = 0; i < keys; ++i) text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    return TIniFile::FromText(text);
  };
  TIniFile big = section_of(100'000), small = section_of(10);
  // The last key of each: a walk from the top meets every line before it.
  const auto batch = [](TIniFile& ini, const std::string& key) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) {
      if (ini.ReadInteger("s", key, -1) < 0) ADD_FAILURE() << key;
      ini.WriteInteger("S", key, i);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> big_times, small_times;
  for (int round = 0; round < 15; ++round) {
    big_times.push_back(batch(big, "k99999"));
    small_times.push_back(batch(small, "k9"));
  }
  std::sort(big_times.begin(), big_times.end());
  std::sort(small_times.begin(), small_times.end());
  const double ratio = big_times[big_times.size() / 2] / small_times[small_times.size() / 2];
  EXPECT_LT(ratio, 20.0) << "a lookup among 100,000 keys against one among 10";
}

// Every key of a big file read and written once, each with its own value.
// Duplicates, sections of the same name and the letter case keep their
// meaning.
TEST(IniFile, ManyKeysEachLookedUpOnce) {
  constexpr int kKeys = 100'000;
  std::string text = "[Other]\r\nk0=other\r\n[Big]\r\n";
  for (int i = 0; i < kKeys; ++i) text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  text += "k7=duplicate\r\n\r\n[BIG]\r\nlate=1\r\n";
  TIniFile ini = TIniFile::FromText(text);
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "k" + std::to_string(i);
    ASSERT_EQ(ini.ReadInteger("big", key, -1), i) << key;
    ini.WriteInteger("Big", key, i + 1);
  }
  EXPECT_FALSE(ini.Read("big", "missing").has_value());
  EXPECT_FALSE(ini.Read("Big", "late").has_value());  // only the first section of a name counts
  ini.WriteString("big", "New", "n");                  // after the last line of the first [Big]
  const std::string out = ini.ToText();
  EXPECT_NE(out.find("K99999=100000\r\nk7=duplicate\r\nNew=n\r\n\r\n[BIG]\r\nlate=1\r\n"), std::string::npos);
  EXPECT_EQ(out.find("[Other]\r\nk0=other\r\n[Big]\r\nK0=1\r\n"), 0u);
  EXPECT_EQ(TIniFile::FromText(out).ReadString("BIG", "k7", ""), "8");
}

// A file larger than an ini file may be is refused before it is read, with a
// message that names it and the cap.
TEST(IniFile, RefusesAFileBeyondItsCap) {
  test::TempFolder folder;
  const auto path = folder / "huge.ini";
  folder.Write("huge.ini", "[A]\r\nk=v\r\n");
  std::filesystem::resize_file(path, kMaxIniFileBytes + 1);  // sparse: no disk used
  try {
    TIniFile ini(path);
    FAIL() << "read";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("huge.ini"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("32 MB"), std::string::npos) << e.what();
  }
  std::filesystem::resize_file(path, kMaxIniFileBytes);
  EXPECT_EQ(TIniFile(path).ReadString("a", "K", ""), "v");
}

// Many lines or sections cost more than their bytes: beyond the bounds the
// file is refused with a message that names it and the bound; at the bound
// it is read.
TEST(IniFile, RefusesAFileOfTooManyLinesOrSections) {
  test::TempFolder folder;
  const auto path = folder / "many.ini";
  const struct {
    std::string text;
    const char* says;  // nullptr: read
  } cases[] = {
      {std::string(kMaxIniLines, '\n') + "[A]\r\nk=v", "524288 lines"},
      {"[A]\r\nk=v\r\n" + std::string(kMaxIniLines - 2, '\n'), nullptr},
      {[] {
         std::string text = "[A]\nk=v\n";
         for (size_t i = 1; i <= kMaxIniSections; ++i) text += "[" + std::to_string(i) + "]\n";
         return text;
       }(),
       "65536 sections"},
  };
  for (const auto& c : cases) {
    folder.Write("many.ini", c.text);
    try {
      TIniFile ini(path);
      EXPECT_EQ(c.says, nullptr) << "read";
      EXPECT_EQ(ini.ReadString("a", "k", ""), "v");
    } catch (const FileException& e) {
      ASSERT_NE(c.says, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find("many.ini"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(IniFile, FilesOnDisk) {
  test::TempFolder folder;
  auto path = folder / "state.ini";
  {
    TIniFile missing(path);  // a missing file is an empty one
    EXPECT_FALSE(missing.SectionExists("A"));
    missing.UpdateFile();    // nothing written: no file made
    EXPECT_FALSE(std::filesystem::exists(path));
    missing.WriteString("A", "k", "v");
    missing.UpdateFile();
  }
  EXPECT_EQ(folder.Read("state.ini"), "[A]\r\nk=v\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "state.ini.tmp"));
  TIniFile again(path);
  again.WriteString("A", "k", "w");
  again.UpdateFile();  // replaces the existing file
  EXPECT_EQ(folder.Read("state.ini"), "[A]\r\nk=w\r\n");

  // A folder in place of the file: reading and writing fail with a message
  // that names it.
  std::filesystem::create_directory(folder / "dir.ini");
  try {
    TIniFile bad(folder / "dir.ini");
    FAIL() << "no error";
  } catch (const FileException& e) {
    EXPECT_NE(std::string(e.what()).find("dir.ini"), std::string::npos);
  }
  TIniFile nowhere(folder / "no" / "such" / "folder.ini");
  nowhere.WriteString("A", "k", "v");
  EXPECT_THROW(nowhere.UpdateFile(), FileException);
}

// Every character survives: a file stays Windows-1252 (byte for byte what
// older versions wrote) while all of it fits, and becomes UTF-8 after a
// byte-order mark on a line of its own once a value does not; older files,
// and lines an older version wrote into a marked file, read as Windows-1252.
TEST(IniFile, KeepsEveryCharacter) {
#ifndef _WIN32  // the Windows build runs under Wine, without the peer
  ZELKOR_REQUIRE_PEER(test_support::DebianPython() + " -c pass");
#endif
  test::TempFolder folder;
  const auto path = folder / "Zelkor_dlg.ini";
  folder.Write("Zelkor_dlg.ini", "[CaesarDlg]\r\nI0=Gr\xFC\xDF" "e \x80\r\n");
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadUtf8("CaesarDlg", "I0"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
    EXPECT_EQ(ini.Read("CaesarDlg", "I0"), "Gr\xFC\xDF" "e \x80");
    ini.WriteUtf8("CaesarDlg", "I1", "\xC5\xA1\xC5\xBE");  // š ž: still 1252
    ini.UpdateFile();
  }
  EXPECT_EQ(folder.Read("Zelkor_dlg.ini"), "[CaesarDlg]\r\nI0=Gr\xFC\xDF" "e \x80\r\nI1=\x9A\x9E\r\n");
  const std::string omega = "\xCE\xA9mega \xC4\x8D\xC5\xA1\xC5\xBE \xF0\x9F\x98\x80 \xE2\x82\xAC";
  {
    TIniFile ini(path);
    ini.WriteUtf8("CaesarDlg", "I2", omega);
    ini.UpdateFile();
  }
  EXPECT_EQ(folder.Read("Zelkor_dlg.ini"), "\xEF\xBB\xBF\r\n[CaesarDlg]\r\nI0=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\r\n"
                                           "I1=\xC5\xA1\xC5\xBE\r\nI2=" + omega + "\r\n");
  {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadUtf8("CaesarDlg", "I2"), omega);
    EXPECT_EQ(ini.ReadUtf8("CaesarDlg", "I0"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
    EXPECT_EQ(ini.Read("CaesarDlg", "I2"), "?mega ?\x9A\x9E ? \x80");  // the 8-bit interface
    EXPECT_EQ(ini.ReadSectionValues("CaesarDlg").at(1).second, "\x9A\x9E");
    ini.WriteString("CaesarDlg", "I1", "\xFC");  // a 1252 value into a marked file
    ini.UpdateFile();
  }
  EXPECT_EQ(TIniFile(path).ReadUtf8("CaesarDlg", "I1"), "\xC3\xBC");

#ifndef _WIN32
  // Python reads the marked file as UTF-8 with its ini reader.
  const auto python = test_support::RunPython(
      "import configparser, sys\n"
      "c = configparser.RawConfigParser(interpolation=None, strict=False)\n"
      "c.optionxform = str\n"
      "c.read('" + path.string() + "', encoding='utf-8-sig')\n"
      "sys.stdout.buffer.write(c['CaesarDlg']['I2'].encode('utf-8'))\n");
  ASSERT_TRUE(python.has_value());
  EXPECT_EQ(*python, omega);
#endif

  // An older version that kept the mark line but wrote its values in 1252:
  // each line reads in the encoding it is in.
  TIniFile mixed = TIniFile::FromText("\xEF\xBB\xBF\r\n[A]\r\nu=\xCE\xA9\r\nold=Gr\xFC\xDF\r\n");
  EXPECT_EQ(mixed.ReadUtf8("A", "u"), "\xCE\xA9");
  EXPECT_EQ(mixed.ReadUtf8("A", "old"), "Gr\xC3\xBC\xC3\x9F");
  // A 1252 file whose text would look like a mark is written as UTF-8.
  TIniFile looks;
  looks.WriteString("A", "k", "\xEF\xBB\xBF");
  looks.WriteString("\xEF\xBB\xBF", "k", "v");
  EXPECT_EQ(TIniFile::FromText(looks.ToText()).Read("A", "k"), "\xEF\xBB\xBF");
}

// What is loaded is written back line for line, every line end as CR LF:
// empty lines at the start of the file (as a marked file has after its
// mark) and lines ended by a lone CR or LF included.
TEST(IniFile, EveryLineIsWrittenBackAsItWasRead) {
  const struct {
    std::string text, written;
  } cases[] = {
      {"\r\n[A]\r\nk=v\r\n", "\r\n[A]\r\nk=v\r\n"},
      {"\n[A]\nk=v", "\r\n[A]\r\nk=v\r\n"},
      {"\r[A]\rk=v\r", "\r\n[A]\r\nk=v\r\n"},
      {"\r\n\n\r; note\r\n[A]\r\nk=v", "\r\n\r\n\r\n; note\r\n[A]\r\nk=v\r\n"},
      {"\n", "\r\n"},
      {"x", "x\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    TIniFile ini = TIniFile::FromText(c.text);
    EXPECT_EQ(ini.ToText(), c.written);
    if (c.written.find("k=v") != std::string::npos) {
      EXPECT_EQ(ini.Read("A", "k"), "v");
    }
  }
  // A file that needs UTF-8 keeps its mark on a line of its own, and loads
  // and saves to the same bytes again and again.
  test::TempFolder folder;
  const std::string marked = "\xEF\xBB\xBF\r\n[A]\r\nk=\xCE\xA9\r\n";
  folder.Write("marked.ini", marked);
  for (int round = 0; round < 3; ++round) {
    TIniFile ini(folder / "marked.ini");
    EXPECT_EQ(ini.ReadUtf8("A", "k"), "\xCE\xA9");
    ini.WriteUtf8("A", "k", "\xCE\xA9");
    ini.UpdateFile();
    EXPECT_EQ(folder.Read("marked.ini"), marked) << "round " << round;
  }
}

}  // namespace
}  // namespace zelkor
