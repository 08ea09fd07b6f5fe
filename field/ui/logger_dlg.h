#pragma once
// TGC_Logger: the cache visit logger. One form per cache of a visit log file
// (kind of visit, date and time, log text, remark, rating and three choices),
// browsed with "<" and ">", stored with "S", searched by code or name; caches
// added by code from the cache list; a log built from a cache GPX file with
// progress; field notes exported and imported; smileys and placeholders put
// into the log text; the cache's web page, its stored description page and
// the map program.
//
// The form shows the record that is current or, with no record, its cleared
// state; "S" stores only into the record shown, and with none says why.
// Another program may change the log book while the window is open: "S"
// finds the record shown again by its code, stores there whatever place it
// has now, and says why when it is no longer there. "S" stores the visit
// whole, as the form shows it; a visit another program stored into the
// record since the form showed it is never replaced without asking. A
// form edited since it was shown (a record's, or the cleared one) is asked
// about before anything takes its place. While a GPX import or a field-notes
// import or export runs, its progress shows, the window's commands wait, and
// Esc or closing the window stops it first (a stopped command changes
// nothing: no log, no record, no export file).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "field/log_book/visit_log_file.h"
#include "field/logged_visit.h"
#include "field/visit_store.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

// "No log book is open. Please open or make one first."
inline constexpr int kNoLogText = 673;

class TGC_Logger final : public TMiniAppWindow {
 public:
  // The controls in creation order (the layout's rectangle numbers).
  enum Control {
    NameLabel, PreviousButton, NextButton, StoreButton, NumberLabel, ReservedLabel, CodeLabel, PositionLabel,
    KindBox, DescriptionButton, DatePicker, TimePicker, NowButton, MapButton, LogTextCaption, LogTextEdit,
    RemarkCaption, RemarkEdit, RatingCaption, RatingBox, Choice2Caption, Choice2Box, Choice3Caption, Choice3Box,
    Choice4Caption, Choice4Box, FlagBox, FlagCaption, FileLabel, ControlCount
  };
  static constexpr int kSmileyCount = 23;
  static constexpr int kPlaceholderCount = 4;

  // Every file step of the log book goes through `files`.
  explicit TGC_Logger(TMiniAppWindow* owner, TLogBookFiles& files = SystemLogBookFiles());
  ~TGC_Logger() override;

  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 5; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  void AfterLoadState() override;

  // Buttons and label taps.
  void PreviousClick(TMiniAppObject* sender);
  void NextClick(TMiniAppObject* sender);
  void StoreClick(TMiniAppObject* sender);
  void NowClick(TMiniAppObject* sender);
  void NameSearchClick(TMiniAppObject* sender);
  void CodeSearchClick(TMiniAppObject* sender);
  void DescriptionClick(TMiniAppObject* sender);
  void MapClick(TMiniAppObject* sender);
  // Menu commands.
  void AddCacheClick(TMiniAppObject* sender);
  void ChangeCodeClick(TMiniAppObject* sender);
  void ChangeNameClick(TMiniAppObject* sender);
  void WebPageClick(TMiniAppObject* sender);
  void OpenLogClick(TMiniAppObject* sender);
  void NewLogClick(TMiniAppObject* sender);
  void GpxImportClick(TMiniAppObject* sender);
  void ExportFieldNotesClick(TMiniAppObject* sender);
  void ImportFieldNotesClick(TMiniAppObject* sender);
  void EditHeaderClick(TMiniAppObject* sender);
  void EditSignatureClick(TMiniAppObject* sender);
  void InsertSmiley(int entry);
  void InsertPlaceholder(int entry);

  // The steps after the code was typed.
  void AddCache(const std::wstring& typed);
  void ChangeCode(const std::wstring& typed);
  // The steps after a file was chosen. OpenLog is true when the file is now
  // the open log.
  bool OpenLog(const std::wstring& file);
  void CreateLog(const std::wstring& file);
  void ImportGpx(const std::wstring& gpxFile);
  void ExportFieldNotes(const std::wstring& file);
  void ImportFieldNotes(const std::wstring& file);

  TMiniAppControl* Item(Control c) const { return controls_[c]; }
  TMiniAppComboBox* Box(Control c) const { return static_cast<TMiniAppComboBox*>(controls_[c]); }
  int32_t CurrentIndex() const { return current_; }
  int32_t RecordCount() const { return count_; }
  int32_t SearchStart() const { return searchStart_; }
  int32_t FindsSoFar() const { return finds_; }
  bool Importing() const { return importing_; }
  TPDALogFile& Log() { return log_; }
  const std::wstring& LogFileName() const { return logFileName_; }

 private:
  void CreateMenus();
  void CreateControls();
  // Wraps a command so that it waits while an import runs.
  TMiniAppNotifyEvent Command(void (TGC_Logger::*method)(TMiniAppObject*));
  bool CloseQuery(TMiniAppControl* sender);

  void ShowRecord(int32_t index);
  // A whole-codes file the log book does not use (it does not agree with the
  // records: another program cut the record file, say), named in a box when
  // first seen: the records of cut codes then show, and export, only their
  // first 10 characters.
  void TellFullCodesRefusal();
  void ClearForm();
  // The labels that name the record shown: name, number, code, position.
  void ClearRecordLabels();
  // The form into the record shown, as "S" stores it: with no log open, or
  // no record in it, a box says so and nothing is written. False when nothing
  // was written (the user was told, or answered Cancel or No).
  bool StoreForm();
  // The visit the form shows, whole, over the visit of the record shown as
  // the log book holds it now; where another program stored another visit
  // there since the form showed it, the user is asked first (Yes: the form's
  // replaces it; No: theirs stays and is shown, the form keeps the user's;
  // Cancel: nothing). False when nothing was written.
  bool StoreFormVisit();
  // Change name and Change code: `change` on the record shown as the log
  // book holds it now, nothing of the form with it; the form keeps what the
  // user typed, and an untouched form shows the record as it is now.
  void ChangeShownRecord(const std::function<void(TPDALogRecord&)>& change,
                         std::optional<std::u16string_view> full_code = std::nullopt);
  // The place of the record shown, found again by its code, and the record
  // as the file holds it: -1 when it is no longer there, or not alone with
  // its code, a box then saying why.
  int32_t ShownRecordIndex(TPDALogRecord& record);
  // False (the user told) when another record has the whole code, or may
  // have it (the log knows only its first 10 characters); own is the
  // record whose code changes, -1 for a new one, which then shows the other.
  bool CodeIsFree(const std::u16string& code, int32_t own);
  // What the form's fields show, to tell whether the user changed them since
  // the record was shown or stored: one entry per field, in this order.
  enum TFormField {
    TextField, RemarkField, FlagField, DateField, TimeField, KindField, RatingField, Choice2Field, Choice3Field,
    Choice4Field
  };
  std::vector<std::wstring> FormState();
  // The values of the form's fields, to be put back as they were.
  struct TFormValues {
    std::wstring text, remark;
    bool flag = false;
    double date = 0, time = 0;
    std::array<int, 5> items{};  // kind, rating and the three choices
  };
  TFormValues FormValues();
  void SetFormValues(const TFormValues& values);
  // Before the form is left: the window closes, or a command puts another
  // record or log in its place ("<", ">", the searches, adding a cache,
  // opening, making or building a log, importing field notes, loading the
  // window's values). An edited form, also the cleared one with no record or
  // no log, is stored or discarded as the user answers; false (Cancel, or
  // storing failed or was refused) keeps the form as it is, and the caller
  // then does nothing.
  bool SettleEditedForm();
  // The visit as the form shows it: each field the user changed since the
  // visit was shown as the form has it, each other field as the visit shown
  // holds it.
  TLoggedVisit FormVisit();
  // The visit's fields into the form.
  void ShowVisit(const TLoggedVisit& visit);
  // The labels of record i (name, number, code, position), which becomes
  // the record shown; its visit is not put into the form. False (nothing
  // changed) when there is no record i.
  bool ShowRecordLabels(int32_t index);
  // The question before the form's visit replaces the one another program
  // stored, naming that one.
  TOtherVisitAnswer AskAboutOtherVisit(const TLoggedVisit& theirs);
  // After No: the form stands over their visit (record i), keeping what the
  // user typed (every field of it that differs from theirs counts as
  // changed); their visit is shown whole in a box.
  void KeepFormOverOtherVisit(int32_t index, const TLoggedVisit& theirs);
  // After a log was opened or made: its name, count and first record.
  void ShowOpenedLog();
  // The name or code search through an input box.
  void Search(bool byName);
  // Reads the log again into the window (after a command wrote to it).
  void RefreshCount();
  // An edit of the log that failed: the box says why. An edit left for the
  // log's next open to undo has closed the log, and the window then shows
  // none (its name stays the saved value, so the next start opens it); an
  // edit of the form that was not stored stays in it.
  void EditFailed(const FileException& error);
  bool CanWrite() const { return log_.IsOpen(); }
  // The progress of long work (a GPX import, a field-notes import or
  // export): the percentage in label 0, the window kept alive; Esc in the
  // window or closing it stops the work. False: stop.
  bool ImportProgress(int32_t percent);
  // The window's messages taken while long work runs, Esc in it as a stop.
  void TakeMessagesDuringWork();
  // Runs long work with the window's commands waiting meanwhile; the work
  // ends by showing what it left, and Esc or the close box pressed till the
  // window has shown it is taken for the work.
  void RunLongWork(const std::function<void()>& work);
  // After long work that went through: Esc or the close box was pressed for
  // it once it could no longer stop (its box then says what was made).
  bool StopCameLate() const;
  void ReopenPreviousLog();
  // The finds so far, asked before a field-notes export; nothing when the
  // user cancels.
  std::optional<int32_t> AskFindsSoFar();
  // False when the log file holds records and the user does not want it
  // replaced (asked with the language text).
  bool MayReplace(const std::filesystem::path& log, int question);

  std::array<TMiniAppControl*, ControlCount> controls_{};
  TMiniAppEdit* logText_ = nullptr;
  TMiniAppEdit* remark_ = nullptr;
  TMiniDate* date_ = nullptr;
  TMiniTime* time_ = nullptr;
  TMiniAppCheckBox* flag_ = nullptr;

  TLogBookFiles& files_;
  TPDALogFile log_;
  TPDALogRecord record_;
  std::wstring logFileName_;
  int32_t restoredIndex_ = 0;
  int32_t current_ = -1;
  int32_t count_ = 0;
  int32_t searchStart_ = 0;
  int32_t finds_ = 0;
  std::vector<std::wstring> shownForm_;
  // The visit of the record shown as the form showed it (or, after No, the
  // visit another program stored, over which the form now stands).
  TLoggedVisit shownVisit_;
  // The record shown: its whole code, else its own (none with no record).
  std::optional<std::u16string> shownCode_;
  // The whole-codes refusal last named in a box (empty: none).
  std::u16string shownRefusal_;
  std::wstring codeSearch_, nameSearch_;
  // The values as they were before values were loaded over the window:
  // what a load the user refused for the form's sake leaves.
  std::wstring logFileNameBefore_, codeSearchBefore_, nameSearchBefore_;
  int32_t findsBefore_ = 0;
  // The failure the command now running told in a box (empty: none), so
  // that the command does not tell it twice.
  std::wstring failureTold_;
  bool importing_ = false;
  bool stopImport_ = false;
  // When the progress was last shown (0: not yet in this work; the first
  // step is always shown).
  static constexpr unsigned long long kProgressMilliseconds = 50;
  unsigned long long lastProgress_ = 0;
  bool closePending_ = false;
};

// Whether a record's position is known: not 0, 0 (what a code added without a
// cache list position keeps) and a place on the globe.
bool IsKnownLogPosition(const TPDALogRecord& record);

std::unique_ptr<TMiniAppWindow> MakeLoggerDlg(TMiniAppWindow* owner);

}  // namespace zelkor
