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
// "No log book is open. Please open or make one first."
constexpr int kNoLogText = 673;
// "This log book holds no cache yet. Please add a cache first."
constexpr int kNoCacheText = 2191;
// "The visit was not stored: this form shows no cache of the log book. ..."
constexpr int kNoCacheShownText = 2396;
// "The visit was not stored: another program changed the log book, and the cache %s ... is no longer in it..."
constexpr int kRecordGoneText = 2322;
// "The visit was not stored: another program changed the log book, which now holds %d records of the cache %s..."
constexpr int kRecordNotAloneText = 2323;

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
  // What the user types into the cleared form is a visit too, asked about
  // before anything takes its place.
  shownForm_ = FormState();
}

void TGC_Logger::ShowRecord(int32_t index) {
  // Another program may have added or removed records.
  RefreshCount();
  TellFullCodesRefusal();
  if (index < 0 || index >= count_ || !log_.ReadRecord(index, record_)) {
    // No record stands behind the cleared form: "S" stores nowhere.
    current_ = -1;
    ClearForm();
    return;
  }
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
  Box(KindBox)->SetItemIndex(ItemOrDefault(r.LogType, kLogTypeCount, 0));
  if (IsValidVisitTime(r.VisitTime)) {
    const double value = DateTimeFromSystemTime(ToSystem(r.VisitTime));
    date_->SetDate(value);
    time_->SetTime(value);
  } else {
    NowClick(nullptr);  // a damaged time: the pickers cannot show it
  }
  logText_->SetText(WideFromU16(log_.FullLogText(r, index)));
  remark_->SetText(WideFromU16(FieldText(r.Remark)));
  Box(RatingBox)->SetItemIndex(ItemOrDefault(r.Rating, kRatingCount, kDefaultRating));
  Box(Choice2Box)->SetItemIndex(ItemOrDefault(r.Choice2, Box(Choice2Box)->GetCount(), 0));
  Box(Choice3Box)->SetItemIndex(ItemOrDefault(r.Choice3, Box(Choice3Box)->GetCount(), 0));
  Box(Choice4Box)->SetItemIndex(ItemOrDefault(r.Choice4, Box(Choice4Box)->GetCount(), 0));
  flag_->SetChecked(r.Flag == 1);
  shownForm_ = FormState();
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

void TGC_Logger::ChangedFormToRecord(TPDALogRecord& r, int32_t index, std::u16string& text) {
  // Each field the user left as it was shown keeps what the file holds now:
  // another program may have stored a visit into the record meanwhile.
  const std::vector<std::wstring> form = FormState();
  const auto changed = [&](TFormField field) { return form[field] != shownForm_[field]; };
  if (changed(TextField)) {
    text = U16FromWide(logText_->GetText());
    SetFieldText(r.LogText, text);
  } else {
    text = log_.FullLogText(r, index);
  }
  if (changed(RemarkField)) SetFieldText(r.Remark, U16FromWide(remark_->GetText()));
  if (changed(FlagField)) r.Flag = flag_->GetChecked() ? 1 : 0;
  if (changed(DateField) || changed(TimeField)) {
    const double date = std::floor(date_->GetDate());
    const double time = time_->GetTime();
    r.VisitTime = FromSystem(SystemTimeFromDateTime(date + (time - std::floor(time))));
  }
  if (changed(KindField)) r.LogType = SelectedItem(Box(KindBox));
  if (changed(RatingField)) r.Rating = SelectedItem(Box(RatingBox));
  if (changed(Choice2Field)) r.Choice2 = SelectedItem(Box(Choice2Box));
  if (changed(Choice3Field)) r.Choice3 = SelectedItem(Box(Choice3Box));
  if (changed(Choice4Field)) r.Choice4 = SelectedItem(Box(Choice4Box));
}

int32_t TGC_Logger::FindShownRecord(TPDALogRecord& record, std::u16string& refusal) {
  if (!shownCode_) return -1;
  const std::u16string& code = *shownCode_;
  // Read from the file, not from what the log book keeps of it.
  const auto holdsCode = [&](int32_t i) {
    return log_.ReadRecord(i, record) && log_.FullCode(i).value_or(FieldText(record.CacheCode)) == code;
  };
  if (current_ >= 0 && holdsCode(current_)) return current_;
  // Moved by records another program added or removed before it.
  const int32_t found = log_.FindCode(code, -1);
  int32_t records = 0;
  for (int32_t i = found; i >= 0;) {
    ++records;
    i = log_.FindCode(code, i);
    if (i == found) break;
  }
  if (records == 1 && holdsCode(found)) return found;
  refusal = records > 1 ? LanguageFormat(kRecordNotAloneText, {static_cast<int64_t>(records), code})
                        : LanguageFormat(kRecordGoneText, {code});
  return -1;
}

int32_t TGC_Logger::ShownRecordIndex(TPDALogRecord& record) {
  std::u16string refusal;
  const int32_t index = FindShownRecord(record, refusal);
  if (index < 0 && !refusal.empty()) ErrorBox(WideFromU16(refusal));
  return index;
}

bool TGC_Logger::StoreRecord(const std::function<void(TPDALogRecord&)>& change,
                             std::optional<std::u16string_view> full_code) {
  std::u16string refusal;
  int32_t index = -1;
  try {
    // Found, read and written in one command of the log book: no other
    // program's edit goes in between.
    const TPDALogFile::TCommand command(log_);
    TPDALogRecord record;
    index = FindShownRecord(record, refusal);
    if (index >= 0) {
      std::u16string text;
      ChangedFormToRecord(record, index, text);
      if (change) change(record);
      // The record and its long text are stored together, or neither is.
      log_.StoreRecord(index, record, text, full_code);
    }
  } catch (const FileException& e) {
    EditFailed(e);
    return false;
  }
  if (index < 0) {
    if (!refusal.empty()) ErrorBox(WideFromU16(refusal));
    return false;
  }
  // The form shows the record as stored, with what another program stored
  // into the fields the user left.
  ShowRecord(index);
  return true;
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
  if (shownCode_) return StoreRecord();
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
  ErrorBox(WideFromU16(FileErrorText(error)));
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
