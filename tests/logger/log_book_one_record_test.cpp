// The edits of one record (a cache added, a record stored with its text, a
// code changed) write only what they change, yet leave the log book exactly
// as the edit of the whole log book leaves it: random edits made both ways
// in two folders give the same files byte for byte, and a log opened anew
// shows what a simple model of the records says.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"
#include "tests/core/temp_folder.h"
#include "tests/logger/folder_files.h"
#include "tests/logger/edit_time.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

using test::kNow;

// Codes that share their record code, are cut, differ in letter case only,
// or are new: the side file names move between records of a code.
constexpr std::u16string_view kCodes[] = {u"GC1",         u"GC2",          u"GCLONGCODE1A", u"GCLONGCODE1B",
                                          u"GCLONGCODE",  u"GC1\u00C4",    u"GC3",          u"gc1",
                                          u"GC:1",        u"GCLONGCODE22"};

// What the user last stored of a record.
struct Model {
  TPDALogRecord record;
  std::u16string whole, text;
};

std::u16string RandomText(std::mt19937& random) {
  const size_t length = std::uniform_int_distribution<size_t>(0, 300)(random);
  std::u16string text;
  while (text.size() < length) text += u"Visit \u00FC " + Cp1252ToUtf16(std::to_string(random() % 1000)) + u" ";
  return text;
}

// A seed a case, so that the cases can run side by side.
class LogBookOneRecordSeeds : public ::testing::TestWithParam<uint64_t> {};

TEST_P(LogBookOneRecordSeeds, EditsOfOneRecordMakeTheFilesTheEditOfTheWholeLogMakes) {
  const uint64_t seed = GetParam();
  std::mt19937 random(static_cast<uint32_t>(seed));
  test::TempFolder folder;
  fs::create_directories(folder / "one");
  fs::create_directories(folder / "whole");
  TPDALogFile one, whole;
  one.CreateFile(folder / "one" / "trip.kvlg");
  whole.CreateFile(folder / "whole" / "trip.kvlg");
  std::vector<Model> model;
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::u16string code(kCodes[random() % std::size(kCodes)]);
    const int kind = model.empty() ? 0 : static_cast<int>(random() % 4);
    const size_t at = model.empty() ? 0 : random() % model.size();
    TLogBookEdit edit = whole.BeginEdit();
    if (kind == 0) {  // a cache added
      Model added;
      added.record.RecordNo = static_cast<int32_t>(model.size());
      SetFieldText(added.record.CacheCode, code);
      added.record.Rating = kDefaultRating;
      added.record.VisitTime = kNow;
      added.whole = code;
      ASSERT_EQ(one.AppendRecord(code, kNow), static_cast<int32_t>(model.size()));
      edit.Append(added.record, code);
      model.push_back(added);
    } else if (kind == 1) {  // a record stored with its text
      Model& m = model[at];
      m.text = RandomText(random);
      SetFieldText(m.record.LogText, m.text);
      m.record.Flag = static_cast<int32_t>(random() % 2);
      one.StoreRecord(static_cast<int32_t>(at), m.record, m.text);
      edit.records[at] = m.record;
      edit.texts[at] = m.text;
    } else if (kind == 2) {  // a code changed, kept whole
      Model& m = model[at];
      SetFieldText(m.record.CacheCode, code);
      m.whole = code;
      one.StoreRecord(static_cast<int32_t>(at), m.record, m.text, code);
      edit.records[at] = m.record;
      edit.full_codes[at] = code;
      edit.texts[at] = m.text;
    } else {  // a record written as it is given (its whole code not known after a new code)
      Model& m = model[at];
      const std::u16string before = FieldText(m.record.CacheCode);
      SetFieldText(m.record.CacheCode, code);
      SetFieldText(m.record.CacheName, u"Name " + code);
      if (before != FieldText(m.record.CacheCode)) m.whole.clear();
      ASSERT_TRUE(one.WriteRecord(static_cast<int32_t>(at), m.record));
      if (before != FieldText(m.record.CacheCode)) edit.full_codes[at].clear();
      edit.records[at] = m.record;
    }
    whole.Commit(std::move(edit));
    ASSERT_EQ(test::FolderFiles(folder / "one"), test::FolderFiles(folder / "whole"));
    // Opened anew, the log shows what was stored.
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(folder / "one" / "trip.kvlg"));
    ASSERT_EQ(reopened.Count(), static_cast<int32_t>(model.size()));
    std::vector<std::optional<std::u16string>> full_codes;
    for (size_t i = 0; i < model.size(); ++i) {
      const auto index = static_cast<int32_t>(i);
      TPDALogRecord record;
      ASSERT_TRUE(reopened.ReadRecord(index, record));
      EXPECT_EQ(EncodeLogRecord(record), EncodeLogRecord(model[i].record)) << i;
      EXPECT_EQ(reopened.FullLogText(record, index), model[i].text) << i;
      const std::u16string own = FieldText(record.CacheCode);
      const std::optional<std::u16string> full =
          RecordCodeOf(model[i].whole) == own && !model[i].whole.empty() ? std::optional(model[i].whole)
          : RecordCodeMayBeCut(own)                                       ? std::nullopt
                                                                          : std::optional(own);
      EXPECT_EQ(reopened.FullCode(index), full) << i;
      full_codes.push_back(full);
    }
    // The searches, circular from after the start, find what a search
    // through the model finds, in the log opened anew and in the one edited.
    const auto n = static_cast<int32_t>(model.size());
    const auto circular = [&](int32_t start, const std::function<bool(size_t)>& match) {
      for (int32_t k = 1; k <= n; ++k) {
        const int32_t i = ((start < 0 || start >= n ? n - 1 : start) + k) % n;
        if (match(static_cast<size_t>(i))) return i;
      }
      return -1;
    };
    for (const std::u16string_view sought : kCodes) {
      const int32_t start = static_cast<int32_t>(random() % (model.size() + 1)) - 1;
      const int32_t want = circular(start, [&](size_t i) {
        return full_codes[i] ? *full_codes[i] == sought : FieldText(model[i].record.CacheCode) == sought;
      });
      EXPECT_EQ(reopened.FindCode(sought, start), want) << Utf16ToUtf8(sought) << " from " << start;
      EXPECT_EQ(one.FindCode(sought, start), want) << Utf16ToUtf8(sought) << " from " << start;
      const std::u16string name = u"NAME " + std::u16string(sought);
      const int32_t named = circular(start, [&](size_t i) {
        return UpperCaseGerman(FieldText(model[i].record.CacheName)).find(name) != std::u16string::npos;
      });
      EXPECT_EQ(one.FindName(name, start), named) << Utf16ToUtf8(name) << " from " << start;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Seeds, LogBookOneRecordSeeds, ::testing::Values(1, 2, 3, 4));

// A log of an older build keeps a long text under the earlier side file
// name, which is its record's only while no other record's code names that
// file too. An edit that gives a record such a code first takes the text to
// the record's current name: the text stays the record's.
TEST(LogBookOneRecord, ACodeThatNamesAnotherRecordsEarlierSideFileLeavesItsTextWithIt) {
  // Where the folder does not tell letter case (Windows), "trip.kvlg.GC1.txt"
  // is the older file itself: it is taken away once, and a long text given
  // to the new code is not taken away with it.
  const struct {
    const char* edit;
    std::u16string code;
    bool added;
    std::u16string text;
  } cases[] = {
      {"a cache added", u"GC1", true, u""},
      {"a code changed", u"GC:1", false, u""},
      {"a code changed to one of the older file's name", u"GC1", false, u""},
      {"a code changed with a long text", u"GC1", false, std::u16string(150, u'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    test::TempFolder folder;
    const fs::path file = folder / "trip.kvlg";
    TPDALogFile log;
    log.CreateFile(file);
    ASSERT_EQ(log.AppendRecord(u"gc1", kNow), 0);
    ASSERT_EQ(log.AppendRecord(u"GC7", kNow), 1);
    std::u16string text;
    while (text.size() < 200) text += u"An older build's long text. ";
    // The earlier naming: the code as it stands.
    folder.Write("trip.kvlg.gc1.txt", UnicodeTextFileBytes(text + u"\r\n"));
    TPDALogRecord first;
    ASSERT_TRUE(log.ReadRecord(0, first));
    ASSERT_EQ(log.FullLogText(first, 0), text);
    if (c.added) {
      ASSERT_EQ(log.AppendRecord(c.code, kNow), 2);
    } else {
      TPDALogRecord second;
      ASSERT_TRUE(log.ReadRecord(1, second));
      SetFieldText(second.CacheCode, c.code);
      SetFieldText(second.LogText, c.text);
      log.StoreRecord(1, second, c.text, c.code);
    }
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.FullLogText(first, 0), text);
    TPDALogRecord other;
    ASSERT_TRUE(reopened.ReadRecord(c.added ? 2 : 1, other));
    EXPECT_EQ(reopened.FullLogText(other, c.added ? 2 : 1), c.text);
  }
}

// Where the folder does not tell letter case (Windows), the earlier side
// file name of one code can be another record's side file: "gc_003a1" had
// "trip.kvlg.gc_003a1.txt", which there is "trip.kvlg.GC_003A1.txt", the
// side file of "GC:1" now, and "gc1" had "trip.kvlg.gc1.txt", the side file
// of "GC1". Such a file stays the other record's: never read as the first
// code's text, nor copied to it or taken away by its edits. Natively the
// names are two files, and the same holds.
TEST(LogBookOneRecord, AnotherRecordsSideFileInOtherLettersIsNeverAnEarlierOne) {
  const struct {
    std::u16string owner, other;
    const char* owner_file;
  } cases[] = {
      {u"GC:1", u"gc_003a1", "trip.kvlg.GC_003A1.txt"},
      {u"GC1", u"gc1", "trip.kvlg.GC1.txt"},
  };
  const std::u16string owner_text = std::u16string(150, u'o') + u" of the owner", own = u"own words";
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.other));
    test::TempFolder folder;
    const fs::path file = folder / "trip.kvlg";
    TPDALogFile log;
    log.CreateFile(file);
    ASSERT_EQ(log.AppendRecord(c.owner, kNow), 0);
    ASSERT_EQ(log.AppendRecord(c.other, kNow), 1);
    TPDALogRecord r;
    ASSERT_TRUE(log.ReadRecord(0, r));
    log.StoreRecord(0, r, owner_text);
    ASSERT_TRUE(log.ReadRecord(1, r));
    SetFieldText(r.LogText, own);
    log.StoreRecord(1, r, own);
    const std::string owner_file = folder.Read(c.owner_file);
    ASSERT_FALSE(owner_file.empty());
    const auto texts_are_their_own = [&](TPDALogFile& opened, int32_t owner_at) {
      TPDALogRecord read;
      for (int32_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(opened.ReadRecord(i, read));
        EXPECT_EQ(i == owner_at ? owner_text : own, opened.FullLogText(read, i)) << i;
      }
      EXPECT_EQ(owner_file, folder.Read(c.owner_file));
    };
    texts_are_their_own(log, 0);
    // Edits of the other record that keep its text.
    SetFieldText(r.Remark, u"edited");
    ASSERT_TRUE(log.WriteRecord(1, r));
    texts_are_their_own(log, 0);
    ASSERT_TRUE(log.MoveRecord(1, 0));
    texts_are_their_own(log, 1);
    TPDALogFile reopened;
    ASSERT_TRUE(reopened.Open(file));
    texts_are_their_own(reopened, 1);
  }
}

}  // namespace
}  // namespace zelkor
