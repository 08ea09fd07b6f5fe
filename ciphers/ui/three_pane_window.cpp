/*
 * Gives cipher windows with three text fields a shared menu and a shared way to read bytes from
 * literal text. A derived window calls BuildPaneMenu first, then creates its fields and hands them
 * over through SetMenuPanes. The menu entries hold only a field's index and look it up in panes_
 * when chosen, so they work although they are older than the fields. ReadLiteralBytes stands apart
 * from the menu and reports its own errors.
 */
#include "ciphers/ui/three_pane_window.h"
#include "framework/language_message.h"

#include "framework/character_names.h"
#include "framework/lingua.h"
#include "framework/literal_text.h"
#include "framework/safe_format.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/window_helpers.h"

namespace zelkor {
namespace {

// "Invalid code "%s" in the field "%s": a byte is 0 to 255, ..."
constexpr int kNotAByteText = 1254;
// "The code "%s" at character %d in the field "%s" has no digits: ..."
constexpr int kNoDigitsText = 2020;
// "The quote at character %d in the field "%s" is never closed: ..."
constexpr int kOpenQuoteText = 2021;
// "Character %d (%s) in the field "%s" is no byte: ..."
constexpr int kNoByteText = 2160;

}  // namespace

// An empty optional means that an error box has already been shown, so callers just stop. A field
// that decodes to no bytes is a success with an empty string, and a caller that needs at least one
// byte must check for that itself.
std::optional<std::string> TThreePaneWindow::ReadLiteralBytes(TMiniAppControl* field, int nameText) {
  TLiteralFault fault;
  std::optional<std::string> bytes = DecodeLiteralBytes(U16FromWide(field->GetText()), fault);
  if (bytes) return bytes;
  const std::u16string name = FieldNameOfLabel(Lingua.GetText(nameText));
  const auto place = static_cast<int64_t>(fault.place);
  // The values in each list must follow the order of the placeholders in that language text: code,
  // position and name for the missing digits, but position, character and name for a character
  // without a byte.
  switch (fault.kind) {
    case TLiteralFault::NoDigits:
      ErrorBox(WideFromU16(LanguageFormat(kNoDigitsText, {fault.code, place, name})));
      break;
    case TLiteralFault::OpenQuote:
      ErrorBox(WideFromU16(LanguageFormat(kOpenQuoteText, {place, name})));
      break;
    case TLiteralFault::NoByte:
      ErrorBox(WideFromU16(LanguageFormat(kNoByteText, {place, CharacterName(fault.character), name})));
      break;
    default: ErrorBox(WideFromU16(LanguageFormat(kNotAByteText, {fault.code, name})));
  }
  return std::nullopt;
}

void TThreePaneWindow::BuildPaneMenu(const std::array<int, 3>& texts) {
  TMiniAppMainMenu* menu = GetMainMenu();
  // The close message is posted, so this handler returns before the window starts to close.
  CloseItem = AddMenuItem(this, menu, ToolText(4),
                          TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); }));
  MenuPopup = menu->AddPopup(ToolText(0));
  OpenMenu = MenuPopup->AddPopup(ToolText(170));
  SaveMenu = MenuPopup->AddPopup(ToolText(171));
  MenuPopup->AddSeparator();
  PasteMenu = MenuPopup->AddPopup(ToolText(172));
  CopyMenu = MenuPopup->AddPopup(ToolText(173));
  MenuPopup->AddSeparator();
  // The handlers outlive this loop, so they capture i and caption by value. Entry i acts on
  // panes_[i], whose pointer is null until SetMenuPanes has run.
  for (size_t i = 0; i < 3; ++i) {
    const std::wstring caption = ToolText(texts[i]);
    // The panes are looked up when the entry is chosen: the menu is built
    // before the controls.
    OpenItems[i] = AddMenuItem(this, OpenMenu, caption, TMiniAppNotifyEvent::Fn([this, i, caption](TMiniAppObject*) {
                                 OpenInto(panes_[i].pane, caption, panes_[i].wrap);
                               }));
    SaveItems[i] = AddMenuItem(this, SaveMenu, caption, TMiniAppNotifyEvent::Fn([this, i, caption](TMiniAppObject*) {
                                 SaveFrom(panes_[i].pane, caption);
                               }));
    PasteItems[i] = AddMenuItem(this, PasteMenu, caption, TMiniAppNotifyEvent::Fn([this, i](TMiniAppObject*) {
                                  PasteInto(panes_[i].pane, panes_[i].wrap);
                                }));
    CopyItems[i] = AddMenuItem(this, CopyMenu, caption, TMiniAppNotifyEvent::Fn([this, i](TMiniAppObject*) {
                                 panes_[i].pane->CopyToClipboard(true);
                               }));
  }
  HelpItem = AddMenuItem(this, MenuPopup, ToolText(135), TMiniAppNotifyEvent::Of<&TCipherPaneWindow::HelpCommand>(this));
  AddDialogIO(this, MenuPopup);
  menu->CreateMenuBar();
}

// Field 0 becomes the plain pane and field 2 the cipher pane of the base class. The middle field
// is known only to the menu, so derived code must reach it through its own pointer.
void TThreePaneWindow::SetMenuPanes(const std::array<TMenuPane, 3>& panes) {
  panes_ = panes;
  SetPanes(panes[0].pane, panes[2].pane, panes[0].pane);
}

}  // namespace zelkor
