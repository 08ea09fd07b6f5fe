#include "field/field_notes.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "field/cache_table.h"
#include "field/log_book/visit_log_full_codes.h"
#include "framework/file_error.h"
#include "framework/file_name_check.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

// The share of an import's progress that reading its file takes: the
// storing of its visits, which writes files and flushes them to the disk,
// takes about nine times as long.
constexpr int32_t kReadingPercent = 10;

std::u16string Widen(std::string_view ascii) { return Cp1252ToUtf16(ascii); }

std::u16string TwoDigits(int value) { return Widen(FormatInteger(value, 2)); }

void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

std::u16string WithoutQuotes(std::u16string text) {
  std::erase(text, u'"');
  return text;
}

// CR LF followed by the template's lines, each ending in CR LF; empty when
// the file is missing.
std::u16string TemplateText(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  return u"\r\n" + WithoutQuotes(LoadUnicodeTextFile(file, TFileCap{kMaxFieldNoteTemplateBytes, "field-notes template"}));
}

// The lines of a text one after the other, split at CR LF, CR or LF (a last
// line without a line end counts), with no list of them all: a file of
// hundreds of thousands of lines goes by in one pass.
class LineCursor {
 public:
  explicit LineCursor(std::u16string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  // The next line, without taking it.
  std::u16string_view Peek() const {
    size_t after;
    return Scan(after);
  }
  std::u16string_view Next() {
    size_t after;
    const std::u16string_view line = Scan(after);
    at_ = after;
    ++number_;
    return line;
  }
  // The 1-based number of the line taken last.
  size_t Number() const { return number_; }
  // Where the next line starts.
  size_t Offset() const { return at_; }

 private:
  std::u16string_view Scan(size_t& after) const {
    const size_t end = text_.find_first_of(u"\r\n", at_);
    if (end == std::u16string_view::npos) {
      after = text_.size();
      return text_.substr(at_);
    }
    after = end + (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n' ? 2 : 1);
    return text_.substr(at_, end - at_);
  }
  std::u16string_view text_;
  size_t at_ = 0;
  size_t number_ = 0;
};

std::u16string_view TrimControls(std::u16string_view s) {
  while (!s.empty() && s.front() <= 32) s.remove_prefix(1);
  while (!s.empty() && s.back() <= 32) s.remove_suffix(1);
  return s;
}

int DigitsAt(std::u16string_view text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return 0;
    value = value * 10 + (text[i] - u'0');
  }
  return value;
}

struct Entry {
  std::u16string_view code, time, type;
  std::u16string_view text;  // still with its quotes
};

// The fields of a line: code, time and type up to the first three commas, the
// rest is the text.
Entry SplitEntry(std::u16string_view line) {
  Entry e;
  std::u16string_view* fields[] = {&e.code, &e.time, &e.type};
  for (auto* field : fields) {
    const size_t comma = line.find(u',');
    *field = line.substr(0, comma);
    line = comma == std::u16string_view::npos ? std::u16string_view{} : line.substr(comma + 1);
  }
  e.text = line;
  return e;
}

bool OpensQuoteWithoutClosing(std::u16string_view text) {
  return !text.empty() && text.front() == u'"' && (text.size() < 2 || text.back() != u'"');
}

bool LooksLikeEntryStart(std::u16string_view line) {
  const Entry e = SplitEntry(TrimControls(line));
  return !e.code.empty() && IsValidVisitTime(ParseFieldNoteTime(e.time)) && !e.text.empty() &&
         e.text.front() == u'"';
}

}  // namespace

std::u16string FieldNoteTime(const TSystemTime& t) {
  return Widen(FormatInteger(t.Year, 4)) + u"-" + TwoDigits(t.Month) + u"-" + TwoDigits(t.Day) + u"T" +
         TwoDigits(t.Hour) + u":" + TwoDigits(t.Minute) + u":" + TwoDigits(t.Second) + u"Z";
}

TSystemTime ParseFieldNoteTime(std::u16string_view text) {
  TSystemTime t;
  t.Year = static_cast<uint16_t>(DigitsAt(text, 0, 4));
  t.Month = static_cast<uint16_t>(DigitsAt(text, 5, 2));
  t.Day = static_cast<uint16_t>(DigitsAt(text, 8, 2));
  t.Hour = static_cast<uint16_t>(DigitsAt(text, 11, 2));
  t.Minute = static_cast<uint16_t>(DigitsAt(text, 14, 2));
  t.Second = static_cast<uint16_t>(DigitsAt(text, 17, 2));
  if (t.Month >= 1 && t.Month <= 12 && t.Day >= 1) t.DayOfWeek = DayOfWeek(t.Year, t.Month, t.Day);
  return t;
}

TFieldNoteExportResult ExportFieldNotes(TPDALogFile& log, const std::filesystem::path& file,
                                        const std::filesystem::path& work_dir, const TFieldNoteTexts& texts,
                                        int32_t& find_number, const TTimeConversion& local_to_utc,
                                        const TWorkProgress& progress) {
  const std::u16string header = TemplateText(work_dir / kFieldNoteTopFile);
  const std::u16string signature = TemplateText(work_dir / kFieldNoteSigFile);
  TFieldNoteExportResult result;
  int32_t counter = find_number;
  std::u16string output;
  // One command: the records, their whole codes and texts as the files hold
  // them at one moment, with no other program's edit in between.
  const TPDALogFile::TCommand command(log);
  const int32_t count = log.Count();
  TProgressSteps steps(progress, static_cast<uint64_t>(count));
  // Each record is read once, in blocks, its side file looked up in one
  // listing of the folder.
  const TPDALogFile::TSideFileListing listing(log);
  log.ForEachRecord([&](int32_t i, const TPDALogRecord& record) {
    if (!steps.At(static_cast<uint64_t>(i))) return false;
    const std::u16string_view type_name = LogTypeName(record.LogType);
    if (type_name.empty()) return true;  // not logged yet, or a kind without a field-note name
    const auto utc = local_to_utc(record.VisitTime);
    if (!utc) {
      if (result.Skipped++ == 0) result.FirstSkippedIndex = i;
      return true;
    }
    // Checked again here: a log written elsewhere may hold any code.
    // The whole code where the record holds only its start.
    const std::u16string code = log.FullCode(i).value_or(FieldText(record.CacheCode));
    std::u16string entry = CacheCodeFromOutside(code) + u"," + FieldNoteTime(*utc) + u"," +
                           std::u16string(type_name) + u",\"" + header +
                           WithoutQuotes(log.FullLogText(record, i)) + signature + u"\"";
    const int32_t rating = record.Rating >= 0 && record.Rating < kRatingCount ? record.Rating : kDefaultRating;
    const auto replace = [&](int placeholder, const std::u16string& by) {
      for (const std::u16string& spelling : texts.Placeholders[static_cast<size_t>(placeholder)])
        ReplaceAll(entry, spelling, by);
    };
    replace(1, TwoDigits(record.VisitTime.Hour) + u":" + TwoDigits(record.VisitTime.Minute));
    replace(2, Widen(FormatInteger(rating + 1)) + u"/5");
    const bool is_find = record.LogType == 1 || record.LogType == 4 || record.LogType == 9;
    replace(0, is_find ? Widen(FormatInteger(++counter)) : u"");
    replace(3, texts.RatingWords[static_cast<size_t>(rating)]);
    for (LineCursor lines(entry); !lines.AtEnd();) {
      output += lines.Next();
      output += u"\r\n";
    }
    if (entry.empty()) output += u"\r\n";
    ++result.Written;
    return true;
  });
  // Stopped: no file, not even a part of one.
  if (!steps.At(static_cast<uint64_t>(count))) {
    result.Completed = false;
    return result;
  }
  if (output.empty()) output = u"\r\n";
  WriteFileBytes(file, "\xEF\xBB\xBF" + Utf16ToUtf8(output));
  find_number = counter;
  result.FullCodesRefusal = log.FullCodesRefusal();
  return result;
}

TFieldNoteImportResult ImportFieldNotes(TPDALogFile& log, const std::filesystem::path& file,
                                        const std::filesystem::path& app_dir, const TTimeConversion& utc_to_local,
                                        const TWorkProgress& progress) {
  const TDecodedText decoded = LoadDecodedTextFile(file, TFileCap{kMaxFieldNotesBytes, "field-notes file"});
  const std::u16string& text = decoded.text;
  // Reading the file is the first part of the progress, storing its visits
  // (planning, writing, committing) the rest.
  const TWorkProgress reading = ProgressPart(progress, 0, kReadingPercent);
  TProgressSteps steps(reading, text.size(), kMostStepsUntold);
  // The whole import is one edit of the log book: every visit is stored
  // with its record, whole code and long text, or none is. Only the records
  // of the visits are read and written.
  std::vector<TPDALogFile::TRecordStore> stores;
  std::vector<TPDALogFile::TRecordAdd> adds;
  // The visits placed so far, by whole code: a record stored (its place
  // among the stores) or added (its place among the adds).
  struct TPlace {
    bool added;
    size_t at;
  };
  std::unordered_map<std::u16string, TPlace> placed;
  // The caches new to the log are looked up in the cache list, opened once.
  std::optional<TCachePool> pool;
  TFieldNoteImportResult result;
  result.Decoding = decoded.decoding;
  // The records of the visits are found and stored in one command of the log
  // book: no other program's edit goes in between, so none is written over.
  const TPDALogFile::TCommand command(log);
  {
    const auto count = static_cast<size_t>(log.Count());
    // The record of the whole code: the first whose whole code it is; else,
    // when its whole code is not known, the first record of the code's first
    // 10 characters, which may or may not be its cache's (nullopt: none;
    // -1 - index: that uncertain record).
    const auto record_of = [&](const std::u16string& full_code, const std::u16string& code) -> std::optional<int64_t> {
      std::optional<int64_t> uncertain;
      for (const int32_t i : log.RecordsOfCode(code)) {
        if (const auto full = log.FullCode(i)) {
          if (*full == full_code) return i;
        } else if (!uncertain) {
          uncertain = -1 - int64_t{i};
        }
      }
      return uncertain;
    };

    size_t consumed = 0;
    for (LineCursor lines(text); !lines.AtEnd();) {
      if (!steps.At(consumed)) {
        result.Completed = false;
        return result;
      }
      const std::u16string_view line = TrimControls(lines.Next());
      const size_t line_number = lines.Number();
      consumed = lines.Offset();
      if (line.empty()) continue;
      const Entry entry = SplitEntry(line);
      // Our own export with templates spreads one quoted text over several
      // lines: they are joined, each going on at the end of the text so far.
      std::u16string quoted(entry.text);
      while (OpensQuoteWithoutClosing(quoted) && !lines.AtEnd() && !LooksLikeEntryStart(lines.Peek())) {
        quoted += u"\r\n";
        quoted += lines.Next();
        // Blanks and controls at the end go; only the end, so that a text of
        // many lines is read in time linear in its length.
        while (!quoted.empty() && quoted.back() <= 32) quoted.pop_back();
      }
      consumed = lines.Offset();
      std::u16string log_text = quoted.size() < 2 ? u"" : quoted.substr(1, quoted.size() - 2);
      if (OpensQuoteWithoutClosing(quoted)) log_text = quoted.substr(1);
      const auto local = utc_to_local(ParseFieldNoteTime(entry.time));
      const std::u16string full_code = CacheCodeFromOutside(entry.code);
      const std::u16string code = RecordCodeOf(full_code);
      // A code that cannot be kept whole or cannot name its side file is
      // refused like a line without a time.
      if (WholeCodeProblem(full_code) != TWholeCodeProblem::None || log.LongTextFileName(code).empty() || !local) {
        if (result.Skipped++ == 0) result.FirstSkippedLine = static_cast<int32_t>(line_number);
        continue;
      }
      auto known = placed.find(full_code);
      if (known == placed.end()) {
        if (const auto found = record_of(full_code, code)) {
          if (*found < 0 && full_code != code) {
            // The record may be this cache's or another's of the same start.
            if (std::find(result.Unplaced.begin(), result.Unplaced.end(), full_code) == result.Unplaced.end())
              result.Unplaced.push_back(full_code);
            continue;
          }
          const auto index = static_cast<int32_t>(*found < 0 ? -1 - *found : *found);
          TPDALogFile::TRecordStore store{index, {}, {}};
          log.ReadRecord(index, store.record);
          stores.push_back(std::move(store));
          known = placed.emplace(full_code, TPlace{false, stores.size() - 1}).first;
        }
      }
      if (known != placed.end()) {
        TPDALogRecord& record = known->second.added ? adds[known->second.at].record : stores[known->second.at].record;
        record.VisitTime = *local;
        record.LogType = LogTypeFromName(entry.type);
        SetFieldText(record.LogText, log_text);
        // The side file follows the new text, so an old long text never hides it.
        (known->second.added ? adds[known->second.at].text : stores[known->second.at].text) = log_text;
        ++result.Updated;
        continue;
      }
      TPDALogRecord record;
      record.RecordNo = static_cast<int32_t>(count + adds.size());
      SetFieldText(record.CacheCode, code);
      record.Rating = kDefaultRating;
      record.VisitTime = *local;
      record.LogType = LogTypeFromName(entry.type);
      SetFieldText(record.LogText, log_text);
      // The cache list is asked for the whole code: a cut one may be another cache's.
      if (!pool) pool.emplace(app_dir);
      if (const auto row = pool->Lookup(full_code)) {
        SetFieldText(record.CacheName, row->Name);
        record.Latitude = row->Latitude;
        record.Longitude = row->Longitude;
      }
      placed.emplace(full_code, TPlace{true, adds.size()});
      adds.push_back({record, full_code, log_text});
      ++result.Appended;
    }
  }
  // The last look at the stop: from here the visits are stored whole.
  if (!steps.At(text.size())) {
    result.Completed = false;
    return result;
  }
  result.Completed = log.StoreRecords(stores, adds, ProgressPart(progress, kReadingPercent, 100));
  return result;
}

}  // namespace zelkor
