/*
 * Builds a window that turns a text into letter values and a value list back into text, using an
 * alphabet that can be picked from a file or edited by hand. The list only fills the alphabet
 * field; both conversions read that field, so an edited alphabet counts and the list position does
 * not. Each conversion first gathers the start value, its source pane and the alphabet, then
 * overwrites the opposite pane, wrapped at the width kept in the menu object.
 */
#include "codes/ui/letter_value_dlg.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "codes/letter_value_sums.h"
#include "codes/ui/data_file_error.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"
#include "framework/ui/field_command.h"

namespace zelkor {

TGC_Alpha::TGC_Alpha(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(438));
  SetControlsPos(std::make_unique<TControlsPos>(8));
  CreateWnd(L"AlphaDlg", Settings.GlobalFontHeigth, true, false);
  // The alphabets must be loaded before the first ComputeLayout, which measures their names to
  // size the list.
  const std::filesystem::path file = std::filesystem::path(Settings.AppDir) / "Alphabet.txt";
  try {
    alphabets_ = OfferedAlphabets(LoadTextFile(file));
  } catch (const FileException&) {
    // The window still opens after this error: the list and the alphabet field stay empty, and an
    // alphabet can be typed by hand.
    ShowDataFileError(this, file);
  }
  menu_ = AddTextToolMenu(this, L"Alpha.html");

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  decode_ = AddButton(new TMiniAppButton(this, ToolText(19), ControlsPos->GetRect(0)));
  compute_ = AddButton(new TMiniAppButton(this, ToolText(18), ControlsPos->GetRect(1)));
  firstLabel_ = AddLabel(new TMiniAppLabel(this, ToolText(439), ControlsPos->GetRect(2)));
  first_ = AddEdit(new TMiniAppEdit(this, L"1", ControlsPos->GetRect(3), false, false));
  list_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(4)));
  for (const TAlphabetLine& a : alphabets_) list_->AddItem(WideFromAnsi(a.name));
  list_->SetItemIndex(0);
  alphabet_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(5), false, false));
  // AlphabetChange is not attached yet, so the first alphabet is written here directly. The check
  // protects front() when the file gave no alphabets.
  if (!alphabets_.empty()) SetFieldText(alphabet_, alphabets_.front().letters);
  text_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(6), false, true));
  result_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(7), false, true));
  const HFONT mono = GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false);
  text_->SetFont(mono);
  result_->SetFont(mono);
  // Compute turns the upper text into the lower values, Decode the values back.
  decode_->SetOnCommand(
      FromFilledField(this, result_, FieldNamed(kBottomResultPane), TMiniAppNotifyEvent::Of<&TGC_Alpha::DecodeClick>(this)));
  compute_->SetOnCommand(
      FromFilledField(this, text_, FieldNamed(kTopTextPane), TMiniAppNotifyEvent::Of<&TGC_Alpha::ComputeClick>(this)));
  list_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Alpha::AlphabetChange>(this));
  menu_->TextField = text_;
  menu_->ResultField = result_;
  // The width is read after the panes have their monospaced font, since the number of characters
  // on a line depends on it.
  menu_->WrapWidth = result_->CharsPerLine();
}

void TGC_Alpha::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(8);
  const int h = LayoutUnit(this);
  // The alphabet list shows its longest name whole: right of the start value
  // where the row has room, else on a row of its own below it.
  std::vector<std::wstring> names;
  for (const TAlphabetLine& a : alphabets_) names.push_back(WideFromAnsi(a.name));
  // The cap keeps a margin of 4 on both sides even when a name is wider than the window.
  const int listWidth = std::min(width - 8, ListColumnWidth(this, names, 8 * h));
  const int label = TextColumnWidth(this, {439}, 8, 2 * h);
  const TRowPlace list = PlaceOnRow(listWidth, label + 2 * h + 8, width - 4, 4);
  const int b = PairButtonWidth(this, {18, 19}, 5 * h, width);
  const int extra = list.beside ? 0 : h + 4;
  // The two panes share the height left after three rows, the gaps and, if needed, the list's own
  // row. With h = 20 and height 424, a list beside the start value gives p = 170: text 4 to 174,
  // start value 178 to 198, alphabet 202 to 222, buttons 226 to 246, result 250 to 420. With the
  // list on its own row, extra is 24 and p shrinks to 158.
  const int p = (height - (3 * h + 24) - extra) / 2;
  const int below = p + extra;
  auto rect = [](int left, int top, int w, int ht) { return TControlRect{left, top, left + w, top + ht}; };
  ControlsPos->Rects[0] = rect(width / 2 + 4, below + 2 * h + 16, b, h);
  ControlsPos->Rects[1] = rect(width / 2 - b - 4, below + 2 * h + 16, b, h);
  ControlsPos->Rects[2] = rect(4, p + 11, label, h);
  ControlsPos->Rects[3] = rect(label + 4, p + 8, 2 * h, h);
  // The height of 6 * h includes the dropped-down part; the rows below allow only h for the closed
  // list, so the overlap is intended.
  ControlsPos->Rects[4] = list.beside ? rect(width - 4 - listWidth, p + 8, listWidth, 6 * h)
                                      : rect(4, p + h + 12, listWidth, 6 * h);
  ControlsPos->Rects[5] = rect(4, below + h + 12, width - 8, h);
  ControlsPos->Rects[6] = rect(4, 4, width - 8, p);
  ControlsPos->Rects[7] = rect(4, height - p - 4, width - 8, p);
  if (Handle) UpdateScrollRange(height);
}

// The indexes must mean the same here and in SetValue, and GetValueCount must cover them all.
std::wstring TGC_Alpha::GetValue(int index) {
  switch (index) {
    case 0: return text_->GetText();
    case 1: return first_->GetText();
    case 2: return result_->GetText();
    case 3: return alphabet_->GetText();
    case 4: return std::to_wstring(list_->GetItemIndex());
    default: return {};
  }
}

void TGC_Alpha::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0: text_->SetText(text); break;
    case 1: first_->SetText(text); break;
    case 2: result_->SetText(text); break;
    case 3: alphabet_->SetText(text); break;
    // Only the list moves: a restored (perhaps edited) alphabet stays.
    case 4: list_->SetItemIndex(ParseInt32(AnsiFromWide(text)).value_or(0)); break;
    default: break;
  }
}

// An empty field: the first letter counts 1, shown in the field.
std::optional<int32_t> TGC_Alpha::FirstValue() {
  // The limits span the whole int32_t range, so zero and negative start values are accepted too.
  return ReadWholeNumberOrDefault(this, first_, ToolText(439), 1, INT32_MIN, INT32_MAX, TBelowLow::Return);
}

// Every field is read for what it means: a letter's value, the alphabet's
// order, a number. A character read as "?" would take the value of a "?" in
// the alphabet, or lose an accent typed as a mark of its own.
void TGC_Alpha::ComputeClick(TMiniAppObject*) {
  const std::optional<int32_t> first = FirstValue();
  if (!first) return;
  const std::optional<std::string> text = ReadableText(text_);
  if (!text) return;
  const std::optional<std::string> alphabet = ReadableText(alphabet_);
  if (alphabet) SetFieldText(result_, LetterValuesCompute(*text, *alphabet, *first, WrapWidth()));
}

// This mirrors ComputeClick with the panes swapped. The first input that cannot be read ends the
// click, so the text pane is overwritten only when the start value, the values and the alphabet
// were all read.
void TGC_Alpha::DecodeClick(TMiniAppObject*) {
  const std::optional<int32_t> first = FirstValue();
  if (!first) return;
  const std::optional<std::string> values = ReadableText(result_);
  if (!values) return;
  const std::optional<std::string> alphabet = ReadableText(alphabet_);
  if (alphabet) SetFieldText(text_, LetterValuesDecode(*values, *alphabet, *first, WrapWidth()));
}

void TGC_Alpha::AlphabetChange(TMiniAppObject*) {
  const int item = list_->GetItemIndex();
  // The list was filled in the order of alphabets_, so the item number is also the vector index.
  // The range check covers a list with nothing selected and an empty alphabets_.
  if (item >= 0 && item < static_cast<int>(alphabets_.size())) {
    SetFieldText(alphabet_, alphabets_[static_cast<std::size_t>(item)].letters);
  }
}

std::unique_ptr<TMiniAppWindow> MakeAlphaDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Alpha>(owner); }

}  // namespace zelkor
