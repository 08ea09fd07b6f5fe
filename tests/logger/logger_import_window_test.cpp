// The logger window's file exchange under Wine: a GPX file made a log with
// its progress, cut-off or foreign files refused, field notes exported and
// imported (with their progress, cancelled by Esc), the finds so far asked.
// (An import stopped in each of its steps: logger_stop_window_test.cpp.)
#include "tests/logger/folder_files.h"
#include "tests/logger/logger_window_fixture.h"

#include <map>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"

namespace zelkor::test {
namespace {

// A GPX file cut off inside its last cache or before its last end tag is as
// bad as any other bad GPX: a box, and the log of 500 visits stays byte for byte.
TEST_F(LoggerWindowTest, ACutOffGpxLeavesTheLogByteForByte) {
  std::vector<TPDALogRecord> visits;
  for (int32_t i = 0; i < 500; ++i) {
    TPDALogRecord r = Record(i, Utf8ToUtf16("GCV" + std::to_string(i)), u"Visited", 50, 8);
    r.LogType = 1;
    visits.push_back(r);
  }
  WriteLog(dir / "trip.kvlg", visits);
  const std::string log = ReadFile(dir / "trip.kvlg");
  std::string gpx = "<?xml version=\"1.0\"?>\r\n<gpx>\r\n";
  for (int i = 1; i <= 3; ++i) {
    gpx += "<wpt lat=\"50." + std::to_string(i) + "\" lon=\"8.5\"><name>GCNEW" + std::to_string(i) +
           "</name></wpt>\r\n";
  }
  gpx += "</gpx>\r\n";
  const std::string cuts[] = {gpx.substr(0, gpx.find("<wpt lat=\"50.3\"") + 30), gpx.substr(0, gpx.rfind("</gpx>"))};
  for (const std::string& cut : cuts) {
    WriteFile(dir / "trip.gpx", cut);
    MessageBoxRecorder boxes({IDYES});
    auto w = Opened(dir / "trip.kvlg");
    w->ImportGpx((dir / "trip.gpx").wstring());
    ASSERT_EQ(2u, boxes.boxes.size());
    EXPECT_EQ(LanguageText(672), boxes.boxes[0].text);
    EXPECT_EQ(FormatText(Lingua.GetText(1710), {(dir / "trip.gpx").u16string()}), U16FromWide(boxes.boxes[1].text));
    EXPECT_TRUE(log == ReadFile(dir / "trip.kvlg"));
    EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
    EXPECT_EQ(500, w->RecordCount());
    EXPECT_EQ(L"GCV0", TextOf(*w, L::CodeLabel));
  }
  // The whole file replaces the log as asked.
  WriteFile(dir / "trip.gpx", gpx);
  MessageBoxRecorder boxes({IDYES});
  auto w = Opened(dir / "trip.kvlg");
  w->ImportGpx((dir / "trip.gpx").wstring());
  EXPECT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(3, w->RecordCount());
}

// In both languages: a file that declares an 8-bit encoding the program
// reads and is written so becomes a log without a box, its names read as
// declared (the characters Python's codecs give the bytes: ISO-8859-15's A4
// is the euro sign, not Windows-1252's currency sign); one that declares an
// encoding the program does not read is refused in a box naming it, and no
// log is made; one declared UTF-8 with Windows-1252 bytes is named in a
// box with its whole path, the bytes and the caches that held them, and so is
// a byte its declared code page leaves undefined (Python's codec refuses it),
// read as U+FFFD and not as an invisible control, but not a U+FFFD the UTF-8
// file holds itself; one that goes on after its end names what follows as the
// user can read it (Windows-1252 text as its letters, a NUL by its code, which
// the box shows whole).
TEST_F(LoggerWindowTest, GpxEncodingsAndWhatFollowsTheEndAreToldAsTheUserCanReadThem) {
  const auto gpx = [](const std::string& encoding, const std::string& name = "M\xFChle \x93" "Alt\x94") {
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\r\n<gpx><wpt lat=\"50.5\" lon=\"8.5\"><name>GC1</name><desc>" + name + "</desc></wpt></gpx>\r\n";
  };
  const std::u16string muehle = u"M\u00FChle \u201CAlt\u201D", lodz = u"\u0141\u00F3d\u017A",
                       moskva = u"\u041C\u043E\u0441\u043A\u0432\u0430";
  const struct {
    const char* what;
    std::string file;
    int box;  // 0: none
    std::u16string argument;
    std::u16string name;  // of the cache read; empty: no log made
    std::u16string page, bytes;  // of box 2243: the declared code page, its undefined bytes met
  } cases[] = {
      {"ISO-8859-1", gpx("ISO-8859-1"), 0, u"", muehle},
      {"Windows-1252", gpx("windows-1252"), 0, u"", muehle},
      {"ISO-8859-15", gpx("ISO-8859-15", "Pi\xE8" "ce \xA4uro"), 0, u"", u"Pi\u00E8ce \u20ACuro"},
      {"ISO-8859-2", gpx("ISO-8859-2", "\xA3\xF3" "d\xBC"), 0, u"", lodz},
      {"Windows-1250", gpx("windows-1250", "\xA3\xF3" "d\x9F"), 0, u"", lodz},
      {"Windows-1251", gpx("windows-1251", "\xCC\xEE\xF1\xEA\xE2\xE0"), 0, u"", moskva},
      {"KOI8-R", gpx("KOI8-R", "\xED\xCF\xD3\xCB\xD7\xC1"), 0, u"", moskva},
      {"ISO-8859-5, not read", gpx("ISO-8859-5", "\xBC\xDE\xE1\xDA\xD2\xD0"), 2120, u"ISO-8859-5", u""},
      {"UTF-8 with Windows-1252 bytes", gpx("UTF-8"), 2366, u"GC1 M\u00FChle \u201CAlt\u201D", muehle},
      {"UTF-8 holding U+FFFD itself", gpx("UTF-8", "K\xEF\xBF\xBDln &#xFFFD;"), 0, u"", u"K\uFFFDln \uFFFD"},
      {"Windows-1250 with an undefined byte", gpx("windows-1250", "K\x81" "ot"), 2243, u"GC1 K\uFFFDot",
       u"K\uFFFDot", u"Windows-1250", u"0x81"},
      {"Windows-1251 with an undefined byte", gpx("windows-1251", "\xCC\x98\xEE"), 2243,
       u"GC1 \u041C\uFFFD\u043E", u"\u041C\uFFFD\u043E", u"Windows-1251", u"0x98"},
      {"Windows-1252 text after the end", gpx("windows-1252") + "caf\xE9\r\n", 1964, u"caf\u00E9", u""},
      {"NUL padding after the end", gpx("windows-1252") + std::string(20, '\0'), 1964, u"U+0000", u""},
  };
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(fs::path(ZELKOR_DATA_DIR), language);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.what);
      fs::remove(dir / "new.kvlg");
      WriteFile(dir / "new.gpx", c.file);
      MessageBoxRecorder boxes;
      auto w = Opened(dir / "trip.kvlg");
      w->ImportGpx((dir / "new.gpx").wstring());
      if (c.box == 0) {
        EXPECT_TRUE(boxes.boxes.empty());
      } else {
        ASSERT_EQ(1u, boxes.boxes.size());
        const std::u16string expected =
            c.box == 2366   ? LanguageFormat(c.box, {(dir / "new.gpx").u16string(),
                                                    u"0xFC " + CharacterName(0xFC) + u", 0x93 " + CharacterName(0x201C) +
                                                        u", 0x94 " + CharacterName(0x201D),
                                                    c.argument})
            : c.box == 2243 ? LanguageFormat(c.box, {(dir / "new.gpx").u16string(), c.page, c.bytes, c.argument})
                            : LanguageFormat(c.box, {(dir / "new.gpx").u16string(), c.argument});
        EXPECT_EQ(expected, U16FromWide(boxes.boxes[0].text));
      }
      if (c.name.empty()) {
        EXPECT_FALSE(fs::exists(dir / "new.kvlg"));
      } else {
        ASSERT_EQ(1, w->RecordCount());
        EXPECT_EQ(c.name, FieldText(ReadRecordOf(dir / "new.kvlg", 0).CacheName));
        EXPECT_EQ(WideFromU16(c.name), TextOf(*w, L::NameLabel));  // as the form shows it
      }
    }
  }
}

TEST_F(LoggerWindowTest, AGpxFileBecomesALogWithProgressAfterAsking) {
  const PocketQuery pq = MakePocketQuery(2000, 2, 5, GpxSpelling::kCompact);
  WriteFile(dir / "trip.gpx", pq.gpx);
  std::vector<std::wstring> progress;
  bool commandRanDuringImport = false;
  MessageBoxRecorder boxes({IDNO, IDYES});
  auto w = Opened(dir / "trip.kvlg");
  // trip.kvlg holds visits: the first answer keeps it.
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(LanguageText(672), boxes.boxes[0].text);
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(3 * kLogRecordSize, fs::file_size(dir / "trip.kvlg"));

  // The second replaces it; while the file is read the name label shows the
  // percentage and the window's commands wait.
  owner->onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message != WM_APP + 7) return false;
    progress.push_back(TextOf(*w, L::NameLabel));
    Click(*w, w->Item(L::NextButton));
    commandRanDuringImport = w->CurrentIndex() != -1;
    return true;
  };
  PostMessageW(owner->Handle, WM_APP + 7, 0, 0);
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(2u, boxes.boxes.size());
  ASSERT_EQ(1u, progress.size());
  EXPECT_EQ(L" %", progress[0].substr(progress[0].size() - 2));
  EXPECT_FALSE(commandRanDuringImport);
  EXPECT_EQ(static_cast<int32_t>(pq.caches.size()), w->RecordCount());
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  EXPECT_EQ(0, w->CurrentIndex());
  EXPECT_EQ(L"1", TextOf(*w, L::NumberLabel));
  EXPECT_EQ(WideFromU16(Utf8ToUtf16(pq.caches[0].code)), TextOf(*w, L::CodeLabel));
  const std::u16string name = Utf8ToUtf16(pq.caches[0].name);
  EXPECT_EQ(WideFromU16(name.substr(0, std::min<size_t>(name.size(), 31))), TextOf(*w, L::NameLabel));
  EXPECT_FALSE(w->Importing());
}

TEST_F(LoggerWindowTest, AFailedGpxImportShowsThePreviousLogAgain) {
  WriteFile(dir / "bad.gpx", "<gpx><wpt lat=\"50\" lon=\"8\"><name>GC1</name></wpt>"
                             "<wpt lat=\"x50\" lon=\"8\"><name>GC2</name></wpt></gpx>");
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "trip.kvlg");
  w->ImportGpx((dir / "bad.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::wstring::npos, boxes.boxes[0].text.find(L"GC2")) << AnsiFromWide(boxes.boxes[0].text);
  // No log is made from the damaged file; the window is back on the log it had.
  EXPECT_FALSE(fs::exists(dir / "bad.kvlg"));
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(L"GC1A2B3", TextOf(*w, L::CodeLabel));
}

TEST_F(LoggerWindowTest, AFileThatIsNoGpxIsAnErrorAndChangesNothing) {
  std::string garbage;
  uint32_t x = 99;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(dir / "garbage.gpx", garbage);
  const std::string trip = ReadFile(dir / "trip.kvlg");
  // Also when the log of the same name holds visits and the user agrees.
  WriteFile(dir / "trip.gpx", garbage);
  MessageBoxRecorder boxes({IDOK, IDYES, IDOK});
  auto w = Opened(dir / "trip.kvlg");
  w->ImportGpx((dir / "garbage.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(FormatText(Lingua.GetText(1450), {(dir / "garbage.gpx").u16string()}), U16FromWide(boxes.boxes[0].text));
  EXPECT_FALSE(fs::exists(dir / "garbage.kvlg"));
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ(trip, ReadFile(dir / "trip.kvlg"));
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(L"GC1A2B3", TextOf(*w, L::CodeLabel));
}

TEST_F(LoggerWindowTest, ClosingDuringAGpxImportStopsItFirst) {
  const PocketQuery pq = MakePocketQuery(3000, 2, 9, GpxSpelling::kSpaced);
  WriteFile(dir / "big.gpx", pq.gpx);
  auto w = Opened(dir / "trip.kvlg");
  bool refused = false;
  RunLater(1, [&] {
    // The close arrives with the import's first progress step.
    owner->onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message != WM_APP + 8) return false;
      refused = SendMessageW(w->Handle, WM_CLOSE, 0, 0) == 0 && w->Importing();
      return true;
    };
    PostMessageW(owner->Handle, WM_APP + 8, 0, 0);
    w->ImportGpx((dir / "big.gpx").wstring());
  });
  w->ShowModal();
  EXPECT_TRUE(refused);
  EXPECT_FALSE(w->Importing());
  EXPECT_FALSE(fs::exists(dir / "big.kvlg"));
  EXPECT_EQ((dir / "trip.kvlg").wstring(), w->LogFileName());
}

TEST_F(LoggerWindowTest, FieldNotesExportByteForByteAndADeviceFileImportsBack) {
  TPDALogRecord found = Record(0, u"GC1A2B3", u"M\u00FChle", 50, 8);
  found.LogType = 1;
  const std::u16string findPlaceholder = Lingua.GetText(531);
  SetFieldText(found.LogText, u"Danke \"f\u00FCr\" den Cache, Fund " + findPlaceholder);
  TPDALogRecord skipped = Record(1, u"GC22", u"Not logged", 50, 8);
  TPDALogRecord dnf = Record(2, u"GC33", u"Not found", 50, 8);
  dnf.LogType = 2;
  SetFieldText(dnf.LogText, u"Nix " + findPlaceholder);
  WriteLog(dir / "notes.kvlg", {found, skipped, dnf});

  MessageBoxRecorder boxes;
  auto w = Opened(dir / "notes.kvlg");
  Answer({L"notes.txt", L"41"});
  w->ExportFieldNotesClick(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(42, w->FindsSoFar());
  EXPECT_EQ(L"42", w->GetValue(4));
  auto utc = [](const TSystemTime& t) { return Utf16ToUtf8(FieldNoteTime(*LocalToUtc(t))); };
  const std::string expected = "\xEF\xBB\xBF" "GC1A2B3," + utc(found.VisitTime) +
                               ",Found it,\"Danke f\xC3\xBCr den Cache, Fund 42\"\r\n"
                               "GC33," + utc(dnf.VisitTime) + ",Didn't find it,\"Nix \"\r\n";
  EXPECT_EQ(expected, ReadFile(dir / "notes.txt"));

  // A device's file: UTF-16 LE with a byte-order mark, times without seconds
  // in UTC, a known and a new code, and a line that is no field note.
  const std::u16string device = u"GC22,2011-11-28T09:05Z,Found it,\"TFTC \u00E4\u20AC\"\r\n"
                                u"GCNEW1,2011-11-29T12:00Z,Write Note,\"Neu\"\r\n"
                                u"no field note\r\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : device) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  WriteFile(dir / "geocache_visits.txt", bytes);
  Answer({L"geocache_visits.txt"});
  w->ImportFieldNotesClick(nullptr);
  ASSERT_EQ(1u, boxes.boxes.size());
  // One line: the singular ("1 line skipped, at line 3."), never "1 lines".
  EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(1822), {3})), boxes.boxes[0].text);
  EXPECT_EQ(boxes.boxes[0].text.find(L"1 lines"), std::wstring::npos);
  EXPECT_EQ(boxes.boxes[0].text.find(L"1 Zeilen"), std::wstring::npos);
  EXPECT_EQ(4, w->RecordCount());
  EXPECT_EQ(0, w->CurrentIndex());
  const TPDALogRecord known = ReadRecordOf(dir / "notes.kvlg", 1);
  EXPECT_EQ(1, known.LogType);
  EXPECT_EQ(u"TFTC \u00E4\u20AC", FieldText(known.LogText));
  EXPECT_EQ(*UtcToLocal({2011, 11, 0, 28, 9, 5, 0, 0}), known.VisitTime);
  const TPDALogRecord added = ReadRecordOf(dir / "notes.kvlg", 3);
  EXPECT_EQ(u"GCNEW1", FieldText(added.CacheCode));
  EXPECT_EQ(3, added.LogType);
  // Without a cache list its position is not known, and shown so.
  for (int i = 0; i < 3; ++i) Click(*w, w->Item(L::NextButton));
  ASSERT_EQ(3, w->CurrentIndex());
  EXPECT_EQ(LanguageText(1600), TextOf(*w, L::PositionLabel));
}

// The finds so far number the exported finds: an answer that is no whole
// number from 0 to 1000000000 (no number at all, too) is refused with a box
// naming the question and asked again as typed; blanks around a number are
// ignored. Nothing is exported until a count is taken.
TEST_F(LoggerWindowTest, FindsSoFarAreAskedAgainUntilTheyAreACount) {
  TPDALogRecord found = Record(0, u"GC1A2B3", u"M\u00FChle", 50, 8);
  found.LogType = 1;
  SetFieldText(found.LogText, u"Fund " + Lingua.GetText(531));
  WriteLog(dir / "notes.kvlg", {found});
  const struct {
    std::vector<std::wstring> typed;  // answers to the boxes after the file chooser
    std::vector<std::wstring> shown;  // what each box proposed
    int errorBoxes;
    std::string exported;             // the find's number, "" for no export
  } cases[] = {
      {{L"abc", L"7"}, {L"41", L"abc"}, 1, "8"},
      {{L"nan", L"41"}, {L"41", L"nan"}, 1, "42"},
      {{L"4x", L"4,5", L" 4"}, {L"41", L"4x", L"4,5"}, 2, "5"},
      {{L"-1", L"99999999999", L"2.5", L"1e400", L"1000000001", L" 9 "},
       {L"41", L"-1", L"99999999999", L"2.5", L"1e400", L"1000000001"}, 5, "10"},
      {{L"0"}, {L"41"}, 0, "1"},
      {{L"1000000000"}, {L"41"}, 0, "1000000001"},
      {{L"-5", L""}, {L"41", L"-5"}, 1, ""},
  };
  // One window for every case (making one takes long under Wine), its finds
  // so far set back to 41 each time.
  auto w = Opened(dir / "notes.kvlg");
  for (const auto& c : cases) {
    SCOPED_TRACE(AnsiFromWide(c.typed.front()));
    fs::remove(dir / "notes.txt");
    w->SetValue(4, L"41");
    MessageBoxRecorder boxes;
    std::vector<std::wstring> answers = {L"notes.txt"};
    answers.insert(answers.end(), c.typed.begin(), c.typed.end());
    auto shown = std::make_shared<std::vector<std::wstring>>();
    Answer(answers, shown);
    w->ExportFieldNotesClick(nullptr);
    EXPECT_EQ(c.shown, *shown);
    EXPECT_EQ(static_cast<size_t>(c.errorBoxes), boxes.boxes.size());
    for (const auto& box : boxes.boxes) EXPECT_NE(box.text.find(LanguageText(578)), std::wstring::npos);
    if (c.exported.empty()) {
      EXPECT_FALSE(fs::exists(dir / "notes.txt"));
      EXPECT_EQ(41, w->FindsSoFar());
    } else {
      EXPECT_NE(ReadFile(dir / "notes.txt").find("Fund " + c.exported + "\""), std::string::npos);
      EXPECT_EQ(std::stoi(c.exported), w->FindsSoFar());
    }
  }
}

TEST_F(LoggerWindowTest, ALongTextGoesThroughImportStoreAndExportUnchanged) {
  // 150 characters: kept in the side file, shown, stored and exported again.
  const std::string text = "Lange Suche " + std::string(133, 'x') + " DfdC";
  ASSERT_EQ(150u, text.size());
  WriteLog(dir / "long.kvlg", {});
  const std::string line = "GC9,2011-11-28T09:05:00Z,Found it,\"" + text + "\"\r\n";
  WriteFile(dir / "in.txt", line);
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "long.kvlg");
  Answer({L"in.txt"});
  w->ImportFieldNotesClick(nullptr);
  ASSERT_EQ(1, w->RecordCount());
  EXPECT_EQ(WideFromAnsi(text), TextOf(*w, L::LogTextEdit));
  Click(*w, w->Item(L::StoreButton));
  Answer({L"out.txt", L"0"});
  w->ExportFieldNotesClick(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  const TPDALogRecord r = ReadRecordOf(dir / "long.kvlg", 0);
  EXPECT_EQ("\xEF\xBB\xBF" "GC9," + Utf16ToUtf8(FieldNoteTime(*LocalToUtc(r.VisitTime))) + ",Found it,\"" + text +
                "\"\r\n",
            ReadFile(dir / "out.txt"));
}

// Caches whose codes share their first ten characters, as the user meets
// them: the log built from their GPX file names the shared code, each
// imported visit shows on its own cache's record, and after the first of them
// takes another code every record still shows its own long text.
TEST_F(LoggerWindowTest, CachesOfOneCutCodeKeepTheirVisitsAndTexts) {
  std::string body;
  for (const char* code : {"GCLONGCODE1A", "GCLONGCODE1B", "GCLONGCODE1C"})
    body += std::string("<wpt lat=\"50.5\" lon=\"8.5\"><name>") + code + "</name><desc>Long " + (code + 11) +
            "</desc></wpt>";
  WriteFile(dir / "long.gpx", "<?xml version=\"1.0\"?><gpx>" + body + "</gpx>");
  WriteFile(dir / "in.txt",
            "GCLONGCODE1B,2011-11-28T09:05:00Z,Found it,\"Visit of Long B\"\r\n"
            "GCLONGCODE1C,2011-11-28T10:05:00Z,Didn't find it,\"Visit of Long C\"\r\n");
  MessageBoxRecorder boxes;
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "long.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_NE(std::wstring::npos, boxes.boxes[0].text.find(L"GCLONGCODE"));
  Answer({L"in.txt"});
  w->ImportFieldNotesClick(nullptr);
  EXPECT_EQ(1u, boxes.boxes.size());
  ASSERT_EQ(3, w->RecordCount());
  const wchar_t* shown[][2] = {{L"(not logged)", L""}, {L"Found it", L"Visit of Long B"},
                               {L"Didn't find it", L"Visit of Long C"}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(i, w->CurrentIndex());
    EXPECT_EQ(shown[i][1], TextOf(*w, L::LogTextEdit)) << i;
    EXPECT_EQ(shown[i][0], w->Item(L::KindBox)->GetText()) << i;
    // Each record stored with a long text of its own: 161, 162 and 161.
    w->Item(L::LogTextEdit)->SetText(std::wstring(i == 1 ? 162 : 161, L'a' + static_cast<wchar_t>(i)));
    Click(*w, w->Item(L::StoreButton));
    w->NextClick(nullptr);
  }
  EXPECT_TRUE(fs::exists(dir / "long.kvlg.GCLONGCODE.2.txt"));
  w = Opened(dir / "long.kvlg");
  Answer({L"GCNEW1"});
  w->ChangeCodeClick(nullptr);
  EXPECT_EQ(L"GCNEW1", TextOf(*w, L::CodeLabel));
  w = Opened(dir / "long.kvlg");
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(std::wstring(i == 1 ? 162 : 161, L'a' + static_cast<wchar_t>(i)), TextOf(*w, L::LogTextEdit)) << i;
    w->NextClick(nullptr);
  }
  EXPECT_EQ(1u, boxes.boxes.size());
}

// The templates that come with the program are written with the German
// placeholders; exported in English they are filled all the same.
TEST_F(LoggerWindowTest, ShippedTemplatesAreFilledInEnglishToo) {
  const fs::path bin(ZELKOR_BIN_DIR);
  for (const char* name : {"english.lng", "germany.lng", "FieldNoteTop.txt", "FieldNoteSig.txt"}) {
    ASSERT_TRUE(fs::exists(bin / name)) << name << " does not come with the program";
    fs::copy_file(bin / name, dir / name);
  }
  auto w = Opened(dir / "trip.kvlg");
  Select(*w, w->Box(L::KindBox), 1);
  Click(*w, w->Item(L::StoreButton));
  w->ExportFieldNotes((dir / "notes.txt").wstring());
  const std::string notes = ReadFile(dir / "notes.txt");
  EXPECT_NE(notes.find("Nr. 1 "), std::string::npos) << notes;
  EXPECT_EQ(notes.find('{'), std::string::npos) << notes;
}

// Field notes of a log large enough to take a while: the export and the
// import show their progress in the name label while the window's commands
// wait, and Esc cancels them: the log, its whole codes and side files stay
// byte for byte, no export file is made (an earlier one stays), and the form
// shows the record it showed.
TEST_F(LoggerWindowTest, FieldNotesShowProgressAndEscCancelsWithNothingChanged) {
  const std::vector<TPDALogRecord> records = FoundRecords(3000);
  WriteLog(dir / "big.kvlg", records);
  {
    TPDALogFile log;
    ASSERT_TRUE(log.Open(dir / "big.kvlg"));
    for (int i = 0; i < 3000; i += 10) {
      const std::u16string code = FieldText(records[i].CacheCode);
      WriteFile(log.LongTextFileName(code), UnicodeTextFileBytes(std::u16string(200, u'x') + code + u"\r\n"));
    }
  }
  std::string notes;
  for (int i = 0; i < 3000; i += 3) notes += "GC" + std::to_string(10000 + i) + ",2024-06-01T10:00:00Z,Found it,\"New\"\r\n";
  WriteFile(dir / "in.txt", notes);
  const auto files = [&] {
    std::map<fs::path, std::string> all;
    for (const auto& [name, bytes] : test::FolderFiles(dir)) all[name] = bytes;
    return all;
  };
  MessageBoxRecorder boxes;
  auto w = Opened(dir / "big.kvlg");
  Click(*w, w->Item(L::NextButton));
  ASSERT_EQ(1, w->CurrentIndex());
  const std::wstring name = TextOf(*w, L::NameLabel);

  struct Command {
    const char* what;
    std::function<void()> run;
  };
  WriteFile(dir / "earlier.txt", "an earlier export");
  const Command commands[] = {
      {"export", [&] { w->ExportFieldNotes((dir / "out.txt").wstring()); }},
      {"export over an earlier one", [&] { w->ExportFieldNotes((dir / "earlier.txt").wstring()); }},
      {"import", [&] { w->ImportFieldNotes((dir / "in.txt").wstring()); }},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.what);
    std::wstring progress;
    bool commandRan = true;
    owner->onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message != WM_APP + 9) return false;
      progress = TextOf(*w, L::NameLabel);
      Click(*w, w->Item(L::NextButton));
      commandRan = w->CurrentIndex() != 1;
      PostMessageW(w->Handle, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    };
    const auto before = files();
    PostMessageW(owner->Handle, WM_APP + 9, 0, 0);
    command.run();
    owner->onMessage = nullptr;
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(L" %", progress.substr(progress.size() - 2));
    EXPECT_FALSE(commandRan);
    EXPECT_FALSE(w->Importing());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(before, files());
    EXPECT_EQ(1, w->CurrentIndex());
    EXPECT_EQ(name, TextOf(*w, L::NameLabel));
    EXPECT_EQ(3000, w->RecordCount());
  }
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
  // Not cancelled, the same commands run to their ends.
  w->ImportFieldNotes((dir / "in.txt").wstring());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(u"New", FieldText(ReadRecordOf(dir / "big.kvlg", 2997).LogText));
  EXPECT_EQ(u"New", w->Log().LoadLongText(u"GC10990", u"New"));
  EXPECT_FALSE(fs::exists(w->Log().LongTextFileName(u"GC10990")));
  w->ExportFieldNotes((dir / "out.txt").wstring());
  EXPECT_TRUE(fs::exists(dir / "out.txt"));
}

}  // namespace
}  // namespace zelkor::test
