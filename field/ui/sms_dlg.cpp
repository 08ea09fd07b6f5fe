/*
 * Builds the window that sends one text message and runs it modally. The constructor makes the
 * window, its menu and then the controls, placed by the rectangles ComputeLayout works out. Send
 * passes both fields in capitals to SMSService() and turns the result into a box, while PickNumber
 * fills the number from the phone list. OpenTextMessageWindow wraps all this in one modal call.
 */
#include "field/ui/sms_dlg.h"

#include <algorithm>

#include "field/ui/sms_service.h"
#include "field/ui/telefon_list_dlg.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_modal.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"

namespace zelkor {
namespace {

enum Rect { kNumberLabelRect, kNumberRect, kPickRect, kMessageRect, kSendRect, kSmsRectCount };

// a-z and ä ö ü to capitals, as the 8-bit UpperCaseGerman does; every other
// character stays, also those Windows-1252 lacks.
std::wstring UpperCaseGermanWide(const std::wstring& text) {
  // Small and capital letters lie 32 apart for the umlauts too: U+00E4 becomes U+00C4. The sharp s
  // has no such partner and stays.
  std::wstring upper = text;
  for (wchar_t& c : upper) {
    if ((c >= L'a' && c <= L'z') || c == L'\u00E4' || c == L'\u00F6' || c == L'\u00FC') c = static_cast<wchar_t>(c - 32);
  }
  return upper;
}

}  // namespace

TGC_SMS::TGC_SMS(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(208));
  SetControlsPos(std::make_unique<TControlsPos>(kSmsRectCount));
  CreateWnd(L"SMSDlg", Settings.GlobalFontHeigth, true, false);

  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(1));
  AddMenuItem(this, popup, ToolText(172), TMiniAppNotifyEvent::Of<&TGC_SMS::PasteClick>(this));
  AddMenuItem(this, popup, ToolText(173), TMiniAppNotifyEvent::Of<&TGC_SMS::CopyClick>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135), TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"SMS.html"); }));
  AddDialogIO(this, popup);
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  // Each control takes its rectangle from ControlsPos when it is made, so the layout has to be
  // computed before the first one.
  ComputeLayout(client.cx, client.cy);
  numberLabel_ = AddLabel(new TMiniAppLabel(this, ToolText(209), ControlsPos->GetRect(kNumberLabelRect)));
  number_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(kNumberRect), false, false));
  pick_ = AddButton(new TMiniAppButton(this, ToolText(131), ControlsPos->GetRect(kPickRect)));
  message_ = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(kMessageRect), false, true));
  message_->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false));
  send_ = AddButton(new TMiniAppButton(this, ToolText(210), ControlsPos->GetRect(kSendRect)));
  pick_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SMS::PickNumber>(this));
  send_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SMS::Send>(this));
}

void TGC_SMS::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kSmsRectCount);
  const int h = TextExtent(L"H").cy + 3;
  // The message field gets what three rows of height h and five gaps of 4 leave. With height 300
  // and h 20, m is 220 and the send button runs from 276 to 296.
  const int m = height - 3 * h - 20;
  auto rect = [](int left, int top, int w, int hh) { return TControlRect{left, top, left + w, top + hh}; };
  ControlsPos->Rects[kNumberLabelRect] = rect(4, 4, width - 8, h);
  // The pick button is square unless its text needs more.
  const int pick = std::max(h, TextWidth(ToolText(131)) + 8);
  ControlsPos->Rects[kNumberRect] = rect(4, h + 8, width - pick - 12, h);
  ControlsPos->Rects[kPickRect] = rect(width - pick - 4, h + 8, pick, h);
  ControlsPos->Rects[kMessageRect] = rect(4, 2 * h + 12, width - 8, m);
  ControlsPos->Rects[kSendRect] = rect((width - 4 * h) / 2, m + 2 * h + 16, 4 * h, h);
  if (Handle) UpdateScrollRange(height);
}

// Index 0 is the number and 1 the message, here and in SetValue. Both must keep the same order, or
// a stored text comes back in the wrong field.
std::wstring TGC_SMS::GetValue(int index) {
  if (index == 0) return number_->GetText();
  if (index == 1) return message_->GetText();
  return {};
}

void TGC_SMS::SetValue(int index, const std::wstring& text) {
  if (index == 0) number_->SetText(text);
  if (index == 1) message_->SetText(text);
}

void TGC_SMS::SetMessageText(const std::string& text) { message_->SetText(WideFromAnsi(text)); }

// Paste and copy act on the message field, even while the number field has the focus.
void TGC_SMS::PasteClick(TMiniAppObject*) { message_->Paste(false); }

void TGC_SMS::CopyClick(TMiniAppObject*) { message_->CopyToClipboard(false); }

void TGC_SMS::Send(TMiniAppObject*) {
  if (QuestionBox(ToolText(214), false) != IDYES) return;
  // The capitals are made in copies, so the fields keep the text as it was typed.
  const std::wstring number = UpperCaseGermanWide(number_->GetText());
  const std::wstring message = UpperCaseGermanWide(message_->GetText());
  // A modem may take some seconds to hand the message to the network.
  const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const int32_t result = SMSService().SendTextMessage(number, message);
  SetCursor(previous);
  // 0 means sent; -1 means that the service is unavailable or its session did not open. Other
  // values are the error code of the send call, cast back to unsigned for ErrorText because
  // failure codes are negative as int32_t.
  if (result == 0) {
    InfoBox(ToolText(211));
  } else if (result == -1) {
    ErrorBox(ToolText(213));
  } else {
    ErrorBox(ToolText(212) + L" " + WideFromAnsi(TSMS::ErrorText(static_cast<uint32_t>(result))));
  }
}

void TGC_SMS::PickNumber(TMiniAppObject*) {
  TToolWindowPtr<TGC_Telefonlist> list(new TGC_Telefonlist(this, true));
  ShowToolModal(*list);
  // The number as the list shows it; sending normalises it.
  if (list->ModalResult == 0) number_->SetText(WideFromAnsi(list->ChosenEntry()[2]));
}

std::unique_ptr<TMiniAppWindow> MakeSmsDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_SMS>(owner); }

bool TextMessagesAvailable() { return SMSService().Available(); }

void OpenTextMessageWindow(TMiniAppWindow* owner, const std::optional<std::wstring>& number,
                           const std::optional<std::wstring>& message) {
  TToolWindowPtr<TGC_SMS> window(new TGC_SMS(owner));
  // The fields are filled in the callback because the saved values are restored first and would
  // overwrite a text set before this call. std::nullopt keeps the restored text, while an empty
  // string clears it.
  ShowToolModal(*window, [&] {
    if (number) window->NumberField()->SetText(*number);
    if (message) window->MessageField()->SetText(*message);
  });
}

}  // namespace zelkor
