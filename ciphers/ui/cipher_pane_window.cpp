/*
 * Runs the menu, file and clipboard traffic of a window with an upper and a lower text pane, which
 * a derived tool creates. Opened and pasted text both end in SetWrappedText, while saving and
 * copying take the lower pane's text as it stands. The menu may be built before the panes exist,
 * because its commands look up the pane pointers only when they run; SetPanes must have been
 * called by then. Remembered values are reached by their position in a list that the tool
 * registers, so that order is part of the stored format.
 */
#include "ciphers/ui/cipher_pane_window.h"

#include <algorithm>
#include <filesystem>

#include "framework/file_error.h"
#include "framework/file_error_text.h"
#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/edit_menu.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/text_file_reading.h"
#include "framework/wide_layout.h"

namespace zelkor {
namespace {

const std::wstring& TextFileFilter() {
  // The length is given because a string built from the bare literal would end at the first null.
  // 11 characters, a null, 5 characters and a null make 18; the 19th is the literal's own
  // terminator, which supplies the double null that ends a Windows filter list.
  static const std::wstring filter(L"All (*.txt)\0*.txt\0", 19);
  return filter;
}

}  // namespace

// The base class is initialised first and reads spec.scrollable before the move into spec_. The
// body must use spec_, since spec has been moved from.
TCipherPaneWindow::TCipherPaneWindow(TMiniAppWindow* owner, TCipherWindowSpec spec)
    : TMiniAppWindow(owner, spec.scrollable), spec_(std::move(spec)) {
  SetCaptionText(ToolText(spec_.captionText));
  CreateWnd(spec_.windowKey, Settings.GlobalFontHeigth, true, false);
}

std::wstring TCipherPaneWindow::ToolText(int number) { return LanguageText(number); }

std::string TCipherPaneWindow::Text8(TMiniAppControl* control) { return EngineText(control); }

std::optional<std::string> TCipherPaneWindow::ReadText8(TMiniAppControl* control, int labelText) {
  return ReadableText(control, labelText ? FieldName(labelText) : std::wstring());
}

std::wstring TCipherPaneWindow::FieldName(int labelText) {
  return WideFromU16(FieldNameOfLabel(U16FromWide(ToolText(labelText))));
}

void TCipherPaneWindow::SetText8(TMiniAppControl* control, const std::string& text) {
  control->SetText(WideFromAnsi(text));
}

TControlRect TCipherPaneWindow::Box(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// Only the right and bottom edges give way; left and top stay put. With left 4, width 300 and a
// client width of 200, the right edge drops from 304 to 196.
TControlRect TCipherPaneWindow::CutBox(int left, int top, int width, int height, int clientWidth, int clientHeight) {
  TControlRect r = Box(left, top, width, height);
  r.right = std::min(r.right, clientWidth - 4);
  r.bottom = std::min(r.bottom, clientHeight - 4);
  return r;
}

// Call this from the derived constructor, not from this class's: ComputeLayout is overridden by
// the tool, and during the base constructor the call would not reach that override. A client
// rectangle starts at 0,0, so right and bottom are its width and height.
void TCipherPaneWindow::ComputeFirstLayout() {
  RECT client{};
  ::GetClientRect(Handle, &client);
  ComputeLayout(client.right, client.bottom);
}

void TCipherPaneWindow::FinishLayout(int height) {
  if (Handle) UpdateScrollRange(height);
}

// The entries appear in the order of these calls, and the bar is created last, once the popup is
// filled.
void TCipherPaneWindow::BuildMenu(const std::function<void(TMiniAppMenuPopup*)>& ownItems) {
  TMiniAppMainMenu* menu = GetMainMenu();
  CloseItem = AddCloseItem(this, menu);
  MenuPopup = menu->AddPopup(ToolText(1));
  const TPaneMenuTexts& t = spec_.menuTexts;
  OpenItem = AddMenuItem(this, MenuPopup, ToolText(t.open), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::OpenCommand>(this));
  PasteItem =
      AddMenuItem(this, MenuPopup, ToolText(t.paste), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::PasteCommand>(this));
  MenuPopup->AddSeparator();
  SaveItem = AddMenuItem(this, MenuPopup, ToolText(t.save), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::SaveCommand>(this));
  CopyItem = AddMenuItem(this, MenuPopup, ToolText(t.copy), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::CopyCommand>(this));
  MenuPopup->AddSeparator();
  // Calling an empty std::function throws, and a tool without entries of its own passes none.
  if (ownItems) ownItems(MenuPopup);
  HelpItem = AddMenuItem(this, MenuPopup, ToolText(135), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::HelpCommand>(this));
  AddDialogIO(this, MenuPopup);
  menu->CreateMenuBar();
}

TMiniAppEdit* TCipherPaneWindow::AddPane(const std::wstring& text, const TControlRect& r) {
  TMiniAppEdit* pane = AddEdit(new TMiniAppEdit(this, text, r, false, true));
  pane->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ScriptFontHeigth, false, false, false, false));
  // Texts of any length: the default limit would stop typing at 32 K.
  SendMessageW(pane->Handle, EM_SETLIMITTEXT, 0, 0);
  return pane;
}

// The wrap width is measured once, here, so measure must already have its final font and size;
// AddPane sets the font. Until this call the width is 30, and a later resize does not change it.
void TCipherPaneWindow::SetPanes(TMiniAppEdit* plain, TMiniAppEdit* cipher, TMiniAppEdit* measure) {
  plainPane_ = plain;
  cipherPane_ = cipher;
  wrapWidth_ = measure->CharsPerLine();
}

// The pane pointer is handed over now, so a command made before SetPanes would be tied to a null
// pane, and a later SetPanes would not redirect it.
TMiniAppNotifyEvent TCipherPaneWindow::FromPlainPane(TMiniAppNotifyEvent command) {
  return FromPane(plainPane_, kTopTextPane, std::move(command));
}

TMiniAppNotifyEvent TCipherPaneWindow::FromCipherPane(TMiniAppNotifyEvent command) {
  return FromPane(cipherPane_, kBottomResultPane, std::move(command));
}

// An index outside the list gives an empty text, as does any index before RememberValues has run.
// The casts trust the kind: an entry's kind must match the real class of its control, or the
// behaviour is undefined.
std::wstring TCipherPaneWindow::GetValue(int index) {
  if (index < 0 || index >= static_cast<int>(values_.size())) return {};
  const TRememberedValue& v = values_[index];
  switch (v.kind) {
    case TValueKind::ListIndex:
      return std::to_wstring(static_cast<TMiniAppComboBox*>(v.control)->GetItemIndex());
    case TValueKind::Check:
      return static_cast<TMiniAppCheckBox*>(v.control)->GetChecked() ? L"1" : L"0";
    default:
      return v.control->GetText();
  }
}

void TCipherPaneWindow::SetValue(int index, const std::wstring& text) {
  if (index < 0 || index >= static_cast<int>(values_.size())) return;
  const TRememberedValue& v = values_[index];
  switch (v.kind) {
    case TValueKind::ListIndex:
      static_cast<TMiniAppComboBox*>(v.control)->SetItemIndex(ParseInt32(AnsiFromWide(text)).value_or(0));
      break;
    case TValueKind::Check:
      // An empty text also ticks the box, as it differs from "0".
      static_cast<TMiniAppCheckBox*>(v.control)->SetChecked(text != L"0");
      break;
    default:
      v.control->SetText(text);
      break;
  }
}

void TCipherPaneWindow::OpenInto(TMiniAppEdit* pane, const std::wstring& caption, const TPaneWrap& wrap) {
  std::wstring file;
  if (!OpenFileDialog(this, TextFileFilter(), caption, WideFromU16(Settings.WorkDir), file)) return;
  try {
    // The file is loaded before the pane is touched, so a load that throws FileException leaves
    // the old text in place.
    SetWrappedText(pane, LoadTextFileInto(*this, std::filesystem::path(file)), wrap);
  } catch (const FileException& e) {
    ErrorBox(WideFromU16(FileErrorText(e)));
  }
}

void TCipherPaneWindow::SetWrappedText(TMiniAppEdit* pane, std::u16string_view text, const TPaneWrap& wrap) {
  // The wrap is an 8-bit routine; the text keeps every character through it.
  const std::u16string wrapped =
      LayOutWideText(text, [&](std::string_view bytes) { return wrap(bytes, wrapWidth_); });
  pane->SetText(WideFromU16(wrapped));
}

void TCipherPaneWindow::PasteInto(TMiniAppEdit* pane, const TPaneWrap& wrap) {
  // An empty clipboard leaves the pane as it is (the beep says why).
  if (GetPasteText(*pane).empty()) {
    ErrorBeep();
    return;
  }
  pane->Paste(true);
  // The wrap works on the text read back from the control after the paste, not on the clipboard
  // directly, so the pane is set twice.
  SetWrappedText(pane, U16FromWide(pane->GetText()), wrap);
}

void TCipherPaneWindow::SaveFrom(TMiniAppEdit* pane, const std::wstring& caption) {
  std::wstring file;
  const int result = SaveFileDialog(this, TextFileFilter(), caption, WideFromU16(Settings.WorkDir), file);
  // An empty name gets a message of its own; any other result but acceptance, such as a cancelled
  // dialog, ends quietly below.
  if (result == kSaveEmptyName) {
    ErrorText(207);
    return;
  }
  if (result != kSaveAccepted) return;
  try {
    SaveUnicodeTextFile(std::filesystem::path(file), U16FromWide(pane->GetText()));
  } catch (const FileException& e) {
    ErrorBox(WideFromU16(FileErrorText(e)));
  }
}

void TCipherPaneWindow::OpenCommand(TMiniAppObject*) { OpenInto(plainPane_, ToolText(55), WordWrap); }

void TCipherPaneWindow::PasteCommand(TMiniAppObject*) { PasteInto(plainPane_, WordWrap); }

void TCipherPaneWindow::SaveCommand(TMiniAppObject*) { SaveFrom(cipherPane_, ToolText(56)); }

void TCipherPaneWindow::CopyCommand(TMiniAppObject*) { cipherPane_->CopyToClipboard(true); }

void TCipherPaneWindow::HelpCommand(TMiniAppObject*) {
  // The folder and "help\" are joined without a separator, so AppDir has to end in a backslash:
  // "C:\Tools\" and "Enigma.html" give "C:\Tools\help\Enigma.html".
  ShellOpen(WideFromU16(Settings.AppDir) + L"help\\" + spec_.helpPage);
}

}  // namespace zelkor
