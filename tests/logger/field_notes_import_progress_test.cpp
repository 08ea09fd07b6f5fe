// An import of field notes tells its progress through every step of storing
// its visits (planning, writing the side files, the commit), not only while
// its file is read, and a stop asked at any of those steps leaves the log
// book as it was before, or, once the edit is made, whole as after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "field/field_notes.h"
#include "field/log_book/log_book_files.h"
#include "field/visit_time.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/long_visit_text.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

using TFolder = std::map<fs::path, std::string>;

// The file steps on the real files, counted; and the looks at files
// (whether one is there, is read-only, its size, its bytes) with them.
class CountedFiles final : public TLogBookFiles {
 public:
  int steps = 0, looks = 0;
  // Set below 0: the looks and steps until a journal is first looked for
  // (a commit's start) go here.
  int journal_looked_at = 0;
  bool Exists(const fs::path& file) override {
    if (journal_looked_at < 0 && file.filename().string().ends_with("-journal")) journal_looked_at = looks + steps;
    ++looks;
    return TLogBookFiles::Exists(file);
  }
  bool IsReadOnly(const fs::path& file) override {
    ++looks;
    return TLogBookFiles::IsReadOnly(file);
  }
  std::string Read(const fs::path& file, std::uintmax_t cap) override {
    ++looks;
    return TLogBookFiles::Read(file, cap);
  }
  std::string ReadRange(const fs::path& file, std::uint64_t offset, std::uint64_t length) override {
    ++looks;
    return TLogBookFiles::ReadRange(file, offset, length);
  }
  std::uint64_t Size(const fs::path& file) override {
    ++looks;
    return TLogBookFiles::Size(file);
  }
  void WriteNew(const fs::path& file, std::string_view bytes) override {
    ++steps;
    TLogBookFiles::WriteNew(file, bytes);
  }
  void Replace(const fs::path& from, const fs::path& to) override {
    ++steps;
    TLogBookFiles::Replace(from, to);
  }
  void Remove(const fs::path& file) override {
    ++steps;
    TLogBookFiles::Remove(file);
  }
  void Patch(const fs::path& file, std::uint64_t offset, std::string_view bytes) override {
    ++steps;
    TLogBookFiles::Patch(file, offset, bytes);
  }
  void Truncate(const fs::path& file, std::uint64_t size) override {
    ++steps;
    TLogBookFiles::Truncate(file, size);
  }
  void FlushFolder(const fs::path& folder) override {
    ++steps;
    TLogBookFiles::FlushFolder(folder);
  }
};

using test::LongText;

// A log of n caches GC1000..., every `long_every`th visit with a long text.
void MakeStoredLog(const fs::path& file, int n, int long_every = 5) {
  TPDALogFile log;
  log.CreateFile(file);
  std::vector<TPDALogFile::TRecordAdd> adds;
  for (int i = 0; i < n; ++i) {
    const std::u16string code = Cp1252ToUtf16("GC" + std::to_string(1000 + i));
    TPDALogFile::TRecordAdd add;
    add.record.RecordNo = i;
    SetFieldText(add.record.CacheCode, code);
    add.record.Rating = kDefaultRating;
    add.record.LogType = 1;
    add.full_code = code;
    add.text = i % long_every == 0 ? LongText(i) : u"TFTC";
    SetFieldText(add.record.LogText, add.text);
    adds.push_back(add);
  }
  log.StoreRecords({}, adds);
  ASSERT_EQ(n, log.Count());
}

// Visits of the caches from..from+count-1, every 3rd with a long text: those
// the log holds are updated, the others added.
std::string NotesWithLongTexts(int from, int count) {
  std::string notes = "\xEF\xBB\xBF";
  for (int i = from; i < from + count; ++i) {
    const std::string text = i % 3 == 0 ? Utf16ToUtf8(LongText(100 + i)) : "Imported " + std::to_string(i);
    notes += "GC" + std::to_string(1000 + i) + ",2024-06-01T10:00:00Z,Found it,\"" + text + "\"\r\n";
  }
  return notes;
}

// Visits of every cache of a log of n whose texts are all long, with texts
// of their own: every side file is looked at and written anew, or removed
// (every 4th visit's text is short); `added` caches new to the log.
std::string NotesOverEveryLongText(int n, int added) {
  std::string notes = "\xEF\xBB\xBF";
  for (int i = 0; i < n + added; ++i) {
    const std::string text = i % 4 == 3 ? "Short " + std::to_string(i) : Utf16ToUtf8(LongText(5000 + i));
    notes += "GC" + std::to_string(1000 + i) + ",2024-06-01T10:00:00Z,Found it,\"" + text + "\"\r\n";
  }
  return notes;
}

void Restore(const fs::path& folder, const TFolder& files) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (!entry.path().filename().string().ends_with("-lock")) fs::remove(entry.path());
  for (const auto& [name, bytes] : files) {
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
  }
}

TEST(FieldNotesImportProgress, TheProgressMovesThroughEveryFileStepOfTheStore) {
  test::TempFolder folder;
  MakeStoredLog(folder / "trip.kvlg", 150);
  folder.Write("in.txt", NotesWithLongTexts(50, 200));
  CountedFiles files;
  TPDALogFile log(files);
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  // The file steps made since the progress was last told.
  int told_at = 0, longest = 0;
  const TFieldNoteImportResult result =
      ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0), [&](int32_t) {
        longest = std::max(longest, files.steps - told_at);
        told_at = files.steps;
        return true;
      });
  longest = std::max(longest, files.steps - told_at);
  ASSERT_TRUE(result.Completed);
  EXPECT_EQ(100, result.Updated);
  EXPECT_EQ(100, result.Appended);
  // About 90 side files written and put in place, the records patched.
  EXPECT_GT(files.steps, 150);
  // Between two progress steps (and after the last): a file's staging and
  // renaming, the journal's writing and making, its removal.
  EXPECT_LE(longest, 10) << "of " << files.steps << " file steps";
}

// Looking at files takes its time too (a slow card, a busy machine): an
// import whose every visit's side file is looked into, written or removed
// tells its progress between any few looks at files and changes of them (a
// step that makes no call, as one in the planning of the side files, would
// let hundreds go by without a look at Esc), and while it plans which side
// files change, before its commit first looks for a journal, the percentage
// it tells goes up with the files it looks into, so that the planning's share
// never ends before the planning does (the percentage would then stand while
// the rest of its files are looked into).
TEST(FieldNotesImportProgress, TheProgressIsToldBetweenAnyFewLooksAtFiles) {
  test::TempFolder folder;
  constexpr int kCaches = 400;
  MakeStoredLog(folder / "trip.kvlg", kCaches, 1);
  folder.Write("in.txt", NotesOverEveryLongText(kCaches, 100));
  CountedFiles files;
  TPDALogFile log(files);
  ASSERT_TRUE(log.Open(folder / "trip.kvlg"));
  const auto seen = [&] { return files.looks + files.steps; };
  // The looks and steps seen at each call, with the percentage told.
  std::vector<std::pair<int, int32_t>> calls;
  files.journal_looked_at = -1;
  const TFieldNoteImportResult result =
      ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0), [&](int32_t percent) {
        calls.push_back({seen(), percent});
        return true;
      });
  calls.push_back({seen(), 101});
  ASSERT_TRUE(result.Completed);
  EXPECT_EQ(kCaches, result.Updated);
  EXPECT_EQ(100, result.Appended);
  EXPECT_EQ(100, calls[calls.size() - 2].second);
  // Each of the 400 side files is looked at, read, staged and put in place:
  // thousands of looks and steps.
  const int all = seen(), planned = files.journal_looked_at;
  EXPECT_GT(all, 2000);
  ASSERT_GT(planned, 500) << "the planning looks into every side file";
  int most_between_calls = 0, most_standing_in_planning = 0, changed_at = 0;
  for (size_t i = 1; i < calls.size(); ++i) {
    EXPECT_GE(calls[i].second, calls[i - 1].second) << "the progress went back";
    most_between_calls = std::max(most_between_calls, calls[i].first - calls[i - 1].first);
    if (calls[i].second == calls[i - 1].second) continue;
    most_standing_in_planning = std::max(most_standing_in_planning, std::min(calls[i].first, planned) - changed_at);
    changed_at = std::min(calls[i].first, planned);
  }
  // A look at a file on a slow card takes some milliseconds: a hundred of
  // them is half a second without an answer to Esc.
  EXPECT_LE(most_between_calls, 100) << "of " << all;
  // The planning's few percent each stand for a share of its looks, never
  // for a quarter of them.
  EXPECT_LE(most_standing_in_planning, planned / 4) << "of " << planned;
}

TEST(FieldNotesImportProgress, AStopAtAnyStepLeavesTheLogAsBeforeOrWholeAsAfter) {
  test::TempFolder folder;
  const fs::path file = folder / "trip.kvlg";
  MakeStoredLog(file, 30);
  folder.Write("in.txt", NotesWithLongTexts(20, 20));
  const TFolder before = test::FolderFiles(folder.path());
  // The import not stopped: how many times it tells its progress, and the
  // folder it leaves.
  int calls = 0;
  {
    TPDALogFile log;
    ASSERT_TRUE(log.Open(file));
    ASSERT_TRUE(ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0), [&](int32_t) {
                  ++calls;
                  return true;
                }).Completed);
  }
  const TFolder after = test::FolderFiles(folder.path());
  ASSERT_NE(before, after);
  int undone = 0;
  for (int stop = 1; stop <= calls; ++stop) {
    SCOPED_TRACE(stop);
    Restore(folder.path(), before);
    CountedFiles files;
    TFieldNoteImportResult result;
    {
      TPDALogFile log(files);
      ASSERT_TRUE(log.Open(file));
      int call = 0;
      result = ImportFieldNotes(log, folder / "in.txt", folder.path(), ShiftByMinutes(0),
                                [&](int32_t) { return ++call < stop; });
      EXPECT_EQ(result.Completed ? 40 : 30, log.Count());
    }
    EXPECT_EQ(result.Completed ? after : before, test::FolderFiles(folder.path()));
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(result.Completed ? 40 : 30, reopened.Count());
    // Stopped after the edit had begun to write: undone.
    if (!result.Completed && files.steps > 0) ++undone;
  }
  EXPECT_GT(undone, 0);
}

}  // namespace
}  // namespace zelkor

