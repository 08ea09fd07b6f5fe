#include "field/log_book/visit_log_file.h"

#include <map>
#include <system_error>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/file_name_check.h"
#include "framework/language_message.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"
#include "framework/unicode_text.h"

namespace zelkor {

// The content of a long log text's side file: every character of the log text
// (a text file as the tools save them: Windows-1252 when it fits, else UTF-8
// after a byte-order mark), each line followed by CR LF, the last one too, so
// that a text ending in a line break gets an empty last line and loading
// gives it back.
namespace {

std::string LongTextContent(std::u16string_view text) { return UnicodeTextFileBytes(std::u16string(text) + u"\r\n"); }

std::u16string LongTextOfContent(std::string_view bytes) {
  std::u16string lines = DecodeTextFileBytes(bytes).text;
  if (lines.ends_with(u"\r\n")) lines.resize(lines.size() - 2);
  return lines;
}

std::u16string ReadLongTextContent(const std::filesystem::path& side_file) {
  return LongTextOfContent(ReadFileBytes(side_file, TFileCap{kMaxTextFileBytes, "text file"}));
}

}  // namespace

std::filesystem::path TPDALogFile::SideFileName(std::u16string_view code, int32_t numbered_index) {
  if (file_name_.empty()) return {};
  std::u16string name = file_name_.filename().u16string() + u"." + SideFileCodePart(code);
  if (numbered_index >= 0) name += u"." + Cp1252ToUtf16(FormatInteger(int64_t{numbered_index} + 1));
  name += u".txt";
  if (!NamesOrdinaryFile(name)) return {};
  return file_name_.parent_path() / name;
}

std::filesystem::path TPDALogFile::LongTextFileName(std::u16string_view code, int32_t index) {
  const TCommand command(*this);
  const int32_t first = index >= 0 ? FirstRecordOf(code) : -1;
  return SideFileName(code, first >= 0 && first < index ? index : -1);
}

std::vector<std::filesystem::path> TPDALogFile::SideFilesOf(const std::vector<std::u16string>& codes) {
  std::vector<std::filesystem::path> names;
  std::unordered_map<std::u16string, bool> seen;
  for (size_t i = 0; i < codes.size(); ++i) {
    const bool later = !seen.emplace(codes[i], true).second;
    names.push_back(SideFileName(codes[i], later ? static_cast<int32_t>(i) : -1));
  }
  return names;
}

std::vector<std::filesystem::path> TPDALogFile::SideFiles() {
  const TCommand command(*this);
  return SideFilesOf(Codes());
}

namespace {

// The code whose side file SideFileCodePart names so; none when no code's is.
std::optional<std::u16string> CodeOfSideFilePart(std::u16string_view part) {
  std::u16string code;
  for (size_t i = 0; i < part.size(); ++i) {
    const char16_t c = part[i];
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      code += c;
    } else if (c == u'-' && i + 1 < part.size() && part[i + 1] >= u'A' && part[i + 1] <= u'Z') {
      code += static_cast<char16_t>(part[++i] - u'A' + u'a');
    } else if (c == u'_' && i + 4 < part.size()) {
      char16_t value = 0;
      for (size_t k = 1; k <= 4; ++k) {
        const char16_t h = part[i + k];
        const int digit = h >= u'0' && h <= u'9' ? h - u'0' : h >= u'A' && h <= u'F' ? h - u'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = static_cast<char16_t>(value * 16 + digit);
      }
      code += value;
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  return code;
}

bool IsRegularFile(const std::filesystem::path& file) {
  return !file.empty() && FileKindOf(file) == TFileKind::Ordinary;
}

// A long text whose code gives no side file name cannot be kept.
FileException NoSideFileName(const std::filesystem::path& log) {
  return FileException(LanguageMessageAnsi(1480, "The cache code names no file: the long log text cannot be kept"), log);
}

}  // namespace

void TPDALogFile::PlanSideFiles(const TLogBookEdit& edit, const std::vector<std::u16string>& after,
                                TFileChangeSet& changes) {
  const std::vector<std::u16string>& before = Codes();
  const std::vector<std::filesystem::path> old_names = SideFilesOf(before);
  const std::vector<std::filesystem::path> new_names = SideFilesOf(after);
  std::map<int32_t, TSideFileBefore> was;
  std::unordered_map<std::u16string, bool> seen;
  for (size_t i = 0; i < before.size(); ++i) {
    TSideFileBefore& file = was[static_cast<int32_t>(i)];
    file.name = old_names[i];
    if (seen.emplace(before[i], true).second) file.earlier = OwnEarlierSideFile(before[i], old_names[i]);
  }
  std::vector<TSideFileAfter> will;
  for (size_t i = 0; i < after.size(); ++i) will.push_back({new_names[i], &edit.texts[i], edit.origin[i]});
  PlanSideFileFates(was, will, changes);
}

bool TPDALogFile::PlanSideFileFates(const std::map<int32_t, TSideFileBefore>& before,
                                    const std::vector<TSideFileAfter>& after, TFileChangeSet& changes,
                                    const TWorkProgress& progress) {
  // What becomes of each side file name: kept as it is, given new bytes, or
  // gone. Every record's file goes unless a record keeps it or takes it.
  enum class Fate { Keep, Put, Drop };
  std::map<std::filesystem::path, std::pair<Fate, std::string>> plan;
  for (const auto& [index, file] : before) {
    if (!file.name.empty()) plan[file.name] = {Fate::Drop, {}};
    if (!file.earlier.empty()) plan[file.earlier] = {Fate::Drop, {}};
  }
  for (const TSideFileAfter& record : after) {
    const std::filesystem::path& name = record.name;
    std::optional<std::string> bytes;
    if (*record.text) {
      if ((*record.text)->size() >= kLongTextLength) bytes = LongTextContent(**record.text);
    } else if (const auto was = before.find(record.from); was != before.end()) {
      const TSideFileBefore& old = was->second;
      if (!old.name.empty() && old.name == name && old.earlier.empty()) {
        plan[name] = {Fate::Keep, {}};
        continue;
      }
      const std::filesystem::path source = IsSideFile(old.name) ? old.name : old.earlier;
      if (IsSideFile(source)) bytes = files_.Read(source, kMaxTextFileBytes);
    }
    if (bytes && name.empty()) throw NoSideFileName(file_name_);
    if (!name.empty()) plan[name] = bytes ? std::pair(Fate::Put, std::move(*bytes)) : std::pair(Fate::Drop, std::string());
  }
  // Names that differ in letter case only are one file where the folder
  // does not tell case (Windows): a file kept or given new bytes is never
  // removed under its other name, nor is one file removed twice.
  std::multimap<std::u16string, std::filesystem::path> spared;
  const auto spare = [&](const std::filesystem::path& name) {
    const std::u16string key = AsciiUpperCase(name.u16string());
    for (auto [at, end] = spared.equal_range(key); at != end; ++at) {
      std::error_code error;
      if (at->second == name || std::filesystem::equivalent(at->second, name, error)) return true;
    }
    spared.emplace(key, name);
    return false;
  };
  for (const auto& [name, fate] : plan)
    if (fate.first != Fate::Drop) spare(name);
  // A step for each name: its looks (whether it is there, what it is, its
  // bytes) are a few at most.
  TProgressSteps steps(progress, plan.size(), kMostStepsUntold);
  uint64_t done = 0;
  for (auto& [name, fate] : plan) {
    if (!steps.At(done++)) return false;
    // A file kept as it is is not asked for: an edit of the whole log keeps
    // the files of most records.
    if (fate.first == Fate::Keep) continue;
    const bool exists = (!listing_ || listing_->MayHold(name)) && files_.Exists(name);
    // A pipe or a device of a side file's name is never read nor replaced.
    if (exists && fate.first != Fate::Keep) RefuseUnlessOrdinaryFile(name);
    if (fate.first == Fate::Drop && exists && !spare(name)) changes.Drop(name);
    if (fate.first == Fate::Put && (!exists || files_.Read(name, kMaxTextFileBytes) != fate.second))
      changes.Put(name, std::move(fate.second));
  }
  return steps.At(done);
}

TPDALogFile::TSideFileListing::TSideFileListing(TPDALogFile& log) : log_(log) {
  if (!log.file_name_.empty()) names_.emplace(log.file_name_.parent_path());
  log.listing_ = this;
}

bool TPDALogFile::TSideFileListing::MayHold(const std::filesystem::path& file) const {
  return !names_ || names_->MayHold(file);
}

bool TPDALogFile::IsSideFile(const std::filesystem::path& file) const {
  if (listing_ && !file.empty() && !listing_->MayHold(file)) return false;
  return IsRegularFile(file);
}

std::filesystem::path TPDALogFile::OwnEarlierSideFile(std::u16string_view code,
                                                      const std::filesystem::path& current) {
  // The earlier naming took the code as it stands, less what a file name
  // cannot hold: codes that differ only there, or in letter case, or several
  // records of one code, shared that name, and such a file is nobody's. Nor
  // is a file that the current naming gives another code ("GC_003A1" is the
  // current name of "GC:1") or another record's code where letter case
  // does not count.
  const std::u16string part = PlainFileNamePart(code);
  if (part.empty() || current.empty()) return {};
  if (const auto owner = CodeOfSideFilePart(part); owner && *owner != code) return {};
  const std::u16string name = file_name_.filename().u16string() + u"." + part + u".txt";
  if (AsciiUpperCase(name) == AsciiUpperCase(current.filename().u16string()) || !NamesOrdinaryFile(name)) return {};
  const std::filesystem::path earlier = file_name_.parent_path() / name;
  if (!IsSideFile(earlier)) return {};
  // Looked up in the indexes of the names, not through every record: an
  // export asks this of every record.
  Codes();
  const std::u16string key = AsciiUpperCase(part), own(code);
  for (const TRecordIndex* names : {&records_of_earlier_name_, &records_of_side_name_})
    for (const int32_t other : RecordsIn(*names, key))
      if (codes_[static_cast<size_t>(other)] != own) return {};
  return RecordsIn(records_of_code_, own).size() <= 1 ? earlier : std::filesystem::path();
}

void TPDALogFile::SaveLongText(std::u16string_view code, std::u16string_view text, int32_t index) {
  const TCommand command(*this);
  if (file_name_.empty()) return;
  // The text of a record goes with the record's other files.
  const int32_t at = index >= 0 ? index : FirstRecordOf(code);
  TPDALogRecord record;
  if (IsOpen() && at >= 0 && at < Count() && Codes()[static_cast<size_t>(at)] == code && ReadRecord(at, record)) {
    EditRecord(at, record, std::u16string(text), std::nullopt);
    return;
  }
  // A code no record has: its side file alone.
  const auto side_file = LongTextFileName(code, index);
  const bool first = side_file == LongTextFileName(code);
  const auto earlier = first ? OwnEarlierSideFile(code, side_file) : std::filesystem::path();
  TFileChangeSet changes(files_, file_name_);
  if (text.size() >= kLongTextLength) {
    if (side_file.empty()) {
      throw NoSideFileName(file_name_);
    }
    changes.Put(side_file, LongTextContent(text));
  } else if (IsRegularFile(side_file)) {
    changes.Drop(side_file);
  }
  if (!earlier.empty()) changes.Drop(earlier);
  CommitChanges(changes);
}

std::u16string TPDALogFile::LoadLongText(std::u16string_view code, std::u16string_view text, int32_t index) {
  const TCommand command(*this);
  const auto side_file = LongTextFileName(code, index);
  // Asked and read in one open: an export reads every record's file.
  if (!side_file.empty() && (!listing_ || listing_->MayHold(side_file)))
    if (const auto bytes = ReadIfOrdinaryFile(side_file, TFileCap{kMaxTextFileBytes, "text file"}))
      return LongTextOfContent(*bytes);
  if (side_file.empty() || side_file != LongTextFileName(code)) return std::u16string(text);
  const auto earlier = OwnEarlierSideFile(code, side_file);
  return earlier.empty() ? std::u16string(text) : ReadLongTextContent(earlier);
}

std::u16string TPDALogFile::FullLogText(const TPDALogRecord& record, int32_t index) {
  return LoadLongText(FieldText(record.CacheCode), FieldText(record.LogText), index);
}

}  // namespace zelkor
