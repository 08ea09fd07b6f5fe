#include "framework/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/file_error.h"
#include "tests/support/peer_process.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

const std::u16string kApp = u"C:\\Zelkor\\";

// The settings a restart reads from the file they were saved to.
TSettings Restarted(const TSettings& s, const std::filesystem::path& file, const std::u16string& app = kApp) {
  SaveSettings(s, file);
  TSettings back = StartSettings(app);
  LoadSettings(back, file);
  return back;
}

// Loads a file that stores the text as every number setting (the three font
// heights and the page swipe), with the screen's largest font height; what
// was loaded goes to s, what LoadSettings named is returned.
std::vector<TStoredNumberReplaced> LoadEveryNumberAs(const std::string& text, TSettings& s,
                                                     int32_t font_height_max = kFontHeightMax) {
  test::TempFolder folder;
  folder.Write("Zelkor.ini", "[Main]\r\nGlobalFontHeigth=" + text + "\r\nScriptFontHeigth=" + text +
                                 "\r\nListFontHeigth=" + text + "\r\nMenuChangeSpeed=" + text + "\r\n");
  s = StartSettings(kApp);
  return LoadSettings(s, folder / "Zelkor.ini", font_height_max);
}

// The three font heights are height and the page swipe speed.
void ExpectNumbers(const TSettings& s, int32_t height, int32_t speed, const std::string& trace) {
  EXPECT_EQ(s.GlobalFontHeigth, height) << trace;
  EXPECT_EQ(s.ScriptFontHeigth, height) << trace;
  EXPECT_EQ(s.ListFontHeigth, height) << trace;
  EXPECT_EQ(s.MenuChangeSpeed, speed) << trace;
}

// Every text setting came back as it was saved (failures name its key).
void ExpectSameTexts(const TSettings& back, const TSettings& s, const std::string& trace = "") {
  const std::pair<std::u16string TSettings::*, const char*> texts[] = {
      {&TSettings::CurrentLingua, "CurrentLingua"}, {&TSettings::OziPath, "OziPath"},
      {&TSettings::OziData, "OziData"},             {&TSettings::TelefonFileName, "TelefonFileName"},
      {&TSettings::VariSpaceFont, "VariSpaceFont"}, {&TSettings::MonoSpaceFont, "MonoSpaceFont"},
      {&TSettings::WorkDir, "WorkDir"}};
  for (const auto& [member, key] : texts) EXPECT_EQ(back.*member, s.*member) << key << " " << trace;
}

TEST(Settings, StartValues) {
  TSettings s = StartSettings(kApp);
  EXPECT_EQ(s.DataDir, kApp);
  EXPECT_EQ(s.WorkDir, kApp);
  EXPECT_EQ(s.DialogIniFile, u"C:\\Zelkor\\Zelkor_dlg.ini");
  EXPECT_EQ(s.MonoSpaceFont, u"Courier New");
  EXPECT_EQ(s.VariSpaceFont, u"Tahoma");
  EXPECT_EQ(s.GlobalFontHeigth, 8);
  EXPECT_EQ(s.MenuChangeSpeed, 8);
  EXPECT_EQ(s.CurrentLingua, u"germany");
}

TEST(Settings, FirstStartWithoutFileGivesDefaults) {
  test::TempFolder folder;
  TSettings s = StartSettings(kApp);
  s.OziPath = u"changed";
  s.GlobalFontHeigth = 11;
  LoadSettings(s, folder / "Zelkor.ini");
  EXPECT_EQ(s.CurrentLingua, u"germany");
  EXPECT_EQ(s.OziPath, kApp);
  EXPECT_EQ(s.OziData, kApp);
  EXPECT_EQ(s.TelefonFileName, u"C:\\Zelkor\\telefon.csv");
  EXPECT_EQ(s.GlobalFontHeigth, 11);  // the current value is the default
}

TEST(Settings, LoadReadsEveryKey) {
  test::TempFolder folder;
  folder.Write("Zelkor.ini",
               "[Main]\r\n"
               "CurrentLingua=english\r\n"
               "OziPath=D:\\Ozi\\\r\n"
               "OziData=D:\\Ozi\\Data\\\r\n"
               "GlobalFontHeigth=abc\r\n"
               "ScriptFontHeigth=10\r\n"
               "ListFontHeigth=-3\r\n"
               "MenuChangeSpeed=0\r\n"
               "VariSpaceFont=Caf\xE9 Sans\r\n"
               "MonoSpaceFont=\r\n"
               "TelefonFileName=D:\\tel.csv\r\n");
  TSettings s = StartSettings(kApp);
  LoadSettings(s, folder / "Zelkor.ini");
  EXPECT_EQ(s.CurrentLingua, u"english");
  EXPECT_EQ(s.OziPath, u"D:\\Ozi\\");
  EXPECT_EQ(s.OziData, u"D:\\Ozi\\Data\\");
  EXPECT_EQ(s.GlobalFontHeigth, 8);  // not a number: stays
  EXPECT_EQ(s.ScriptFontHeigth, 10);
  EXPECT_EQ(s.ListFontHeigth, 5);    // the settings dialog's rule: the magnitude, at least 5
  EXPECT_EQ(s.MenuChangeSpeed, 0);
  EXPECT_EQ(s.VariSpaceFont, u"Caf\u00E9 Sans");
  EXPECT_EQ(s.MonoSpaceFont, u"");   // present but empty
  EXPECT_EQ(s.TelefonFileName, u"D:\\tel.csv");
}

TEST(Settings, SaveWritesTheElevenKeysInOrderAndKeepsOtherContent) {
  test::TempFolder folder;
  folder.Write("Zelkor.ini", "[Extra]\r\nx=1\r\n");
  TSettings s = StartSettings(kApp);
  s.CurrentLingua = u"english";
  s.MonoSpaceFont = u"Lucida \u20AC";
  s.ScriptFontHeigth = 12;
  SaveSettings(s, folder / "Zelkor.ini");
  EXPECT_EQ(folder.Read("Zelkor.ini"),
            "[Extra]\r\nx=1\r\n"
            "[Main]\r\n"
            "CurrentLingua=english\r\n"
            "OziPath=C:\\Zelkor\\\r\n"
            "OziData=C:\\Zelkor\\\r\n"
            "VariSpaceFont=Tahoma\r\n"
            "MonoSpaceFont=Lucida \x80\r\n"
            "GlobalFontHeigth=8\r\n"
            "ScriptFontHeigth=12\r\n"
            "ListFontHeigth=8\r\n"
            "MenuChangeSpeed=8\r\n"
            "TelefonFileName=C:\\Zelkor\\telefon.csv\r\n"
            "WorkDir=C:\\Zelkor\\\r\n");
}

// Every path and font setting keeps letters outside Windows-1252 over a
// restart (a phone list in "\u2026\\\u03A9\u03BC\u03AD\u03B3\u03B1\\telefon.csv" was once
// stored as "?????" and then missing), and the working folder chosen is kept
// too.
TEST(Settings, EveryCharacterOfEveryPathSurvivesARestart) {
  test::TempFolder folder;
  TSettings s = StartSettings(kApp);
  s.TelefonFileName = u"D:\\\u03A9\u03BC\u03AD\u03B3\u03B1\\telefon.csv";
  s.WorkDir = u"D:\\\u0420\u0430\u0431\u043E\u0442\u0430\\";
  s.OziPath = u"D:\\\u5730\u56F3\\";
  s.OziData = u"D:\\\U0001F5FA data\\";
  s.VariSpaceFont = u"\u30E1\u30A4\u30EA\u30AA";
  s.MonoSpaceFont = u"\u0141\u00F3d\u017A Mono";
  s.CurrentLingua = u"\u0435\u043B\u043B\u03B7\u03BD\u03B9\u03BA\u03AC";
  ExpectSameTexts(Restarted(s, folder / "Zelkor.ini"), s);
}

// A folder whose name holds an unpaired surrogate (Windows allows it) comes
// back as it was, not with U+FFFD in its place; the other texts of the file
// are untouched by it.
TEST(Settings, AFolderWithAnUnpairedSurrogateSurvivesARestart) {
  test::TempFolder folder;
  TSettings s = StartSettings(kApp);
  s.WorkDir = u"D:\\\xD800x\\";
  s.OziPath = u"D:\\\xDC00\"\\\r\n\U0001F5FA\xDBFF\\";
  s.OziData = u"\"\\u0041\"";  // an escape typed: stays a text
  s.TelefonFileName = u"\xDFFF";
  ExpectSameTexts(Restarted(s, folder / "Zelkor.ini"), s);
  EXPECT_NE(folder.Read("Zelkor.ini").find("WorkDir=\"D:\\\\\\uD800x\\\\\"\r\n"), std::string::npos)
      << folder.Read("Zelkor.ini");
}

// A file written before the working folder had a key, in Windows-1252, loads
// as it always did: its texts as they stand, the working folder the program's.
TEST(Settings, AnOlderFileStillLoads) {
  test::TempFolder folder;
  folder.Write("Zelkor.ini", "[Main]\r\nCurrentLingua=english\r\nOziPath=D:\\K\xE4rten\\\r\n"
                             "TelefonFileName=D:\\Stra\xDF" "e.csv\r\n");
  TSettings s = StartSettings(kApp);
  s.WorkDir = u"E:\\elsewhere\\";
  LoadSettings(s, folder / "Zelkor.ini");
  EXPECT_EQ(s.OziPath, u"D:\\K\u00E4rten\\");
  EXPECT_EQ(s.TelefonFileName, u"D:\\Stra\u00DFe.csv");
  EXPECT_EQ(s.WorkDir, kApp);
}

TEST(Settings, SaveThenLoadGivesTheSameValues) {
  test::TempFolder folder;
  TSettings s = StartSettings(kApp);
  s.CurrentLingua = u"fran\u00E7ais";
  s.OziPath = u"E:\\Maps\\";
  s.OziData = u"E:\\Maps\\Data\\";
  s.TelefonFileName = u"E:\\phone \"list\".csv";
  s.VariSpaceFont = u"  Blank Font ";
  s.MonoSpaceFont = u"Mono|Bar";
  s.GlobalFontHeigth = 2147483647;
  s.ScriptFontHeigth = -2147483647 - 1;
  s.ListFontHeigth = 0;
  s.MenuChangeSpeed = 33;
  SaveSettings(s, folder / "Zelkor.ini");  // the second save (in Restarted) changes nothing
  const TSettings back = Restarted(s, folder / "Zelkor.ini", u"other\\");
  ExpectSameTexts(back, s);
  // Numbers outside the settings dialog's ranges come back as its ends.
  EXPECT_EQ(back.GlobalFontHeigth, 72);
  EXPECT_EQ(back.ScriptFontHeigth, 5);
  EXPECT_EQ(back.ListFontHeigth, 5);
  EXPECT_EQ(back.MenuChangeSpeed, s.MenuChangeSpeed);
}

// Seeded random texts (Windows-1252 characters and others, line breaks, quotes, bars)
// and numbers: written then read give the same values.
TEST(Settings, RandomSettingsRoundTrip) {
  test::TempFolder folder;
  std::mt19937 random(31337);
  const std::u16string alphabet = u"aZ09 \\/:.|=[];\"'\r\n\t\u00E4\u00DF\u20AC\u0152\u03A9\u0436\u4E2Du\xD800\xDFFF";
  auto text = [&] {
    std::u16string t(random() % 16, u' ');
    for (auto& c : t) c = alphabet[random() % alphabet.size()];
    return t;
  };
  for (int round = 0; round < 50; ++round) {
    TSettings s = StartSettings(kApp);
    s.CurrentLingua = text();
    s.OziPath = text();
    s.OziData = text();
    s.TelefonFileName = text();
    s.VariSpaceFont = text();
    s.MonoSpaceFont = text();
    s.WorkDir = text();
    s.GlobalFontHeigth = static_cast<int32_t>(random());
    s.ScriptFontHeigth = static_cast<int32_t>(random());
    s.ListFontHeigth = static_cast<int32_t>(random() % 100);
    s.MenuChangeSpeed = -static_cast<int32_t>(random() % 100);
    const TSettings back = Restarted(s, folder / "Zelkor.ini");
    ExpectSameTexts(back, s, "round " + std::to_string(round));
    EXPECT_EQ(back.GlobalFontHeigth, std::clamp(s.GlobalFontHeigth, 5, 72)) << round;
    EXPECT_EQ(back.ScriptFontHeigth, std::clamp(s.ScriptFontHeigth, 5, 72)) << round;
    EXPECT_EQ(back.ListFontHeigth, std::clamp(s.ListFontHeigth, 5, 72)) << round;
    EXPECT_EQ(back.MenuChangeSpeed, std::clamp(s.MenuChangeSpeed, 0, 1000)) << round;
  }
}

// Stored numbers and the numbers used: the font heights where the screen
// shows up to the largest height (72) and up to 24, and the page swipe speed.
// A hand-edited file cannot set what the settings dialog would refuse: a page
// swipe of 2147483647 pixels per step once stopped half-way, and a font of
// -2147483648 has no magnitude in 32 bits. A number below a range is its low
// end (the help: a stored height below 5 becomes 5; a speed of 0 or less
// turns the animation off), one above it its high end, however many digits
// it has.
struct TStoredNumber {
  const char* text;
  int32_t height, height_on_24, speed;
};
const TStoredNumber kStoredNumbers[] = {
    {"2147483647", 72, 24, 1000}, {"-2147483648", 5, 5, 0},  {"0", 5, 5, 0},       {"-5", 5, 5, 0},
    {"12", 12, 12, 12},           {"1001", 72, 24, 1000},    {"1", 5, 5, 1},       {"4", 5, 5, 4},
    {"-4", 5, 5, 0},              {"5", 5, 5, 5},            {"-6", 5, 5, 0},      {"99", 72, 24, 99},
    {"1000", 72, 24, 1000},       {"24", 24, 24, 24},        {"25", 25, 24, 25},   {"-3", 5, 5, 0},
    {"-10", 5, 5, 0},             {"-100", 5, 5, 0},
    {"abc", 8, 8, 8},             {"", 8, 8, 8},             {"1e3", 8, 8, 8},     {"--5", 8, 8, 8},
    {"0x10", 8, 8, 8},            {"- 5", 8, 8, 8},          {"5-", 8, 8, 8},      {"1.0", 8, 8, 8},
    // Beyond 32 bits either way, and beyond 64: below or above every range.
    {"2147483648", 72, 24, 1000}, {"4294967296", 72, 24, 1000}, {"-4294967296", 5, 5, 0},
    {"-2147483649", 5, 5, 0},     {"-4294967301", 5, 5, 0},  {" 99999999999999999999999 ", 72, 24, 1000},
    {"-99999999999999999999999", 5, 5, 0}, {"-18446744073709551616", 5, 5, 0},
};

TEST(Settings, LoadClampsNumbersToTheDialogsRanges) {
  for (const TStoredNumber& c : kStoredNumbers) {
    TSettings s;
    LoadEveryNumberAs(c.text, s);
    ExpectNumbers(s, c.height, c.speed, c.text);
  }
}

// Every stored number that is not used as it stands is named once, with the
// text stored and the number used: a font height above what the screen
// shows (24 here), below the smallest the windows take (5), negative, beyond
// 32 bits either way, or no number at all. A number used as stored is not
// named.
TEST(Settings, EveryStoredNumberNotUsedAsItStandsIsNamedWithTheNumberUsed) {
  for (const TStoredNumber& c : kStoredNumbers) {
    const std::string v = c.text;
    TSettings s;
    const std::vector<TStoredNumberReplaced> replaced = LoadEveryNumberAs(v, s, 24);
    ExpectNumbers(s, c.height_on_24, c.speed, v);
    std::vector<std::string> named;
    for (const auto& r : replaced) {
      EXPECT_EQ(r.stored, v) << r.key;
      const bool height = r.key != "MenuChangeSpeed";
      EXPECT_EQ(r.used, height ? c.height_on_24 : c.speed) << r.key << " " << c.text;
      EXPECT_EQ(r.low, height ? 5 : 0) << r.key;
      EXPECT_EQ(r.high, height ? 24 : 1000) << r.key;
      named.push_back(r.key);
    }
    const bool height_named = v != std::to_string(c.height_on_24);
    const bool speed_named = v != std::to_string(c.speed);
    std::vector<std::string> expected;
    if (height_named) expected = {"GlobalFontHeigth", "ScriptFontHeigth", "ListFontHeigth"};
    if (speed_named) expected.push_back("MenuChangeSpeed");
    EXPECT_EQ(named, expected) << c.text;
  }
  // A missing key is no stored number: nothing is named.
  test::TempFolder folder;
  folder.Write("Zelkor.ini", "[Main]\r\nCurrentLingua=english\r\n");
  TSettings s = StartSettings(kApp);
  EXPECT_TRUE(LoadSettings(s, folder / "Zelkor.ini", 24).empty());
}

#ifndef _WIN32
// Every number key reads its stored text by one rule, checked on random texts
// (signs, blanks, digits, runs of zeros and of nines, numbers at and beyond
// the 32- and 64-bit edges, letters and points) against Python's int() on
// the texts that are a whole number: the number set into the key's range,
// else the value before; named unless the text is that very number.
TEST(Settings, EveryNumberKeyReadsItsTextAsPythonDoes) {
  std::mt19937 random(4711);
  const std::vector<std::string> pieces = {"-", "+", " ", "\t", "0", "1", "5", "9", "24", "00000000000", "4294967296",
                                           "2147483647", "2147483648", "9223372036854775808", "99999999999", "x",
                                           ".", "e", "72", "1000"};
  std::vector<std::string> texts;
  for (int i = 0; i < 400; ++i) {
    std::string t;
    for (size_t n = random() % 5; n > 0; --n) t += pieces[random() % pieces.size()];
    texts.push_back(t);
  }
  test::TempFolder folder;
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  folder.Write("model.py",
               "import re,sys\n"
               "for line in sys.stdin.read().split('\\n')[:-1]:\n"
               "  m=re.fullmatch(r'[ \\t]*([+-]?[0-9]+)[ \\t]*',line)\n"
               "  out=[]\n"
               "  for low,high in ((5,24),(0,1000)):\n"
               "    used=max(low,min(high,int(m.group(1)))) if m else 8\n"
               "    out.append('%d %d'%(used,0 if m and int(m.group(1))==used else 1))\n"
               "  print(' '.join(out))\n");
  const std::string command = ::zelkor::test_support::DebianPython() + " '" + (folder / "model.py").string() + "'";
  const std::optional<std::string> peer = ::zelkor::test_support::RunPeerText(command, input);
  ASSERT_TRUE(peer) << command;
  std::istringstream expected(*peer);
  for (const std::string& t : texts) {
    int32_t height = 0, height_named = 0, speed = 0, speed_named = 0;
    ASSERT_TRUE(expected >> height >> height_named >> speed >> speed_named) << t;
    TSettings s;
    const std::vector<TStoredNumberReplaced> replaced = LoadEveryNumberAs(t, s, 24);
    ExpectNumbers(s, height, speed, "\"" + t + "\"");
    EXPECT_EQ(replaced.size(), static_cast<size_t>(3 * height_named + speed_named)) << "\"" << t << "\"";
  }
}
#endif

TEST(Settings, UnwritableFileReportsError) {
  test::TempFolder folder;
  EXPECT_THROW(SaveSettings(StartSettings(kApp), folder / "missing" / "Zelkor.ini"), FileException);
}

#ifndef _WIN32
// Python's configparser reads the file we write, with the keys in their order.
TEST(Settings, PythonConfigParserReadsTheFile) {
  test::TempFolder folder;
  TSettings s = StartSettings(u"/opt/zelkor/");
  s.VariSpaceFont = u"Caf\u00E9";
  SaveSettings(s, folder / "Zelkor.ini");
  std::string script =
      "import configparser,sys\n"
      "c=configparser.RawConfigParser()\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='cp1252')\n"
      "for k,v in c['Main'].items(): print(k+'='+v)\n";
  folder.Write("read.py", script);
  const std::string command = "PYTHONIOENCODING=utf-8 " + ::zelkor::test_support::DebianPython() + " '" +
                              (folder / "read.py").string() + "' '" + (folder / "Zelkor.ini").string() + "'";
  const std::optional<std::string> peer = ::zelkor::test_support::RunPeerText(command);
  ASSERT_TRUE(peer) << command;
  const std::string& output = *peer;
  EXPECT_EQ(output,
            "CurrentLingua=germany\n"
            "OziPath=/opt/zelkor/\n"
            "OziData=/opt/zelkor/\n"
            "VariSpaceFont=Caf\xC3\xA9\n"
            "MonoSpaceFont=Courier New\n"
            "GlobalFontHeigth=8\n"
            "ScriptFontHeigth=8\n"
            "ListFontHeigth=8\n"
            "MenuChangeSpeed=8\n"
            "TelefonFileName=/opt/zelkor/telefon.csv\n"
            "WorkDir=/opt/zelkor/\n");
}

// Once a folder holds letters Windows-1252 has none for, the file is UTF-8
// after its mark; Python reads it with the same values.
TEST(Settings, PythonReadsAFileWithGreekFolders) {
  test::TempFolder folder;
  TSettings s = StartSettings(u"/opt/zelkor/");
  s.TelefonFileName = u"/home/\u03A9\u03BC\u03AD\u03B3\u03B1/telefon.csv";
  SaveSettings(s, folder / "Zelkor.ini");
  const std::string command = "PYTHONIOENCODING=utf-8 " + ::zelkor::test_support::DebianPython() +
                              " -c \"import configparser,sys; c=configparser.RawConfigParser(); "
                              "c.read(sys.argv[1],encoding='utf-8-sig'); print(c['Main']['TelefonFileName'])\" '" +
                              (folder / "Zelkor.ini").string() + "'";
  const std::optional<std::string> peer = ::zelkor::test_support::RunPeerText(command);
  ASSERT_TRUE(peer) << command;
  EXPECT_EQ(*peer, "/home/\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1/telefon.csv\n");
}
#endif

}  // namespace
}  // namespace zelkor
