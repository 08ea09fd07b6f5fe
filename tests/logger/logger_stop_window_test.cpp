// An import of field notes, a log book built from a GPX file and an export of
// field notes stopped under Wine by Esc or the close box in their steps, in
// both languages: undone whole before the edit is made (showing the undo),
// told in a box once it is made.
#include "tests/logger/folder_files.h"
#include "tests/logger/logger_window_fixture.h"

#include <optional>

#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "tests/logger/pocket_query.h"

namespace zelkor::test {
namespace {

// The file steps on the real files; at the first step the chosen phase of
// an import makes, the user presses Esc in the window or its close box,
// which the import takes at its next progress step.
class PressingFiles final : public TLogBookFiles {
 public:
  std::function<bool(const fs::path&, char step)> at;
  HWND window = nullptr;
  bool close = false, pressed = false;

  void WriteNew(const fs::path& file, std::string_view bytes) override {
    Press(file, 'w');
    TLogBookFiles::WriteNew(file, bytes);
  }
  void Replace(const fs::path& from, const fs::path& to) override {
    Press(from, 'r');
    TLogBookFiles::Replace(from, to);
  }
  void Patch(const fs::path& file, std::uint64_t offset, std::string_view bytes) override {
    Press(file, 'p');
    TLogBookFiles::Patch(file, offset, bytes);
  }
  void Remove(const fs::path& file) override {
    Press(file, 'd');
    TLogBookFiles::Remove(file);
  }
  std::string Read(const fs::path& file, std::uintmax_t cap) override {
    Press(file, 'R');
    return TLogBookFiles::Read(file, cap);
  }
  void PressNow() {
    pressed = true;
    if (close) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    }
  }

 private:
  void Press(const fs::path& file, char step) {
    if (!pressed && at && at(file, step)) PressNow();
  }
};

// The texts the window's name line takes during an import, seen by the
// line's window procedure as they go in. With `pressWhenShown`, the user
// presses at the moment the window puts the log's own text into it again
// after the import (the screen still shows the percentage until the window
// paints).
class NameLineWatch {
 public:
  NameLineWatch(HWND label, PressingFiles& files, bool pressWhenShown)
      : label_(label), files_(files), pressWhenShown_(pressWhenShown) {
    current_ = this;
    old_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(label_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NameLineWatch::Procedure)));
  }
  ~NameLineWatch() {
    SetWindowLongPtrW(label_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
    current_ = nullptr;
  }
  std::vector<std::wstring> texts;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    NameLineWatch& self = *current_;
    if (message == WM_SETTEXT) {
      const std::wstring text = reinterpret_cast<const wchar_t*>(l);
      self.texts.push_back(text);
      const bool percent = text.ends_with(L" %");
      if (self.pressWhenShown_ && self.sawPercent_ && !self.files_.pressed && !percent) self.files_.PressNow();
      self.sawPercent_ = self.sawPercent_ || percent;
    }
    return CallWindowProcW(self.old_, window, message, w, l);
  }
  static inline NameLineWatch* current_ = nullptr;
  HWND label_;
  PressingFiles& files_;
  bool pressWhenShown_;
  bool sawPercent_ = false;
  WNDPROC old_ = nullptr;
};

bool EndsWith(const fs::path& file, const std::string& end) { return file.filename().string().ends_with(end); }

// What the user saw while a long command of the window was stopped.
struct TStoppedRun {
  std::vector<std::wstring> nameLine;  // the name line's texts, in order
  bool closing = false;                // the window closed itself (after the close box)
};

// Runs `command` in the window, which shows its log: the user presses Esc or
// the close box (files.close) before the command where `pressFirst`, as the
// window shows the log again where `pressWhenShown`, else at the file step
// files.at names. After Esc the window is closed here; then it has ended.
TStoppedRun RunStopped(L& window, PressingFiles& files, bool pressFirst, bool pressWhenShown,
                       const std::function<void()>& command) {
  files.window = window.Handle;
  std::optional<NameLineWatch> nameLine;
  nameLine.emplace(window.Item(L::NameLabel)->Handle, files, pressWhenShown);
  TStoppedRun run;
  RunLater(1, [&] {
    if (pressFirst) files.PressNow();
    command();
    MSG m;
    run.closing = PeekMessageW(&m, window.Handle, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != 0;
    if (!run.closing) PostMessageW(window.Handle, WM_CLOSE, 0, 0);
  });
  window.ShowModal();
  run.nameLine = nameLine->texts;
  return run;
}

// Esc or the close box in each step of an import of many visits, in both
// languages: before the edit is made the import stops and every file of
// the folder stays byte for byte, without a box (where files were already
// written, the name line shows the undo as it starts); once it
// is made (its
// journal says so) the import goes through whole and a box says that it
// did, also when the stop comes while the import finishes or the window shows
// the log anew (the screen still showing the percentage). After a close the
// window closes.
TEST_F(LoggerWindowTest, AnImportStoppedInAnyStepLeavesTheLogOrSaysItWentThrough) {
  struct Phase {
    const char* what;
    std::function<bool(const fs::path&, char)> at;  // empty: pressed before the import begins
    bool made;
    bool undone = false;  // files were written and are put back
    bool shown = false;   // pressed as the window shows the log anew
  };
  const Phase phases[] = {
      {"reading the file", nullptr, false},
      {"planning", [](const fs::path& f, char s) { return s == 'R' && EndsWith(f, ".txt"); }, false},
      {"writing the side files", [](const fs::path& f, char s) { return s == 'w' && EndsWith(f, ".txt.1.new"); }, false,
       true},
      {"putting them in place", [](const fs::path& f, char s) { return s == 'r' && EndsWith(f, ".txt.1.new"); }, false,
       true},
      {"the edit made", [](const fs::path& f, char s) { return s == 'p' && EndsWith(f, "-journal"); }, true},
      {"the journal removed", [](const fs::path& f, char s) { return s == 'd' && EndsWith(f, "-journal"); }, true},
      {"the log shown anew", [](const fs::path&, char) { return false; }, true, false, true},
  };
  const std::vector<TPDALogRecord> records = FoundRecords(400);
  // 300 visits updated (every 5th with a long text), 50 caches added.
  std::string notes;
  for (int i = 100; i < 450; ++i) {
    const std::string text = i % 5 == 0 ? std::string(200, 'x') + std::to_string(i) : "New " + std::to_string(i);
    notes += "GC" + std::to_string(10000 + i) + ",2024-06-01T10:00:00Z,Found it,\"" + text + "\"\r\n";
  }
  WriteFile(dir / "in.txt", notes);
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(fs::path(ZELKOR_DATA_DIR), language);
    for (const bool close : {false, true}) {
      for (const Phase& phase : phases) {
        SCOPED_TRACE(std::string(language) + (close ? ", close box, " : ", Esc, ") + phase.what);
        WriteLog(dir / "big.kvlg", records);
        {
          TPDALogFile log;
          ASSERT_TRUE(log.Open(dir / "big.kvlg"));
          for (int i = 0; i < 400; i += 10)
            log.SaveLongText(FieldText(records[i].CacheCode), std::u16string(150, u'o') + u" old");
        }
        const auto before = FolderFiles(dir);
        PressingFiles files;
        files.close = close;
        MessageBoxRecorder boxes;
        auto w = std::make_unique<L>(owner.get(), files);
        ASSERT_TRUE(w->OpenLog((dir / "big.kvlg").wstring()));
        files.at = phase.at;
        const TStoppedRun run =
            RunStopped(*w, files, !phase.at, phase.shown, [&] { w->ImportFieldNotes((dir / "in.txt").wstring()); });
        const std::vector<std::wstring>& texts = run.nameLine;
        EXPECT_TRUE(files.pressed);
        EXPECT_EQ(close, run.closing);
        EXPECT_FALSE(w->Importing());
        const std::wstring undoStarts = WideFromU16(LanguageFormat(2471, {int32_t{0}}));
        EXPECT_EQ(phase.undone, std::count(texts.begin(), texts.end(), undoStarts) > 0);
        if (!phase.made) {
          EXPECT_TRUE(boxes.boxes.empty());
          EXPECT_EQ(before, FolderFiles(dir));
          continue;
        }
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(LanguageFormat(2470, {int32_t{300}, int32_t{50}}), U16FromWide(boxes.boxes[0].text));
        EXPECT_EQ(450u, ReadFile(dir / "big.kvlg").size() / kLogRecordSize);
        EXPECT_EQ(u"New 449", FieldText(ReadRecordOf(dir / "big.kvlg", 449).LogText));
        TPDALogFile log;
        ASSERT_TRUE(log.Open(dir / "big.kvlg"));
        EXPECT_EQ(Cp1252ToUtf16(std::string(200, 'x') + "100"), log.LoadLongText(u"GC10100", u""));
      }
    }
  }
}

// Esc or the close box while a log book is built from a GPX file, in both
// languages: while the file is read the build stops, every file of the folder
// stays byte for byte and the window shows the log it had, without a box;
// once the file is read whole the build goes through and a box says so with
// the count of caches, also when the stop comes while the log is written or
// the window shows the new log (the screen still showing the percentage).
// After a close the window closes.
TEST_F(LoggerWindowTest, AGpxBuildStoppedLateSaysItWentThrough) {
  struct Phase {
    const char* what;
    std::function<bool(const fs::path&, char)> at;  // empty: pressed before the build begins
    bool made;
    bool shown = false;  // pressed as the window shows the new log
  };
  const Phase phases[] = {
      {"reading the file", nullptr, false},
      {"writing the log", [](const fs::path&, char s) { return s == 'w'; }, true},
      {"putting it in place", [](const fs::path&, char s) { return s == 'r'; }, true},
      {"the log shown anew", [](const fs::path&, char) { return false; }, true, true},
  };
  constexpr int kCaches = 3000;
  std::vector<std::string> codes;
  for (int i = 0; i < kCaches; ++i) codes.push_back("GC" + std::to_string(20000 + i));
  WriteFile(dir / "in.gpx", GpxOfCodes(codes));
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(fs::path(ZELKOR_DATA_DIR), language);
    for (const bool close : {false, true}) {
      for (const Phase& phase : phases) {
        SCOPED_TRACE(std::string(language) + (close ? ", close box, " : ", Esc, ") + phase.what);
        fs::remove(dir / "in.kvlg");
        WriteLog(dir / "big.kvlg", FoundRecords(40));
        const auto before = FolderFiles(dir);
        PressingFiles files;
        files.close = close;
        MessageBoxRecorder boxes;
        auto w = std::make_unique<L>(owner.get(), files);
        ASSERT_TRUE(w->OpenLog((dir / "big.kvlg").wstring()));
        files.at = phase.at;
        const TStoppedRun run =
            RunStopped(*w, files, !phase.at, phase.shown, [&] { w->ImportGpx((dir / "in.gpx").wstring()); });
        EXPECT_TRUE(files.pressed);
        EXPECT_EQ(close, run.closing);
        EXPECT_FALSE(w->Importing());
        if (!phase.made) {
          EXPECT_TRUE(boxes.boxes.empty());
          EXPECT_EQ(before, FolderFiles(dir));
          EXPECT_EQ((dir / "big.kvlg").wstring(), w->LogFileName());
          continue;
        }
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(LanguageFormat(2472, {int32_t{kCaches}}), U16FromWide(boxes.boxes[0].text));
        EXPECT_EQ(uintmax_t{kCaches} * kLogRecordSize, fs::file_size(dir / "in.kvlg"));
        EXPECT_EQ((dir / "in.kvlg").wstring(), w->LogFileName());
      }
    }
  }
}

// Esc or the close box during Export field notes, in both languages: before
// the export begins it stops without a file and without a box; pressed while
// the window shows the record's name again (the screen still showing the
// percentage), the file was already written, and a box says so with its count
// of visits. After a close the window closes.
TEST_F(LoggerWindowTest, AnExportStoppedLateSaysItWentThrough) {
  WriteLog(dir / "big.kvlg", FoundRecords(400));
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(fs::path(ZELKOR_DATA_DIR), language);
    for (const bool close : {false, true}) {
      for (const bool late : {false, true}) {
        SCOPED_TRACE(std::string(language) + (close ? ", close box, " : ", Esc, ") + (late ? "late" : "before"));
        fs::remove(dir / "out.txt");
        PressingFiles files;
        files.close = close;
        MessageBoxRecorder boxes;
        auto w = std::make_unique<L>(owner.get(), files);
        ASSERT_TRUE(w->OpenLog((dir / "big.kvlg").wstring()));
        const TStoppedRun run =
            RunStopped(*w, files, !late, late, [&] { w->ExportFieldNotes((dir / "out.txt").wstring()); });
        EXPECT_TRUE(files.pressed);
        EXPECT_EQ(close, run.closing);
        EXPECT_FALSE(w->Importing());
        EXPECT_EQ(late, fs::exists(dir / "out.txt"));
        if (!late) {
          EXPECT_TRUE(boxes.boxes.empty());
          continue;
        }
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(LanguageFormat(2473, {int32_t{400}, (dir / "out.txt").u16string()}),
                  U16FromWide(boxes.boxes[0].text));
      }
    }
  }
}

}  // namespace
}  // namespace zelkor::test
