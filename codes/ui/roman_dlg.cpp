#include "codes/ui/roman_dlg.h"
#include "framework/ui/engine_text.h"
#include "framework/language_message.h"

#include <algorithm>
#include <climits>

#include "codes/roman_numerals.h"
#include "framework/character_names.h"
#include "framework/number_field.h"
#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/typed_field_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/field_command.h"

namespace zelkor {
namespace {

// Character %d ("%s") is not a Roman numeral.
constexpr int kNotRomanText = 543;

// 4000 letters "M" at most: the numeral fits a field (4096 characters).
constexpr int32_t kLargestRomanValue = 4000000;
static_assert(kLargestRomanValue / 1000 + 15 <= kSingleLineTextLimit);

// The label of the Roman field: the caption's short form (before the "|").
std::wstring RomanCaption() {
  const std::wstring caption = ToolText(162);
  return caption.substr(0, caption.find(L'|'));
}

}  // namespace

// The character at a place of the field (from 1) as the user typed it, also
// one the 8-bit text holds only as "?".
std::u16string TGC_Roman::NamedCharacter(const std::string& bytes, std::size_t place) const {
  const std::wstring field = roman_->GetText();
  const std::u16string typed = TypedCharacterAt(std::u16string(field.begin(), field.end()), place - 1);
  if (!typed.empty()) return CharacterNameAt(typed, 0);
  return CharacterNameOfByte(static_cast<unsigned char>(bytes[place - 1]));
}

TGC_Roman::TGC_Roman(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(162));
  SetControlsPos(std::make_unique<TControlsPos>(6));
  CreateWnd(L"RomanDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMenuPopup* popup = StartToolMenu(this, 1, L"Roman.html");
  AddDialogIO(this, popup);
  GetMainMenu()->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  romanLabel_ = AddLabel(new TMiniAppLabel(this, RomanCaption(), ControlsPos->GetRect(0)));
  roman_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(1), false, false));
  toDecimal_ = AddButton(new TMiniAppButton(this, ToolText(131), ControlsPos->GetRect(2)));
  decimalLabel_ = AddLabel(new TMiniAppLabel(this, ToolText(163), ControlsPos->GetRect(3)));
  decimal_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(4), false, false));
  toRoman_ = AddButton(new TMiniAppButton(this, ToolText(131), ControlsPos->GetRect(5)));
  // Each button converts its row's field into the other row's field.
  toDecimal_->SetOnCommand(
      FromFilledField(this, roman_, FieldLabelled(romanLabel_), TMiniAppNotifyEvent::Of<&TGC_Roman::ToDecimalClick>(this)));
  toRoman_->SetOnCommand(
      FromFilledField(this, decimal_, FieldLabelled(decimalLabel_), TMiniAppNotifyEvent::Of<&TGC_Roman::ToRomanClick>(this)));
}

void TGC_Roman::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(6);
  const int h = LayoutUnit(this);
  // The labels and the buttons are as wide as their texts; the fields take
  // what the row leaves them, from 3 to 6 units.
  const int label = std::max(TextWidth(RomanCaption()) + 4, TextColumnWidth(this, {163}, 4, 3 * h));
  const int button = TextColumnWidth(this, {131}, 8, 2 * h);
  const int field = std::clamp(width - label - button - 20, 3 * h, 6 * h);
  for (int k = 0; k < 2; ++k) {
    const int y = k * (h + 4);
    ControlsPos->Rects[3 * k] = RowRect(4, y + 5, label, h, width);
    ControlsPos->Rects[3 * k + 1] = RowRect(label + 8, y + 2, field, h, width);
    ControlsPos->Rects[3 * k + 2] = RowRect(label + field + 12, y + 2, button, h, width);
  }
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Roman::GetValue(int index) {
  if (index == 0) return roman_->GetText();
  if (index == 1) return decimal_->GetText();
  return {};
}

void TGC_Roman::SetValue(int index, const std::wstring& text) {
  if (index == 0) roman_->SetText(text);
  if (index == 1) decimal_->SetText(text);
}

void TGC_Roman::ToDecimalClick(TMiniAppObject*) {
  // Blanks, tabs and no-break spaces around the numeral are no part of it;
  // a place is counted in the field's text as typed.
  const std::optional<std::string> read = ReadableText(roman_);
  if (!read) return;
  const std::string& typed = *read;
  const std::string_view trimmed = TrimControlAndBlank(typed);
  const std::string numeral(trimmed);
  std::string part;
  std::size_t place = 0;
  const int code = CheckRoman(numeral, part, &place);
  const std::size_t typedPlace = static_cast<std::size_t>(trimmed.data() - typed.data()) + place;
  if (code == rcNotRoman) {
    ErrorMessage(WideFromU16(LanguageFormat(kNotRomanText, {typedPlace, NamedCharacter(typed, typedPlace)})));
    return;
  }
  if (code != rcOk) {
    ErrorMessage(WideFromU16(LanguageFormat(542 + code, {part, typedPlace})));
    return;
  }
  SetFieldText(decimal_, std::to_string(RomanToDec(numeral)));
}

void TGC_Roman::ToRomanClick(TMiniAppObject*) {
  // The button runs this only on a field that holds text (it names an empty
  // one); called on an empty field it takes 1, shown. Roman numerals have no
  // zero and no negative numbers; the numeral has one "M" per thousand, so
  // the upper bound keeps it whole in the Roman field.
  const std::optional<int32_t> value =
      ReadWholeNumberOrDefault(this, decimal_, ToolText(163), 1, 1, kLargestRomanValue, TBelowLow::Refuse);
  if (value) SetFieldText(roman_, DecToRoman(*value));
}

std::unique_ptr<TMiniAppWindow> MakeRomanDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Roman>(owner); }

}  // namespace zelkor
