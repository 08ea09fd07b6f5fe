// The logger's commands on the open log and its current record: adding a
// cache, changing its code or name, the log text's smileys and placeholders,
// the web page, the description page, the map program, and opening or making
// a log file.
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "field/cache_page_link.h"
#include "field/cache_table.h"
#include "field/log_book/log_book_journal.h"
#include "field/ui/logger_dlg.h"
#include "field/log_book/visit_log_full_codes.h"
#include "field/visit_time.h"
#include "framework/character_names.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "framework/file_error_text.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "geo/ui/ozi_link.h"

// The log's method, not the system's file call of the same name.
#undef CreateFile

namespace zelkor {
namespace {

// "The log book exists. Replace it with an empty one?"
constexpr int kReplaceByEmptyText = 674;
// "File not found": the cache's description page.
constexpr int kPageNotFoundText = 1375;
// "The position of this cache is not known.": nothing to show on the map.
constexpr int kNoPositionText = 1601;
// "%s is no log book: its size is no whole number of visits. It was not opened."
constexpr int kNoLogFileText = 1711;

// The smiley codes of the cache listing service, as the log text takes them.
constexpr std::array<const char*, TGC_Logger::kSmileyCount> TBBCCode = {
    "[:D] [:D] [:D] G O L D [:D] [:D] [:D]",
    "[:D] [:D] [:D] S I L B E R [:D] [:D] [:D]",
    "[:D] [:D] [:D] B R O N Z E [:D] [:D] [:D]",
    "[:)]", "[:D]", "[8D]", "[:I]", "[:P]", "[}:)]", "[;)]", "[:o)]", "[B)]", "[8]", "[:(]", "[8)]", "[:O]",
    "[:(!]", "[xx(]", "[|)]", "[:X]", "[^]", "[V]", "[?]"};

const std::wstring& LogFilter() {
  static const std::wstring filter(L"All (*.kvlg)\0*.kvlg\0", 20);
  return filter;
}

// "The cache code %s is longer than %d characters and was not kept."
constexpr int kCodeTooLongText = 2038;
// "The cache code was not kept: %s at position %d is a character no cache code holds ..."
constexpr int kCodeCharacterText = 2163;
// "The log book holds a record %s whose whole code is not known: it may be the one of %s. ..."
constexpr int kMaybeCutCodeText = 2040;

// The first character typed that no cache code holds, and its place from 1:
// one outside Windows-1252, or one the whole code refuses.
std::pair<char32_t, size_t> FirstCharNoCodeHolds(std::u16string_view typed) {
  size_t place = 0;
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    const char32_t character = NextUtf16Character(typed, i);
    ++place;
    unsigned char byte;
    if (!UnicodeToCp1252Byte(character, byte) ||
        WholeCodeProblem(typed.substr(start, i - start)) == TWholeCodeProblem::BadCharacter) {
      return {character, place};
    }
  }
  return {0, 0};
}

// A typed code upper-cased and kept whole (the record holds its first 10
// characters, the log book the whole code); empty when there is none or it
// cannot be kept, `refusal` then saying why.
std::u16string TypedCode(const std::wstring& text, bool trim, std::u16string& refusal) {
  const std::u16string typed = U16FromWide(text);
  std::string code = UpperCaseGerman(AnsiFromWide(text));
  if (trim) {
    const size_t first = code.find_first_not_of(' ');
    const size_t last = code.find_last_not_of(' ');
    code = first == std::string::npos ? std::string() : code.substr(first, last - first + 1);
  }
  const std::u16string whole = Cp1252ToUtf16(code);
  TWholeCodeProblem problem = WholeCodeProblem(whole);
  if (!CharsOutsideCp1252(typed).empty() && problem != TWholeCodeProblem::TooLong)
    problem = TWholeCodeProblem::BadCharacter;
  switch (problem) {
    case TWholeCodeProblem::None: return whole;
    case TWholeCodeProblem::Empty: return {};
    case TWholeCodeProblem::TooLong:
      refusal = LanguageFormat(kCodeTooLongText, {typed, static_cast<int64_t>(kMaxWholeCodeLength)});
      return {};
    case TWholeCodeProblem::BadCharacter: {
      const auto [character, place] = FirstCharNoCodeHolds(typed);
      refusal = LanguageFormat(kCodeCharacterText, {CharacterName(character), static_cast<int64_t>(place)});
      return {};
    }
  }
  return {};
}

}  // namespace

bool TGC_Logger::CodeIsFree(const std::u16string& code, int32_t own) {
  // Whole codes are compared: a code of the same first 10 characters is
  // another cache's, unless the log knows only those 10 of a record.
  const int32_t existing = log_.FindCode(code, 0);
  if (existing >= 0 && existing != own) {
    WarningBox(ToolText(494));
    if (own < 0) ShowRecord(existing);
    return false;
  }
  const int32_t cut = log_.FindCutCode(code);
  if (cut >= 0 && cut != own) {
    WarningBox(WideFromU16(LanguageFormat(kMaybeCutCodeText, {RecordCodeOf(code), code})));
    if (own < 0) ShowRecord(cut);
    return false;
  }
  return true;
}

void TGC_Logger::AddCacheClick(TMiniAppObject*) {
  std::wstring answer = L"GC";
  if (InputBox(this, ToolText(492), ToolText(493), answer)) AddCache(answer);
}

void TGC_Logger::AddCache(const std::wstring& answer) {
  if (!CanWrite()) {
    ErrorBox(ToolText(kNoLogText));
    return;
  }
  std::u16string refusal;
  const std::u16string code = TypedCode(answer, true, refusal);
  if (!refusal.empty()) ErrorBox(WideFromU16(refusal));
  if (code.empty() || !SettleEditedForm() || !CodeIsFree(code, -1)) return;
  // The record, filled from the cache list when it lists the whole code,
  // and the whole code are stored together.
  TPDALogRecord record;
  record.RecordNo = log_.Count();
  SetFieldText(record.CacheCode, code);
  record.Rating = kDefaultRating;
  record.VisitTime = CurrentLocalTime();
  if (const std::optional<TTableValue> listed = LookupCachePool(code, std::filesystem::path(Settings.AppDir))) {
    SetFieldText(record.CacheName, listed->Name);
    record.Latitude = listed->Latitude;
    record.Longitude = listed->Longitude;
  }
  int32_t added = -1;
  try {
    added = log_.AddRecord(record, code);
  } catch (const FileException& e) {
    EditFailed(e);
    return;
  }
  ShowRecord(added);
}

void TGC_Logger::ChangeCodeClick(TMiniAppObject*) {
  if (!shownCode_) return;
  std::wstring answer = WideFromU16(shownCode_.value_or(FieldText(record_.CacheCode)));
  if (InputBox(this, ToolText(497), ToolText(493), answer)) ChangeCode(answer);
}

void TGC_Logger::ChangeCode(const std::wstring& answer) {
  if (!shownCode_) return;
  std::u16string refusal;
  const std::u16string code = TypedCode(answer, false, refusal);
  if (!refusal.empty()) ErrorBox(WideFromU16(refusal));
  if (code.empty()) return;
  TPDALogRecord shown;
  const int32_t own = ShownRecordIndex(shown);
  if (own < 0 || !CodeIsFree(code, own)) return;
  // The log moves the record's long text to its new code's side file, and
  // the texts of the other records of the old code to their new names. Only
  // the code changes: a visit typed into the form stays there, for "S".
  ChangeShownRecord([&](TPDALogRecord& r) { SetFieldText(r.CacheCode, code); }, code);
}

void TGC_Logger::ChangeNameClick(TMiniAppObject*) {
  if (!shownCode_) return;
  std::wstring answer = WideFromU16(FieldText(record_.CacheName));
  if (!InputBox(this, ToolText(498), ToolText(500), answer)) return;
  TPDALogRecord shown;
  const int32_t own = ShownRecordIndex(shown);
  if (own < 0) return;
  // Names are compared as the name search compares them, umlauts included.
  const int32_t other = log_.FindName(UpperCaseGerman(U16FromWide(answer)), 0);
  if (other >= 0 && other != own) {
    WarningBox(ToolText(499));
    return;
  }
  ChangeShownRecord([&](TPDALogRecord& r) { SetFieldText(r.CacheName, U16FromWide(answer)); });
}

void TGC_Logger::InsertSmiley(int entry) {
  if (entry >= 0 && entry < kSmileyCount) logText_->ReplaceSelection(WideFromAnsi(TBBCCode[entry]));
}

void TGC_Logger::InsertPlaceholder(int entry) {
  if (entry >= 0 && entry < kPlaceholderCount) logText_->ReplaceSelection(ToolText(531 + entry));
}

void TGC_Logger::WebPageClick(TMiniAppObject*) {
  if (current_ < 0 || current_ >= count_) return;
  const std::string url = CachePageUrl(FieldText(record_.CacheCode));
  if (!url.empty()) ShellOpen(WideFromAnsi(url));
}

void TGC_Logger::DescriptionClick(TMiniAppObject*) {
  if (current_ < 0 || current_ >= count_ || logFileName_.empty()) return;
  // The code comes from outside files: it names a page beside the log only.
  const std::filesystem::path page = CacheDescriptionPage(logFileName_, FieldText(record_.CacheCode));
  std::error_code error;
  if (!page.empty() && std::filesystem::is_regular_file(page, error)) {
    ShellOpen(page.wstring());
  } else {
    ErrorBox(ToolText(kPageNotFoundText));
  }
}

void TGC_Logger::MapClick(TMiniAppObject*) {
  if (current_ < 0 || current_ >= count_) return;
  if (!IsKnownLogPosition(record_)) {
    ErrorBox(ToolText(kNoPositionText));
    return;
  }
  switch (OziMoveTo(Handle, record_.Latitude, record_.Longitude, WideFromU16(Settings.OziPath))) {
    case kOziNotRunning: ErrorBox(ToolText(99)); break;
    case kOziFileFailed: ErrorBox(ToolText(100)); break;
    default: break;
  }
}

void TGC_Logger::OpenLogClick(TMiniAppObject*) {
  std::wstring file;
  if (OpenFileDialog(this, LogFilter(), ToolText(238), WideFromU16(Settings.WorkDir), file)) OpenLog(file);
}

bool TGC_Logger::OpenLog(const std::wstring& file) {
  if (!SettleEditedForm()) return false;
  try {
    if (!log_.Open(file)) throw FileException("Cannot open", file, FileAction::Open);
  } catch (const LogFormatException& e) {
    // Never opened, so never written: the log open before stays.
    ErrorBox(WideFromU16(LanguageFormat(kNoLogFileText, {e.path().u16string()})));
    return false;
  } catch (const FileException& e) {
    // The log open before stays open and shown.
    ErrorBox(WideFromU16(FileErrorText(e)));
    return false;
  }
  logFileName_ = file;
  // Records of a cut code then show only its start; the user is told why
  // (ShowRecord).
  shownRefusal_.clear();
  ShowOpenedLog();
  return true;
}

bool TGC_Logger::MayReplace(const std::filesystem::path& log, int question) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(log, error);
  return error || size == 0 || QuestionBox(ToolText(question), false) == IDYES;
}

void TGC_Logger::NewLogClick(TMiniAppObject*) {
  std::wstring file;
  if (SaveFileDialog(this, LogFilter(), ToolText(495), WideFromU16(Settings.WorkDir), file) == kSaveAccepted)
    CreateLog(file);
}

void TGC_Logger::CreateLog(const std::wstring& file) {
  std::filesystem::path path(file);
  path.replace_extension(L".kvlg");
  if (!SettleEditedForm() || !MayReplace(path, kReplaceByEmptyText)) return;
  try {
    try {
      log_.CreateFile(path);
    } catch (const LogBookJournalSetAsideException& e) {
      // The journal of a log the user removed no longer holds the name.
      WarningBox(WideFromU16(FileErrorText(e)));
      log_.CreateFile(path);
    }
  } catch (const FileException& e) {
    EditFailed(e);
    return;
  }
  logFileName_ = path.wstring();
  ShowOpenedLog();
}

}  // namespace zelkor
