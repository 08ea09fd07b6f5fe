// The logger's form: one record shown and stored, browsing and the searches.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "field/ui/logger_dlg.h"
#include "field/visit_time.h"
#include "framework/coord_text.h"
#include "framework/file_error_text.h"
#include "framework/language_message.h"
#include "framework/text_utils.h"
#include "framework/ui/date_time.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/unsaved_work.h"

namespace zelkor {
namespace {

constexpr int kEditedFormText = 1300;
constexpr int kPositionUnknownText = 1600;
// "This log book holds no cache yet. Please add a cache first."
constexpr int kNoCacheText = 2191;
// "The visit was not stored: this form shows no cache of the log book. ..."
constexpr int kNoCacheShownText = 2396;

SYSTEMTIME ToSystem(const TSystemTime& t) {
  return {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
}

TSystemTime FromSystem(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

// A damaged record's choice outside its list shows as the default item.
int ItemOrDefault(int32_t value, int count, int fallback) { return value >= 0 && value < count ? value : fallback; }

int SelectedItem(TMiniAppComboBox* box) { return std::max(0, box->GetItemIndex()); }

}  // namespace

bool IsKnownLogPosition(const TPDALogRecord& record) {
  // The record has no room to say "unknown": a code added without the cache
  // list, or from field notes, keeps 0, 0. A damaged record's position that
  // is no place on the globe is not known either.
  if (record.Latitude == 0 && record.Longitude == 0) return false;
  return std::fabs(record.Latitude) <= 90 && std::fabs(record.Longitude) <= 180;
}

void TGC_Logger::ClearRecordLabels() {
  for (Control c : {NameLabel, NumberLabel, ReservedLabel, CodeLabel, PositionLabel}) controls_[c]->SetText(L"");
  shownCode_.reset();
}

void TGC_Logger::ClearForm() {
  ClearRecordLabels();
  for (Control c : {KindBox, RatingBox, Choice2Box, Choice3Box, Choice4Box}) Box(c)->SetItemIndex(0);
  NowClick(nullptr);
  logText_->SetText(L"");
  remark_->SetText(L"");
  flag_->SetChecked(false);
  shownVisit_ = {};
  // What the user types into the cleared form is a visit too, asked about
  // before anything takes its place.
  shownForm_ = FormState();
}

bool TGC_Logger::ShowRecordLabels(int32_t index) {
  // Another program may have added or removed records.
  RefreshCount();
  TellFullCodesRefusal();
  if (index < 0 || index >= count_ || !log_.ReadRecord(index, record_)) return false;
  current_ = index;
  const TPDALogRecord& r = record_;
  shownCode_ = log_.FullCode(index).value_or(FieldText(r.CacheCode));
  controls_[NameLabel]->SetText(WideFromU16(FieldText(r.CacheName)));
  controls_[NumberLabel]->SetText(std::to_wstring(int64_t{r.RecordNo} + 1));
  controls_[ReservedLabel]->SetText(std::to_wstring(r.Reserved));
  controls_[CodeLabel]->SetText(WideFromU16(FieldText(r.CacheCode)));
  controls_[PositionLabel]->SetText(IsKnownLogPosition(r) ? WideFromAnsi(FormatLatitudeCompact(r.Latitude) + " " +
                                                                        FormatLongitudeCompact(r.Longitude))
                                                          : ToolText(kPositionUnknownText));
  return true;
}

void TGC_Logger::ShowRecord(int32_t index) {
  if (!ShowRecordLabels(index)) {
    // No record stands behind the cleared form: "S" stores nowhere.
    current_ = -1;
    ClearForm();
    return;
  }
  shownVisit_ = VisitOfRecord(record_, log_.FullLogText(record_, index));
  ShowVisit(shownVisit_);
  shownForm_ = FormState();
}

void TGC_Logger::ShowVisit(const TLoggedVisit& visit) {
  Box(KindBox)->SetItemIndex(ItemOrDefault(visit.Kind, kLogTypeCount, 0));
  if (IsValidVisitTime(visit.Time)) {
    const double value = DateTimeFromSystemTime(ToSystem(visit.Time));
    date_->SetDate(value);
    time_->SetTime(value);
  } else {
    NowClick(nullptr);  // a damaged time: the pickers cannot show it
  }
  logText_->SetText(WideFromU16(visit.Text));
  remark_->SetText(WideFromU16(visit.Remark));
  Box(RatingBox)->SetItemIndex(ItemOrDefault(visit.Rating, kRatingCount, kDefaultRating));
  Box(Choice2Box)->SetItemIndex(ItemOrDefault(visit.Choice2, Box(Choice2Box)->GetCount(), 0));
  Box(Choice3Box)->SetItemIndex(ItemOrDefault(visit.Choice3, Box(Choice3Box)->GetCount(), 0));
  Box(Choice4Box)->SetItemIndex(ItemOrDefault(visit.Choice4, Box(Choice4Box)->GetCount(), 0));
  flag_->SetChecked(visit.Flag == 1);
}

void TGC_Logger::TellFullCodesRefusal() {
  // Read with the codes the record shown needs anyway.
  const std::u16string& refusal = log_.IsOpen() ? log_.FullCodesRefusal() : std::u16string();
  if (refusal == shownRefusal_) return;
  shownRefusal_ = refusal;
  if (!refusal.empty()) WarningBox(WideFromU16(refusal));
}

std::vector<std::wstring> TGC_Logger::FormState() {
  std::vector<std::wstring> state = {logText_->GetText(), remark_->GetText(), flag_->GetChecked() ? L"1" : L"0",
                                     std::to_wstring(date_->GetDate()), std::to_wstring(time_->GetTime())};
  for (Control c : {KindBox, RatingBox, Choice2Box, Choice3Box, Choice4Box})
    state.push_back(std::to_wstring(Box(c)->GetItemIndex()));
  return state;
}

bool TGC_Logger::SettleEditedForm() {
  if (FormState() == shownForm_) return true;
  return SettleUnsavedWork(*this, ToolText(kEditedFormText), [this] { return StoreForm(); });
}

TGC_Logger::TFormValues TGC_Logger::FormValues() {
  TFormValues values{logText_->GetText(), remark_->GetText(), flag_->GetChecked(), date_->GetDate(),
                     time_->GetTime()};
  int i = 0;
  for (Control c : {KindBox, RatingBox, Choice2Box, Choice3Box, Choice4Box}) values.items[i++] = Box(c)->GetItemIndex();
  return values;
}

void TGC_Logger::SetFormValues(const TFormValues& values) {
  logText_->SetText(values.text);
  remark_->SetText(values.remark);
  flag_->SetChecked(values.flag);
  date_->SetDate(values.date);
  time_->SetTime(values.time);
  int i = 0;
  for (Control c : {KindBox, RatingBox, Choice2Box, Choice3Box, Choice4Box}) Box(c)->SetItemIndex(values.items[i++]);
}

TLoggedVisit TGC_Logger::FormVisit() {
  // A field left as the visit showed it keeps that visit's own value (a
  // damaged rating shown as the default, a time to the millisecond).
  const std::vector<std::wstring> form = FormState();
  const auto changed = [&](TFormField field) { return form[field] != shownForm_[field]; };
  TLoggedVisit visit = shownVisit_;
  if (changed(TextField)) visit.Text = U16FromWide(logText_->GetText());
  if (changed(RemarkField)) visit.Remark = U16FromWide(remark_->GetText());
  if (changed(FlagField)) visit.Flag = flag_->GetChecked() ? 1 : 0;
  if (changed(DateField) || changed(TimeField)) {
    const double date = std::floor(date_->GetDate());
    const double time = time_->GetTime();
    visit.Time = FromSystem(SystemTimeFromDateTime(date + (time - std::floor(time))));
  }
  if (changed(KindField)) visit.Kind = SelectedItem(Box(KindBox));
  if (changed(RatingField)) visit.Rating = SelectedItem(Box(RatingBox));
  if (changed(Choice2Field)) visit.Choice2 = SelectedItem(Box(Choice2Box));
  if (changed(Choice3Field)) visit.Choice3 = SelectedItem(Box(Choice3Box));
  if (changed(Choice4Field)) visit.Choice4 = SelectedItem(Box(Choice4Box));
  return visit;
}

int32_t TGC_Logger::ShownRecordIndex(TPDALogRecord& record) {
  if (!shownCode_) return -1;
  std::u16string refusal;
  const int32_t index = FindRecordOfCode(log_, *shownCode_, current_, record, refusal);
  if (index < 0) ErrorBox(WideFromU16(refusal));
  return index;
}

bool TGC_Logger::StoreFormVisit() {
  TVisitStore store;
  try {
    store = zelkor::StoreTypedVisit(log_, *shownCode_, current_, shownVisit_, FormVisit(),
                                    [this](const TLoggedVisit& theirs) { return AskAboutOtherVisit(theirs); });
  } catch (const FileException& e) {
    EditFailed(e);
    return false;
  }
  switch (store.Outcome) {
    case TVisitStore::Stored:
      // The form shows the record as stored.
      ShowRecord(store.Index);
      return true;
    case TVisitStore::KeptTheirs: KeepFormOverOtherVisit(store.Index, store.Theirs); return false;
    case TVisitStore::Refused: ErrorBox(WideFromU16(store.Refusal)); return false;
    case TVisitStore::Cancelled: return false;
  }
  return false;
}

void TGC_Logger::ChangeShownRecord(const std::function<void(TPDALogRecord&)>& change,
                                   std::optional<std::u16string_view> full_code) {
  std::u16string refusal;
  int32_t index = -1;
  try {
    index = ChangeRecordOfCode(log_, *shownCode_, current_, change, full_code, refusal);
  } catch (const FileException& e) {
    // A change that could not be stored leaves the form as the user left it.
    EditFailed(e);
    return;
  }
  if (index < 0) {
    ErrorBox(WideFromU16(refusal));
    return;
  }
  // A visit the user typed stays in the form, still asked about before it
  // goes; an untouched form shows the record as it is now, with whatever
  // visit another program stored.
  if (FormState() == shownForm_) {
    ShowRecord(index);
  } else {
    ShowRecordLabels(index);
  }
}

void TGC_Logger::PreviousClick(TMiniAppObject*) {
  if (current_ <= 0 || !SettleEditedForm()) return;
  ShowRecord(current_ - 1);
  searchStart_ = current_;
  MessageBeep(0);
}

void TGC_Logger::NextClick(TMiniAppObject*) {
  if (count_ <= 0 || current_ >= count_ - 1 || !SettleEditedForm()) return;
  ShowRecord(current_ + 1);
  searchStart_ = current_;
  MessageBeep(0);
}

bool TGC_Logger::StoreForm() {
  if (!CanWrite()) {
    ErrorBox(ToolText(kNoLogText));
    return false;
  }
  // The record shown is found by its code as the files hold it now (another
  // program may have cut, replaced or restored them), whatever the count.
  if (shownCode_) return StoreFormVisit();
  RefreshCount();
  ErrorBox(ToolText(count_ == 0 ? kNoCacheText : kNoCacheShownText));
  return false;
}

void TGC_Logger::StoreClick(TMiniAppObject*) {
  if (StoreForm()) MessageBeep(0);
}

void TGC_Logger::NowClick(TMiniAppObject*) {
  const double now = NowAsDateTime();
  date_->SetDate(now);
  time_->SetTime(now);
}

void TGC_Logger::Search(bool byName) {
  std::wstring& text = byName ? nameSearch_ : codeSearch_;
  std::wstring answer = text;
  if (!InputBox(this, ToolText(byName ? 298 : 296), ToolText(byName ? 299 : 297), answer)) return;
  // Compared as typed: a character outside Windows-1252 would otherwise
  // become "?" and match any other such character.
  const std::u16string upper = UpperCaseGerman(U16FromWide(answer));
  const int32_t found = byName ? log_.FindName(upper, searchStart_) : log_.FindCode(upper, searchStart_);
  // Nothing found leaves the form; a record found takes its place.
  if (found >= 0 && !SettleEditedForm()) return;
  text = WideFromU16(upper);
  if (found < 0) return;
  ShowRecord(found);
  searchStart_ = found;
}

void TGC_Logger::NameSearchClick(TMiniAppObject*) { Search(true); }

void TGC_Logger::CodeSearchClick(TMiniAppObject*) { Search(false); }

void TGC_Logger::RefreshCount() { count_ = log_.Count(); }

void TGC_Logger::EditFailed(const FileException& error) {
  failureTold_ = WideFromU16(FileErrorText(error));
  ErrorBox(failureTold_);
  if (log_.IsOpen()) return;
  controls_[FileLabel]->SetText(L"");
  RefreshCount();
  current_ = -1;
  if (FormState() == shownForm_) {
    ClearForm();
    return;
  }
  // The visit the user typed was not stored: it stays in the form, no
  // longer a record's, and is asked about before anything takes its place.
  ClearRecordLabels();
}

void TGC_Logger::ShowOpenedLog() {
  controls_[FileLabel]->SetText(std::filesystem::path(logFileName_).filename().wstring());
  RefreshCount();
  // The place in another log means nothing here.
  current_ = -1;
  ShowRecord(0);
  searchStart_ = current_;
}

}  // namespace zelkor
