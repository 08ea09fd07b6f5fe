#include "field/ui/telefon_list_dlg.h"

#include <algorithm>
#include <climits>
#include <filesystem>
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

// The list shows only the rows in view and keeps a line's place, not its text:
// an address book of several hundred thousand entries (about 100 bytes each)
// opens; a file far beyond that is no phone list and is refused with a message.
constexpr std::uintmax_t kMaxPhoneListBytes = 64u << 20;

// Field indexes of an entry: field 1 the name ... field 4 the first number.
constexpr int kName = 0, kNote = 1, kSecondNumber = 2, kFirstNumber = 3;

// A file's bytes mapped into memory, read only: the system brings in the
// pages of the rows the list shows, with no copy of a file of many megabytes.
class TMappedFile {
 public:
  ~TMappedFile() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  // False when the file cannot be mapped (missing, locked, empty, too big, no
  // file on a disk).
  bool Open(const std::wstring& path) {
    file_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size{};
    // Only a file on a disk has a size to map by; a pipe or a device is read
    // in pieces up to the cap instead.
    if (file_ == INVALID_HANDLE_VALUE || GetFileType(file_) != FILE_TYPE_DISK || !GetFileSizeEx(file_, &size) ||
        size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX)
      return false;
    mapping_ = CreateFileMappingW(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping_) return false;
    view_ = MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0);
    size_ = static_cast<size_t>(size.QuadPart);
    return view_ != nullptr;
  }
  std::string_view Bytes() const { return {static_cast<const char*>(view_), size_}; }
  // The file's next bytes, read (not through the mapping); 0 at the end or
  // on a failure.
  size_t Read(char* buffer, size_t size) {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    return ReadFile(file_, buffer, wanted, &got, nullptr) ? got : 0;
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
  size_t size_ = 0;
};

// The lines of the phone-list file: mapped where the system can, else read
// (a file the mapping refuses, an empty one; a failure to read is reported
// as for every file).
TTextLines ReadLines(const std::wstring& file) {
  const TFileCap cap{kMaxPhoneListBytes, "phone list"};
  auto mapped = std::make_shared<TMappedFile>();
  if (mapped->Open(file)) {
    const std::string_view bytes = mapped->Bytes();
    if (bytes.size() > cap.bytes) throw FileException(FileTooLargeMessage(file, cap), file);
    // The line ends are found by reading the file, not by touching every
    // page of the mapping: the list shows only a few of them.
    TMappedFile& reader = *mapped;
    return TTextLines(std::move(mapped), bytes,
                      [&reader](char* buffer, size_t size) { return reader.Read(buffer, size); });
  }
  return TTextLines(ReadFileBytes(std::filesystem::path(file), cap));
}

}  // namespace

TGC_Telefonlist::TGC_Telefonlist(TMiniAppWindow* owner, bool selection)
    : TMiniAppWindow(owner), selection_(selection) {
  // The file's lines are found on a second thread while the window and its
  // list are made: the pages of a large address book come in meanwhile. The
  // file stays as it is; a row's entry is read when the list shows it.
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
