// The edit of one record (storing it, adding one, changing its code): it
// writes what it changes and reads no more of the log than that, so that an
// edit takes as long in a log of thousands of visits as in a small one. The
// record's 472 bytes are written in their place, the line of its whole code
// in the codes file, and only the side files whose names or texts change.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "field/log_book/log_book_files.h"
#include "field/log_book/visit_log_file.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

}  // namespace

std::filesystem::path TPDALogFile::SideFileOf(size_t index) {
  const std::u16string& code = codes_[index];
  const auto at = static_cast<int32_t>(index);
  return SideFileName(code, FirstRecordOf(code) == at ? kFirstOfCode : at);
}

void TPDALogFile::EditRecord(int32_t index, const TPDALogRecord& record, std::optional<std::u16string> text,
                             std::optional<std::u16string> full_code) {
  if (!stream_.is_open()) throw FileException(FileNotWrittenMessage(file_name_), file_name_);
  Codes();
  ReadUnreadFullCodes();
  const auto at = static_cast<size_t>(index);
  const bool added = at >= codes_.size();
  // A record added would be written over a partial record at the end.
  if (added) RefuseUnlessWholeRecords();
  TPDALogRecord current;
  if (!added && !ReadRecord(index, current))
    throw FileException("Cannot read \"" + PathToText(file_name_) + "\"", file_name_, FileAction::Read);
  if (!added && FieldText(current.CacheCode) != codes_[at]) {
    // Another program changed the record within the resolution of the
    // file's time, so that its stamp did not show it: the codes kept are
    // read again before the side files are planned on them.
    ForgetCodes();
    Codes();
    ReadUnreadFullCodes();
  }
  const std::u16string code = FieldText(record.CacheCode);
  const bool code_changed = added || codes_[at] != code;
  std::u16string whole = full_code ? std::move(*full_code) : code_changed ? std::u16string() : full_codes_[at];
  // A whole code counts only for the record whose code is its start.
  if (RecordCodeOf(whole) != code) whole.clear();
  const size_t needed_before = full_codes_needed_ - (!added && FullCodeNeeded(codes_[at], full_codes_[at]) ? 1 : 0);
  const size_t needed_after = needed_before + (FullCodeNeeded(code, whole) ? 1 : 0);

  TFileChangeSet changes(files_, file_name_);
  PlanRecordSideFiles(at, code, text, changes);
  const bool codes_written =
      PlanRecordFullCode(at, record, added ? nullptr : &current, whole, needed_after > 0, changes);
  const TLogRecordBytes bytes = EncodeLogRecord(record);
  const bool record_same = !added && bytes == EncodeLogRecord(current);
  if (record_same && changes.Empty()) return;
  if (!record_same)
    changes.Patch(file_name_, static_cast<uint64_t>(at) * kLogRecordSize, std::string(bytes.begin(), bytes.end()));
  CommitChanges(changes);
  TakeStamps();

  // What is kept of the files now follows them.
  if (added) {
    codes_.push_back(code);
    full_codes_.emplace_back();
    IndexCode(index, code);
  } else if (code_changed) {
    UnindexCode(index, codes_[at]);
    codes_[at] = code;
    IndexCode(index, code);
  }
  full_codes_[at] = std::move(whole);
  full_codes_needed_ = needed_after;
  if (needed_after > 0) {
    full_codes_state_ = TFullCodesRead::Used;
    full_codes_refusal_.clear();
    if (codes_written) full_codes_current_ = true;
  } else if (full_codes_state_ == TFullCodesRead::Used) {
    full_codes_state_ = TFullCodesRead::Absent;
  }
}

void TPDALogFile::PlanRecordSideFiles(size_t at, const std::u16string& code, const std::optional<std::u16string>& text,
                                      TFileChangeSet& changes) {
  const auto index = static_cast<int32_t>(at);
  const bool added = at >= codes_.size();
  const bool code_changed = added || codes_[at] != code;
  // The records whose side files the edit can change: its own; where its
  // code changes, the next record of its old code (which then comes first
  // of it) and the first record of its new code (which then may come
  // second); and the records whose file of the earlier naming the new code
  // would claim too (no longer theirs alone, their texts are taken to their
  // current names now).
  std::set<int32_t> touched;
  if (!added) touched.insert(index);
  if (code_changed) {
    if (!added) {
      const std::vector<int32_t>& old_code = RecordsIn(records_of_code_, codes_[at]);
      if (old_code.size() > 1 && old_code.front() == index) touched.insert(old_code[1]);
    }
    const std::vector<int32_t>& new_code = RecordsIn(records_of_code_, code);
    if (!new_code.empty()) touched.insert(new_code.front());
    for (const std::u16string& key : {AsciiUpperCase(PlainFileNamePart(code)), AsciiUpperCase(SideFileCodePart(code))})
      for (const int32_t other : RecordsIn(records_of_earlier_name_, key)) touched.insert(other);
  }
  // The first record of a code after the edit.
  const auto first_after = [&](const std::u16string& of) {
    int32_t first = -1;
    for (const int32_t r : RecordsIn(records_of_code_, of)) {
      if (r == index && of != code) continue;
      first = r;
      break;
    }
    if (of == code && (first < 0 || index < first)) first = index;
    return first;
  };
  std::map<int32_t, TSideFileBefore> before;
  for (const int32_t r : touched) {
    TSideFileBefore& file = before[r];
    file.name = SideFileOf(static_cast<size_t>(r));
    if (FirstRecordOf(codes_[static_cast<size_t>(r)]) == r)
      file.earlier = OwnEarlierSideFile(codes_[static_cast<size_t>(r)], file.name);
  }
  static const std::optional<std::u16string> kOwnText;
  std::vector<TSideFileAfter> after;
  if (added) touched.insert(index);
  for (const int32_t r : touched) {
    const std::u16string& now = r == index ? code : codes_[static_cast<size_t>(r)];
    const std::filesystem::path name = SideFileName(now, first_after(now) == r ? kFirstOfCode : r);
    if (r == index) {
      after.push_back({name, &text, added ? -1 : index});
    } else {
      after.push_back({name, &kOwnText, r});
    }
  }
  PlanSideFileFates(before, after, changes);
}

bool TPDALogFile::PlanRecordFullCode(size_t at, const TPDALogRecord& record, const TPDALogRecord* current,
                                     const std::u16string& full_code, bool needed, TFileChangeSet& changes) {
  const std::filesystem::path file = FullCodesFileName(file_name_);
  // A codes file that could not be read or was refused holds what the log
  // book cannot know otherwise: an edit that would have to write it anew
  // is refused before anything changes, naming it and why it is not used.
  if (full_codes_state_ == TFullCodesRead::Refused &&
      (needed || !current || !SameFullCodesIdentity(*current, record))) {
    throw FileException(Utf16ToCp1252(LanguageFormat(kFullCodesKeptText, {full_codes_refusal_})), file);
  }
  if (!needed) {
    // Nothing to keep any more; a refused file is left as it was.
    if (full_codes_state_ == TFullCodesRead::Used) changes.Drop(file);
    return false;
  }
  const std::string line = FullCodesLine(at, record, full_code);
  const bool used = full_codes_state_ == TFullCodesRead::Used;
  std::string old_line;
  if (used && current) {
    old_line = FullCodesLine(at, *current, full_codes_[at]);
    if (old_line == line) return false;
  }
  if (used && full_codes_current_) {
    // The file is the header and the lines in record order: the record's
    // line starts after those of the records before it.
    uint64_t offset = FullCodesHeaderSize();
    for (size_t r = 0; r < at; ++r) offset += FullCodesLineSize(r, full_codes_[r]);
    const uint64_t size = files_.Size(file);
    // Written only over the line the file holds there (another program may
    // have changed it): else the file is written whole.
    if (offset + old_line.size() <= size && files_.ReadRange(file, offset, old_line.size()) == old_line &&
        (current || offset == size)) {
      if (old_line.size() == line.size()) {
        changes.Patch(file, offset, line);
        return true;
      }
      // A line of another length moves the lines after it.
      const uint64_t tail_start = offset + old_line.size();
      const std::string tail = files_.ReadRange(file, tail_start, size - tail_start);
      if (line.size() > old_line.size()) {
        changes.Patch(file, offset, line + tail);
      } else {
        // A shorter file is a new file.
        changes.Put(file, files_.ReadRange(file, 0, offset) + line + tail);
      }
      return true;
    }
  }
  changes.Put(file, FullCodesBytesWith(at, record, full_code));
  return true;
}

std::string TPDALogFile::FullCodesBytesWith(size_t at, const TPDALogRecord& record, const std::u16string& full_code) {
  std::string bytes = FullCodesBytes({}, {});
  size_t r = 0;
  ForEachRecordBytes([&](int32_t, const unsigned char* record_bytes) {
    bytes += r == at ? FullCodesLine(r, record, full_code)
                     : FullCodesLine(r, DecodeLogRecord(record_bytes), r < full_codes_.size() ? full_codes_[r] : u"");
    ++r;
    return true;
  });
  if (at >= r) bytes += FullCodesLine(at, record, full_code);
  return bytes;
}

}  // namespace zelkor
