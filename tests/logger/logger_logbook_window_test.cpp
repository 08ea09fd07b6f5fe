// The log book under Wine, as a user meets it: codes typed longer than a
// record holds are kept whole and exported whole; a whole-codes file that
// does not agree with the log is named in a box and not used; a side file or
// a whole-codes file held open by another program stops the edit, which then
// changes nothing and names the file.
#include <functional>
#include <map>

#include "framework/character_names.h"
#include "tests/logger/logger_window_fixture.h"

namespace zelkor::test {
namespace {

// A file held open as an editor holds it: others may read it, but not
// rename, remove or write it.
class HeldFile {
 public:
  explicit HeldFile(const fs::path& file)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {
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
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != "Zelkor_dlg.ini") files[entry.path().filename()] = ReadFile(entry.path());
  return files;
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
// would put visits on other caches' records: it is named in a box, in either
// language, and not used; a visit of a cut code is then placed on no record.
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
  for (const char* language : {"english.lng", "germany.lng"}) {
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / language);
    w = Opened(dir / "long.kvlg");
    ASSERT_EQ(2u, boxes.boxes.size() - (language[0] == 'g'));
    const std::wstring& box = boxes.boxes.back().text;
    EXPECT_EQ(Format(2036, {file, 2}), box);
    EXPECT_EQ(WideFromU16(FormatText(Lingua.GetText(2036), {file, 2})), box);
  }
  Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / "english.lng");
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

// A typed code with a character no cache code holds is refused naming that
// character as every message names one (a tab in words, not as itself),
// with its place, in both languages; nothing is added.
TEST_F(LoggerWindowTest, ATypedCodeRefusedNamesTheCharacterAndItsPlace) {
  for (const char* language : {"english.lng", "germany.lng"}) {
    SCOPED_TRACE(language);
    Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / language);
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
  Lingua.LoadFromFile(fs::path(ZELKOR_DATA_DIR) / "english.lng");
}

}  // namespace
}  // namespace zelkor::test
