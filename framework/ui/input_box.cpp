#include "framework/ui/input_box.h"

#include <algorithm>

#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/screen_fit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

constexpr int kCancelText = 95;
constexpr int kAcceptText = 96;

}  // namespace

TGC_InputBox::TGC_InputBox(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
  SetCaptionText(LanguageText(97));
  WindowKind = kWindowCentredDialog;
  Width = SmallestWidth();
  Height = 100;
  CreateWnd(L"InputBoxWinClass", Settings.GlobalFontHeigth, true, false);
  ComputeLayout(GetClientWidth(), GetClientHeight());
  const auto& r = ControlsPos->Rects;
  Prompt = AddLabel(new TMiniAppLabel(this, L"", r[0]));
  Edit = AddEdit(new TMiniAppEdit(this, L"", r[1], false, false));
  CancelButton = AddButton(new TMiniAppButton(this, LanguageText(kCancelText), r[2]));
  AcceptButton = AddButton(new TMiniAppButton(this, LanguageText(kAcceptText), r[3]));
  CancelButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_InputBox::Cancel>(this));
  AcceptButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_InputBox::Accept>(this));
  FitToContent();
}

int TGC_InputBox::RowHeight() { return TextExtent(L"H").cy + 5; }

int TGC_InputBox::SmallestWidth() { return IsLargeScreen() ? 300 : 200; }

int TGC_InputBox::ButtonWidth() {
  return TextColumnWidth(this, {kCancelText, kAcceptText}, 8, RowHeight() * (IsLargeScreen() ? 5 : 4));
}

TGC_InputBox::TRows TGC_InputBox::RowsAt(int width) {
  const int r = RowHeight();
  TRows rows{};
  // A prompt longer than the row wraps at its blanks, the rows below move
  // down. One with a word longer than the row stays one row high: the box
  // is then laid out on a wider canvas and scrolls sideways.
  rows.prompt = r;
  if (Prompt) {
    const SIZE wrapped = WrappedExtent(Prompt->Handle, width - 8);
    if (wrapped.cx <= width - 8) rows.prompt = std::max(r, static_cast<int>(wrapped.cy));
  }
  rows.field = 4 + rows.prompt;
  rows.buttons = rows.field + r + 4;
  // Buttons too wide to stand side by side stand one above the other.
  rows.stacked = 2 * ButtonWidth() + 16 > width;
  rows.bottom = rows.buttons + r + (rows.stacked ? r + 4 : 0) + 8;
  return rows;
}

void TGC_InputBox::ComputeLayout(int width, int height) {
  const int r = RowHeight();
  const TRows rows = RowsAt(width);
  const int button = std::min(ButtonWidth(), width - 8);
  auto list = std::make_unique<TControlsPos>(4);
  list->Rects[0] = {4, 4, width - 4, 4 + rows.prompt};
  list->Rects[1] = {4, rows.field, width - 4, rows.field + r};
  if (rows.stacked) {
    const int left = (width - button) / 2;
    list->Rects[2] = {left, rows.buttons, left + button, rows.buttons + r};
    list->Rects[3] = {left, rows.buttons + r + 4, left + button, rows.buttons + 2 * r + 4};
  } else {
    list->Rects[2] = {width / 2 - button - 4, rows.buttons, width / 2 - 4, rows.buttons + r};
    list->Rects[3] = {width / 2 + 4, rows.buttons, width / 2 + 4 + button, rows.buttons + r};
  }
  SetControlsPos(std::move(list));
}

// As wide as the prompt and the buttons need, as high as the rows need, and
// never larger than the screen (the window scrolls to what lies beyond),
// centred over the owner.
void TGC_InputBox::FitToContent() {
  if (!Handle) return;
  RECT window{}, client{};
  GetWindowRect(Handle, &window);
  ::GetClientRect(Handle, &client);
  const int frameX = (window.right - window.left) - client.right;
  const int frameY = (window.bottom - window.top) - client.bottom;
  const SIZE screen = GetScreenSize();
  const int prompt = Prompt ? TextWidth(Prompt->GetText()) + 8 : 0;
  const int content = std::max(prompt, 2 * ButtonWidth() + 16);
  const int width = std::min(std::max(SmallestWidth(), frameX + content), static_cast<int>(screen.cx));
  const int height = std::min(frameY + RowsAt(width - frameX).bottom, static_cast<int>(screen.cy));
  RECT owner = window;
  if (Parent && Parent->Handle) GetWindowRect(Parent->Handle, &owner);
  Left = owner.left + ((owner.right - owner.left) - width) / 2;
  Top = owner.top + ((owner.bottom - owner.top) - height) / 2;
  Width = width;
  Height = height;
  SetWindowPos(Handle, nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
  // Laid out again even where the size stayed: the prompt may have changed.
  ::GetClientRect(Handle, &client);
  WMSize(client.right, client.bottom);
}

void TGC_InputBox::SetPrompt(const std::wstring& text) {
  Prompt->SetText(text);
  FitToContent();
}

void TGC_InputBox::SetText(const std::wstring& text) { Edit->SetText(text); }
std::wstring TGC_InputBox::GetText() { return Edit->GetText(); }

void TGC_InputBox::Accept(TMiniAppObject*) {
  ModalResult = 0;
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_InputBox::Cancel(TMiniAppObject*) {
  ModalResult = 1;
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

}  // namespace zelkor
