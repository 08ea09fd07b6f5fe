#include "codes/ui/number_base_dlg.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "codes/number_system.h"
#include "codes/ui/code_tool_support.h"
#include "codes/ui/data_file_error.h"
#include "framework/character_names.h"
#include "framework/ini_file.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/ui/edit.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/field_refusal_cause.h"
#include "framework/number_field.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/field_command.h"

namespace zelkor {
namespace {

constexpr int kLabelText[4] = {335, 336, 337, 182};
// "The fraction is dropped: only the whole part is converted."
constexpr int kFractionDroppedText = 1252;
// "The result would have %d characters; the field holds at most %d."
constexpr int kResultTooLongText = 1253;
// "Invalid value in the field "%s": %s at position %d cannot be a digit; ..."
constexpr int kNoDigitCharacterText = 2161;
// "Invalid value in the field "%s": %s at position %d cannot be read."
constexpr int kUnreadableCharacterText = 2000;

// The language text for a result code of the number systems.
int CodeText(int code) {
  switch (code) {
    case nsTooFewDigits: return 922;
    default: return 338 + code;
  }
}

}  // namespace

TGC_basis::TGC_basis(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(334));
  SetControlsPos(std::make_unique<TControlsPos>(10));
  CreateWnd(L"BasisDlg", Settings.GlobalFontHeigth, true, false);
  LoadDigitSets();
  TMiniAppMenuPopup* popup = StartToolMenu(this, 1, L"Basis.html");
  AddDialogIO(this, popup);
  GetMainMenu()->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  for (int k = 0; k < 4; ++k) {
    labels_[k] = AddLabel(new TMiniAppLabel(this, ToolText(kLabelText[k]), ControlsPos->GetRect(2 * k)));
    if (k < FieldCount) {
      edits_[k] = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(2 * k + 1), false, false));
    }
  }
  list_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(7)));
  list_->AddItem(L"");
  for (const auto& [name, spec] : digitSets_) list_->AddItem(WideFromAnsi(name));
  list_->SetItemIndex(0);
  list_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_basis::DigitSetChange>(this));
  toBase_ = AddButton(new TMiniAppButton(this, ToolText(920), ControlsPos->GetRect(8)));
  toDecimal_ = AddButton(new TMiniAppButton(this, ToolText(921), ControlsPos->GetRect(9)));
  // The decimal number into the number of the base and back.
  toBase_->SetOnCommand(FromFilledField(this, edits_[Decimal], FieldLabelled(labels_[Decimal]),
                                        TMiniAppNotifyEvent::Of<&TGC_basis::ToBaseClick>(this)));
  toDecimal_->SetOnCommand(FromFilledField(this, edits_[Number], FieldLabelled(labels_[Number]),
                                           TMiniAppNotifyEvent::Of<&TGC_basis::ToDecimalClick>(this)));
}

void TGC_basis::LoadDigitSets() {
  const std::filesystem::path file = std::filesystem::path(Settings.AppDir) / "Basis.ini";
  try {
    if (!std::filesystem::exists(file)) throw FileException("missing", file);
    digitSets_ = TIniFile(file).ReadSectionValues("Basis");
  } catch (const FileException&) {
    ShowDataFileError(this, file);
  }
}

void TGC_basis::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(10);
  const int h = LayoutUnit(this);
  // Fields right of the widest label; the list of digit sets shows its
  // longest name whole.
  const int label = std::min(TextColumnWidth(this, {335, 336, 337, 182}, 8, 3 * h), width / 2);
  const int field = std::max(4 * h, label + 8);
  std::vector<std::wstring> names;
  for (const auto& set : digitSets_) names.push_back(WideFromAnsi(set.first));
  const int list = std::max(8 * h, ListColumnWidth(this, names, 8 * h));
  for (int k = 0; k < 4; ++k) {
    const int y = k * (h + 4);
    ControlsPos->Rects[2 * k] = RowRect(4, y + 5, field - 8, h, width);
    ControlsPos->Rects[2 * k + 1] = RowRect(field, y + 2, k == 3 ? list : 8 * h, k == 3 ? 5 * h : h, width);
  }
  const int b = PairButtonWidth(this, {920, 921}, 5 * h, width);
  ControlsPos->Rects[8] = RowRect(width / 2 - b - 4, 4 * (h + 4) + 5, b, h, width);
  ControlsPos->Rects[9] = RowRect(width / 2 + 4, 4 * (h + 4) + 6, b, h, width);
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_basis::GetValue(int index) {
  if (index >= 0 && index < FieldCount) return edits_[index]->GetText();
  return {};
}

void TGC_basis::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < FieldCount) edits_[index]->SetText(text);
}

void TGC_basis::DigitSetChange(TMiniAppObject*) {
  const int item = list_->GetItemIndex();
  if (item > 0 && item <= static_cast<int>(digitSets_.size())) {
    SetFieldText(edits_[Digits], digitSets_[static_cast<std::size_t>(item - 1)].second);
  }
}

// The digit set and the number are read as typed, every character as itself:
// a digit may be any character the tool can hold. One Windows-1252 cannot
// hold is refused with its place, never read as "?" (which the set may hold
// as a digit).
std::optional<std::string> TGC_basis::TypedDigits(Field field, int refusalText) {
  const std::u16string typed = U16FromWide(edits_[field]->GetText());
  if (const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(typed)) {
    ErrorBox(WideFromU16(LanguageFormat(refusalText, {U16FromWide(labels_[field]->GetText()),
                                                      CharacterName(outside->code),
                                                      static_cast<int64_t>(outside->place)})));
    return std::nullopt;
  }
  return Utf16ToCp1252(typed);
}

void TGC_basis::ShowCode(int code) { ErrorBox(ToolText(CodeText(code))); }

// Whole numbers convert exactly at any length, through big integers; a
// result the target field cannot hold whole is refused rather than cut.
bool TGC_basis::FitsField(const std::string& result) {
  if (result.size() <= kSingleLineTextLimit) return true;
  ErrorBox(FormatToolText(kResultTooLongText, {result.size(), kSingleLineTextLimit}));
  return false;
}

void TGC_basis::ToBaseClick(TMiniAppObject*) {
  const TDecimalWholePart decimal = WholePartOfDecimal(std::string(TrimControlAndBlank(NumberFieldText(edits_[Decimal]))), kSingleLineTextLimit);
  if (decimal.status == TDecimalWholePart::TooLong) {
    // Its own digits would not fit the decimal field either.
    ErrorBox(FormatToolText(kResultTooLongText, {decimal.wholeDigits, kSingleLineTextLimit}));
    return;
  }
  if (decimal.status != TDecimalWholePart::Ok) {
    // A number below 0 is refused for its sign; any other text is named by
    // what cannot be read in it, as the other number fields do: a blank
    // inside ("1 000"), a decimal comma, a character, each with its place.
    const TNumberDomain anyNumber{0, std::numeric_limits<double>::max()};
    const TRefusalCause cause =
        WhyNumberRefused(NumberFieldText(edits_[Decimal]), anyNumber, TNumberForm::Decimal).cause;
    if (decimal.status == TDecimalWholePart::Negative || cause == TRefusalCause::None ||
        cause == TRefusalCause::Domain) {
      ErrorBox(ToolText(338));
    } else {
      FieldValueErrorBox(this, labels_[Decimal]->GetText(), edits_[Decimal]->GetText(), anyNumber);
    }
    return;
  }
  const std::optional<std::string> digitSet = TypedDigits(Digits, kNoDigitCharacterText);
  if (!digitSet) return;
  std::string text;
  const int code = DecimalDigitsToBasis(*digitSet, decimal.digits, text);
  if (code != nsOk) {
    ShowCode(code);
    return;
  }
  if (!FitsField(text)) return;
  SetFieldText(edits_[Number], text);
  if (decimal.fractionDropped) HintBox(ToolText(kFractionDroppedText));
}

void TGC_basis::ToDecimalClick(TMiniAppObject*) {
  const std::optional<std::string> digitSet = TypedDigits(Digits, kNoDigitCharacterText);
  const std::optional<std::string> number = digitSet ? TypedDigits(Number, kUnreadableCharacterText) : std::nullopt;
  if (!number) return;
  std::string digits;
  const int code = BasisToDecimalDigits(*digitSet, *number, digits);
  if (code != nsOk && code != nsForeignCharacter) {
    ShowCode(code);
    return;
  }
  if (!FitsField(digits)) return;
  SetFieldText(edits_[Decimal], digits);
  if (code == nsForeignCharacter) HintBox(ToolText(342));
}

std::unique_ptr<TMiniAppWindow> MakeBasisDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_basis>(owner); }

}  // namespace zelkor
