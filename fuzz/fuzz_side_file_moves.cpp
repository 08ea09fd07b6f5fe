// The log book's edits that move long texts between side files (a new code,
// a record deleted, inserted or moved, a text stored) driven by the input,
// each meeting the faults the input names: a file held open, one that cannot
// be written, a full disk. After every edit each record shows the text last
// saved for it and keeps its whole code, or the edit was refused and no file
// of the folder changed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "field/log_book/visit_log_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/logger_fuzz_support.h"
#include "tests/logger/faulty_log_book_files.h"

using namespace zelkor;

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kCodes[] = {u"GCLONGCODE1A", u"GCLONGCODE1B", u"GCLONGCODE", u"GC1", u"GC2",
                                          u"GCLONGCODE2"};

struct Saved {
  TPDALogRecord record;
  std::u16string code, text;
};

std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  size_t Next(size_t n) { return at_ < size_ ? data_[at_++] % n : 0; }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = fuzz::FuzzFolder() / "moves";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "trip.kvlg";
  test::FaultyLogBookFiles files;
  TPDALogFile log(files);
  log.CreateFile(file);
  std::vector<Saved> saved;
  Input in(data, size);
  for (int step = 0; step < 24 && !in.AtEnd(); ++step) {
    // The fault this edit meets, if any.
    std::vector<fs::path> names = {file, folder / "trip.kvlg.codes"};
    for (const fs::path& side : log.SideFiles()) names.push_back(side);
    const fs::path name = names[in.Next(names.size())];
    switch (in.Next(4)) {
      case 0:
        if (fs::exists(name)) files.held.insert(name);
        break;
      case 1: files.unwritable.insert(name); break;
      case 2: files.disk_full = true; break;
      default: break;
    }
    std::vector<Saved> expected = saved;
    const size_t n = expected.size();
    const size_t kind = n == 0 ? 0 : in.Next(6);
    const size_t i = n == 0 ? 0 : in.Next(n);
    const std::u16string code(kCodes[in.Next(std::size(kCodes))]);
    const bool taken = [&] {
      for (const Saved& s : expected)
        if (s.code == code) return true;
      return false;
    }();
    std::u16string text(in.Next(2) == 0 ? 20 : 130 + in.Next(40), static_cast<char16_t>(u'a' + in.Next(26)));
    const auto before = Snapshot(folder);
    try {
      switch (kind) {
        case 0:
          if (taken) break;
          Check(log.AppendRecord(code, {}) == static_cast<int32_t>(n));
          expected.push_back({});
          expected.back().record.RecordNo = static_cast<int32_t>(n);
          SetFieldText(expected.back().record.CacheCode, code);
          expected.back().record.Rating = kDefaultRating;
          expected.back().code = code;
          break;
        case 1:
          if (taken) break;
          SetFieldText(expected[i].record.CacheCode, code);
          expected[i].code = code;
          log.StoreRecord(static_cast<int32_t>(i), expected[i].record, expected[i].text, code);
          break;
        case 2:
          SetFieldText(expected[i].record.LogText, text);
          expected[i].text = text;
          log.StoreRecord(static_cast<int32_t>(i), expected[i].record, text);
          break;
        case 3:
          expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
          Check(log.DeleteRecord(static_cast<int32_t>(i)));
          break;
        default: {
          const size_t to = in.Next(n);
          const Saved moved = expected[i];
          expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
          expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(to), moved);
          Check(log.MoveRecord(static_cast<int32_t>(i), static_cast<int32_t>(to)));
          break;
        }
      }
      for (size_t k = 0; k < expected.size(); ++k) expected[k].record.RecordNo = static_cast<int32_t>(k);
      saved = std::move(expected);
    } catch (const FileException&) {
      // Refused: nothing changed.
      Check(before == Snapshot(folder));
    }
    files.Clear();
    // Every record as last saved, in the log and in the files read anew.
    TPDALogFile reopened;
    Check(reopened.Open(file));
    for (TPDALogFile* book : {&log, &reopened}) {
      Check(book->Count() == static_cast<int32_t>(saved.size()));
      for (size_t k = 0; k < saved.size(); ++k) {
        TPDALogRecord r;
        Check(book->ReadRecord(static_cast<int32_t>(k), r) && r == saved[k].record);
        Check(book->FullCode(static_cast<int32_t>(k)).value_or(u"?") == saved[k].code);
        Check(book->FullLogText(r, static_cast<int32_t>(k)) == saved[k].text);
      }
    }
  }
  return 0;
}
