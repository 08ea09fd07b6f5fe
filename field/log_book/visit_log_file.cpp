#include "field/log_book/visit_log_file.h"

#include <algorithm>
#include <vector>

#include "field/log_book/log_book_journal.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// "%s does not end on a whole visit now: another program may be writing it just now, or it is damaged..."
constexpr int kNoWholeRecordsText = 2320;

}  // namespace

TPDALogFile::TCommand::TCommand(TPDALogFile& log) : log_(log) {
  if (log_.command_depth_ == 0) {
    if (log_.stream_.is_open()) {
      hold_.emplace(log_.file_name_);
      log_.hold_ = &*hold_;
    }
    log_.size_in_command_.reset();
    log_.SeeOtherWrites();
  }
  ++log_.command_depth_;
}

bool TPDALogFile::Open(const std::filesystem::path& file) {
  // A folder is no log; nothing of a log book whose file and journal are
  // not there is left to open (and no lock file is made for it).
  const TFileKind before = FileKindOf(file);
  if (before == TFileKind::Folder || (before == TFileKind::Missing && !files_.Exists(JournalFileName(file))))
    return false;
  const TLogBookHold hold(file);
  // An edit cut off by a kill or a power loss is undone before anything is
  // read; never one that another program is making (it holds the log book).
  RecoverLogBook(files_, file);
  // A pipe or a device of the name would never end its open or its reads:
  // refused, naming it.
  const TFileKind kind = FileKindOf(file);
  if (kind == TFileKind::Missing || kind == TFileKind::Folder) return false;
  RefuseUnlessOrdinaryFile(file);
  // Opened first, swapped in after: a file that cannot be opened leaves the
  // current log as it was.
  std::fstream opened(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!opened) throw FileException("Cannot open \"" + PathToText(file) + "\"", file, FileAction::Open);
  // Only a file of whole records is a log: anything else (another file given
  // the extension, a log cut off in a copy) would have its end overwritten
  // by the next record appended. Every record is read once, so that a file
  // whose records cannot be read is refused now and not while it is in use.
  opened.seekg(0, std::ios::end);
  const auto size = static_cast<int64_t>(opened.tellg());
  if (size < 0) throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  if (size % static_cast<int64_t>(kLogRecordSize) != 0) throw LogFormatException(file);
  opened.seekg(0);
  std::vector<char> buffer(64 * kLogRecordSize);
  int64_t read = 0;
  while (read < size && opened.read(buffer.data(), static_cast<std::streamsize>(buffer.size())).gcount() > 0) {
    read += opened.gcount();
  }
  if (read != size || opened.bad()) {
    throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  }
  opened.clear();
  stream_ = std::move(opened);
  file_name_ = file;
  ForgetCodes();
  TakeStamps();
  edits_seen_ = hold.Edits();
  return true;
}

bool TPDALogFile::IsGone(const std::filesystem::path& file) {
  return FileKindOf(file) == TFileKind::Missing && !files_.Exists(JournalFileName(file));
}

void DropLogBookFiles(TLogBookFiles& files, const std::filesystem::path& log, TFileChangeSet& changes) {
  TPDALogFile old_log(files);
  try {
    if (old_log.Open(log)) {
      // One listing of the folder instead of a question per record.
      const TPDALogFile::TSideFileListing listing(old_log);
      for (const auto& side_file : old_log.SideFiles())
        if (!side_file.empty() && listing.MayHold(side_file) && files.Exists(side_file)) changes.Drop(side_file);
    }
  } catch (const LogBookJournalSetAsideException&) {
    // The user is told before a new log takes the name.
    throw;
  } catch (const FileException&) {
    // No log of ours: it has no side files.
  }
  const std::filesystem::path codes = FullCodesFileName(log);
  if (files.Exists(codes)) changes.Drop(codes);
}

void TPDALogFile::CreateFile(const std::filesystem::path& file) {
  // The records of a log this one replaces are gone, and so are their long
  // texts and whole codes, which would else show on new records of their
  // codes: all of it goes at once, or nothing does, with no other program's
  // edit between the look at the old files and their removal.
  const TLogBookHold hold(file);
  TFileChangeSet changes(files_, file);
  DropLogBookFiles(files_, file, changes);
  changes.Put(file, {});
  // Windows replaces no file that is open.
  const bool own = stream_.is_open() && file == file_name_;
  if (own) stream_.close();
  try {
    changes.Commit();
  } catch (const LogBookUndoPendingException&) {
    if (own) CloseFile();
    throw;
  } catch (const FileException&) {
    if (own) stream_.open(file_name_, std::ios::in | std::ios::out | std::ios::binary);
    throw;
  }
  std::fstream created(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!created) throw FileException("Cannot create \"" + PathToText(file) + "\"", file, FileAction::Create);
  stream_ = std::move(created);
  file_name_ = file;
  ForgetCodes();
  TakeStamps();
  edits_seen_ = hold.Edits();
}

void TPDALogFile::CloseFile() {
  size_in_command_.reset();
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  ForgetCodes();
}

int64_t TPDALogFile::Size() {
  if (!stream_.is_open()) return -1;
  if (command_depth_ > 0 && size_in_command_) return *size_in_command_;
  stream_.clear();
  stream_.seekg(0, std::ios::end);
  const auto size = static_cast<int64_t>(stream_.tellg());
  if (command_depth_ > 0 && size >= 0) size_in_command_ = size;
  return size;
}

void TPDALogFile::TakeStamps() {
  size_in_command_.reset();
  record_stamp_ = files_.Stamp(file_name_);
  codes_stamp_ = files_.Stamp(FullCodesFileName(file_name_));
  if (hold_) edits_seen_ = hold_->Edits();
}

void TPDALogFile::SeeOtherWrites() {
  if (!stream_.is_open()) return;
  const TLogBookFileStamp record = files_.Stamp(file_name_), codes = files_.Stamp(FullCodesFileName(file_name_));
  const std::uint64_t edits = hold_ ? hold_->Edits() : edits_seen_;
  if (record == record_stamp_ && codes == codes_stamp_ && edits == edits_seen_) return;
  if (record != record_stamp_ || edits != edits_seen_) {
    // An edit of another program that removed records put a new file in
    // the log's place: the stream follows the name. A file that cannot be
    // opened now (gone, or held without sharing) leaves the stream; an edit
    // then names the file it cannot write.
    std::fstream reopened(file_name_, std::ios::in | std::ios::out | std::ios::binary);
    if (reopened) stream_ = std::move(reopened);
  }
  // The stamps first: a change made while the files are read is seen by
  // the next command.
  record_stamp_ = record;
  codes_stamp_ = codes;
  edits_seen_ = edits;
  ForgetCodes();
}

void TPDALogFile::RefuseUnlessWholeRecords() {
  if (Size() % static_cast<int64_t>(kLogRecordSize) == 0) return;
  throw FileException(Utf16ToCp1252(LanguageFormat(kNoWholeRecordsText, {file_name_.u16string()})), file_name_);
}

int32_t TPDALogFile::Count() {
  const TCommand command(*this);
  const int64_t size = Size();
  if (size < 0) return 0;
  const int64_t count = size / static_cast<int64_t>(kLogRecordSize);
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

bool TPDALogFile::ReadRecord(int32_t index, TPDALogRecord& record) {
  const TCommand command(*this);
  if (!stream_.is_open() || index < 0 || index >= Count()) return false;
  TLogRecordBytes bytes;
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(int64_t{index} * kLogRecordSize));
  stream_.read(reinterpret_cast<char*>(bytes.data()), kLogRecordSize);
  if (stream_.gcount() != static_cast<std::streamsize>(kLogRecordSize)) return false;
  record = DecodeLogRecord(bytes.data());
  return true;
}

void TPDALogFile::ForEachRecordBytes(const std::function<bool(int32_t, const unsigned char*)>& each, int32_t from) {
  const TCommand command(*this);
  if (!stream_.is_open() || from < 0) return;
  const int32_t count = Count();
  constexpr int32_t kBlock = 256;
  std::vector<unsigned char> block(kBlock * kLogRecordSize);
  for (int32_t first = from; first < count; first += kBlock) {
    const int32_t n = std::min(kBlock, count - first);
    // Sought for each block: `each` may have read elsewhere in the file.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(int64_t{first} * kLogRecordSize));
    stream_.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(n * kLogRecordSize));
    const auto whole = static_cast<int32_t>(stream_.gcount() / static_cast<std::streamsize>(kLogRecordSize));
    for (int32_t i = 0; i < whole; ++i)
      if (!each(first + i, block.data() + static_cast<size_t>(i) * kLogRecordSize)) {
        stream_.clear();
        return;
      }
    if (whole < n) break;
  }
  stream_.clear();
}

void TPDALogFile::ForEachRecord(const std::function<bool(int32_t, const TPDALogRecord&)>& each) {
  ForEachRecordBytes([&](int32_t index, const unsigned char* bytes) { return each(index, DecodeLogRecord(bytes)); });
}

std::vector<TPDALogRecord> TPDALogFile::AllRecords() {
  std::vector<TPDALogRecord> records;
  if (!stream_.is_open()) return records;
  records.reserve(static_cast<size_t>(Count()));
  ForEachRecordBytes([&](int32_t, const unsigned char* bytes) {
    records.push_back(DecodeLogRecord(bytes));
    return true;
  });
  records.resize(static_cast<size_t>(Count()));
  return records;
}

std::vector<std::u16string> TPDALogFile::ReadCodes() {
  std::vector<std::u16string> codes;
  if (!stream_.is_open()) return codes;
  codes.reserve(static_cast<size_t>(Count()));
  ForEachRecordBytes([&](int32_t, const unsigned char* bytes) {
    codes.push_back(FieldText(DecodeLogRecord(bytes).CacheCode));
    return true;
  });
  codes.resize(static_cast<size_t>(Count()));
  return codes;
}

bool TPDALogFile::WriteRecord(int32_t index, const TPDALogRecord& record) {
  const TCommand command(*this);
  if (!stream_.is_open() || index < 0 || index > Count()) return false;
  if (index == Count() && Size() % static_cast<int64_t>(kLogRecordSize) != 0) return false;
  EditRecord(index, record, std::nullopt, std::nullopt);
  return true;
}

}  // namespace zelkor
