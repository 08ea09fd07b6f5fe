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

namespace zelkor {
namespace {

namespace fs = std::filesystem;

using TFolder = std::map<fs::path, std::string>;

// The file steps on the real files, counted.
class CountedFiles final : public TLogBookFiles {
 public:
  int steps = 0;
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

std::u16string LongText(int n) {
  std::u16string text = u"A long visit " + Cp1252ToUtf16(std::to_string(n)) + u":";
  while (text.size() < kLongTextLength + 20) text += u" the box was dry and the log had room.";
  return text;
}

// A log of n caches GC1000..., every 5th visit with a long text.
void MakeLog(const fs::path& file, int n) {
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
    add.text = i % 5 == 0 ? LongText(i) : u"TFTC";
    SetFieldText(add.record.LogText, add.text);
    adds.push_back(add);
  }
  log.StoreRecords({}, adds);
  ASSERT_EQ(n, log.Count());
}

// Visits of the caches from..from+count-1, every 3rd with a long text: those
// the log holds are updated, the others added.
std::string Notes(int from, int count) {
  std::string notes = "\xEF\xBB\xBF";
  for (int i = from; i < from + count; ++i) {
    const std::string text = i % 3 == 0 ? Utf16ToUtf8(LongText(100 + i)) : "Imported " + std::to_string(i);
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
  MakeLog(folder / "trip.kvlg", 150);
  folder.Write("in.txt", Notes(50, 200));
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

TEST(FieldNotesImportProgress, AStopAtAnyStepLeavesTheLogAsBeforeOrWholeAsAfter) {
  test::TempFolder folder;
  const fs::path file = folder / "trip.kvlg";
  MakeLog(file, 30);
  folder.Write("in.txt", Notes(20, 20));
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
