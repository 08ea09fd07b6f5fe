#include "science/ui/calculator_dlg.h"

#include <algorithm>
#include <filesystem>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/coloured_button.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit_menu.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_modal.h"
#include "framework/ui/window_helpers.h"
#include "framework/wide_layout.h"
#include "geo/ui/tool_window_support.h"
#include "framework/ui/text_file_reading.h"

namespace zelkor {
namespace {

// Key captions row by row, six a row; "<*>" is the angle-unit key, which
// shows the current unit.
constexpr const char* kPage1[TGC_Calculator::kKeyCount] = {
    "1lv", "Fix8", "Fix2", "wiss", "int", "auto",  //
    "",    "const", "<",   ">",    "del", "clear",  //
    "sin", "1/x",  "(",    ")",    "^",   "/",      //
    "cos", "x^2",  "7",    "8",    "9",   "*",      //
    "tan", "x^3",  "4",    "5",    "6",   "-",      //
    "<*>", "ln",   "1",    "2",    "3",   "+",      //
    "!",   "log",  "0",    "E",    ".",   "=",
};
constexpr const char* kPage2[TGC_Calculator::kKeyCount] = {
    "2lv",  "Fix8",    "Fix2", "wiss", "int", "auto",  //
    "",     "const",   "<",    ">",    "del", "clear",  //
    "asin", "1/x",     "(",    ")",    "^",   "/",      //
    "acos", "x^(1/2)", "7",    "8",    "9",   "*",      //
    "atan", "x^(1/3)", "4",    "5",    "6",   "-",      //
    "<*>",  "exp",     "1",    "2",    "3",   "+",      //
    " ",    "10^x",    "0",    "E",    ".",   "=",
};

// Colour letter of each key on pages 1 and 2: r page and angle keys, g the
// display modes, y editing and the operators, b functions, w digits.
constexpr char kScheme1[] = "rgggggyyyyyybbbbbybbwwwybbwwwyrbwwwybbwwwy";

struct KeyColours {
  COLORREF back, text;
};

KeyColours ColoursOf(char letter) {
  switch (letter) {
    case 'r': return {RGB(255, 0, 0), RGB(255, 255, 255)};
    case 'g': return {RGB(0, 255, 0), RGB(0, 0, 0)};
    case 'y': return {RGB(255, 182, 0), RGB(0, 0, 0)};
    case 'w': return {RGB(255, 255, 255), RGB(0, 0, 0)};
    default: return {RGB(87, 39, 0), RGB(255, 255, 255)};
  }
}

const std::wstring kTextFilter(L"All (*.txt)\0*.txt\0", 19);

HFONT KeyFont() {
  return GetFont(WideFromU16(Settings.VariSpaceFont), Settings.ScriptFontHeigth, false, false, false, true);
}

HFONT ResultFont() {
  return GetFont(WideFromU16(Settings.MonoSpaceFont), 2 * Settings.ScriptFontHeigth, false, false, false, false);
}

// The size of a text drawn in a font other than the window's.
SIZE ExtentIn(HWND window, HFONT font, const std::wstring& text) {
  SIZE size{0, 0};
  HDC dc = GetDC(window);
  if (!dc) return size;
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

}  // namespace

TGC_Calculator::TGC_Calculator(TMiniAppWindow* owner)
    : TMiniAppWindow(owner, false), model_(std::filesystem::path(Settings.AppDir + u"const.ini")) {
  SetCaptionText(ToolText(446));
  SetControlsPos(std::make_unique<TControlsPos>(2 + kKeyCount));
  CreateWnd(L"CalculatorDlg", Settings.GlobalFontHeigth, true, false);
  SetBackColor(RGB(0, 0, 0));
  model_.OnChange = [this] { ModelChanged(); };
  model_.OnAngleChange = [this] { SetKeypadPage(page_); };

  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(1));
  AddMenuItem(this, popup, ToolText(64), TMiniAppNotifyEvent::Of<&TGC_Calculator::LoadCommand>(this));
  AddMenuItem(this, popup, ToolText(65), TMiniAppNotifyEvent::Of<&TGC_Calculator::PasteCommand>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(66), TMiniAppNotifyEvent::Of<&TGC_Calculator::SaveCommand>(this));
  AddMenuItem(this, popup, ToolText(67), TMiniAppNotifyEvent::Of<&TGC_Calculator::CopyCommand>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135),
              TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Calculator.html"); }));
  AddDialogIO(this, popup);
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  expression_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(0), false, true));
  result_ = AddLabel(new TMiniAppLabel(this, L"", ControlsPos->GetRect(1)));
  result_->SetAlignment(2);
  result_->SetTextColor(RGB(255, 0, 0));
  result_->SetBackColor(RGB(34, 0, 0));
  result_->SetFont(ResultFont());
  HFONT keyFont = KeyFont();
  for (int i = 0; i < kKeyCount; ++i) {
    keys_[i] = AddButton(new TMiniAppButton(this, L"", ControlsPos->GetRect(2 + i)));
    keys_[i]->SetFont(keyFont);
    keys_[i]->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Calculator::KeyClick>(this));
  }
  SetKeypadPage(1);
  lineWidth_ = expression_->CharsPerLine();
}

std::vector<std::wstring> TGC_Calculator::PageCaptions(int page) const {
  std::vector<std::wstring> captions;
  if (page == 3) {
    for (int i = 0; i < kKeyCount; ++i) {
      captions.push_back(i < model_.ConstantCount() ? WideFromAnsi(model_.ConstantName(i)) : L"");
    }
    return captions;
  }
  for (const char* caption : page == 2 ? kPage2 : kPage1) {
    const std::string text = caption;
    captions.push_back(WideFromAnsi(text == "<*>" ? TCalculator::AngleUnitName(model_.GetAngleUnit()) : text));
  }
  return captions;
}

// What each key column needs to show the captions of the page shown (the
// first before any is) whole: the widest of them and the button's border.
std::array<int, TGC_Calculator::kColumns> TGC_Calculator::ColumnNeeds(HFONT font) const {
  std::array<int, kColumns> needs{};
  const std::vector<std::wstring> captions = PageCaptions(page_ == 0 ? 1 : page_);
  for (int i = 0; i < kKeyCount; ++i) {
    int& need = needs[i % kColumns];
    need = std::max(need, static_cast<int>(ExtentIn(Handle, font, captions[i]).cx) + 4);
  }
  return needs;
}

void TGC_Calculator::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(2 + kKeyCount);
  const int t = TextExtent(L"H").cy;
  const HFONT keyFont = KeyFont();
  const int kh = std::max(t, static_cast<int>(ExtentIn(Handle, keyFont, L"H").cy)) + 5;
  // Keys of one width while the widest caption fits it; otherwise each
  // column as wide as its captions, sharing what is left. Past the right
  // edge the window scrolls sideways.
  const std::array<int, kColumns> needs = ColumnNeeds(keyFont);
  const int share = (width - 28) / kColumns;
  std::array<int, kColumns> columns{};
  columns.fill(share);
  if (*std::max_element(needs.begin(), needs.end()) > share) {
    int needed = 0;
    for (int need : needs) needed += need;
    const int extra = std::max(0, width - 28 - needed) / kColumns;
    for (int c = 0; c < kColumns; ++c) columns[c] = needs[c] + extra;
  }
  int keysWidth = 4 * (kColumns - 1);
  for (int column : columns) keysWidth += column;
  // The result display shows a line in its double-height font.
  const int rh = std::max(2 * t - 3, static_cast<int>(ExtentIn(Handle, ResultFont(), L"0").cy) + 2);
  const int x0 = std::max(2, (width - keysWidth) / 2);
  // The expression takes what the keys leave, at least two lines: below
  // that the window scrolls.
  const int eh = std::max(height - 7 * kh - rh - 40, 2 * t + 8);
  auto rect = [](int left, int top, int w, int h) { return TControlRect{left, top, left + w, top + h}; };
  ControlsPos->Rects[0] = rect(x0, 4, keysWidth, eh);
  ControlsPos->Rects[1] = rect(x0, eh + 8, keysWidth, rh);
  for (int i = 0; i < kKeyCount; ++i) {
    int left = x0;
    for (int c = 0; c < i % kColumns; ++c) left += columns[c] + 4;
    ControlsPos->Rects[2 + i] = rect(left, rh + eh + 12 + (i / kColumns) * (kh + 4), columns[i % kColumns], kh);
  }
}

void TGC_Calculator::SetKeypadPage(int page) {
  if (page < 1 || page > 3) return;
  const std::array<int, kColumns> before = ColumnNeeds(KeyFont());
  page_ = page;
  const std::vector<std::wstring> captions = PageCaptions(page);
  for (int i = 0; i < kKeyCount; ++i) keys_[i]->SetText(captions[i]);
  ApplyColourScheme(page == 3 ? 2 : 1);
  // Captions of other widths than the page before: the keys are laid out again.
  if (ColumnNeeds(KeyFont()) != before) RequestCanvasFit();
}

void TGC_Calculator::ApplyColourScheme(int scheme) {
  if (scheme == colourScheme_) return;
  colourScheme_ = scheme;
  for (int i = 0; i < kKeyCount; ++i) {
    const KeyColours c = ColoursOf(scheme == 1 ? kScheme1[i] : 'b');
    keys_[i]->SetBackColor(c.back);
    keys_[i]->SetTextColor(c.text);
    // White keys with black text have the default colours: drawn by us all
    // the same.
    MakeButtonOwnerDrawn(*keys_[i]);
  }
}

void TGC_Calculator::KeyClick(TMiniAppObject* sender) {
  auto* key = dynamic_cast<TMiniAppControl*>(sender);
  if (!key) return;
  const std::string caption = AnsiFromWide(key->GetText());
  if (caption == "1lv") {
    SetKeypadPage(2);
  } else if (caption == "2lv") {
    SetKeypadPage(1);
  } else if (caption == "const") {
    SetKeypadPage(3);
  } else if (caption == "=") {
    // What was typed into the field is taken over and calculated.
    TakeTypedExpression();
  } else {
    model_.HandleKey(caption);
  }
  if (page_ == 3 && caption != "const") SetKeypadPage(1);
}

// A character Windows-1252 cannot hold is no part of any expression: the
// result names it and its place, and the field keeps what was typed
// (typed_8bit.h); as "?" it would be calculated as a name.
void TGC_Calculator::TakeTypedExpression() {
  const std::u16string typed = U16FromWide(expression_->GetText());
  if (const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(typed)) {
    result_->SetText(WideFromU16(LanguageFormat(kUnreadableCharText, {CharacterName(outside->code),
                                                                          static_cast<int64_t>(outside->place)})));
    return;
  }
  model_.SetExpression(Utf16ToCp1252(typed));
}

void TGC_Calculator::ModelChanged() {
  if (!expression_ || !result_) return;
  expression_->SetText(WideFromAnsi(model_.Expression()));
  ::SetFocus(expression_->Handle);
  SendMessageW(expression_->Handle, EM_SETSEL, model_.Cursor(), model_.Cursor());
  result_->SetText(WideFromAnsi(model_.ResultText()));
}

std::wstring TGC_Calculator::GetValue(int index) {
  switch (index) {
    case 0: return std::to_wstring(model_.GetAngleUnit());
    case 1: return WideFromAnsi(model_.Expression());
    case 2: return std::to_wstring(model_.GetDisplayMode());
    default: return {};
  }
}

// A remembered angle unit or display mode that is not a whole number is
// ignored: the calculator keeps its defaults.
void TGC_Calculator::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0:
      if (auto unit = ParseInt32(AnsiFromWide(text))) model_.SetAngleUnit(*unit);
      break;
    case 1: model_.SetExpression(AnsiFromWide(text)); break;
    case 2:
      if (auto mode = ParseInt32(AnsiFromWide(text))) model_.SetDisplayMode(*mode);
      break;
    default: break;
  }
}

void TGC_Calculator::LoadCommand(TMiniAppObject*) {
  std::wstring file;
  if (!OpenFileDialog(this, kTextFilter, ToolText(55), WideFromU16(Settings.WorkDir), file)) return;
  SetWrapped(LoadTextFileInto(*this, std::filesystem::path(file)));
}

void TGC_Calculator::PasteCommand(TMiniAppObject*) {
  expression_->Paste(true);
  SetWrapped(U16FromWide(expression_->GetText()));
}

void TGC_Calculator::SetWrapped(std::u16string_view text) {
  const int32_t width = lineWidth_;
  expression_->SetText(WideFromU16(LayOutWideText(text, [width](std::string_view t) { return WordWrap(t, width); })));
}

void TGC_Calculator::SaveCommand(TMiniAppObject*) {
  std::wstring file;
  const int chosen = SaveFileDialog(this, kTextFilter, ToolText(56), WideFromU16(Settings.WorkDir), file);
  if (chosen == kSaveEmptyName) {
    ErrorBox(ToolText(207));
  } else if (chosen == kSaveAccepted) {
    SaveUnicodeTextFile(std::filesystem::path(file), U16FromWide(expression_->GetText()));
  }
}

void TGC_Calculator::CopyCommand(TMiniAppObject*) { expression_->CopyToClipboard(true); }

std::unique_ptr<TMiniAppWindow> MakeCalculatorDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Calculator>(owner);
}

std::string RunCalculatorDialog(TMiniAppWindow*& owner, const std::string& expression) {
  TToolWindowPtr<TGC_Calculator> window(new TGC_Calculator(owner));
  ShowToolModal(*window, [&] { window->SetExpression(expression); });
  return window->Model().ResultText();
}

void RegisterCalcHook() { CalcHook = &RunCalculatorDialog; }

}  // namespace zelkor
