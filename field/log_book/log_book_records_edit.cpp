// The edit of a few records of a log of any size, made at once (a field-notes
// import): records given new contents in their places and records added at
// the end. Like the edit of one record it writes what it changes and reads
// no more of the log than that: the records' bytes in their places, the side
// files whose texts or names change, the lines of the added whole codes.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "field/log_book/log_book_files.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

// The share of the progress that the planning takes; the writing, which
// flushes every file it writes to the disk, takes the rest, about nine times
// as long.
constexpr int32_t kPlanningPercent = 10;

}  // namespace

bool TPDALogFile::StoreRecords(const std::vector<TRecordStore>& stores, const std::vector<TRecordAdd>& adds,
                               const TWorkProgress& progress) {
  if (!stream_.is_open()) throw FileException(FileNotWrittenMessage(file_name_), file_name_);
  if (stores.empty() && adds.empty()) return true;
  const TCommand command(*this);
  Codes();
  ReadUnreadFullCodes();
  const size_t count = codes_.size();
  // Records are added after the last whole one only: a file that does not
  // end on one (another program writing it, or damage) is named as such.
  if (!adds.empty()) RefuseUnlessWholeRecords();

  // The last store of a record counts; each keeps what the whole codes' lines cover.
  std::map<int32_t, const TRecordStore*> stored;
  for (const TRecordStore& store : stores) {
    if (store.index < 0 || static_cast<size_t>(store.index) >= count)
      throw std::invalid_argument("StoreRecords: no record " + std::to_string(store.index));
    stored[store.index] = &store;
  }
  TFileChangeSet changes(files_, file_name_);
  // Records that change next to each other are written in one piece: a
  // step per record would flush the file as often.
  int32_t run_start = -1, run_end = -1;
  std::string run;
  const auto end_run = [&] {
    if (!run.empty()) changes.Patch(file_name_, static_cast<uint64_t>(run_start) * kLogRecordSize, std::move(run));
    run.clear();
  };
  // The planning is the first part of the progress, the writing the rest.
  // Its steps: a record read for each record stored, then the side files
  // of the records the edit touches (those stored, and those of the added
  // records' codes) looked into, then the fate of each of their names.
  const size_t side_file_steps = 2 * stored.size() + 3 * adds.size();
  const auto record_share = static_cast<int32_t>(
      kPlanningPercent * stored.size() / std::max<size_t>(1, stored.size() + side_file_steps));
  const TWorkProgress reading = ProgressPart(progress, 0, record_share);
  TProgressSteps steps(reading, stored.size(), kMostStepsUntold);
  uint64_t done = 0;
  for (const auto& [index, store] : stored) {
    if (!steps.At(done++)) return false;
    TPDALogRecord current;
    if (!ReadRecord(index, current))
      throw FileException("Cannot read \"" + PathToText(file_name_) + "\"", file_name_, FileAction::Read);
    if (!SameFullCodesIdentity(current, store->record))
      throw std::invalid_argument("StoreRecords: a record stored keeps its number, code, position and name");
    const TLogRecordBytes bytes = EncodeLogRecord(store->record);
    if (bytes == EncodeLogRecord(current)) continue;
    if (run.empty() || index != run_end) {
      end_run();
      run_start = index;
    }
    run.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    run_end = index + 1;
  }
  end_run();

  // The added records' codes and whole codes (a whole code counts only for
  // the record whose code is its start).
  std::vector<std::u16string> added_codes, whole;
  size_t needed = full_codes_needed_;
  std::string added_bytes;
  for (const TRecordAdd& add : adds) {
    added_codes.push_back(FieldText(add.record.CacheCode));
    whole.push_back(RecordCodeOf(add.full_code) == added_codes.back() ? add.full_code : std::u16string());
    if (FullCodeNeeded(added_codes.back(), whole.back())) ++needed;
    const TLogRecordBytes bytes = EncodeLogRecord(add.record);
    added_bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // A codes file that could not be read or was refused holds what the log
  // book cannot know otherwise: an edit that would have to write it anew
  // is refused before anything changes.
  const std::filesystem::path codes_file = FullCodesFileName(file_name_);
  if (full_codes_state_ == TFullCodesRead::Refused && (needed > 0 || !adds.empty()))
    throw FileException(Utf16ToCp1252(LanguageFormat(kFullCodesKeptText, {full_codes_refusal_})), codes_file);

  // The side files of the records the edit touches: those stored; for each
  // record added, the first record of its code and the records whose file
  // of the earlier naming its code would claim too (no longer theirs alone,
  // their texts are taken to their current names now). Codes stay, and
  // records come only after them, so no record's side file name changes.
  // Looked up in one listing of the folder: an import of many visits asks
  // for many names that are not there, and for their earlier names.
  std::optional<TSideFileListing> listing;
  listing.emplace(*this);
  std::set<int32_t> touched;
  for (const auto& [index, store] : stored) touched.insert(index);
  for (const std::u16string& code : added_codes) {
    const std::vector<int32_t>& of_code = RecordsIn(records_of_code_, code);
    if (!of_code.empty()) touched.insert(of_code.front());
    for (const std::u16string& key : {AsciiUpperCase(PlainFileNamePart(code)), AsciiUpperCase(SideFileCodePart(code))})
      for (const int32_t other : RecordsIn(records_of_earlier_name_, key)) touched.insert(other);
  }
  // The side files' share: the records touched looked into, then their
  // names' fates, each by its count.
  const size_t fates = 2 * touched.size() + adds.size();
  const int32_t fates_from = record_share + static_cast<int32_t>((kPlanningPercent - record_share) * touched.size() /
                                                                 std::max<size_t>(1, touched.size() + fates));
  const TWorkProgress looking = ProgressPart(progress, record_share, fates_from);
  TProgressSteps look_steps(looking, touched.size(), kMostStepsUntold);
  done = 0;
  std::map<int32_t, TSideFileBefore> before;
  std::vector<std::optional<std::u16string>> texts;
  texts.reserve(touched.size() + adds.size());
  std::vector<TSideFileAfter> after;
  for (const int32_t r : touched) {
    if (!look_steps.At(done++)) return false;
    TSideFileBefore& file = before[r];
    file.name = SideFileOf(static_cast<size_t>(r));
    if (FirstRecordOf(codes_[static_cast<size_t>(r)]) == r)
      file.earlier = OwnEarlierSideFile(codes_[static_cast<size_t>(r)], file.name);
    const auto store = stored.find(r);
    texts.push_back(store == stored.end() ? std::nullopt : std::optional<std::u16string>(store->second->text));
    after.push_back({file.name, &texts.back(), r});
  }
  std::unordered_map<std::u16string, bool> code_taken;
  for (size_t j = 0; j < adds.size(); ++j) {
    const auto index = static_cast<int32_t>(count + j);
    const bool first = RecordsIn(records_of_code_, added_codes[j]).empty() &&
                       code_taken.emplace(added_codes[j], true).second;
    texts.emplace_back(adds[j].text);
    after.push_back({SideFileName(added_codes[j], first ? kFirstOfCode : index), &texts.back(), -1});
  }
  if (!look_steps.At(done)) return false;
  if (!PlanSideFileFates(before, after, changes, ProgressPart(progress, fates_from, kPlanningPercent))) return false;
  listing.reset();
  PlanAddedFullCodes(adds, whole, needed > 0, changes);
  if (!adds.empty()) changes.Patch(file_name_, static_cast<uint64_t>(count) * kLogRecordSize, std::move(added_bytes));
  if (changes.Empty()) return true;
  if (!CommitChanges(changes, ProgressPart(progress, kPlanningPercent, 100))) return false;
  TakeStamps();

  // What is kept of the files now follows them.
  for (size_t j = 0; j < adds.size(); ++j) {
    codes_.push_back(added_codes[j]);
    full_codes_.push_back(whole[j]);
    IndexCode(static_cast<int32_t>(count + j), added_codes[j]);
  }
  // A codes file written (lines added, or the file whole) is in the current version.
  const bool codes_written = !adds.empty() || full_codes_state_ != TFullCodesRead::Used;
  full_codes_needed_ = needed;
  if (needed > 0) {
    if (codes_written) full_codes_current_ = true;
    full_codes_state_ = TFullCodesRead::Used;
    full_codes_refusal_.clear();
  } else if (full_codes_state_ == TFullCodesRead::Used) {
    full_codes_state_ = TFullCodesRead::Absent;
  }
  return true;
}

void TPDALogFile::PlanAddedFullCodes(const std::vector<TRecordAdd>& adds, const std::vector<std::u16string>& whole,
                                     bool needed, TFileChangeSet& changes) {
  const std::filesystem::path file = FullCodesFileName(file_name_);
  if (!needed) {
    // Nothing to keep any more; a refused file is left as it was.
    if (full_codes_state_ == TFullCodesRead::Used) changes.Drop(file);
    return;
  }
  const size_t count = codes_.size();
  const bool used = full_codes_state_ == TFullCodesRead::Used;
  // Records stored keep their lines: only added records add lines.
  if (used && adds.empty()) return;
  std::string lines;
  for (size_t j = 0; j < adds.size(); ++j) lines += FullCodesLine(count + j, adds[j].record, whole[j]);
  if (used && full_codes_current_) {
    // The file is the header and the lines in record order: the new lines
    // go after the last, where the file ends as the records say.
    uint64_t end = FullCodesHeaderSize();
    for (size_t r = 0; r < count; ++r) end += FullCodesLineSize(r, full_codes_[r]);
    if (files_.Size(file) == end) {
      changes.Patch(file, end, std::move(lines));
      return;
    }
  }
  // Written whole, in the current version.
  std::string bytes = FullCodesBytes({}, {});
  ForEachRecordBytes([&](int32_t r, const unsigned char* record_bytes) {
    const auto at = static_cast<size_t>(r);
    bytes += FullCodesLine(at, DecodeLogRecord(record_bytes), at < full_codes_.size() ? full_codes_[at] : u"");
    return true;
  });
  changes.Put(file, bytes + lines);
}

}  // namespace zelkor
