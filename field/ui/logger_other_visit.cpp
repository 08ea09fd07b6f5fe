// The logger's answer to a visit another program stored into the record the
// form shows: the question before the form's visit replaces it, naming it,
// and after No the form standing over that visit, which a box shows whole.
#include <windows.h>

#include <string>

#include "field/ui/logger_dlg.h"
#include "field/visit_time.h"
#include "framework/language_message.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// "Another program stored another visit into the cache %s since this form showed it: %s. ..."
constexpr int kOtherVisitQuestionText = 2521;
// "%s on %s at %s": the kind of a visit, its date and its time.
constexpr int kVisitKindAndTimeText = 2522;
// "The visit another program stored into the cache %s:"
constexpr int kOtherVisitShownText = 2523;
// "This form keeps your visit: ..."
constexpr int kFormKeepsYoursText = 2524;
// "set": the mark of a visit.
constexpr int kMarkSetText = 2525;
// Log texts longer than this are shown cut in the box.
constexpr size_t kShownTextLength = 500;

std::wstring KindName(int32_t kind) {
  if (kind >= 0 && kind <= 6) return ToolText(258 + kind);
  if (kind >= 7 && kind <= 9) return ToolText(488 + kind - 7);
  return std::to_wstring(kind);
}

// The date and time as the system writes them for the user, as the pickers
// show them; a damaged time by its numbers.
std::wstring DateOf(const TSystemTime& t) {
  const SYSTEMTIME st = {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
  wchar_t buffer[128] = {};
  if (IsValidVisitTime(t) && GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128) > 0)
    return buffer;
  return std::to_wstring(t.Year) + L"-" + std::to_wstring(t.Month) + L"-" + std::to_wstring(t.Day);
}

std::wstring TimeOf(const TSystemTime& t) {
  const SYSTEMTIME st = {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
  wchar_t buffer[128] = {};
  if (IsValidVisitTime(t) && GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 128) > 0) return buffer;
  return std::to_wstring(t.Hour) + L":" + std::to_wstring(t.Minute) + L":" + std::to_wstring(t.Second);
}

std::wstring KindAndTime(const TLoggedVisit& visit) {
  return WideFromU16(LanguageFormat(kVisitKindAndTimeText, {U16FromWide(KindName(visit.Kind)),
                                                            U16FromWide(DateOf(visit.Time)),
                                                            U16FromWide(TimeOf(visit.Time))}));
}

// One line of the box: the form's caption of the field and its value.
std::wstring Line(int caption, const std::wstring& value) { return L"\r\n" + ToolText(caption) + L": " + value; }

std::wstring ItemText(int first, int count, int32_t item) {
  return item >= 0 && item < count ? ToolText(first + item) : std::to_wstring(item);
}

}  // namespace

TOtherVisitAnswer TGC_Logger::AskAboutOtherVisit(const TLoggedVisit& theirs) {
  const std::wstring question =
      WideFromU16(LanguageFormat(kOtherVisitQuestionText, {*shownCode_, U16FromWide(KindAndTime(theirs))}));
  switch (QuestionBox(question, true)) {
    case IDYES: return TOtherVisitAnswer::Replace;
    case IDNO: return TOtherVisitAnswer::KeepTheirs;
    default: return TOtherVisitAnswer::Cancel;
  }
}

void TGC_Logger::KeepFormOverOtherVisit(int32_t index, const TLoggedVisit& theirs) {
  // The form counts as showing their visit: each field of the user's that
  // differs from theirs is an edit, which "S" stores and leaving asks about.
  const TFormValues mine = FormValues();
  if (!ShowRecordLabels(index)) return;
  shownVisit_ = theirs;
  ShowVisit(theirs);
  shownForm_ = FormState();
  SetFormValues(mine);

  std::wstring text = WideFromU16(LanguageFormat(kOtherVisitShownText, {*shownCode_}));
  text += L"\r\n" + KindAndTime(theirs);
  text += Line(269, ItemText(249, kRatingCount, theirs.Rating));
  text += Line(270, ItemText(254, 4, theirs.Choice2));
  text += Line(271, std::to_wstring(int64_t{theirs.Choice3} + 1));
  text += Line(272, std::to_wstring(int64_t{theirs.Choice4} + 1));
  if (theirs.Flag == 1) text += Line(265, ToolText(kMarkSetText));
  if (!theirs.Remark.empty()) text += Line(268, WideFromU16(theirs.Remark));
  if (!theirs.Text.empty()) {
    std::wstring shown = WideFromU16(theirs.Text);
    if (shown.size() > kShownTextLength) {
      size_t cut = kShownTextLength;
      if (shown[cut - 1] >= 0xD800 && shown[cut - 1] <= 0xDBFF) --cut;  // no half of a pair
      shown = shown.substr(0, cut) + L"\u2026";
    }
    text += Line(267, shown);
  }
  text += L"\r\n\r\n" + ToolText(kFormKeepsYoursText);
  InfoBox(text);
}

}  // namespace zelkor
