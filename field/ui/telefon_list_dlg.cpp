#include "field/ui/telefon_list_dlg.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <future>

#include "field/messaging/phone_number.h"
#include "field/ui/sms_dlg.h"
#include "framework/file_error.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/text_encoding.h"
#include "framework/text_lines.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// The list shows only the rows in view and keeps the file's text once with
// its lines' places: an address book of several hundred thousand entries
// (about 100 bytes each) opens; a file far beyond that is no phone list and
// is refused with a message.
constexpr std::uintmax_t kMaxPhoneListBytes = 64u << 20;

// Field indexes of an entry: field 1 the name ... field 4 the first number.
constexpr int kName = 0, kNote = 1, kSecondNumber = 2, kFirstNumber = 3;

// The lines of the phone-list file, read into memory once (the size cap
// bounds it), their line ends found piece by piece as it comes in: another
// program may shrink or rewrite the file while the list is open (a sync tool,
// a network share), and a row shown later is never read past the file's end.
TTextLines ReadLines(const std::wstring& name) {
  const std::filesystem::path file(name);
  const TFileCap cap{kMaxPhoneListBytes, "phone list"};
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(file, unknown);
  // No size to go by (a device, a pipe): the whole-file reader's way.
  if (unknown) return TTextLines(ReadFileBytes(file, cap));
  if (size > cap.bytes) throw FileException(FileTooLargeMessage(file, cap), file);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileException("Cannot open \"" + PathToText(file) + "\"", file, FileAction::Open);
  TTextLines lines(static_cast<size_t>(size), [&in](char* buffer, size_t wanted) {
    in.read(buffer, static_cast<std::streamsize>(wanted));
    return static_cast<size_t>(in.gcount());
  });
  if (in.bad()) throw FileException("Cannot read \"" + PathToText(file) + "\"", file, FileAction::Read);
  return lines;
}

}  // namespace

TGC_Telefonlist::TGC_Telefonlist(TMiniAppWindow* owner, bool selection)
    : TMiniAppWindow(owner), selection_(selection) {
  // The file is read on a second thread while the window and its list are
  // made; a row's entry is taken from its line when the list shows it.
  const std::wstring file = WideFromU16(Settings.TelefonFileName);
  std::future<TTextLines> reading;
  if (std::filesystem::exists(std::filesystem::path(file))) reading = std::async(std::launch::async, ReadLines, file);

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

  if (reading.valid()) {
    try {
      lines_ = reading.get();
    } catch (const FileException&) {
      ErrorBox(ErrorText(std::current_exception()));
    }
  } else {
    ErrorBox(WideFromU16(LanguageFormat(155, {Settings.TelefonFileName})));
  }
  LoadList();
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
    cachedEntry_ = ReadPhoneEntry(lines_.at(static_cast<size_t>(row) + 1));
    cachedRow_ = row;
  }
  // Left to right: name, note, first number, second number.
  static constexpr int kFieldOfColumn[] = {kName, kNote, kFirstNumber, kSecondNumber};
  if (column < 0 || column >= 4) return {};
  return WideFromAnsi(cachedEntry_[kFieldOfColumn[column]]);
}

bool TGC_Telefonlist::SelectedEntry(TPhoneEntry& entry) {
  const int row = list_->SelectedIndex();
  if (row < 0 || static_cast<size_t>(row) + 1 >= lines_.size()) return false;
  entry = ReadPhoneEntry(lines_[static_cast<size_t>(row) + 1]);
  return true;
}

bool TGC_Telefonlist::CurrentEntry(TPhoneEntry& entry) {
  if (SelectedEntry(entry)) return true;
  if (lines_.size() < 2) return false;
  entry = ReadPhoneEntry(lines_[lines_.size() - 1]);
  return true;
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
