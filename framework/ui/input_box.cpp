#include "framework/ui/input_box.h"

#include <algorithm>

#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"

namespace zelkor {

TGC_InputBox::TGC_InputBox(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
  SetCaptionText(LanguageText(97));
  WindowKind = kWindowCentredDialog;
  Width = IsLargeScreen() ? 300 : 200;
  Height = 100;
  CreateWnd(L"InputBoxWinClass", Settings.GlobalFontHeigth, true, false);
  ComputeLayout(GetClientWidth(), GetClientHeight());
  const auto& r = ControlsPos->Rects;
  Prompt = AddLabel(new TMiniAppLabel(this, L"", r[0]));
  Edit = AddEdit(new TMiniAppEdit(this, L"", r[1], false, false));
  CancelButton = AddButton(new TMiniAppButton(this, LanguageText(95), r[2]));
  AcceptButton = AddButton(new TMiniAppButton(this, LanguageText(96), r[3]));
  CancelButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_InputBox::Cancel>(this));
  AcceptButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_InputBox::Accept>(this));
  // The height the layout asked for (the first layout ran before the
  // controls existed).
  Resize(GetClientWidth(), GetClientHeight());
}

int TGC_InputBox::RowHeight() { return TextExtent(L"H").cy + 5; }

void TGC_InputBox::ComputeLayout(int width, int height) {
  const int r = RowHeight();
  const int f = IsLargeScreen() ? 5 : 4;
  auto rect = [&](int left, int top, int w, int h) {
    return TControlRect{left, top, std::min(left + w, width - 4), std::min(top + h, height - 4)};
  };
  auto list = std::make_unique<TControlsPos>(4);
  list->Rects[0] = rect(4, 4, width - 8, r);
  list->Rects[1] = rect(4, r + 4, width - 8, r);
  list->Rects[2] = rect(width / 2 - r * f - 4, 2 * r + 8, r * f, r);
  list->Rects[3] = rect(width / 2 + 4, 2 * r + 8, r * f, r);
  SetControlsPos(std::move(list));
  // The client area is exactly 3r + 16 high; read the frame as it is now, so
  // that the resize this causes settles at once.
  if (!Handle) return;
  RECT window, client;
  GetWindowRect(Handle, &window);
  ::GetClientRect(Handle, &client);
  const int wanted = (window.bottom - window.top) + 3 * r + 16 - client.bottom;
  if (wanted != window.bottom - window.top) {
    Height = wanted;
    SetWindowPos(Handle, nullptr, 0, 0, window.right - window.left, wanted, SWP_NOZORDER | SWP_NOMOVE);
  }
}

void TGC_InputBox::SetPrompt(const std::wstring& text) { Prompt->SetText(text); }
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
