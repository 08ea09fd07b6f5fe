#include "field/ui/telefon_list_dlg.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <future>

#include "field/messaging/phone_number.h"
#include "field/ui/sms_dlg.h"
#include "framework/file_error.h"
#include "framework/file_kind.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/text_encoding.h"
#include "framework/file_lines.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// Field indexes of an entry: field 1 the name ... field 4 the first number.
constexpr int kName = 0, kNote = 1, kSecondNumber = 2, kFirstNumber = 3;

// The phone list's file told the window that it was indexed again (it
// changed while the list was open): the list takes its new row count.
constexpr UINT kPhoneListChanged = WM_APP + 0x1A0;

// How often the open list looks whether its file changed: a file that grew
// while no row was asked for (one that held only its header) or one
// rewritten under the rows in view is shown as it is within this time. A
// look costs the file's size and time and a read of the rows in view.
constexpr UINT_PTR kFileCheckTimer = 1;
constexpr UINT kFileCheckMilliseconds = 1000;

}  // namespace

TGC_Telefonlist::TGC_Telefonlist(TMiniAppWindow* owner, bool selection)
    : TMiniAppWindow(owner), selection_(selection) {

  // The file's lines are indexed on a second thread while the window is
  // made (a large address book takes about as long to index as the window
  // to make); the list is filled once both are done, with every row.
  const std::wstring file = WideFromU16(Settings.TelefonFileName);
  // A pipe or a device of the name is there too: the reader refuses it.
  const bool exists = FileKindOf(std::filesystem::path(file)) != TFileKind::Missing;
  std::future<TFileLines> indexed;
  if (exists) indexed = std::async(std::launch::async, [file] { return TFileLines(file, kPhoneListCap); });

  SetCaptionText(ToolText(148));
  SetControlsPos(std::make_unique<TControlsPos>(1));
  CreateWnd(L"TelefonListDlg", Settings.GlobalFontHeigth, true, false);
  telefon_ = std::make_unique<TTelefon>(PhoneLibraryPath());

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  // A virtual list: it asks for the cells of the rows it shows, so that a
  // large address book opens as fast as a small one.
  list_ = AddControl(new TMiniAppListview(this, ControlsPos->GetRect(0), true));
  list_->SetFont(GetFont(WideFromU16(Settings.VariSpaceFont), Settings.ListFontHeigth, false, false, false, false));
  // Left to right: name, note, first number, second number.
  const int headers[] = {150, 149, 151, 152};
  for (int column = 0; column < 4; ++column) list_->AddColumn(ToolText(headers[column]), column, 120, 0);

  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu, 95);
  if (selection_) {
    AddMenuItem(this, menu, ToolText(215), TMiniAppNotifyEvent::Of<&TGC_Telefonlist::Select>(this));
  } else if (telefon_->Available() || TextMessagesAvailable()) {
    TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(153));
    if (telefon_->Available()) {
      AddMenuItem(this, popup, ToolText(151), TMiniAppNotifyEvent::Of<&TGC_Telefonlist::DialFirst>(this));
      AddMenuItem(this, popup, ToolText(152), TMiniAppNotifyEvent::Of<&TGC_Telefonlist::DialSecond>(this));
    }
    if (TextMessagesAvailable())
      AddMenuItem(this, popup, TextAfterBar(ToolText(208)),
                  TMiniAppNotifyEvent::Of<&TGC_Telefonlist::SendMessageToSecond>(this));
  }
  menu->CreateMenuBar();

  // A row's entry is read from its line when the list shows it.
  if (exists) {
    try {
      // The file's lines are indexed once; a row's line is read from the file
      // when the list shows it. Another program may shrink, grow or rewrite
      // the file while the list is open (a sync tool, a network share): the
      // list then shows what the file holds now, never read past its end.
      lines_ = indexed.get();
    } catch (const FileException&) {
      ErrorBox(ErrorText(std::current_exception()));
    }
  } else {
    ErrorBox(WideFromU16(LanguageFormat(155, {Settings.TelefonFileName})));
  }
  LoadList();
  SetTimer(Handle, kFileCheckTimer, kFileCheckMilliseconds, nullptr);
}

void TGC_Telefonlist::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(1);
  ControlsPos->Rects[0] = {0, 0, width, height};
}

void TGC_Telefonlist::LoadList() {
  cachedRow_ = -1;
  const int count = lines_.empty() ? 0 : static_cast<int>(std::min<size_t>(lines_.size() - 1, INT_MAX));
  list_->SetVirtualRows(count, [this](int row, int column) { return CellText(row, column); });
}

std::wstring TGC_Telefonlist::CellText(int row, int column) {
  // The control asks for a row's cells one after the other: the entry is
  // read once per row.
  if (row != cachedRow_) {
    cachedEntry_ = EntryOfLine(static_cast<size_t>(row) + 1).value_or(TPhoneEntry{});
    cachedRow_ = row;
  }
  // Left to right: name, note, first number, second number.
  static constexpr int kFieldOfColumn[] = {kName, kNote, kFirstNumber, kSecondNumber};
  if (column < 0 || column >= 4) return {};
  return WideFromAnsi(cachedEntry_[kFieldOfColumn[column]]);
}

std::optional<TPhoneEntry> TGC_Telefonlist::EntryOfLine(size_t line) {
  const int generation = lines_.Generation();
  const std::optional<std::string> text = lines_.Line(line);
  // Not while the list asks for a cell: the new count is taken afterwards.
  if (lines_.Generation() != generation) PostMessageW(Handle, kPhoneListChanged, 0, 0);
  if (!text) return std::nullopt;
  return ReadPhoneEntry(*text);
}

bool TGC_Telefonlist::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_TIMER && wParam == kFileCheckTimer) {
    if (lines_.Check()) LoadList();
  } else if (message == kPhoneListChanged) {
    LoadList();
  } else {
    return false;
  }
  result = 0;
  return true;
}

bool TGC_Telefonlist::SelectedEntry(TPhoneEntry& entry) {
  const int row = list_->SelectedIndex();
  if (row < 0) return false;
  const std::optional<TPhoneEntry> read = EntryOfLine(static_cast<size_t>(row) + 1);
  if (!read) return false;
  entry = *read;
  return true;
}

bool TGC_Telefonlist::CurrentEntry(TPhoneEntry& entry) {
  if (SelectedEntry(entry)) return true;
  // Once more when the file changed meanwhile: its last entry now.
  for (int attempt = 0; attempt < 2 && lines_.size() >= 2; ++attempt) {
    if (const std::optional<TPhoneEntry> last = EntryOfLine(lines_.size() - 1)) {
      entry = *last;
      return true;
    }
  }
  return false;
}

// One question, in the user's language; the dialling library is told that
// the user has been asked.
void TGC_Telefonlist::Dial(int numberText, int field) {
  TPhoneEntry entry;
  if (!CurrentEntry(entry)) return;  // an empty list: nobody to call
  const std::u16string question = LanguageFormat(154, {entry[kName], Lingua.GetText(numberText)});
  if (QuestionBox(WideFromU16(question), false) != IDYES) return;
  const std::u16string number = NormalizePhoneNumber(Cp1252ToUtf16(entry[field]));
  telefon_->MakeCall(WideFromU16(number));
}

void TGC_Telefonlist::DialFirst(TMiniAppObject*) { Dial(151, kFirstNumber); }

void TGC_Telefonlist::DialSecond(TMiniAppObject*) { Dial(152, kSecondNumber); }

void TGC_Telefonlist::SendMessageToSecond(TMiniAppObject*) {
  TPhoneEntry entry;
  if (!SelectedEntry(entry)) return;
  OpenTextMessageWindow(this, WideFromAnsi(entry[kSecondNumber]), std::nullopt);
}

void TGC_Telefonlist::Select(TMiniAppObject*) {
  // Only a row the user selected is handed back.
  if (!SelectedEntry(chosen_)) return;
  ModalResult = 0;
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

std::unique_ptr<TMiniAppWindow> MakeTelefonlistDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Telefonlist>(owner);
}

}  // namespace zelkor
