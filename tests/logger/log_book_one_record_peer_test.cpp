// An edit of one record in a log of many writes what it changes and nothing
// else: Python's struct module reads the record file before and after, its
// own FNV-1a checks every line of the whole-codes file, and the file steps
// the edit made are compared with the records and lines Python finds changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "field/log_book/log_book_files.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "tests/core/temp_folder.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// The steps an edit makes on the files, as "<step> <file> <offset> <size>".
class TRecordedFiles : public TLogBookFiles {
 public:
  std::vector<std::string> steps;
  void WriteNew(const fs::path& file, std::string_view bytes) override {
    steps.push_back("write " + file.filename().string() + " 0 " + std::to_string(bytes.size()));
    TLogBookFiles::WriteNew(file, bytes);
  }
  void Patch(const fs::path& file, std::uint64_t offset, std::string_view bytes) override {
    steps.push_back("patch " + file.filename().string() + " " + std::to_string(offset) + " " +
                    std::to_string(bytes.size()));
    TLogBookFiles::Patch(file, offset, bytes);
  }
  void Remove(const fs::path& file) override {
    steps.push_back("remove " + file.filename().string());
    TLogBookFiles::Remove(file);
  }
};

constexpr int kRecords = 3000;

std::u16string CodeOf(int i) {
  const std::u16string code = Cp1252ToUtf16("GC" + std::to_string(i));
  // Every 500th cache has a code longer than a record holds.
  return i % 500 == 0 ? code + u"-LONGNAME" : code;
}

std::u16string LongText(const std::string& what) {
  std::u16string text = Cp1252ToUtf16("A long visit: " + what + ".");
  while (text.size() < 200) text += u" The cache was found after a long search.";
  return text;
}

// A log as a long-time user's: names, positions, whole codes, and every
// 100th record's long text in its side file.
void WriteLog(const fs::path& file) {
  std::vector<TPDALogRecord> records(kRecords);
  std::vector<std::u16string> whole(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    TPDALogRecord& r = records[static_cast<size_t>(i)];
    r.RecordNo = i;
    whole[static_cast<size_t>(i)] = i % 500 == 0 ? CodeOf(i) : u"";
    SetFieldText(r.CacheCode, CodeOf(i));
    SetFieldText(r.CacheName, Cp1252ToUtf16("Cache " + std::to_string(i)));
    r.Latitude = 48 + i * 1e-4;
    r.Rating = kDefaultRating;
    SetFieldText(r.LogText, i % 100 == 0 ? LongText(std::to_string(i)) : u"Found it");
  }
  std::ofstream(file, std::ios::binary) << RecordsBytes(records.begin(), records.end());
  std::ofstream(FullCodesFileName(file), std::ios::binary) << FullCodesBytes(records, whole);
  TPDALogFile log;
  ASSERT_TRUE(log.Open(file));
  for (int i = 0; i < kRecords; i += 100)
    std::ofstream(log.LongTextFileName(FieldText(records[static_cast<size_t>(i)].CacheCode), i), std::ios::binary)
        << UnicodeTextFileBytes(LongText(std::to_string(i)) + u"\r\n");
}

// Python compares the folder before and after: the records that differ (by
// struct), the whole-codes lines that differ with their offsets and sizes
// (each line of the file after checked by its own FNV-1a), and the other
// files that differ. Prints the file steps the differences call for, in the
// form TRecordedFiles writes them, sorted; "bad check <line>" for a line
// whose check does not hold.
constexpr char kPythonDifferences[] = R"PY(
import os, struct, sys
before, after, log = sys.stdin.read().split('\n')[:3]
def read(folder, name):
    p = os.path.join(folder, name)
    return open(p, 'rb').read() if os.path.exists(p) else None
out = []
a, b = read(before, log), read(after, log)
assert len(a) % 472 == 0 and len(b) % 472 == 0
fmt = '<ii20sdd64s8Hi256s64s6i'
for i in range(len(b) // 472):
    new = struct.unpack_from(fmt, b, 472 * i)
    if i >= len(a) // 472 or struct.unpack_from(fmt, a, 472 * i) != new:
        out.append('patch %s %d 472' % (log, 472 * i))
def fnv(data):
    h = 0xcbf29ce484222325
    for x in data:
        h = ((h ^ x) * 0x100000001b3) % (1 << 64)
    return '%016X' % h
codes = log + '.codes'
ca, cb = read(before, codes), read(after, codes)
la, lb = ca.split(b'\r\n'), cb.split(b'\r\n')
assert lb[0] == b'ZELKOR WHOLE CODES 3'
offset = len(lb[0]) + 2
for n, line in enumerate(lb[1:-1]):
    index, check, code = line.split(b'\t')
    if int(index) != n or fnv(b[472 * n:472 * n + 108] + code) != check.decode():
        out.append('bad check %d' % n)
    if n + 1 >= len(la) - 1 or la[n + 1] != line:
        old = len(la[n + 1]) + 2 if n + 1 < len(la) - 1 else 0
        out.append('line %s %d %d %d %d' % (codes, offset, old, len(line) + 2, len(cb)))
    offset += len(line) + 2
# The lock file holds the count of edits made under its lock, no data.
for name in sorted(set(os.listdir(before)) | set(os.listdir(after))):
    if name not in (log, codes, log + '-lock') and read(before, name) != read(after, name):
        out.append('file %s' % name)
print('\n'.join(sorted(out)))
)PY";

std::string Lines(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(LogBookOneRecordPeers, AnEditOfOneRecordWritesItsRecordItsCodeLineAndItsSideFilesOnly) {
  const struct {
    const char* edit;
    // The record edited (-1: one added) and its new code and long text.
    int index;
    std::u16string code, text;
  } cases[] = {
      {"a cache added", -1, u"GCNEW1", u""},
      {"a long text stored", 1700, u"", LongText("new")},
      {"a long text stored where there was one", 1800, u"", LongText("changed")},
      {"a code changed", 1750, u"GCCHANGED", u""},
      {"a code changed to a longer whole code", 1000, u"GC1000-LONGERNAME", u""},
      {"a code changed to a shorter one", 2500, u"GC25", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    test::TempFolder folder;
    const fs::path before = folder / "before", after = folder / "after";
    fs::create_directories(after);
    const fs::path file = after / "visits.kvlg";
    WriteLog(file);
    fs::copy(after, before);
    TRecordedFiles files;
    TPDALogFile log(files);
    ASSERT_TRUE(log.Open(file));
    ASSERT_EQ(log.Count(), kRecords);
    if (c.index < 0) {
      ASSERT_EQ(log.AppendRecord(c.code, TSystemTime{2026, 1, 4, 1, 10, 0, 0, 0}), kRecords);
    } else {
      TPDALogRecord record;
      ASSERT_TRUE(log.ReadRecord(c.index, record));
      std::u16string text = log.FullLogText(record, c.index);
      if (!c.code.empty()) {
        SetFieldText(record.CacheCode, c.code);
        log.StoreRecord(c.index, record, text, c.code);
      } else {
        SetFieldText(record.LogText, c.text);
        log.StoreRecord(c.index, record, c.text);
      }
    }
    // What the edit wrote besides its journal: a staged file is renamed
    // over its name, a file removed is gone.
    std::vector<std::string> wrote;
    for (const std::string& step : files.steps) {
      if (step.find("-journal") != std::string::npos) continue;
      if (step.starts_with("write ")) {
        wrote.push_back("file " + step.substr(6, step.find(".1.new") - 6));
      } else if (step.starts_with("remove ")) {
        wrote.push_back("file " + step.substr(7));
      } else {
        wrote.push_back(step);
      }
    }
    const auto differences = test_support::RunPython(
        kPythonDifferences, before.string() + "\n" + after.string() + "\nvisits.kvlg\n");
    ASSERT_TRUE(differences.has_value());
    // The step each difference calls for. The whole-codes line that changed
    // is patched where it stands; one of another length moves the lines
    // after it, written with it from its place to the end, and a shorter
    // file is a new file.
    std::istringstream found(*differences);
    std::vector<std::string> want;
    int changed_lines = 0;
    for (std::string line; std::getline(found, line);) {
      ASSERT_EQ(line.find("bad check"), std::string::npos) << line;
      if (line.starts_with("line ")) {
        ++changed_lines;
        std::istringstream fields(line.substr(5));
        std::string name;
        uint64_t offset = 0, old_size = 0, new_size = 0, file_size = 0;
        fields >> name >> offset >> old_size >> new_size >> file_size;
        if (old_size == new_size || old_size == 0) {
          want.push_back("patch " + name + " " + std::to_string(offset) + " " + std::to_string(new_size));
        } else if (new_size > old_size) {
          want.push_back("patch " + name + " " + std::to_string(offset) + " " + std::to_string(file_size - offset));
        } else {
          want.push_back("file " + name);
        }
      } else if (!line.empty()) {
        want.push_back(line);
      }
    }
    EXPECT_LE(changed_lines, 1);
    EXPECT_EQ(Lines(wrote), Lines(want));
    // And the log loads as the edit left it.
    TPDALogFile reloaded;
    ASSERT_TRUE(reloaded.Open(file));
    EXPECT_EQ(reloaded.FullCodesRefusal(), u"");
    const int32_t at = c.index < 0 ? kRecords : c.index;
    TPDALogRecord record;
    ASSERT_TRUE(reloaded.ReadRecord(at, record));
    if (!c.code.empty()) EXPECT_EQ(reloaded.FullCode(at), c.code);
    if (!c.text.empty()) EXPECT_EQ(reloaded.FullLogText(record, at), c.text);
  }
}

}  // namespace
}  // namespace zelkor
