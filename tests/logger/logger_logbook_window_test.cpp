// The log book under Wine, as a user meets it: codes typed longer than a
// record holds are kept whole and exported whole; a whole-codes file that
// does not agree with the log is named in a box and not used; a side file or
// a whole-codes file held open by another program stops the edit, which then
// changes nothing and names the file; a file that cannot be written says so
// with a text of its own; a read-only file refuses the edit; an edit cut off
// by the program's end opens whole; an edit that could not be undone at once
// says where it stopped.
#include <functional>
#include <map>

#include "framework/character_names.h"
#include "field/log_book/log_book_journal.h"
#include "tests/framework/host_program.h"
#include "tests/logger/faulty_log_book_files.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

// A file held open as an editor holds it: others may read it, but not
// rename, remove or write it; or, without sharing (share mode 0, as backup
// and sync programs hold files for a moment), not even read it.
class HeldFile {
 public:
  explicit HeldFile(const fs::path& file, DWORD share = FILE_SHARE_READ)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(INVALID_HANDLE_VALUE, handle_) << file;
  }
  ~HeldFile() { Release(); }
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::map<fs::path, std::string> FolderFiles(const fs::path& dir) {
  return test::FolderFiles(dir, [](const fs::path& name) { return name == "Zelkor_dlg.ini"; });
}

std::wstring Format(int text, std::initializer_list<TFormatArg> args) { return WideFromU16(LanguageFormat(text, args)); }

// The command, run while the file is held open, is refused with one box
// naming the file, and no file of the folder changes.
void RefusedWhileHeld(const fs::path& file, const std::function<void()>& command, MessageBoxRecorder& boxes) {
  const auto before = FolderFiles(file.parent_path());
  const size_t shown = boxes.boxes.size();
  HeldFile held(file);
  command();
  ASSERT_EQ(shown + 1, boxes.boxes.size());
  EXPECT_EQ(Format(2034, {file.u16string()}), boxes.boxes.back().text);
  EXPECT_EQ(before, FolderFiles(file.parent_path()));
}

void SetKind(L& w, int kind) { w.Box(L::KindBox)->SetItemIndex(kind); }

const char* const kLanguages[] = {"english", "germany"};

// The whole code of each record as the log book reads it now.
std::vector<std::u16string> WholeCodesOf(const fs::path& log_file) {
  TPDALogFile log;
  EXPECT_TRUE(log.Open(log_file));
  std::vector<std::u16string> codes;
  for (int32_t i = 0; i < log.Count(); ++i) codes.push_back(log.FullCode(i).value_or(u"?"));
  return codes;
}

// Typed codes longer than a record holds: the record shows their first 10
// characters, the log book keeps them whole, finds them whole and exports
// them whole; a code that cannot be kept is refused with a box naming it.
TEST_F(LoggerWindowTest, TypedCodesAreKeptWholeAndExportedWhole) {
  MessageBoxRecorder boxes;
  auto w = std::make_unique<L>(owner.get());
  w->CreateLog((dir / "new.kvlg").wstring());
  Answer({L"GCLONGCODE1A"});
  w->AddCacheClick(nullptr);
  SetKind(*w, 1);  // Found it
  Click(*w, w->Item(L::StoreButton));
  Answer({L"GCABCDEFGHIJ"});
  w->AddCacheClick(nullptr);
  Answer({L"GCVERYLONGCODE1"});
  w->ChangeCodeClick(nullptr);
  EXPECT_EQ(L"GCVERYLONG", TextOf(*w, L::CodeLabel));
  SetKind(*w, 3);  // Write Note
  Click(*w, w->Item(L::StoreButton));
  EXPECT_TRUE(boxes.boxes.empty());
  // Another cache of the same first 10 characters is no duplicate.
  Answer({L"GCLONGCODE9Z"});
  w->AddCacheClick(nullptr);
  EXPECT_TRUE(boxes.boxes.empty()) << AnsiFromWide(boxes.boxes.empty() ? L"" : boxes.boxes[0].text);
  EXPECT_EQ(3, w->RecordCount());
  EXPECT_EQ(2, w->CurrentIndex());
  // The same whole code is.
  Answer({L"gclongcode1a"});
  w->AddCacheClick(nullptr);
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ(LanguageText(494), boxes.boxes[0].text);
  EXPECT_EQ(0, w->CurrentIndex());
  const std::wstring too_long = L"GC" + std::wstring(70, L'X');
  Answer({too_long});
  w->AddCacheClick(nullptr);
  ASSERT_EQ(2u, boxes.boxes.size());
  EXPECT_EQ(Format(2038, {U16FromWide(too_long), 64}), boxes.boxes[1].text);
  EXPECT_EQ(3, w->RecordCount());

  Answer({L"notes.txt", L"0"});
  w->ExportFieldNotesClick(nullptr);
  const std::string notes = ReadFile(dir / "notes.txt");
  EXPECT_NE(std::string::npos, notes.find("\xEF\xBB\xBFGCLONGCODE1A,")) << notes;
  EXPECT_NE(std::string::npos, notes.find("\r\nGCVERYLONGCODE1,")) << notes;
  EXPECT_EQ(2u, boxes.boxes.size());

  // Opened again, the code search finds whole codes only.
  w = Opened(dir / "new.kvlg");
  Answer({L"gcverylongcode1"});
  w->CodeSearchClick(nullptr);
  EXPECT_EQ(1, w->CurrentIndex());
}

// A whole-codes file whose lines changed places (by hand, another program)
// would put visits on other caches' records: it is named in a box with those
// lines, in either language, and they are not used; a visit of their cut code
// is then placed on no record.
TEST_F(LoggerWindowTest, AWholeCodesFileThatDoesNotAgreeIsNamedAndNotUsed) {
  WriteFile(dir / "long.gpx", GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B", "GCLONGCODE1C"}));
  MessageBoxRecorder boxes;
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "long.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());  // the codes they share once cut
  const std::string codes = ReadFile(dir / "long.kvlg.codes");
  std::vector<std::string> lines;
  for (size_t at = 0; at < codes.size();) {
    const size_t end = codes.find("\r\n", at) + 2;
    lines.push_back(codes.substr(at, end - at));
    at = end;
  }
  ASSERT_EQ(4u, lines.size());
  const std::string swapped = lines[0] + lines[2] + lines[1] + lines[3];
  WriteFile(dir / "long.kvlg.codes", swapped);
  const std::u16string file = (dir / "long.kvlg.codes").u16string();
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    w = Opened(dir / "long.kvlg");
    ASSERT_EQ(2u, boxes.boxes.size() - (language[0] == 'g'));
    const std::wstring& box = boxes.boxes.back().text;
    EXPECT_EQ(Format(2528, {file, u"2-3"}), box);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2528), {file, u"2-3"})), box);
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
  const std::string log = ReadFile(dir / "long.kvlg");
  WriteFile(dir / "in.txt", "GCLONGCODE1B,2011-11-28T09:05:00Z,Found it,\"Visit of Long B\"\r\n");
  Answer({L"in.txt"});
  w->ImportFieldNotesClick(nullptr);
  ASSERT_EQ(4u, boxes.boxes.size());
  EXPECT_EQ(Format(1962, {u"GCLONGCODE1B"}), boxes.boxes[3].text);
  EXPECT_EQ(log, ReadFile(dir / "long.kvlg"));
  EXPECT_EQ(swapped, ReadFile(dir / "long.kvlg.codes"));
}

// A long text's side file held open by an editor: changing the record's
// code, which moves that file, is refused with a box naming it; every file
// stays as it was and each record shows its own text. Once the file is
// free, the change goes through with the text.
TEST_F(LoggerWindowTest, ASideFileHeldOpenStopsAChangeOfCodeAndSaysWhich) {
  WriteFile(dir / "trip.gpx", GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B"}));
  MessageBoxRecorder boxes({IDYES});
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "trip.gpx").wstring());  // replaces trip.kvlg: asked
  ASSERT_EQ(2u, boxes.boxes.size());
  const std::wstring texts[] = {std::wstring(150, L'a') + L" of 1A", std::wstring(150, L'b') + L" of 1B"};
  for (int i = 0; i < 2; ++i) {
    w->Item(L::LogTextEdit)->SetText(texts[i]);
    Click(*w, w->Item(L::StoreButton));
    w->NextClick(nullptr);
  }
  w->PreviousClick(nullptr);
  ASSERT_EQ(0, w->CurrentIndex());
  const fs::path side = dir / "trip.kvlg.GCLONGCODE.txt";
  ASSERT_TRUE(fs::exists(side));
  RefusedWhileHeld(side, [&] { Answer({L"GCNEW"}), w->ChangeCodeClick(nullptr); }, boxes);
  EXPECT_EQ(L"GCLONGCODE", TextOf(*w, L::CodeLabel));
  w = Opened(dir / "trip.kvlg");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(texts[i], TextOf(*w, L::LogTextEdit)) << i;
    w->NextClick(nullptr);
  }
  w->PreviousClick(nullptr);
  Answer({L"GCNEW"});
  w->ChangeCodeClick(nullptr);
  EXPECT_EQ(3u, boxes.boxes.size());
  EXPECT_EQ(L"GCNEW", TextOf(*w, L::CodeLabel));
  w = Opened(dir / "trip.kvlg");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(texts[i], TextOf(*w, L::LogTextEdit)) << i;
    w->NextClick(nullptr);
  }
  for (const auto& [name, bytes] : FolderFiles(dir)) EXPECT_FALSE(name.wstring().ends_with(L".moving")) << name;
}

// A field-notes import while the whole-codes file is held open cannot keep
// the whole code of a new cache: it imports nothing and names the file. Once
// the file is free every visit goes in, and importing again finds the
// records it made.
TEST_F(LoggerWindowTest, AnImportThatCannotKeepAWholeCodeImportsNothingAndSaysWhy) {
  WriteFile(dir / "trip.gpx", GpxOfCodes({"GCLONGCODE1A", "GC1"}));
  MessageBoxRecorder boxes({IDYES});
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "trip.gpx").wstring());
  ASSERT_EQ(1u, boxes.boxes.size());
  WriteFile(dir / "in.txt",
            "GC1,2011-11-28T09:05:00Z,Found it,\"TFTC\"\r\n"
            "GCOTHERCODE2A,2011-11-28T09:05:00Z,Found it,\"Other\"\r\n");
  RefusedWhileHeld(dir / "trip.kvlg.codes", [&] { Answer({L"in.txt"}), w->ImportFieldNotesClick(nullptr); }, boxes);
  EXPECT_EQ(2, w->RecordCount());
  for (int round = 0; round < 2; ++round) {
    Answer({L"in.txt"});
    w->ImportFieldNotesClick(nullptr);
    EXPECT_EQ(2u, boxes.boxes.size()) << round;
    EXPECT_EQ(3, w->RecordCount()) << round;
  }
  EXPECT_EQ(u"GCOTHERCOD", FieldText(ReadRecordOf(dir / "trip.kvlg", 2).CacheCode));
}

// The folder holding these files (and the window state file) only.
void RestoreFolder(const fs::path& dir, const std::map<fs::path, std::string>& files) {
  std::vector<fs::path> present;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != "Zelkor_dlg.ini") present.push_back(entry.path());
  for (const fs::path& file : present) fs::remove(file);
  for (const auto& [name, bytes] : files) WriteFile(dir / name, bytes);
}

// trip.kvlg built from a GPX file of two caches that share their first 10
// characters, the first with a long text: the record file, the whole-codes
// file and a side file. The window shows record 0.
std::unique_ptr<L> LogWithALongText(const fs::path& dir, TMiniAppWindow* owner, TLogBookFiles& files,
                                    MessageBoxRecorder& boxes, const std::wstring& text) {
  RestoreFolder(dir, {{"trip.gpx", GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B"})}});
  auto w = std::make_unique<L>(owner, files);
  w->ImportGpx((dir / "trip.gpx").wstring());
  fs::remove(dir / "trip.gpx");
  boxes.boxes.clear();
  w->Item(L::LogTextEdit)->SetText(text);
  Click(*w, w->Item(L::StoreButton));
  EXPECT_TRUE(boxes.boxes.empty());
  return w;
}

// A file that cannot be written and a file held open by another program each
// give their own box, in either language, and nothing changes.
TEST_F(LoggerWindowTest, AFileThatCannotBeWrittenAndAFileHeldOpenEachSaySo) {
  MessageBoxRecorder boxes;
  FaultyLogBookFiles files;
  const std::wstring text = std::wstring(150, L'a') + L" of 1A";
  auto w = LogWithALongText(dir, owner.get(), files, boxes, text);
  const fs::path codes = dir / "trip.kvlg.codes", side = dir / "trip.kvlg.GCLONGCODE.txt";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const auto before = FolderFiles(dir);
    files.unwritable.insert(codes);
    Answer({L"GCNEW"});
    w->ChangeCodeClick(nullptr);
    files.Clear();
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(Format(2033, {codes.u16string()}), boxes.boxes[0].text);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2033), {codes.u16string()})), boxes.boxes[0].text);
    EXPECT_EQ(before, FolderFiles(dir));
    boxes.boxes.clear();
    RefusedWhileHeld(side, [&] { Answer({L"GCNEW"}), w->ChangeCodeClick(nullptr); }, boxes);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2034), {side.u16string()})), boxes.boxes.back().text);
    boxes.boxes.clear();
    EXPECT_EQ(L"GCLONGCODE", TextOf(*w, L::CodeLabel));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// A side file the user made read-only refuses storing the record's long
// text, naming the file, in either language; nothing is put beside it.
TEST_F(LoggerWindowTest, AReadOnlySideFileRefusesTheStoreAndSaysWhich) {
  MessageBoxRecorder boxes;
  const std::wstring text = std::wstring(150, L'a') + L" of 1A";
  auto w = LogWithALongText(dir, owner.get(), SystemLogBookFiles(), boxes, text);
  const fs::path side = dir / "trip.kvlg.GCLONGCODE.txt";
  ASSERT_TRUE(SetFileAttributesW(side.c_str(), FILE_ATTRIBUTE_READONLY));
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const auto before = FolderFiles(dir);
    w->Item(L::LogTextEdit)->SetText(std::wstring(160, L'b'));
    Click(*w, w->Item(L::StoreButton));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(Format(2067, {side.u16string()}), boxes.boxes[0].text);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2067), {side.u16string()})), boxes.boxes[0].text);
    EXPECT_EQ(before, FolderFiles(dir));
    boxes.boxes.clear();
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
  SetFileAttributesW(side.c_str(), FILE_ATTRIBUTE_NORMAL);
  w = Opened(dir / "trip.kvlg");
  EXPECT_EQ(text, TextOf(*w, L::LogTextEdit));
}

// A change of code whose new side file another program takes hold of as soon
// as it is in place, while the whole-codes file cannot be replaced: the edit
// cannot be undone at once. The box says where it stopped and that the next
// open undoes it, in either language; the window shows no log. Opened again
// once the file is free, the log shows as before the edit.
TEST_F(LoggerWindowTest, AnEditThatCannotBeUndoneAtOnceSaysWhereItStopped) {
  MessageBoxRecorder boxes;
  FaultyLogBookFiles files;
  const std::wstring text = std::wstring(150, L'a') + L" of 1A";
  const fs::path log = dir / "trip.kvlg", codes = dir / "trip.kvlg.codes";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    auto w = LogWithALongText(dir, owner.get(), files, boxes, text);
    const auto before = FolderFiles(dir);
    files.held_once_placed.insert(dir / "trip.kvlg.GCNEW.txt");
    files.held.insert(codes);
    Answer({L"GCNEW"});
    w->ChangeCodeClick(nullptr);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(Format(2066, {codes.u16string(), log.u16string()}), boxes.boxes[0].text);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2066), {codes.u16string(), log.u16string()})), boxes.boxes[0].text);
    EXPECT_EQ(std::wstring::npos, boxes.boxes[0].text.find(L"Nothing was changed"));
    EXPECT_EQ(0, w->RecordCount());
    EXPECT_EQ(L"", TextOf(*w, L::FileLabel));
    EXPECT_TRUE(fs::exists(JournalFileName(log)));
    files.Clear();
    boxes.boxes.clear();
    w = Opened(log);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(L"GCLONGCODE", TextOf(*w, L::CodeLabel));
    EXPECT_EQ(text, TextOf(*w, L::LogTextEdit));
    EXPECT_EQ(before, FolderFiles(dir));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// Record 0 given the code GCNEW and its long text, with the program ended at
// the step (as by a kill): true when the edit was made before that step.
bool NewCodeStoredEndingAt(const fs::path& log, int step, const std::wstring& text) {
  FaultyLogBookFiles files;
  files.end_at_step = step;
  TPDALogFile book(files);
  EXPECT_TRUE(book.Open(log));
  TPDALogRecord r;
  book.ReadRecord(0, r);
  SetFieldText(r.CacheCode, u"GCNEW");
  try {
    book.StoreRecord(0, r, U16FromWide(text), u"GCNEW");
    return true;
  } catch (const ProgramEnded&) {
    return false;
  }
}

// An edit cut off by the program's end (here: at the step where the new side
// file is in place and the journal still stands): while another program
// holds that file the log is not opened, and the box says why, in either
// language; once it lets go the window opens the log whole, as before the
// edit.
TEST_F(LoggerWindowTest, AnEditCutOffByTheProgramsEndOpensWhole) {
  MessageBoxRecorder boxes;
  const std::wstring text = std::wstring(150, L'a') + L" of 1A";
  const fs::path log = dir / "trip.kvlg", placed = dir / "trip.kvlg.GCNEW.txt";
  LogWithALongText(dir, owner.get(), SystemLogBookFiles(), boxes, text).reset();
  const auto before = FolderFiles(dir);
  // The first step at which the new side file stands in place.
  std::map<fs::path, std::string> cut;
  for (int step = 1; cut.empty() && step < 40; ++step) {
    RestoreFolder(dir, before);
    ASSERT_FALSE(NewCodeStoredEndingAt(log, step, text)) << step;
    if (fs::exists(placed) && fs::exists(JournalFileName(log))) cut = FolderFiles(dir);
  }
  ASSERT_FALSE(cut.empty());
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    RestoreFolder(dir, cut);
    {
      HeldFile held(placed);
      boxes.boxes.clear();
      auto w = Opened(log);
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ(Format(2069, {log.u16string(), placed.u16string()}), boxes.boxes[0].text);
      EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2069), {log.u16string(), placed.u16string()})),
                boxes.boxes[0].text);
      EXPECT_EQ(0, w->RecordCount());
    }
    boxes.boxes.clear();
    auto w = Opened(log);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(2, w->RecordCount());
    EXPECT_EQ(L"GCLONGCODE", TextOf(*w, L::CodeLabel));
    EXPECT_EQ(text, TextOf(*w, L::LogTextEdit));
    EXPECT_EQ(before, FolderFiles(dir));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// The boxes of a recovery that cannot be made now say what holds it and what
// frees it, in either language: a journal another program holds without
// sharing, a read-only journal (Windows does not remove it), and a journal
// whose log book the user removed, which is set aside so that the name opens
// and takes a new log again.
TEST_F(LoggerWindowTest, ARecoveryThatCannotBeMadeNowSaysWhatFreesIt) {
  MessageBoxRecorder boxes;
  const std::wstring text = std::wstring(150, L'a') + L" of 1A";
  const fs::path log = dir / "trip.kvlg", journal = JournalFileName(log);
  LogWithALongText(dir, owner.get(), SystemLogBookFiles(), boxes, text).reset();
  const auto before = FolderFiles(dir);
  // The last step at which a kill leaves a journal of the edit under way.
  std::map<fs::path, std::string> cut;
  for (int step = 1; step < 40; ++step) {
    RestoreFolder(dir, before);
    if (NewCodeStoredEndingAt(log, step, text)) break;
    if (fs::exists(journal) && !DecodeJournal(log, ReadFile(journal))->made) cut = FolderFiles(dir);
  }
  ASSERT_FALSE(cut.empty());
  const std::u16string kept = (dir / "trip.kvlg-journal.1.kept").u16string();
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    RestoreFolder(dir, cut);
    {
      HeldFile held(journal, 0);
      boxes.boxes.clear();
      auto w = Opened(log);
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2301), {log.u16string(), journal.u16string()})),
                boxes.boxes[0].text);
      EXPECT_EQ(0, w->RecordCount());
    }
    SetFileAttributesW(journal.c_str(), FILE_ATTRIBUTE_READONLY);
    boxes.boxes.clear();
    auto w = Opened(log);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2303), {log.u16string(), journal.u16string()})),
              boxes.boxes[0].text);
    SetFileAttributesW(journal.c_str(), FILE_ATTRIBUTE_NORMAL);
    // The journal stays until the log book opens again.
    fs::remove(log);
    const std::string journal_bytes = ReadFile(journal);
    boxes.boxes.clear();
    w->OpenLog(log.wstring());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2304), {log.u16string(), journal.u16string(), kept})),
              boxes.boxes[0].text);
    EXPECT_EQ(journal_bytes, ReadFile(dir / "trip.kvlg-journal.1.kept"));
    EXPECT_FALSE(fs::exists(journal));
    boxes.boxes.clear();
    w->CreateLog(log.wstring());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(0, w->RecordCount());
    EXPECT_EQ("", ReadFile(log));
    fs::remove(dir / "trip.kvlg-journal.1.kept");
    // New log book straight away: the box, then the new log.
    w.reset();
    RestoreFolder(dir, cut);
    fs::remove(log);
    w = std::make_unique<L>(owner.get());
    boxes.boxes.clear();
    w->CreateLog(log.wstring());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2304), {log.u16string(), journal.u16string(), kept})),
              boxes.boxes[0].text);
    EXPECT_EQ("", ReadFile(log));
    EXPECT_EQ(journal_bytes, ReadFile(dir / "trip.kvlg-journal.1.kept"));
    fs::remove(dir / "trip.kvlg-journal.1.kept");
    w.reset();
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// The logger window as the launcher opens it: its remembered values restored
// from the values file, then shown; `boxes` gets what its opening says.
std::unique_ptr<L> OpenedWindow(TMiniAppWindow* owner, const fs::path& values) {
  auto w = std::make_unique<L>(owner);
  LoadState(*w, values.wstring(), L"LoggerDlg");
  return w;
}

// The window remembers the log book it showed when it closed. When the log
// book's files were deleted since, the next opening neither opens it nor
// says a word, and forgets it, so the one after says nothing either. A
// journal left behind by a cut-off edit still speaks, in either language.
TEST_F(LoggerWindowTest, ARememberedLogBookThatWasDeletedIsForgottenWithoutABox) {
  MessageBoxRecorder boxes;
  const fs::path values = dir / "Zelkor_dlg.ini";
  const std::wstring text = std::wstring(150, L'a') + L" of 1A";
  const fs::path log = dir / "trip.kvlg", journal = JournalFileName(log);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    // A log book of a record file, a whole-codes file and a side file, shown
    // when the window closes, then deleted with all of its files.
    auto w = LogWithALongText(dir, owner.get(), SystemLogBookFiles(), boxes, text);
    SaveState(*w, values.wstring(), L"LoggerDlg");
    w.reset();
    RestoreFolder(dir, {});
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      boxes.boxes.clear();
      w = OpenedWindow(owner.get(), values);
      EXPECT_TRUE(boxes.boxes.empty()) << AnsiFromWide(boxes.boxes.empty() ? L"" : boxes.boxes[0].text);
      EXPECT_FALSE(w->Log().IsOpen());
      EXPECT_EQ(L"", w->LogFileName());
      EXPECT_EQ(L"", TextOf(*w, L::FileLabel));
      SaveState(*w, values.wstring(), L"LoggerDlg");
      w.reset();
      EXPECT_TRUE(FolderFiles(dir).empty());
    }
    // Remembered no more: the values file names it nowhere.
    EXPECT_EQ(std::string::npos, ReadFile(values).find("trip.kvlg"));
  }
  // Deleted with an edit cut off before: the journal left behind is set
  // aside with its box, at the first opening only.
  LogWithALongText(dir, owner.get(), SystemLogBookFiles(), boxes, text).reset();
  const auto before = FolderFiles(dir);
  std::map<fs::path, std::string> cut;
  for (int step = 1; step < 40; ++step) {
    RestoreFolder(dir, before);
    if (NewCodeStoredEndingAt(log, step, text)) break;
    if (fs::exists(journal) && !DecodeJournal(log, ReadFile(journal))->made) cut = FolderFiles(dir);
  }
  ASSERT_FALSE(cut.empty());
  const std::u16string kept = (dir / "trip.kvlg-journal.1.kept").u16string();
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    RestoreFolder(dir, cut);
    {
      auto w = Opened(log);
      SaveState(*w, values.wstring(), L"LoggerDlg");
    }
    RestoreFolder(dir, cut);
    for (const auto& [name, bytes] : cut)
      if (name != journal.filename()) fs::remove(dir / name);
    boxes.boxes.clear();
    auto w = OpenedWindow(owner.get(), values);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2304), {log.u16string(), journal.u16string(), kept})),
              boxes.boxes[0].text);
    EXPECT_FALSE(w->Log().IsOpen());
    SaveState(*w, values.wstring(), L"LoggerDlg");
    w.reset();
    boxes.boxes.clear();
    w = OpenedWindow(owner.get(), values);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(w->Log().IsOpen());
    w.reset();
    fs::remove(dir / "trip.kvlg-journal.1.kept");
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// Another program holds the whole-codes file without sharing while the log
// opens: the box says it cannot be read. Adding a cache then, while it is
// still held, is refused with a box naming it, and no file changes; once it
// is free, the cache is added and every whole code is kept. In either
// language.
TEST_F(LoggerWindowTest, AWholeCodesFileHeldWithoutSharingIsReadOnceFreeAndNeverReplaced) {
  MessageBoxRecorder boxes;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const std::string name = std::string("held_") + language[0];
    WriteFile(dir / (name + ".gpx"), GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B", "GCLONGCODE1C", "GCSHORT1"}));
    auto w = std::make_unique<L>(owner.get());
    w->ImportGpx((dir / (name + ".gpx")).wstring());
    const fs::path log = dir / (name + ".kvlg"), codes = dir / (name + ".kvlg.codes");
    const std::u16string unread = LanguageFormat(2037, {codes.u16string()});
    size_t shown = boxes.boxes.size();
    {
      HeldFile held(codes, 0);
      w = Opened(log);
      ASSERT_EQ(shown + 1, boxes.boxes.size());
      EXPECT_EQ(WideFromU16(unread), boxes.boxes.back().text);
      const auto before = FolderFiles(dir);
      Answer({L"GCTYPEDLONGCODE9"});
      w->AddCacheClick(nullptr);
      ASSERT_EQ(shown + 2, boxes.boxes.size());
      EXPECT_EQ(Format(2113, {unread}), boxes.boxes.back().text);
      EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2113), {unread})), boxes.boxes.back().text);
      EXPECT_EQ(before, FolderFiles(dir));
      EXPECT_EQ(4, w->RecordCount());
    }
    shown = boxes.boxes.size();
    Answer({L"GCTYPEDLONGCODE9"});
    w->AddCacheClick(nullptr);
    EXPECT_EQ(shown, boxes.boxes.size());
    EXPECT_EQ(5, w->RecordCount());
    EXPECT_EQ((std::vector<std::u16string>{u"GCLONGCODE1A", u"GCLONGCODE1B", u"GCLONGCODE1C", u"GCSHORT1",
                                           u"GCTYPEDLONGCODE9"}),
              WholeCodesOf(log));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// A whole-codes file of the earliest form over records that share a cut
// code is refused at the open for that reason, and every edit that would
// replace it is refused too, naming it; no file changes.
TEST_F(LoggerWindowTest, AWholeCodesFileOfTheEarliestFormIsRefusedForItsRealReason) {
  MessageBoxRecorder boxes;
  WriteFile(dir / "old.gpx", GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B", "GC2", "GC3"}));
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "old.gpx").wstring());
  const fs::path codes = dir / "old.kvlg.codes";
  const std::string earliest = "GCLONGCODE1B\r\n\r\nGC2\r\nGC3\r\n";
  WriteFile(codes, earliest);
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const size_t shown = boxes.boxes.size();
    w = Opened(dir / "old.kvlg");
    ASSERT_EQ(shown + 1, boxes.boxes.size());
    const std::u16string reason = LanguageFormat(2114, {codes.u16string(), 1, 2, u"GCLONGCODE"});
    EXPECT_EQ(WideFromU16(reason), boxes.boxes.back().text);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2114), {codes.u16string(), 1, 2, u"GCLONGCODE"})),
              boxes.boxes.back().text);
    const auto before = FolderFiles(dir);
    Answer({L"GCTYPEDLONGCODE9"});
    w->AddCacheClick(nullptr);
    ASSERT_EQ(shown + 2, boxes.boxes.size());
    EXPECT_EQ(Format(2113, {reason}), boxes.boxes.back().text);
    EXPECT_EQ(before, FolderFiles(dir));
  }
  EXPECT_EQ(earliest, ReadFile(codes));
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// GPX waypoints whose tenth place is half of a pair: the records hold 9
// units, the change-code box offers each whole code, and a visit of one
// lands on its own record, no duplicate added.
TEST_F(LoggerWindowTest, CodesCutBeforeAPairKeepTheirWholeCodes) {
  MessageBoxRecorder boxes;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const std::string name = std::string("pair_") + language[0];
    WriteFile(dir / (name + ".gpx"), GpxOfCodes({"GCABCDEFG\xF0\x9F\x98\x80" "1", "GCABCDEFG\xF0\x9F\x98\x80" "2"}));
    auto w = std::make_unique<L>(owner.get());
    w->ImportGpx((dir / (name + ".gpx")).wstring());
    w = Opened(dir / (name + ".kvlg"));
    EXPECT_EQ(L"GCABCDEFG", TextOf(*w, L::CodeLabel));
    auto proposed = std::make_shared<std::vector<std::wstring>>();
    for (int i = 0; i < 2; ++i) {
      Answer({L""}, proposed);
      w->ChangeCodeClick(nullptr);
      w->NextClick(nullptr);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"GCABCDEFG\U0001F6001", L"GCABCDEFG\U0001F6002"}), *proposed);
    WriteFile(dir / "in.txt", "GCABCDEFG\xF0\x9F\x98\x80" "2,2011-11-28T09:05:00Z,Found it,\"Two\"\r\n");
    Answer({L"in.txt"});
    w->ImportFieldNotesClick(nullptr);
    EXPECT_EQ(2, w->RecordCount());
    EXPECT_EQ(u"Two", FieldText(ReadRecordOf(dir / (name + ".kvlg"), 1).LogText));
    EXPECT_EQ((std::vector<std::u16string>{u"GCABCDEFG\U0001F6001", u"GCABCDEFG\U0001F6002"}),
              WholeCodesOf(dir / (name + ".kvlg")));
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// A named pipe in place of the whole-codes file (under Wine: one the host
// made) is refused at the open with a box naming it, in either language, and
// an edit that would replace it is refused the same way.
TEST_F(LoggerWindowTest, AWholeCodesFileThatIsAPipeIsRefusedNamingIt) {
  MessageBoxRecorder boxes;
  WriteFile(dir / "piped.gpx", GpxOfCodes({"GCLONGCODE1A", "GCLONGCODE1B", "GC2"}));
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "piped.gpx").wstring());
  const fs::path codes = dir / "piped.kvlg.codes";
  fs::remove(codes);
  const HostFifo fifo(codes);
  ASSERT_TRUE(fifo.Made());
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const size_t shown = boxes.boxes.size();
    w = Opened(dir / "piped.kvlg");
    ASSERT_EQ(shown + 1, boxes.boxes.size());
    const std::u16string reason = LanguageFormat(2115, {codes.u16string()});
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2115), {codes.u16string()})), boxes.boxes.back().text);
    Answer({L"GCTYPEDLONGCODE9"});
    w->AddCacheClick(nullptr);
    ASSERT_EQ(shown + 2, boxes.boxes.size());
    EXPECT_EQ(Format(2113, {reason}), boxes.boxes.back().text);
    EXPECT_EQ(3, w->RecordCount());
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// A named pipe under the name of a record's side file (under Wine: one the
// host made) is never read: the form shows the record's own text and the
// export writes it, neither waiting for a writer.
TEST_F(LoggerWindowTest, ASideFileThatIsAPipeIsNeverWaitedFor) {
  MessageBoxRecorder boxes;
  WriteFile(dir / "piped.gpx", GpxOfCodes({"GC1", "GC2"}));
  auto w = std::make_unique<L>(owner.get());
  w->ImportGpx((dir / "piped.gpx").wstring());
  WriteFile(dir / "visits.txt", "GC2,2011-11-28T09:05:00Z,Found it,\"Short and dry\"\r\n");
  w->ImportFieldNotes((dir / "visits.txt").wstring());
  const HostFifo fifo(w->Log().LongTextFileName(u"GC2"));
  ASSERT_TRUE(fifo.Made());
  w = Opened(dir / "piped.kvlg");
  TPDALogRecord record;
  ASSERT_TRUE(w->Log().ReadRecord(1, record));
  EXPECT_EQ(u"Short and dry", w->Log().FullLogText(record, 1));
  w->ExportFieldNotes((dir / "out.txt").wstring());
  EXPECT_NE(std::string::npos, ReadFile(dir / "out.txt").find("GC2,2011-11-28T09:05:00Z,Found it,\"Short and dry\""));
  EXPECT_TRUE(boxes.boxes.empty());
}

// A typed code with a character no cache code holds is refused naming that
// character as every message names one (a tab in words, not as itself),
// with its place, in both languages; nothing is added.
TEST_F(LoggerWindowTest, ATypedCodeRefusedNamesTheCharacterAndItsPlace) {
  for (const char* language : {"english", "germany"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    auto w = std::make_unique<L>(owner.get());
    w->CreateLog((dir / (std::string(language) + ".kvlg")).wstring());
    const struct {
      const wchar_t* typed;
      char32_t character;
      int64_t place;
    } cases[] = {{L"GC1\t2", U'\t', 4}, {L"GC1\u03A92", 0x3A9, 4}, {L" GC,1", U',', 4}, {L"GC\u200B1", 0x200B, 3}};
    for (const auto& c : cases) {
      boxes.boxes.clear();
      Answer({c.typed});
      w->AddCacheClick(nullptr);
      ASSERT_EQ(1u, boxes.boxes.size());
      EXPECT_EQ(Format(2163, {CharacterName(c.character), c.place}), boxes.boxes[0].text);
    }
    EXPECT_EQ(0, w->RecordCount());
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// The user renamed the log's record file, or moved its folder away, while the
// log is open: "S", and storing the form before the window's values are
// loaded (Load values > Yes), say that the file or the folder is not there,
// as every editor says it, in either language; the visit stays in the form.
TEST_F(LoggerWindowTest, AStoreIntoALogWhoseFileOrFolderIsGoneSaysWhatIsGone) {
  const fs::path card = dir / "card", moved = dir / "moved";
  const fs::path values = dir / "values.ini";
  SaveDialogState(values, "LoggerDlg", {AnsiFromWide((dir / "trip.kvlg").wstring()), "0"});
  const struct {
    const char* what;
    bool folder;  // else the record file is renamed
    bool load;    // storing before values are loaded, else "S"
  } cases[] = {{"the file renamed, S", false, false},
               {"the folder moved, S", true, false},
               {"the folder moved, values loaded", true, true}};
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      fs::remove_all(card);
      fs::remove_all(moved);
      fs::create_directories(card);
      fs::copy_file(dir / "trip.kvlg", card / "trip.kvlg");
      auto w = Opened(card / "trip.kvlg");
      w->Item(L::LogTextEdit)->SetText(L"Typed before it went");
      const fs::path log = card / "trip.kvlg";
      std::wstring gone;
      // Moved on the host, as a file manager there does it: Windows would
      // refuse to move a file the log book holds open.
      if (c.folder) {
        ASSERT_TRUE(RunHostProgram(L"/bin/mv", {UnixPath(card), UnixPath(moved)}));
        gone = WideFromU16(FormatText(Lingua.GetText(2361), {card.u16string()}));
      } else {
        ASSERT_TRUE(RunHostProgram(L"/bin/mv", {UnixPath(log), UnixPath(card / "renamed.kvlg")}));
        gone = WideFromU16(Lingua.GetText(2360));
      }
      MessageBoxRecorder boxes({IDYES});
      if (c.load) {
        LoadState(*w, values.wstring(), L"LoggerDlg");
      } else {
        Click(*w, w->Item(L::StoreButton));
      }
      const std::wstring expected = WideFromU16(FormatText(Lingua.GetText(2526), {log.u16string(), U16FromWide(gone)}));
      ASSERT_FALSE(boxes.boxes.empty());
      EXPECT_EQ(expected, boxes.boxes.back().text);
      EXPECT_EQ(c.load ? 2u : 1u, boxes.boxes.size());
      EXPECT_EQ(L"Typed before it went", TextOf(*w, L::LogTextEdit));
      MessageBoxRecorder letGo({IDNO});
      w.reset();
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

}  // namespace
}  // namespace zelkor::test
