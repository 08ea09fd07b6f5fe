// The logger's file exchange: a log built from a cache GPX file with its
// progress shown, and field notes exported, imported and their templates
// edited.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "field/field_notes.h"
#include "framework/language_message.h"
#include "field/gpx_log_import.h"
#include "field/gpx_reading_texts.h"
#include "field/ui/logger_dlg.h"
#include "field/ui/placeholder_spellings.h"
#include "field/log_book/visit_log_full_codes.h"
#include "field/visit_time.h"
#include "framework/file_error.h"
#include "framework/file_error_text.h"
#include "framework/lingua.h"
#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/text_file_reading.h"

namespace zelkor {
namespace {

// "The log book exists. Replace it with the GPX file?"
constexpr int kReplaceByGpxText = 672;
// "%d lines skipped, first at line %d."; for one line "1 line skipped, at
// line %d."
constexpr int kLinesSkippedText = 670, kOneLineSkippedText = 1822;
// "%d visits with an invalid time not exported."; for one "1 visit ...".
constexpr int kVisitsSkippedText = 671, kOneVisitSkippedText = 1823;
// "Waypoint %s: the position "%s" is no number."
constexpr int kBadPositionText = 675;
// "%s is no GPX file. Nothing was changed."
constexpr int kNoGpxText = 1450;
// "%s is cut off before its end. Nothing was changed."
constexpr int kGpxCutOffText = 1710;
// "%s goes on after its end (%s). Nothing was changed."
constexpr int kGpxTrailingText = 1964;
// "Cut to 10 characters, these codes name several caches: %s. ..."
constexpr int kSharedCodesText = 1950;
// "These visits were not imported: the log holds a record of their code's
// first 10 characters and cannot tell whether it is their cache's: %s."
constexpr int kUnplacedVisitsText = 1962;

// "The field notes were already stored when the import was to stop: %d
// visits updated, %d caches added. ..."
constexpr int kImportAlreadyMadeText = 2470;
// "The log book was already made from the GPX file when the build was to
// stop: %d caches. ..."
constexpr int kGpxBuildAlreadyMadeText = 2472;
// "The field notes were already written when the export was to stop: %d
// visits in %s. ..."
constexpr int kExportAlreadyMadeText = 2473;
// "Undoing the changes: %d %%"
constexpr int kUndoingText = 2471;

// "These codes are longer than %d characters; their records keep only the first 10: %s."
constexpr int kUnkeptCodesText = 2041;

const std::wstring& GpxFilter() {
  static const std::wstring filter(L"All (*.gpx)\0*.gpx\0", 18);
  return filter;
}

const std::wstring& FieldNotesFilter() {
  static const std::wstring filter(L"Fieldnotes (*.txt)\0*.txt\0", 25);
  return filter;
}

std::wstring Formatted(int text, std::initializer_list<TFormatArg> args) {
  return WideFromU16(LanguageFormat(text, args));
}

// "FieldNotes-" + today as yyyy-mm-dd + ".txt".
std::wstring ProposedFieldNotesName() {
  const TSystemTime today = CurrentLocalTime();
  wchar_t name[40];
  std::swprintf(name, 40, L"FieldNotes-%04u-%02u-%02u.txt", today.Year, today.Month, today.Day);
  return name;
}

std::filesystem::path WorkDir() { return std::filesystem::path(Settings.WorkDir); }

}  // namespace

void TGC_Logger::GpxImportClick(TMiniAppObject*) {
  std::wstring file;
  if (!OpenFileDialog(this, GpxFilter(), ToolText(238), WideFromU16(Settings.WorkDir), file)) return;
  ProcessMessages();
  ImportGpx(file);
}

bool TGC_Logger::ImportProgress(int32_t percent) {
  // The window answers about every 50 ms: a label painted at every
  // percentage would cost short work more than the work itself.
  const unsigned long long now = GetTickCount64();
  // A key, a click or a posted message waiting (Esc, the close box) is taken
  // at once, so that a stop asked in the last moments before the edit is
  // made still stops it.
  const bool waiting = HIWORD(GetQueueStatus(QS_KEY | QS_MOUSEBUTTON | QS_POSTMESSAGE)) != 0;
  // The undo of work stopped (or failed) shows its start at once: it is the
  // answer to Esc or the close box, and says what the window does meanwhile.
  const bool undo = percent < 0, undoStarts = undo && UndonePercent(percent) == 0;
  if (!waiting && !undoStarts && lastProgress_ != 0 && now - lastProgress_ < kProgressMilliseconds)
    return !stopImport_ && !QuitPending();
  lastProgress_ = now;
  controls_[NameLabel]->SetText(undo ? Formatted(kUndoingText, {UndonePercent(percent)})
                                     : std::to_wstring(percent) + L" %");
  TakeMessagesDuringWork();
  return !stopImport_ && !QuitPending();
}

void TGC_Logger::TakeMessagesDuringWork() {
  // Esc in this window stops the work; everything else goes on as usual
  // (the window's commands wait).
  ProcessMessages([this](const MSG& m) {
    if (m.message != WM_KEYDOWN || m.wParam != VK_ESCAPE) return false;
    if (m.hwnd != Handle && !IsChild(Handle, m.hwnd)) return false;
    stopImport_ = true;
    return true;
  });
}

bool TGC_Logger::StopCameLate() const {
  // Esc or the close box came once the work had passed its point of no
  // return: it went through, and the user, who asked it to stop, is told so.
  return stopImport_;
}

void TGC_Logger::RunLongWork(const std::function<void()>& work) {
  importing_ = true;
  stopImport_ = false;
  lastProgress_ = 0;
  try {
    work();
    // Until the window has shown what the work left (work ends with that),
    // the screen still shows the work's percentage: Esc or the close box
    // pressed till now was meant for the work, and is taken now, before any
    // box, so that a stop that came after the work's point of no return is
    // told (StopCameLate), never taken for the window's own Esc.
    TakeMessagesDuringWork();
  } catch (...) {
    importing_ = false;
    throw;
  }
  importing_ = false;
}

void TGC_Logger::ImportGpx(const std::wstring& gpxFile) {
  std::filesystem::path target(gpxFile);
  target.replace_extension(L".kvlg");
  // A log made earlier from the same file holds the visits logged since.
  if (!SettleEditedForm() || !MayReplace(target, kReplaceByGpxText)) return;

  std::wstring failure;
  TGpxLogBuild build;
  RunLongWork([&] {
    // Nothing may read the log while it is closed: the form forgets it, and
    // what it held was settled above.
    log_.CloseFile();
    count_ = 0;
    current_ = -1;
    ClearForm();
    try {
      build = BuildLogFromGpx(gpxFile, target, CurrentLocalTime(),
                              [this](int32_t percent) { return ImportProgress(percent); }, files_);
    } catch (const FileException& e) {
      failure = WideFromU16(FileErrorText(e));
    } catch (const GpxPositionError& e) {
      failure = Formatted(kBadPositionText, {Utf8ToCp1252(e.Code), Utf8ToCp1252(e.Position)});
    } catch (const GpxEncodingError& e) {
      failure = WideFromU16(GpxEncodingRefusalText(e.File, e.Encoding));
    } catch (const GpxTrailingError& e) {
      failure = Formatted(kGpxTrailingText, {e.File.u16string(), XmlTrailingText(e.What)});
    } catch (const GpxCutOffError& e) {
      failure = Formatted(kGpxCutOffText, {e.File.u16string()});
    } catch (const GpxFormatError& e) {
      failure = Formatted(kNoGpxText, {e.File.u16string()});
    }
    if (failure.empty() && build.Completed) {
      OpenLog(target.wstring());
    } else {
      // Nothing was written: the log the window had before is shown again.
      ReopenPreviousLog();
    }
  });

  if (failure.empty() && build.Completed) {
    if (StopCameLate()) InfoBox(Formatted(kGpxBuildAlreadyMadeText, {build.Written}));
    if (log_.IsOpen() && logFileName_ == target.wstring()) MessageBeep(0);
    if (!build.Windows1252Names.empty())
      WarningBox(WideFromU16(GpxWindows1252BytesText(gpxFile, build.Windows1252Chars, build.Windows1252Names)));
    if (!build.UndefinedByteNames.empty())
      WarningBox(WideFromU16(GpxUndefinedBytesText(gpxFile, build.UndefinedBytes, build.UndefinedByteNames)));
    if (!build.SharedCodes.empty()) WarningBox(Formatted(kSharedCodesText, {ShortList(build.SharedCodes)}));
    if (!build.UnkeptCodes.empty())
      WarningBox(Formatted(kUnkeptCodesText, {static_cast<int64_t>(kMaxWholeCodeLength), ShortList(build.UnkeptCodes)}));
  } else if (!failure.empty()) {
    ErrorBox(failure);
  }
  if (closePending_) PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_Logger::ReopenPreviousLog() {
  std::error_code error;
  bool reopened = false;
  if (!logFileName_.empty() && std::filesystem::is_regular_file(logFileName_, error)) {
    try {
      reopened = log_.Open(logFileName_);
    } catch (const FileException&) {
      reopened = false;
    }
  }
  if (reopened) {
    ShowOpenedLog();
    return;
  }
  controls_[FileLabel]->SetText(L"");
  RefreshCount();
  ClearForm();
}

void TGC_Logger::ExportFieldNotesClick(TMiniAppObject*) {
  std::wstring file = ProposedFieldNotesName();
  const int chosen = SaveFileDialog(this, FieldNotesFilter(), ToolText(491), WideFromU16(Settings.WorkDir), file);
  if (chosen == kSaveEmptyName) ErrorBox(ToolText(207));
  if (chosen != kSaveAccepted) return;
  const std::optional<int32_t> finds = AskFindsSoFar();
  if (!finds) return;
  finds_ = *finds;
  ExportFieldNotes(file);
}

// The finds so far number the exported finds. An answer that is no whole
// number of the range (a stray letter, a decimal comma, a number outside it)
// is refused with a box, and the question comes again with the answer as
// typed. Cancelling gives nothing.
std::optional<int32_t> TGC_Logger::AskFindsSoFar() {
  constexpr int32_t kMostFinds = 1000000000;
  std::wstring answer = std::to_wstring(finds_);
  while (InputBox(this, ToolText(578), ToolText(579), answer)) {
    const std::string text = AnsiFromWide(answer);
    if (const std::optional<int32_t> finds = ReadIntegerField(text, 0, kMostFinds)) return finds;
    FieldValueErrorBox(this, ToolText(578), answer, {0, static_cast<double>(kMostFinds)}, TNumberForm::Whole);
  }
  return std::nullopt;
}

void TGC_Logger::ExportFieldNotes(const std::wstring& file) {
  TFieldNoteTexts texts;
  texts.Placeholders = PlaceholderSpellings(Lingua, std::filesystem::path(WideFromU16(Settings.AppDir)));
  for (int i = 0; i < kRatingCount; ++i) texts.RatingWords[i] = Lingua.GetText(249 + i);
  int32_t finds = finds_;
  // The name label shows the progress meanwhile.
  const std::wstring name = controls_[NameLabel]->GetText();
  TFieldNoteExportResult result;
  std::wstring failure;
  RunLongWork([&] {
    try {
      result = zelkor::ExportFieldNotes(log_, file, WorkDir(), texts, finds, LocalToUtc,
                                        [this](int32_t percent) { return ImportProgress(percent); });
    } catch (const FileException& e) {
      failure = WideFromU16(FileErrorText(e));
    }
    controls_[NameLabel]->SetText(name);
  });
  if (!failure.empty()) {
    ErrorBox(failure);
  } else if (result.Completed) {
    finds_ = finds;
    if (StopCameLate())
      InfoBox(Formatted(kExportAlreadyMadeText, {result.Written, std::filesystem::path(file).u16string()}));
    if (!result.FullCodesRefusal.empty()) WarningBox(WideFromU16(result.FullCodesRefusal));
    if (result.Skipped == 1) WarningBox(Formatted(kOneVisitSkippedText, {}));
    if (result.Skipped > 1) WarningBox(Formatted(kVisitsSkippedText, {result.Skipped}));
  }
  if (closePending_) PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_Logger::ImportFieldNotesClick(TMiniAppObject*) {
  std::wstring file = ProposedFieldNotesName();
  if (OpenFileDialog(this, FieldNotesFilter(), ToolText(577), WideFromU16(Settings.WorkDir), file))
    ImportFieldNotes(file);
}

void TGC_Logger::ImportFieldNotes(const std::wstring& file) {
  if (!CanWrite()) {
    ErrorBox(ToolText(kNoLogText));
    return;
  }
  // The import may write into the record shown, and shows the log anew.
  if (!SettleEditedForm()) return;
  TFieldNoteImportResult result;
  std::optional<FileException> failure;
  RunLongWork([&] {
    try {
      result = zelkor::ImportFieldNotes(log_, file, std::filesystem::path(Settings.AppDir), UtcToLocal,
                                        [this](int32_t percent) { return ImportProgress(percent); });
    } catch (const FileException& e) {
      failure = e;
    }
    if (!failure && result.Completed) {
      current_ = -1;
      ShowRecord(0);
      searchStart_ = current_;
    } else if (!failure) {
      // Cancelled: nothing was written, the record shown stays.
      ShowRecord(current_);
    }
  });
  if (failure) {
    EditFailed(*failure);
    RefreshCount();
    current_ = -1;
    ShowRecord(0);
    searchStart_ = current_;
  } else if (result.Completed) {
    if (StopCameLate()) InfoBox(Formatted(kImportAlreadyMadeText, {result.Updated, result.Appended}));
    const std::u16string notice = TextDecodingNotice(result.Decoding, std::filesystem::path(file));
    if (!notice.empty()) WarningBox(WideFromU16(notice));
    if (result.Skipped == 1) WarningBox(Formatted(kOneLineSkippedText, {result.FirstSkippedLine}));
    if (result.Skipped > 1)
      WarningBox(Formatted(kLinesSkippedText, {result.Skipped, result.FirstSkippedLine}));
    if (!result.Unplaced.empty()) WarningBox(Formatted(kUnplacedVisitsText, {ShortList(result.Unplaced)}));
  }
  if (closePending_) PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_Logger::EditHeaderClick(TMiniAppObject*) {
  EditTextFile(this, ToolText(581), (WorkDir() / kFieldNoteTopFile).wstring());
}

void TGC_Logger::EditSignatureClick(TMiniAppObject*) {
  EditTextFile(this, ToolText(582), (WorkDir() / kFieldNoteSigFile).wstring());
}

}  // namespace zelkor
