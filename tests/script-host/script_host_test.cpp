// The script host through real script runs: READ values, waypoint files in
// their folders (names reduced to a plain file name), the numbered names, the
// list read back, and the run-time errors of an empty list and a refused
// permutation. One table of hostile file names goes through every place that
// builds a file name from outside text: the script's file hooks, the logger's
// side files and description pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "field/log_book/visit_log_file.h"
#include "framework/file_name_check.h"
#include "framework/lingua.h"
#include "framework/unicode_text.h"
#include "framework/text_encoding.h"
#include "geo/gauss_krueger.h"
#include "script/host/script_host.h"
#include "script/script_check.h"
#include "tests/support/read_file.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

std::string RunBody(TScriptHost& host, const std::string& body, const std::string& vars = "") {
  const std::string source = "PROGRAM T;\r\nVAR LA, LO, H: REAL; I: INTEGER; S: REAL;" + vars + "\r\nBEGIN\r\n" + body + "\r\nEND.";
  const TScriptCheckResult r = ScriptCheck(source, host.Hooks());
  EXPECT_TRUE(r.Ok) << r.Text;
  return r.Text;
}

using test::ReadFile;

class ScriptHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("zelkor_script_host_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "work");
    fs::create_directories(root / "ozi");
    host.WorkDir = root / "work";
    host.OziData = root / "ozi";
    host.ShowError = [this](int n) { errors.push_back(n); };
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  TScriptHost host;
  std::vector<int> errors;
};

TEST_F(ScriptHostTest, ReadProposesTheStoredValueAndRemembersTheTyped) {
  host.Values.LoadText("x=5\r\nOTHER=a=b\r\n");
  std::vector<std::string> proposals;
  host.AskInput = [&](const std::string& name, std::string& text) {
    proposals.push_back(name + ":" + text);
    text = name == "I" ? "7" : "N 50 10.000";
    return true;
  };
  const std::string out = RunBody(host, "READ(I); READ(S); WRITELN(I * 2); WRITELN(S:0:4);");
  EXPECT_EQ(proposals, (std::vector<std::string>{"I:", "S:"}));
  EXPECT_EQ(out, "14\r\n50.1667\r\n");
  EXPECT_EQ(host.Values.Text(), "x=5\r\nOTHER=a=b\r\nI=7\r\nS=N 50 10.000\r\n");
  // The next run proposes what was typed; a cancel ends the run quietly.
  proposals.clear();
  host.AskInput = [&](const std::string& name, std::string& text) {
    proposals.push_back(name + ":" + text);
    return false;
  };
  EXPECT_EQ(RunBody(host, "READ(I); WRITELN('never');"), "");
  EXPECT_EQ(proposals, (std::vector<std::string>{"I:7"}));
}

TEST_F(ScriptHostTest, ReadValueLinesStayOneLinePerVariable) {
  TReadValues v;
  v.Set("A", "1\r\n2");
  v.Set("a", "3");
  EXPECT_EQ(v.Text(), "A=3\r\n");
  v.Set("B", "x\ny");
  EXPECT_EQ(v.Text(), "A=3\r\nB=x y\r\n");
  v.LoadText("\r\nC\rD=\nE=1");
  EXPECT_EQ(v.Text(), "C=\r\nD=\r\nE=1\r\n");
  v.LoadText("x=1\nX=2\ny=\n");  // a name again, in any case, replaces the value
  EXPECT_EQ(v.Text(), "x=2\r\ny=\r\n");
  EXPECT_EQ(v.Get("X"), "2");
  EXPECT_EQ(v.Get("C"), "");
  v.Clear();
  EXPECT_EQ(v.Get("x"), "");
}

TEST_F(ScriptHostTest, WaypointFilesGoToTheirFoldersUnderAPlainName) {
  RunBody(host,
      "WPTSADD(50.5, 8.25, 'Start'); WPTSADD(50.75, 8.5); WPTSADD(1, 2, 'WP', -7); WPTSADD(3, 4, 'N', 1234);"
      "WPTSSAVECSV('route.txt'); WPTSSAVEGGPX('..\\..\\escape'); WPTSSAVEOZI('C:\\Windows\\ozi');");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(fs::exists(root / "work" / "route.csv"));
  EXPECT_TRUE(fs::exists(root / "work" / "escape.gpx"));
  EXPECT_TRUE(fs::exists(root / "ozi" / "ozi.wpt"));
  EXPECT_FALSE(fs::exists(root / "escape.gpx"));
  EXPECT_EQ(ReadFile(root / "work" / "route.csv"),
            "50.5000000000,8.2500000000,Start\r\n50.7500000000,8.5000000000,P2\r\n"
            "1.0000000000,2.0000000000,WP007\r\n3.0000000000,4.0000000000,N1234\r\n");
  // Each format reads back what was written, appended to the list.
  const std::string out = RunBody(host,
                              "WPTSCLEAR; WPTSLOADCSV('route'); WPTSLOADGGPX('escape.xml'); WPTSLOADOZI('ozi');"
                              "WRITELN(WPTSCOUNT); FOR I := 0 TO WPTSCOUNT - 1 DO BEGIN WRITE(WPTSNAME(I)); WRITE(' ');"
                              "WRITELN(WPTSLAT(I):0:3, WPTSLON(I):8:3) END;");
  EXPECT_TRUE(errors.empty());
  std::string expected = "12\r\n";
  for (int k = 0; k < 3; ++k)
    expected += "Start 50.500   8.250\r\nP2 50.750   8.500\r\nWP007 1.000   2.000\r\nN1234 3.000   4.000\r\n";
  EXPECT_EQ(out, expected);
}

TEST_F(ScriptHostTest, FailedFilesShowTheirTextsAndTheRunGoesOn) {
  std::ofstream(root / "work" / "log.nmea") << "$GPGGA,120000,5030.000,N,00815.000,E,1,5,1,100,M,,,,*00\r\n"
                                            << "$GPRMC,120001,A,bad,N,00815.000,E,0,0,010101,,*00\r\n";
  const std::string out = RunBody(host,
                              "WPTSLOADOZI('none'); WPTSLOADCSV('none'); WPTSLOADGGPX('none'); WPTSLOADNMEA('none.nmea');"
                              "WPTSLOADNMEA('log.nmea'); WPTSTRANSFEREOZI; WRITELN(WPTSCOUNT);");
  EXPECT_EQ(errors, (std::vector<int>{159, 160, 161, 454, 454}));
  EXPECT_EQ(out, "1\r\n");
  EXPECT_NEAR(host.Waypoints.At(0).Latitude, 50.5, 1e-12);
  EXPECT_NEAR(host.Waypoints.At(0).Longitude, 8.25, 1e-12);
  // A folder that cannot be written: the save texts.
  host.WorkDir = root / "missing";
  host.OziData = root / "missing";
  errors.clear();
  RunBody(host, "WPTSSAVECSV('a'); WPTSSAVEGGPX('a'); WPTSSAVEOZI('a');");
  EXPECT_EQ(errors, (std::vector<int>{157, 158, 101}));
}

// Each file box of the script's built-ins, with the editor's text box, in
// both languages: the built-in's text, then the whole path and the cause the
// system gave (a file not there, a folder not there as with a card removed),
// or, for a file that was read but not understood or a device name, the file.
TEST_F(ScriptHostTest, FileBoxesNameTheWholePathAndTheCause) {
  std::vector<std::u16string> boxes;
  host.ShowErrorText = [&](const std::u16string& text) { boxes.push_back(text); };
  std::ofstream(root / "work" / "broken.gpx") << "<gpx><wpt lat=\"1\" lon=\"2\">";
  const fs::path card = root / "card";  // the working folder's card, removed
  const char16_t separator = static_cast<char16_t>(fs::path::preferred_separator);
  const std::u16string work = (root / "work").u16string() + separator, ozi = (root / "ozi").u16string() + separator,
                       gone = card.u16string() + separator;
  const struct {
    const char* body;
    bool removed;  // run with both folders on the removed card
    std::u16string english, german;
  } cases[] = {
      {"WPTSLOADGGPX('none');", false,
       u"Could not load the waypoints (.gpx).\r\nCannot open the file " + work + u"none.gpx. The file does not exist.",
       u"Die Wegpunkte konnten nicht geladen werden (.gpx).\r\nDie Datei " + work +
           u"none.gpx kann nicht geöffnet werden. Die Datei gibt es nicht."},
      {"WPTSLOADOZI('none');", false,
       u"Could not load the waypoints (.wpt).\r\nCannot open the file " + ozi + u"none.wpt. The file does not exist.",
       u"Die Wegpunkte konnten nicht geladen werden (.wpt).\r\nDie Datei " + ozi +
           u"none.wpt kann nicht geöffnet werden. Die Datei gibt es nicht."},
      {"WPTSLOADCSV('none');", false,
       u"Could not load the waypoints (.csv).\r\nCannot open the file " + work + u"none.csv. The file does not exist.",
       u"Die Wegpunkte konnten nicht geladen werden (.csv).\r\nDie Datei " + work +
           u"none.csv kann nicht geöffnet werden. Die Datei gibt es nicht."},
      {"WPTSLOADNMEA('none.nmea');", false,
       u"Could not import the NMEA file.\r\nCannot open the file " + work + u"none.nmea. The file does not exist.",
       u"Die NMEA-Datei konnte nicht eingelesen werden.\r\nDie Datei " + work +
           u"none.nmea kann nicht geöffnet werden. Die Datei gibt es nicht."},
      {"WPTSSAVEGGPX('st');", true,
       u"Could not save the waypoints (.gpx).\r\nCannot create the file " + gone + u"st.gpx. The folder " +
           card.u16string() + u" does not exist.",
       u"Die Wegpunkte konnten nicht gespeichert werden (.gpx).\r\nDie Datei " + gone +
           u"st.gpx kann nicht angelegt werden. Den Ordner " + card.u16string() + u" gibt es nicht."},
      {"WPTSSAVEOZI('st');", true,
       u"Could not save the waypoints (.wpt).\r\nCannot create the file " + gone + u"st.wpt. The folder " +
           card.u16string() + u" does not exist.",
       u"Die Wegpunkte konnten nicht gespeichert werden (.wpt).\r\nDie Datei " + gone +
           u"st.wpt kann nicht angelegt werden. Den Ordner " + card.u16string() + u" gibt es nicht."},
      {"WPTSSAVECSV('st');", true,
       u"Could not save the waypoints (.csv).\r\nCannot create the file " + gone + u"st.csv. The folder " +
           card.u16string() + u" does not exist.",
       u"Die Wegpunkte konnten nicht gespeichert werden (.csv).\r\nDie Datei " + gone +
           u"st.csv kann nicht angelegt werden. Den Ordner " + card.u16string() + u" gibt es nicht."},
      {"WPTSLOADGGPX('broken');", false, u"Could not load the waypoints (.gpx).\r\nFile: " + work + u"broken.gpx",
       u"Die Wegpunkte konnten nicht geladen werden (.gpx).\r\nDatei: " + work + u"broken.gpx"},
      {"WPTSLOADCSV('NUL');", false,
       u"Could not load the waypoints (.csv).\r\n\"NUL\" is the name of a device (such as COM1 or NUL), not of a file.",
       u"Die Wegpunkte konnten nicht geladen werden (.csv).\r\n„NUL“ ist der Name eines Geräts (wie COM1 oder NUL), "
       u"keiner Datei."},
  };
  for (const char* language : {"english", "germany"}) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data" / (std::string(language) + ".lng"));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.body);
      boxes.clear();
      host.WorkDir = c.removed ? card : root / "work";
      host.OziData = c.removed ? card : root / "ozi";
      const std::string out = RunBody(host, std::string("WPTSCLEAR; WPTSADD(1, 2); ") + c.body + " WRITELN('on');");
      EXPECT_EQ(out, "on\r\n");  // the run goes on after the box
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(Utf16ToUtf8(boxes[0]), Utf16ToUtf8(std::string(language) == "english" ? c.english : c.german));
    }
  }
  CreateLingua();
}

// A GPX file read as UTF-8 whose names hold bytes that are no UTF-8 (Windows-
// 1250 bytes in a file declared UTF-8; ISO-8859-2 without a declaration) is
// named in the log book's box: the whole path, the bytes with what they were
// read as, the waypoints; the load goes on with the names as read. A clean
// UTF-8 file, and one whose name holds U+FFFD itself (as its UTF-8 bytes or
// as a character reference), shows no box and keeps its names whole.
TEST_F(ScriptHostTest, GpxBytesThatAreNoUtf8AreNamedAndTheLoadGoesOn) {
  std::vector<std::u16string> warnings;
  host.ShowWarning = [&](const std::u16string& text) { warnings.push_back(text); };
  host.ShowErrorText = [&](const std::u16string& text) { ADD_FAILURE() << Utf16ToUtf8(text); };
  const auto gpx = [](const std::string& declaration, const std::string& names) {
    return declaration + "<gpx>" + names + "</gpx>\r\n";
  };
  const auto wpt = [](const std::string& name) { return "<wpt lat=\"50\" lon=\"8\"><name>" + name + "</name></wpt>"; };
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  const struct {
    const char* file;
    std::string bytes;
    std::vector<std::u16string> names;  // as read (Windows-1252 for the stray bytes)
    std::u16string english, german;     // the box; empty: none
  } cases[] = {
      {"u8-stray", gpx(utf8, wpt("Start") + wpt("\xA3\xF3" "d\x9F Kaliska")), {u"Start", u"\u00A3\u00F3d\u0178 Kaliska"},
       u"The file {F} is read as UTF-8, but holds bytes that are no UTF-8: 0xA3 \"\u00A3\", 0xF3 \"\u00F3\", "
       u"0x9F \"\u0178\". They were read as Windows-1252 characters in: \u00A3\u00F3d\u0178 Kaliska. Where these "
       u"names look wrong, the file is written in another encoding that it does not declare.",
       u"Die Datei {F} wird als UTF-8 gelesen, enthält aber Bytes, die kein UTF-8 sind: 0xA3 „\u00A3“, 0xF3 "
       u"„\u00F3“, 0x9F „\u0178“. Sie wurden als Zeichen von Windows-1252 gelesen in: \u00A3\u00F3d\u0178 Kaliska. "
       u"Sehen diese Namen falsch aus, ist die Datei in einer anderen Kodierung geschrieben, die sie nicht angibt."},
      {"latin2", gpx("", wpt("\xA3\xF3" "d\xBC") + wpt("Kalisz") + wpt("\xA3" "eba")),
       {u"\u00A3\u00F3d\u00BC", u"Kalisz", u"\u00A3eba"},
       u"The file {F} is read as UTF-8, but holds bytes that are no UTF-8: 0xA3 \"\u00A3\", 0xF3 \"\u00F3\", "
       u"0xBC \"\u00BC\". They were read as Windows-1252 characters in: \u00A3\u00F3d\u00BC, \u00A3eba. Where these "
       u"names look wrong, the file is written in another encoding that it does not declare.",
       u"Die Datei {F} wird als UTF-8 gelesen, enthält aber Bytes, die kein UTF-8 sind: 0xA3 „\u00A3“, 0xF3 "
       u"„\u00F3“, 0xBC „\u00BC“. Sie wurden als Zeichen von Windows-1252 gelesen in: \u00A3\u00F3d\u00BC, "
       u"\u00A3eba. Sehen diese Namen falsch aus, ist die Datei in einer anderen Kodierung geschrieben, die sie "
       u"nicht angibt."},
      {"clean", gpx(utf8, wpt("\xC5\x81\xC3\xB3" "d\xC5\xBA Kaliska")), {u"\u0141\u00F3d\u017A Kaliska"}, u"", u""},
      {"fffd", gpx("", wpt("K\xEF\xBF\xBDot") + wpt("K&#xFFFD;ot")), {u"K\uFFFDot", u"K\uFFFDot"}, u"", u""},
  };
  for (const char* language : {"english", "germany"}) {
    CreateLingua();
    Lingua.LoadFromFile(fs::path(ZELKOR_TEST_DATA_DIR) / ".." / ".." / "data" / (std::string(language) + ".lng"));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.file);
      warnings.clear();
      std::ofstream(root / "work" / (std::string(c.file) + ".gpx"), std::ios::binary) << c.bytes;
      const std::string out =
          RunBody(host, std::string("WPTSCLEAR; WPTSLOADGGPX('") + c.file + "'); WRITELN(WPTSCOUNT); WPTSSAVEGGPX('back');");
      EXPECT_EQ(out, std::to_string(c.names.size()) + "\r\n");
      std::vector<std::u16string> names;
      for (const TWaypoint& point : host.Waypoints) names.push_back(point.Name);
      EXPECT_EQ(names, c.names);
      std::u16string expected = std::string(language) == "english" ? c.english : c.german;
      if (expected.empty()) {
        EXPECT_TRUE(warnings.empty());
        continue;
      }
      expected.replace(expected.find(u"{F}"), 3, (root / "work" / (std::string(c.file) + ".gpx")).u16string());
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(Utf16ToUtf8(warnings[0]), Utf16ToUtf8(expected));
    }
  }
  CreateLingua();
}

// File names made from outside text, each with whether Windows opens a device
// for it instead of a file.
const struct {
  std::string name;  // Windows-1252, as a script gives it
  bool device;
} kHostileNames[] = {
    {"COM1", true},     {"com9", true},        {"Lpt3", true},       {"CON", true},          {"prn", true},
    {"AUX", true},      {"NUL", true},         {"nul.txt", true},    {"COM1.csv", true},     {"con.tar.gz", true},
    {"NUL ", true},     {"AUX .wpt", true},    {"LPT1.", true},      {"COM\xB9", true},      {"lpt\xB2.gpx", true},
    {"COM10", false},   {"COM0", false},       {"CONSOLE", false},   {"NULL.txt", false},    {"LPT", false},
    {"xCON", false},    {"GC1CON", false},     {"COM1x", false},     {"route", false},
    {"trip.kvlg.CON.txt", false},
};

TEST(FileNameCheck, DeviceNamesInEveryForm) {
  for (const auto& c : kHostileNames) {
    const std::u16string name = Cp1252ToUtf16(c.name);
    EXPECT_EQ(c.device, IsDeviceName(name)) << c.name;
    EXPECT_EQ(!c.device, NamesOrdinaryFile(name)) << c.name;
  }
  // The console's names count as the other device names do, with an
  // extension too.
  EXPECT_TRUE(IsDeviceName(u"CONIN$"));
  EXPECT_TRUE(IsDeviceName(u"conout$"));
  EXPECT_TRUE(IsDeviceName(u"CONIN$.csv"));
  EXPECT_FALSE(IsDeviceName(u"CONIN$x.csv"));
  EXPECT_FALSE(NamesOrdinaryFile(u""));
  EXPECT_FALSE(NamesOrdinaryFile(u"GC\xDFDF.txt"));   // unpaired low surrogate
  EXPECT_FALSE(NamesOrdinaryFile(u"GC\xD83D.txt"));   // unpaired high surrogate
  EXPECT_TRUE(NamesOrdinaryFile(u"GC\xD83D\xDE00.txt"));
}

TEST_F(ScriptHostTest, NoScriptFileHookOpensADevice) {
  for (const auto& c : kHostileNames) {
    SCOPED_TRACE(c.name);
    errors.clear();
    std::string calls = "WPTSCLEAR; WPTSADD(50.5, 8.25, 'Start');";
    for (const char* hook : {"WPTSSAVECSV", "WPTSSAVEGGPX", "WPTSSAVEOZI", "WPTSLOADCSV", "WPTSLOADGGPX",
                             "WPTSLOADOZI", "WPTSLOADNMEA"})
      calls += std::string(" ") + hook + "('" + c.name + "');";
    RunBody(host, calls);
    EXPECT_EQ(c.device, TScriptHost::ScriptFilePath(host.WorkDir, c.name, ".csv").empty());
    EXPECT_EQ(c.device, TScriptHost::ScriptFilePath(host.WorkDir, c.name, nullptr).empty());
    if (c.device) {
      // Every hook fails as a file that cannot be used, and none is touched.
      EXPECT_EQ(errors, (std::vector<int>{157, 158, 101, 160, 161, 159, 454}));
      EXPECT_TRUE(fs::is_empty(root / "work"));
      EXPECT_TRUE(fs::is_empty(root / "ozi"));
    } else {
      EXPECT_EQ(3u, std::count_if(fs::directory_iterator(root / "work"), {}, [](auto&) { return true; }) +
                        std::count_if(fs::directory_iterator(root / "ozi"), {}, [](auto&) { return true; }));
    }
    fs::remove_all(root / "work");
    fs::remove_all(root / "ozi");
    fs::create_directories(root / "work");
    fs::create_directories(root / "ozi");
  }
}

TEST_F(ScriptHostTest, CacheCodesNameNoDeviceAndNoUnnamableSideFile) {
  // The side file is "<log>.<code>.txt" (the code escaped to capitals,
  // digits and marks) and the description page "<log stem>_<code>_D.htm": a
  // code alone never makes them a device name.
  TPDALogFile log;
  log.CreateFile(root / "trip.kvlg");
  for (const auto& c : kHostileNames) {
    const std::u16string code = Cp1252ToUtf16(c.name);
    EXPECT_EQ(root / (u"trip.kvlg." + SideFileCodePart(code) + u".txt"), log.LongTextFileName(code)) << c.name;
    EXPECT_EQ(root / (u"trip_" + code + u"_D.htm"), CacheDescriptionPage(root / "trip.kvlg", code)) << c.name;
  }
#ifndef _WIN32
  // A log named like a device (only possible outside Windows) would make
  // every side file one.
  for (const auto& c : kHostileNames) {
    const fs::path odd_log = root / Cp1252ToUtf16(c.name + ".kvlg");
    log.CreateFile(odd_log);
    EXPECT_EQ(c.device, log.LongTextFileName(u"GC1").empty()) << c.name;
    log.CloseFile();
    fs::remove(odd_log);
  }
  log.CreateFile(root / "trip.kvlg");
#endif
  log.CreateFile(root / "trip.kvlg");
  // An unpaired surrogate has no name on every system: the side file escapes
  // it, the description page (named by other programs) does not exist.
  EXPECT_EQ(root / "trip.kvlg.GC_DFDF.txt", log.LongTextFileName(u"GC\xDFDF"));
  EXPECT_TRUE(CacheDescriptionPage(root / "trip.kvlg", u"GC\xDFDF").empty());
}

TEST_F(ScriptHostTest, RunTimeErrorsOfTheList) {
  struct Case {
    const char* body;
    const char* report;
  } cases[] = {
      {"WPTSCLEAR; WPTSCENTER(LA, LO, H);", "Error in WPTSCenter"},
      {"WPTSCLEAR; WPTSAREA(LA, LO, H);", "Error in WPTSCenter"},
      {"WPTSCLEAR; WPTSADD(1, 2); LA := WPTSLAT(WPTSCOUNT);", "Out of Index error"},
      {"WPTSCLEAR; LA := WPTSLON(-1);", "Out of Index error"},
      {"WPTSCLEAR; WRITE(WPTSNAME(0));", "Out of Index error"},
      {"WPTSCLEAR; WPTSPERMU(50, 8, '12a');", ""},
      {"WPTSCLEAR; WPTSPERMU(50, 8, '0123456789');", ""},
  };
  for (const Case& c : cases) {
    const TScriptCheckResult r = ScriptCheck(
        std::string("PROGRAM T; VAR LA, LO, H: REAL; BEGIN ") + c.body + " WRITELN('after'); END.", host.Hooks());
    ASSERT_TRUE(r.Ok) << r.Text;
    EXPECT_EQ(r.Text.find("after"), std::string::npos) << c.body;
    EXPECT_NE(r.Text.find(c.report), std::string::npos) << c.body << "\n" << r.Text;
    EXPECT_NE(r.Run.RunState, RunFinished) << c.body;
  }
  // The refused permutation added nothing.
  EXPECT_EQ(host.Waypoints.Count(), 0u);

  // Every way of adding in an endless loop stops at the list's cap with a
  // run-time error that names it, with the list full and nothing lost.
  for (const char* body : {"REPEAT WPTSADD(1, 2) UNTIL FALSE;", "REPEAT WPTSADD(1, 2, 'N') UNTIL FALSE;",
                           "REPEAT WPTSADD(1, 2, 'N', 7) UNTIL FALSE;", "REPEAT WPTSPERMU(50, 8, '123456') UNTIL FALSE;"}) {
    const TScriptCheckResult r = ScriptCheck(
        std::string("PROGRAM T; BEGIN WPTSCLEAR; ") + body + " END.", host.Hooks());
    ASSERT_TRUE(r.Ok) << r.Text;
    EXPECT_NE(r.Text.find("2000000 waypoints"), std::string::npos) << body << "\n" << r.Text;
    EXPECT_EQ(r.Run.RunState, RunFailure) << body;
    EXPECT_EQ(host.Waypoints.Count(), kMaxWaypoints) << body;
  }
}

TEST_F(ScriptHostTest, MapPositionKeepsTheLastOziMove) {
  EXPECT_FALSE(host.HasMapPosition);
  RunBody(host, "OZIMOVE(50.1, 8.2); OZIMOVE(-33.5, 151.25);");
  EXPECT_TRUE(host.HasMapPosition);
  EXPECT_EQ(host.MapLatitude, -33.5);
  EXPECT_EQ(host.MapLongitude, 151.25);
}

TEST_F(ScriptHostTest, AreaOfASquareBothWaysRound) {
  // A 100 m square in the grid of zone 3, built from grid values.
  const double e0 = 3500000, n0 = 5550000;
  const double corners[4][2] = {{e0, n0}, {e0 + 100, n0}, {e0 + 100, n0 + 100}, {e0, n0 + 100}};
  double cLat = 0, cLon = 0;
  GKToWGS84(e0 + 50, n0 + 50, cLat, cLon);
  for (bool clockwise : {false, true}) {
    TWaypointList list;
    for (int k = 0; k < 4; ++k) {
      const auto& c = corners[clockwise ? 3 - k : k];
      double lat = 0, lon = 0;
      GKToWGS84(c[0], c[1], lat, lon);
      AddWaypoint(list, lat, lon);
    }
    double lat = 0, lon = 0, area = 0;
    WaypointArea(list, lat, lon, area);
    EXPECT_NEAR(area, clockwise ? -10000 : 10000, 0.01);
    EXPECT_NEAR(lat, cLat, 1e-7);
    EXPECT_NEAR(lon, cLon, 1e-7);
  }
  // Two points: no area, no centroid; the zone choice is automatic again.
  TWaypointList two;
  AddWaypoint(two, 50, 8);
  AddWaypoint(two, 50.1, 8.1);
  double lat = 1, lon = 1, area = 1;
  WaypointArea(two, lat, lon, area);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(lat, 0);
  EXPECT_EQ(lon, 0);
  EXPECT_FALSE(GKZoneForced);
}

}  // namespace
}  // namespace zelkor
