#include "science/ui/easter_dlg.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "framework/ui/engine_text.h"
#include "framework/language_message.h"
#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "geo/ui/tool_window_support.h"
#include "science/easter.h"

namespace zelkor {
namespace {

constexpr int kEasterRectCount = 12;
constexpr int kDefaultFirstYear = 1583;
constexpr int kDefaultLastYear = 8702;
constexpr int kFeastCount = 10;
// The years that have dates.
constexpr int kFirstYearWithDates = 1, kLastYearWithDates = 9999;

}  // namespace

TGC_Ostern::TGC_Ostern(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(349));
  SetControlsPos(std::make_unique<TControlsPos>(kEasterRectCount));
  CreateWnd(L"OsternDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(0));
  AddMenuItem(this, popup, ToolText(367), TMiniAppNotifyEvent::Of<&TGC_Ostern::SaveResult>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135), TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Ostern.html"); }));
  AddDialogIO(this, popup);
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  AddLabel(new TMiniAppLabel(this, ToolText(350), rect(0)));
  AddLabel(new TMiniAppLabel(this, ToolText(351), rect(1)));
  AddLabel(new TMiniAppLabel(this, ToolText(352), rect(2)));
  first_ = AddEdit(new TMiniAppEdit(this, L"", rect(3), false, false));
  last_ = AddEdit(new TMiniAppEdit(this, L"", rect(4), false, false));
  AddLabel(new TMiniAppLabel(this, ToolText(353), rect(5)));
  feast_ = AddComboBox(new TMiniAppComboBox(this, rect(6)));
  for (int i = 0; i < kFeastCount; ++i) feast_->AddItem(ToolText(354 + i));
  feast_->SetItemIndex(kEasterSundayIndex);
  listButton_ = AddButton(new TMiniAppButton(this, ToolText(365), rect(7)));
  AddLabel(new TMiniAppLabel(this, ToolText(364), rect(8)));
  digits_ = AddEdit(new TMiniAppEdit(this, L"", rect(9), false, false));
  searchButton_ = AddButton(new TMiniAppButton(this, ToolText(366), rect(10)));
  result_ = AddEdit(new TMiniAppEdit(this, L"", rect(11), false, true));
  result_->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false));
  // The full default list is 64,080 characters.
  SendMessageW(result_->Handle, EM_SETLIMITTEXT, 0, 0);
  listButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Ostern::ListDates>(this));
  searchButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Ostern::SearchDates>(this));
  charsPerLine_ = result_->CharsPerLine();
}

void TGC_Ostern::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kEasterRectCount);
  const int h = LayoutUnit(this);
  // The captions' column as wide as its texts; the two others share the rest.
  const int x1 = 4, w1 = TextColumnWidth(this, {352, 353, 364}, 4, 2 * h);
  const int w2 = std::max(2 * h, (width - 16 - w1) / 2);
  const int x2 = x1 + w1 + 4, x3 = x2 + w2 + 4;
  // Rows as wide as their three columns: where the width is shorter the
  // window scrolls sideways instead of cutting the last column to nothing.
  const int canvas = std::max(width, x3 + w2 + 4);
  auto row = [h](int r) { return 4 + r * (h + 4); };
  // The feast box shows its longest feast whole when closed: where its column
  // is too narrow it takes both columns and "List" moves to a row below;
  // where even that is too narrow it takes a row of its own under its caption,
  // with "List" beside the caption.
  const int feastNeed = ListColumnWidth(this, {354, 355, 356, 357, 358, 359, 360, 361, 362, 363}, 2 * h);
  const int right = canvas - 4;
  const bool feastInColumn = feastNeed <= w2;
  const TRowPlace feast = PlaceOnRow(feastNeed, x2, right, x1);
  const int below = feastInColumn ? 0 : 1;
  auto& R = ControlsPos->Rects;
  R[0] = RowRect(x2, row(0), w2, h, canvas);
  R[1] = RowRect(x3, row(0), w2, h, canvas);
  R[2] = RowRect(x1, row(1), w1, h, canvas);
  R[3] = RowRect(x2, row(1), w2, h, canvas);
  R[4] = RowRect(x3, row(1), w2, h, canvas);
  R[5] = RowRect(x1, row(2), w1, h, canvas);
  // With its drop-down list.
  if (feastInColumn) {
    R[6] = RowRect(x2, row(2), w2, 8 * h, canvas);
  } else if (feast.beside) {
    R[6] = RowRect(x2, row(2), right - x2, 8 * h, canvas);
  } else {
    R[6] = RowRect(x1, row(3), right - x1, 8 * h, canvas);
  }
  R[7] = RowRect(x3, row(feast.beside && !feastInColumn ? 3 : 2), w2, h, canvas);
  R[8] = RowRect(x1, row(3 + below), w1, h, canvas);
  R[9] = RowRect(x2, row(3 + below), w2, h, canvas);
  R[10] = RowRect(x3, row(3 + below), w2, h, canvas);
  R[11] = RowRect(4, row(4 + below), canvas - 8, 12 * h, canvas);
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Ostern::GetValue(int index) {
  switch (index) {
    case FirstYear: return first_->GetText();
    case LastYear: return last_->GetText();
    case Digits: return digits_->GetText();
    case ResultText: return result_->GetText();
    default: return std::to_wstring(feast_->GetItemIndex());
  }
}

void TGC_Ostern::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case FirstYear: first_->SetText(text); break;
    case LastYear: last_->SetText(text); break;
    case Digits: digits_->SetText(text); break;
    case ResultText: result_->SetText(text); break;
    default: {
      // A saved feast that cannot be read back leaves the choice as it is.
      const auto feast = ParseInt32(AnsiFromWide(text));
      if (feast && *feast >= 0 && *feast < kFeastCount) feast_->SetItemIndex(*feast);
    }
  }
}

// An empty field takes the default year, written into the field; any other
// text must be a year with dates (1 to 9999), else the error box names the
// field and the range.
std::optional<int> TGC_Ostern::ReadYear(TMiniAppEdit* field, int heading, int fallback) {
  const std::string text = NumberFieldText(field);
  if (TrimControlAndBlank(text).empty()) {
    field->SetText(std::to_wstring(fallback));
    return fallback;
  }
  const std::optional<int32_t> year = ReadIntegerField(text, kFirstYearWithDates, kLastYearWithDates);
  if (!year) {
    FieldValueErrorBox(this, ToolText(352) + L" " + ToolText(heading), field->GetText(),
                       {kFirstYearWithDates, kLastYearWithDates}, TNumberForm::Whole);
    return std::nullopt;
  }
  field->SetText(std::to_wstring(*year));
  return *year;
}

bool TGC_Ostern::ReadYears(int& first, int& last) {
  const std::optional<int> a = ReadYear(first_, 350, kDefaultFirstYear);
  if (!a) return false;
  const std::optional<int> b = ReadYear(last_, 351, kDefaultLastYear);
  if (!b) return false;
  if (*a > *b) {  // a reversed range would list nothing without a word
    ErrorBox(WideFromU16(LanguageMessage(1865, u"The first year (%d) lies after the last one (%d). Please swap the years.",
                                         {*a, *b})));
    return false;
  }
  first = *a;
  last = *b;
  return true;
}

int TGC_Ostern::FeastIndex() {
  const int index = feast_->GetItemIndex();
  return index < 0 ? kEasterSundayIndex : index;
}

// An empty list is said so, not left blank.
void TGC_Ostern::ShowResult(const std::string& text) {
  SetFieldText(result_, WordWrap(text, charsPerLine_));
  if (text.empty()) InfoBox(ToolText(1867));
}

// A year outside 1 to 9999 has no date: its message goes to the error box,
// and the inputs and the last result stay.
void TGC_Ostern::ListDates(TMiniAppObject*) {
  int first = 0, last = 0;
  if (!ReadYears(first, last)) return;
  try {
    ShowResult(ListFeastDates(FeastIndex(), first, last));
  } catch (const DateRangeError&) {
    FieldDomainErrorBox(this, ToolText(352), {kFirstYearWithDates, kLastYearWithDates});
  }
}

void TGC_Ostern::SearchDates(TMiniAppObject*) {
  // The start of a date ddmmyyyy: 1 to 8 digits and nothing else.
  const std::optional<std::string> read = ReadableText(digits_);
  if (!read) return;
  const std::string& typed = *read;
  const std::string digits(TrimControlAndBlank(typed));
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789") != std::string::npos) {
    FieldAllowedErrorBox(this, ToolText(364), ToolText(1866));
    return;
  }
  int first = 0, last = 0;
  if (!ReadYears(first, last)) return;
  try {
    ShowResult(SearchFeastDates(FeastIndex(), digits, first, last));
  } catch (const DateRangeError&) {
    FieldDomainErrorBox(this, ToolText(352), {kFirstYearWithDates, kLastYearWithDates});
  }
}

void TGC_Ostern::SaveResult(TMiniAppObject*) {
  std::wstring file;
  const int result = SaveFileDialog(this, std::wstring(L"All (*.txt)\0*.txt\0", 18), ToolText(169),
                                    WideFromU16(Settings.WorkDir), file);
  if (result == kSaveEmptyName) {
    ErrorBox(ToolText(207));
  } else if (result == kSaveAccepted) {
    try {
      SaveUnicodeTextFile(std::filesystem::path(file), U16FromWide(result_->GetText()));
    } catch (const std::exception&) {
      ErrorBox(ErrorText(std::current_exception()));
    }
  }
}

std::unique_ptr<TMiniAppWindow> MakeOsternDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Ostern>(owner); }

}  // namespace zelkor
