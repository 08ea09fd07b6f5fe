// The visit log file (".kvlg"): headerless 472-byte records, one per cache,
// with searches by code and name, side files for long log texts and the
// cache-list lookup. The only code that reads and writes the file.
// TPDALogFile's members are defined by job: the record store in
// visit_log_file.cpp, the edits in log_book_edit.cpp, the side files in
// log_book_side_files.cpp, the records' codes and searches in
// log_book_codes.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "field/cache_table.h"
#include "field/log_book/log_book_change_set.h"
#include "field/log_book/log_book_edit.h"
#include "field/log_book/log_book_file_stamp.h"
#include "field/log_book/log_book_folder_names.h"
#include "field/log_book/log_book_hold.h"
#include "field/log_book/log_book_names.h"
#include "field/log_book/visit_log_record.h"
#include "framework/file_error.h"
#include "framework/work_progress.h"

namespace zelkor {

inline constexpr char kLogFileExtension[] = ".kvlg";

// A file that is no visit log: its size is no whole number of records. It is
// never opened as one, so nothing is written into it.
class LogFormatException : public FileException {
 public:
  explicit LogFormatException(const std::filesystem::path& file)
      : FileException("\"" + PathToText(file) + "\" is no visit log", file) {}
};

// A log text of this many characters or more lives in the side file too.
inline constexpr size_t kLongTextLength = 127;

// Adds to the changes the removal of the side files and the whole-codes
// file of the log (when it is one), which a new log of its name replaces.
void DropLogBookFiles(TLogBookFiles& files, const std::filesystem::path& log, TFileChangeSet& changes);

// The log book keeps, for every record, what the user typed or imported: its
// record, its whole code and its full log text (the side file). Every change
// to the record file, the whole-codes file and the side files goes through
// one set of changes (TFileChangeSet: the edit of the whole log book, or of
// one record, which writes only what it changes), made to all of them or to
// none: an edit that cannot be completed (a file that cannot be written,
// created, renamed or removed; a full disk) leaves every file as it was and
// throws FileException naming the file that stopped it.
//
// Another program may change the files while the log book is open (a second
// device or user on the same card or folder). Every command first sees, from
// the status of the record file and the whole-codes file (size and time; no
// byte is read), whether they changed since it last read or wrote them, and
// then reads them again: the record count, the codes and their index. Side
// files are read whenever a text is asked for. A record file that no longer
// ends on a whole record (another program writing it just now, or damage) is
// read up to its last whole record, and its end is never written over nor
// dropped: an edit that adds or removes records is refused (FileException
// saying why) until it ends on a whole record again; records are still
// stored in their places. An edit planned (BeginEdit) before another program
// changed the files is refused by Commit, naming why; nothing is written.
// Record indexes are those of the records as they stand at the command: a
// caller that keeps one from an earlier command finds its record again by
// its code, since another program may have moved it.
class TPDALogFile {
 public:
  explicit TPDALogFile(TLogBookFiles& files = SystemLogBookFiles()) : files_(files) {}
  TPDALogFile(const TPDALogFile&) = delete;
  TPDALogFile& operator=(const TPDALogFile&) = delete;

  // False when the file does not exist (the open log stays). Throws
  // LogFormatException when its size is no whole number of records, and
  // FileException when it cannot be opened for reading and writing or its
  // records cannot be read to the end; the open log then stays open too.
  // A whole-codes file that does not agree with the records is not used
  // (FullCodesRefusal says why).
  bool Open(const std::filesystem::path& file);
  // True when neither the file nor a journal of it is there: nothing of the
  // log book is left to open or to undo (its files were deleted).
  bool IsGone(const std::filesystem::path& file);
  // Creates the file empty (an existing one is truncated, its side files and
  // whole codes removed with it). Throws FileException; the open log then
  // stays.
  void CreateFile(const std::filesystem::path& file);
  void CloseFile();
  bool IsOpen() const { return stream_.is_open(); }
  const std::filesystem::path& FileName() const { return file_name_; }

  int32_t Count();
  // False (record unchanged) without a log or outside 0..Count-1.
  bool ReadRecord(int32_t index, TPDALogRecord& record);
  // Index Count appends. False without a log, outside 0..Count, and for an
  // append when the file no longer ends on a whole record (another program
  // wrote to it): its last bytes are never overwritten. A new code takes
  // the record's long text to its new side file and makes the record's
  // whole code that code. Throws FileException when the files cannot be
  // written (nothing changed).
  bool WriteRecord(int32_t index, const TPDALogRecord& record);
  // A new record for the code (kept whole, the record holding its first 10
  // characters): RecordNo = its index, Rating 2, the given visit time,
  // everything else 0. Its index, or -1 without a log or when the file does
  // not end on a whole record. Throws FileException (nothing changed).
  int32_t AppendRecord(std::u16string_view code, const TSystemTime& now);
  // The record, its whole code and its full log text stored together; a
  // record given a new code gets full_code as its whole code (none: not
  // known unless the record holds it whole). Throws FileException (nothing
  // changed).
  void StoreRecord(int32_t index, const TPDALogRecord& record, std::u16string_view full_text,
                   std::optional<std::u16string_view> full_code = std::nullopt);
  // The record added at the end with its whole code (kept where the record
  // holds its start). Its index, or -1 without a log. Throws FileException
  // (nothing changed), also when the file does not end on a whole record.
  int32_t AddRecord(const TPDALogRecord& record, std::u16string_view full_code);

  // Edits that move records: the records after a deleted or inserted one
  // move by one place, a moved record takes its new place. Each record keeps
  // its long text and its whole code; RecordNo becomes the record's new
  // index. False without a log or outside the records; throws FileException
  // when the files cannot be written (nothing changed).
  bool DeleteRecord(int32_t index);
  bool InsertRecord(int32_t index, const TPDALogRecord& record);
  bool MoveRecord(int32_t from, int32_t to);

  // Records given new contents in their places, each keeping its code, and
  // records added at the end with their whole codes, all at once: the edit
  // of a command that changes a few records of a log of any size (a
  // field-notes import). It writes what it changes and reads no more of the
  // log than that, as the edit of one record does: the records' bytes, the
  // side files of their texts, the lines of the added whole codes. Throws
  // FileException (nothing changed), std::invalid_argument for a stored
  // record given another code or an index outside the records. The
  // progress is told through the planning and every step of the writing,
  // and asked at each whether to go on: false when it asked to stop before
  // the edit was made (nothing changed); once made, the edit finishes.
  struct TRecordStore {
    int32_t index;
    TPDALogRecord record;
    std::u16string text;  // its full log text
  };
  struct TRecordAdd {
    TPDALogRecord record;
    std::u16string full_code, text;
  };
  bool StoreRecords(const std::vector<TRecordStore>& stores, const std::vector<TRecordAdd>& adds,
                    const TWorkProgress& progress = {});
  // Calls `each` with every record in order, read in blocks, until it
  // returns false; `each` may use the log meanwhile.
  void ForEachRecord(const std::function<bool(int32_t index, const TPDALogRecord& record)>& each);
  // The records whose own code is the code, in record order.
  const std::vector<int32_t>& RecordsOfCode(const std::u16string& code) {
    const TCommand command(*this);
    Codes();
    return RecordsIn(records_of_code_, code);
  }

  // One command of the log book: the outermost sees first whether another
  // program changed the files; the commands it runs inside see the files as
  // that check left them, so that nothing read for the command changes
  // under it. A caller that asks many questions in a row (an import finding
  // the record of each visit) makes them one command: the files are then
  // checked once, not at every question (each check asks the system for
  // two files).
  // The outermost also holds the log book for its time (log_book_hold.h), so
  // that no other program's edit goes in between its first look at the files
  // and its last write; it throws LogBookBusyException when another program
  // keeps the log book longer than the wait.
  class TCommand {
   public:
    explicit TCommand(TPDALogFile& log);
    ~TCommand() {
      if (--log_.command_depth_ == 0) log_.hold_ = nullptr;
    }
    TCommand(const TCommand&) = delete;
    TCommand& operator=(const TCommand&) = delete;

   private:
    TPDALogFile& log_;
    std::optional<TLogBookHold> hold_;
  };

  // While one lives, the side files of the log are looked up in one listing
  // of its folder, taken when it was made, instead of one by one: for the
  // commands that read the side files of every record (an export), where
  // asking the system for each file that is not there costs a look through
  // the whole folder (Windows folders do not tell letter case apart). Only
  // for reading: files written meanwhile are not in the listing.
  class TSideFileListing {
   public:
    explicit TSideFileListing(TPDALogFile& log);
    ~TSideFileListing() { log_.listing_ = nullptr; }
    TSideFileListing(const TSideFileListing&) = delete;
    TSideFileListing& operator=(const TSideFileListing&) = delete;
    // False when the folder surely holds no file of the name.
    bool MayHold(const std::filesystem::path& file) const;

   private:
    TPDALogFile& log_;
    std::optional<TFolderNames> names_;  // none without a log
  };

  // The log book as it is, to be edited and committed.
  TLogBookEdit BeginEdit();
  // Makes the edit to the record file, the whole-codes file and the side
  // files at once. Throws FileException naming the file that stopped it;
  // every file is then as it was.
  void Commit(TLogBookEdit edit);

  // The record's whole cache code (see visit_log_full_codes.h): the one kept
  // for it, else its own code when that is shorter than a record holds (so
  // it was never cut); nothing when the record's code may have been cut and
  // its whole code is not known (a log of an older build, another program,
  // a whole-codes file that was refused).
  std::optional<std::u16string> FullCode(int32_t index);
  // Why the whole-codes file beside the log is not used (it does not agree
  // with the records, is too large or cannot be read), naming it, or which
  // of its lines are not (the others are read, though the file is not
  // written while they do not all agree); empty when it is used or there is
  // none.
  const std::u16string& FullCodesRefusal() {
    const TCommand command(*this);
    Codes();
    return full_codes_refusal_;
  }
  // The side file name of every record, in record order.
  std::vector<std::filesystem::path> SideFiles();

  // Circular searches starting after start_index: start+1 .. Count-1, 0 ..
  // start. FindCode compares whole codes: a record matches when its whole
  // code is the code, or, when its whole code is not known, when its own
  // code is. FindCutCode finds a record whose whole code is not known and
  // whose own code is the code's first 10 characters, for a longer code: it
  // may or may not be that code's cache. The name search finds records whose
  // name, upper-cased like the callers' texts (a-z and the umlauts; a name
  // from a GPX file may hold any character, compared as it stands), contains
  // the text. An empty text finds nothing. -1 when nothing is found.
  int32_t FindCode(std::u16string_view code, int32_t start_index);
  int32_t FindCutCode(std::u16string_view code);
  int32_t FindName(std::u16string_view upper_text, int32_t start_index);

  // Side files of long texts. A code longer than a record holds (a GPX name
  // cut to 10 characters) can leave several records with one code; each
  // keeps a text of its own: the first record of a code (and every caller
  // that passes no index) has "<log>.<code>.txt" next to the log, the code as
  // SideFileCodePart gives it; a later record of the same code has
  // "<log>.<code>.<index + 1>.txt". Empty (no side file) when that names no
  // ordinary file (a log whose own name is a device name).
  static constexpr int32_t kFirstOfCode = -1;
  std::filesystem::path LongTextFileName(std::u16string_view code, int32_t index = kFirstOfCode);
  // Texts of kLongTextLength characters or more go to the side file (8-bit
  // Windows-1252, every line followed by CR LF); a shorter text deletes it.
  // A side file of the earlier naming ("<log>.<code as typed>.txt") that
  // belongs to this record alone is removed once the new one is written.
  // Throws FileException when the side file cannot be written, or a long
  // text's code names no side file.
  void SaveLongText(std::u16string_view code, std::u16string_view text, int32_t index = kFirstOfCode);
  // The side file's text when it exists (exactly as saved: the CR LF after
  // its last line is not part of the text), else the text of a side file of
  // the earlier naming that no other record of the log can claim, else the
  // text unchanged.
  std::u16string LoadLongText(std::u16string_view code, std::u16string_view text, int32_t index = kFirstOfCode);
  // The record's full log text: the side file wins over the record.
  std::u16string FullLogText(const TPDALogRecord& record, int32_t index = kFirstOfCode);

 private:
  // When the record file or the whole-codes file changed since the stamps
  // were taken: the record file is opened again (another program may have
  // put a new file in its place) and everything kept of the files is read
  // again when next needed.
  void SeeOtherWrites();
  // The files as the log book has just read or written them.
  void TakeStamps();
  // Throws FileException (in the user's language, naming the file) when the
  // record file does not end on a whole record: its end may not be written
  // over nor dropped then.
  void RefuseUnlessWholeRecords();

  // The file's size in bytes, -1 without a log. Asked of the system once a
  // command (a whole-log command asks it for every record), again after the
  // command's own writes.
  int64_t Size();
  std::vector<TPDALogRecord> AllRecords();
  // Every record's code, read in blocks.
  std::vector<std::u16string> ReadCodes();
  // Calls `each` with the index and bytes of every whole record from `from`
  // on, read in blocks, until it returns false.
  void ForEachRecordBytes(const std::function<bool(int32_t, const unsigned char*)>& each, int32_t from = 0);

  // An edit of one record (index Count: a record added), which writes what
  // it changes and no more: the record's bytes, the line of its whole code,
  // and the side files whose names or texts change (its own, and those of
  // the records whose place among the records of its old or new code moves).
  // text: its new full log text, else the record keeps its own. full_code:
  // its new whole code, else it keeps its own while its code stays.
  void EditRecord(int32_t index, const TPDALogRecord& record, std::optional<std::u16string> text,
                  std::optional<std::u16string> full_code);
  // The side file changes of that edit: of the records whose side file
  // names or texts it can change, as Commit makes them.
  void PlanRecordSideFiles(size_t at, const std::u16string& code, const std::optional<std::u16string>& text,
                           TFileChangeSet& changes);
  // The whole-codes file's change for that edit (`needed`: whether the log
  // needs the file after it): its line patched in its place, a new file where
  // the lines after it would have to move back or it is not in the current
  // version, its removal where no longer needed. True when it writes the
  // file. Throws FileException when a refused file would have to change.
  bool PlanRecordFullCode(size_t at, const TPDALogRecord& record, const TPDALogRecord* current,
                          const std::u16string& full_code, bool needed, TFileChangeSet& changes);
  // The bytes of the whole-codes file with one record's line given anew.
  std::string FullCodesBytesWith(size_t at, const TPDALogRecord& record, const std::u16string& full_code);

  // Every record's code and whole code, read once and kept with the writes,
  // with the records of each code and of each earlier side file name.
  const std::vector<std::u16string>& Codes();
  void ReadFullCodes();
  // The records of each code, and of each side file name of the earlier
  // naming (AsciiUpperCase of PlainFileNamePart), in record order.
  void BuildCodeIndexes();
  void IndexCode(int32_t index, const std::u16string& code);
  void UnindexCode(int32_t index, const std::u16string& code);
  // The record's side file name as the records stand.
  std::filesystem::path SideFileOf(size_t index);
  // A codes file that could not be read (held by another program) is read
  // again before an edit is planned.
  void ReadUnreadFullCodes();
  int32_t FirstRecordOf(std::u16string_view code);
  void ForgetCodes();
  // The side file of a code, numbered for a later record of the code.
  std::filesystem::path SideFileName(std::u16string_view code, int32_t numbered_index);
  std::vector<std::filesystem::path> SideFilesOf(const std::vector<std::u16string>& codes);
  // The changes to the side files that the edit asks for.
  void PlanSideFiles(const TLogBookEdit& edit, const std::vector<std::u16string>& after, TFileChangeSet& changes);
  // The side files of the records an edit touches. Before: each record's
  // side file and, for the first record of its code, the file of the earlier
  // naming it owns (else empty), by index. After: each touched record's side
  // file, its new text (none: the text of the record it was before, `from`,
  // -1 for a new record). Every file of `before` goes unless a record keeps
  // or takes it.
  struct TSideFileBefore {
    std::filesystem::path name, earlier;
  };
  struct TSideFileAfter {
    std::filesystem::path name;
    const std::optional<std::u16string>* text;
    int32_t from;
  };
  // The progress (when given) hears the share of the files looked into,
  // at most kMostStepsUntold files apart; false stops the planning: false
  // is returned.
  bool PlanSideFileFates(const std::map<int32_t, TSideFileBefore>& before, const std::vector<TSideFileAfter>& after,
                         TFileChangeSet& changes, const TWorkProgress& progress = {});
  // The side file of the earlier naming when it exists, differs from the
  // current one and no other record's code names it too; else empty.
  std::filesystem::path OwnEarlierSideFile(std::u16string_view code, const std::filesystem::path& current);
  // Commits the changes (false: stopped by the progress, nothing changed);
  // an edit left for the next open to undo closes the log.
  bool CommitChanges(TFileChangeSet& changes, const TWorkProgress& progress = {});
  // Whether the side file exists as an ordinary file, asked of the listing
  // first while there is one.
  bool IsSideFile(const std::filesystem::path& file) const;
  // The whole-codes file's change for StoreRecords: the lines of the added
  // records (`needed`: whether the log needs the file after it).
  void PlanAddedFullCodes(const std::vector<TRecordAdd>& adds, const std::vector<std::u16string>& whole,
                          bool needed, TFileChangeSet& changes);

  TLogBookFiles& files_;
  std::filesystem::path file_name_;
  std::fstream stream_;
  std::vector<std::u16string> codes_;
  std::vector<std::u16string> full_codes_;  // "" where not known
  // A codes file refused line by line: the whole codes of its lines that
  // agree with their records, shown and searched (FullCode) but never
  // written back ("" where not known; empty otherwise).
  std::vector<std::u16string> agreeing_codes_;
  // The whole-codes file as it was read: used, refused or absent.
  int full_codes_state_ = 0;
  std::u16string full_codes_refusal_;
  bool full_codes_unread_ = false;
  // The file read is in the current version (see visit_log_full_codes.h).
  bool full_codes_current_ = false;
  // How many records need the whole-codes file (FullCodeNeeded).
  size_t full_codes_needed_ = 0;
  bool codes_read_ = false;
  using TRecordIndex = std::unordered_map<std::u16string, std::vector<int32_t>>;
  // The records kept under the key, in record order; none for a key not kept.
  static const std::vector<int32_t>& RecordsIn(const TRecordIndex& index, const std::u16string& key);
  TRecordIndex records_of_code_;
  TRecordIndex records_of_earlier_name_;
  // The records of each side file name of the current naming
  // (AsciiUpperCase of SideFileCodePart), in record order.
  TRecordIndex records_of_side_name_;
  const TSideFileListing* listing_ = nullptr;
  // The record file and the whole-codes file when last read or written.
  TLogBookFileStamp record_stamp_, codes_stamp_;
  int command_depth_ = 0;
  // The hold of the outermost command now running, and the number of edits
  // made under holds when the files were last read or written.
  const TLogBookHold* hold_ = nullptr;
  std::uint64_t edits_seen_ = 0;
  // The record file's size as the command now running last asked it.
  std::optional<int64_t> size_in_command_;
  // Counts the times what was kept of the files was given up (another log
  // opened, or another program changed them): an edit begun under an
  // earlier count was planned on files that are no longer so.
  uint64_t reading_ = 0;
};

}  // namespace zelkor
