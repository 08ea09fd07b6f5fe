/*
 * Lets the user turn a drawn grid into word pairs and back. Encode passes the grid text, the word
 * file's name and the window's random generator to SchiffeEncode, then shows either the wrapped
 * code or an error box chosen by the result. Decode sends the code text and the length limit to
 * SchiffeDecode and puts the picture in the grid field. Both read the length field first and stop
 * if it gives no value. The menu commands only move text into the grid field or out of the code
 * field.
 */
#include "codes/ui/word_grid_dlg.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "codes/ui/code_tool_support.h"
#include "codes/word_grid.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"
#include "geo/ui/tool_window_support.h"
#include "framework/ui/text_file_reading.h"
#include "framework/ui/field_command.h"

namespace zelkor {
namespace {

// Language text shown when SchiffeDecode refuses a pair list because its grid would have too many
// cells.
constexpr int kGridTooLargeText = 962;

}  // namespace

TGC_SchiffeVersenken::TGC_SchiffeVersenken(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(552));
  SetControlsPos(std::make_unique<TControlsPos>(8));
  CreateWnd(L"SchiffeVersenkenDlg", Settings.GlobalFontHeigth, true, false);

  // The menu comes before the fields its commands use; this works because the handlers look at the
  // field members only when clicked.
  TMiniAppMenuPopup* popup = StartToolMenu(this, 1, L"SchiffeVersenken.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(64), TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::OpenGridClick>(this));
  AddMenuItem(this, popup, ToolText(65), TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::PasteGridClick>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(66), TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::SaveCodeClick>(this));
  AddMenuItem(this, popup, ToolText(67), TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::CopyCodeClick>(this));
  FinishPlainToolMenu(this, popup);

  const SIZE client = ClientSize(this);
  // Has to run before the controls are made, since each takes its starting rectangle from
  // ControlsPos.
  ComputeLayout(client.cx, client.cy);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  gridField_ = AddEdit(new TMiniAppEdit(this, L"", rect(0), false, true));
  UseScriptFont(gridField_);
  wordFileField_ = AddEdit(new TMiniAppEdit(this, WideFromU16(Settings.DataDir) + L"Tiere.txt", rect(1), false, false));
  chooseButton_ = AddButton(new TMiniAppButton(this, L"..", rect(2)));
  AddLabel(new TMiniAppLabel(this, ToolText(553), rect(3)));
  // 0 means that words are not shortened.
  lengthField_ = AddEdit(new TMiniAppEdit(this, L"0", rect(4), false, false));
  decodeButton_ = AddButton(new TMiniAppButton(this, ToolText(19), rect(5)));
  encodeButton_ = AddButton(new TMiniAppButton(this, ToolText(18), rect(6)));
  codeField_ = AddEdit(new TMiniAppEdit(this, L"", rect(7), false, true));
  UseScriptFont(codeField_);
  // Repeats the call in ComputeLayout, this time with the controls in place.
  if (Handle) UpdateScrollRange(client.cy);

  chooseButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::ChooseWordFileClick>(this));
  // Each button is guarded by the field it reads: Decode by the code, Encode by the grid.
  decodeButton_->SetOnCommand(FromFilledField(this, codeField_, FieldNamed(kBottomCodePane),
                                              TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::DecodeClick>(this)));
  encodeButton_->SetOnCommand(FromFilledField(this, gridField_, FieldNamed(kTopTextPane),
                                              TMiniAppNotifyEvent::Of<&TGC_SchiffeVersenken::EncodeClick>(this)));
  // Measured once, after the script font is set; a later resize does not change it. EncodeClick
  // wraps the code to this width.
  wrapWidth_ = codeField_->CharsPerLine();
}

// Stacks the grid, the word file row, the length row, the buttons and the code field. With t = 16
// and height 400, h is 21 and field is 156: the grid takes 4 to 160, the buttons 214 to 235 and
// the code field 240 to 396.
void TGC_SchiffeVersenken::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(8);
  const int t = TextExtent(L"H").cy;
  const int h = t + 5, b = 5 * t + 25;
  // Never less than one row high, so a very low window still gets usable fields.
  const int field = std::max((height - 3 * t - 39) / 2, h);
  auto& r = ControlsPos->Rects;
  r[0] = {4, 4, width - 4, 4 + field};
  r[1] = {4, field + 8, width - 2 * h - 8, field + 8 + h};
  r[2] = {width - 2 * h - 4, field + 8, width - 4, field + 8 + h};
  // The label and the buttons are as wide as their texts in either language.
  const int label = TextColumnWidth(this, {553}, 4, b);
  const int button = PairButtonWidth(this, {18, 19}, b, width);
  r[3] = {4, field + h + 14, 4 + label, field + 2 * h + 14};
  r[4] = {label + 8, field + h + 12, label + 8 + 3 * h, field + 2 * h + 12};
  r[5] = {width / 2 + 4, field + 2 * h + 16, width / 2 + 4 + button, field + 3 * h + 16};   // decode
  r[6] = {width / 2 - button - 4, field + 2 * h + 16, width / 2 - 4, field + 3 * h + 16};   // encode
  // Normally the code field sits at the bottom edge. In a low window it stays below the buttons
  // instead: at t = 16 and height 100, field is 21 and codeTop is max(75, 104) = 104, so the field
  // ends at 125, beyond the window, and UpdateScrollRange is given the height to deal with that.
  const int codeTop = std::max(height - field - 4, field + 3 * h + 20);
  r[7] = {4, codeTop, width - 4, codeTop + field};
  if (Handle) UpdateScrollRange(height);
}

// The order is grid, code, length, word file, which is not the order on screen. SetValue repeats
// the same table, so both must change together. An index outside 0 to 3 reads as empty and is
// ignored on writing.
std::wstring TGC_SchiffeVersenken::GetValue(int index) {
  TMiniAppEdit* fields[4] = {gridField_, codeField_, lengthField_, wordFileField_};
  return index >= 0 && index < 4 ? fields[index]->GetText() : std::wstring();
}

void TGC_SchiffeVersenken::SetValue(int index, const std::wstring& text) {
  TMiniAppEdit* fields[4] = {gridField_, codeField_, lengthField_, wordFileField_};
  if (index >= 0 && index < 4) fields[index]->SetText(text);
}

std::optional<int32_t> TGC_SchiffeVersenken::GetMaxWordLength() {
  // An empty field: 0 (whole words), shown in the field.
  return ReadWholeNumberOrDefault(this, lengthField_, ToolText(553), 0, 0, INT32_MAX, TBelowLow::Return);
}

void TGC_SchiffeVersenken::EncodeClick(TMiniAppObject*) {
  const std::optional<int32_t> maxLength = GetMaxWordLength();
  if (!maxLength) return;
  // The grid is read for its lines and marks: a character read as "?"
  // would be a cell the user never typed.
  const std::optional<std::string> grid = ReadableText(gridField_);
  if (!grid) return;
  const std::wstring wordFile = wordFileField_->GetText();
  std::string code;
  // Each failure only shows its box and leaves the code field as it was. The length is handed over
  // but does not alter the words written.
  switch (SchiffeEncode(std::filesystem::path(wordFile), *grid, *maxLength, code, random_)) {
    case kSchiffeNoWordFile: ErrorBox(FormatToolText(555, {U16FromWide(wordFile)})); break;
    case kSchiffeNoLine: ErrorBox(ToolText(556)); break;
    case kSchiffeUnequalLines: ErrorBox(ToolText(557)); break;
    case kSchiffeTooFewWords: ErrorBox(ToolText(558)); break;
    default: SetFieldText(codeField_, WordWrap(code, wrapWidth_)); break;
  }
}

// The limit cuts words before they are compared: with 3, "Hund" and "Hunger" both become "Hun" and
// share one column or row.
void TGC_SchiffeVersenken::DecodeClick(TMiniAppObject*) {
  const std::optional<int32_t> maxLength = GetMaxWordLength();
  if (!maxLength) return;
  // The code's words name the grid's columns and rows.
  const std::optional<std::string> code = ReadableText(codeField_);
  if (!code) return;
  try {
    // SchiffeDecode finishes before the field is touched, so a refused list leaves the old grid
    // standing.
    SetFieldText(gridField_, SchiffeDecode(*code, *maxLength));
  } catch (const WordGridTooLarge&) {
    ErrorBox(ToolText(kGridTooLargeText));
  }
}

void TGC_SchiffeVersenken::ChooseWordFileClick(TMiniAppObject*) {
  // Only the name without its folder goes to the dialog, which writes the chosen file back into
  // the same variable. Cancelling keeps the field's text.
  std::wstring file = std::filesystem::path(wordFileField_->GetText()).filename().wstring();
  if (OpenFileDialog(this, TextFileFilter(), ToolText(554), WideFromU16(Settings.WorkDir), file)) {
    wordFileField_->SetText(file);
  }
}

// The file's text replaces the whole grid; cancelling the dialog changes nothing.
void TGC_SchiffeVersenken::OpenGridClick(TMiniAppObject*) {
  std::wstring file;
  if (!OpenFileDialog(this, TextFileFilter(), ToolText(55), WideFromU16(Settings.WorkDir), file)) return;
  gridField_->SetText(WideFromU16(LoadTextFileInto(*this, std::filesystem::path(file))));
}

void TGC_SchiffeVersenken::PasteGridClick(TMiniAppObject*) { gridField_->Paste(true); }

void TGC_SchiffeVersenken::SaveCodeClick(TMiniAppObject*) { SaveFieldAsTextFile(this, codeField_, 56); }

void TGC_SchiffeVersenken::CopyCodeClick(TMiniAppObject*) { codeField_->CopyToClipboard(true); }

// The caller owns the returned window.
std::unique_ptr<TMiniAppWindow> MakeSchiffeVersenkenDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_SchiffeVersenken>(owner);
}

}  // namespace zelkor
