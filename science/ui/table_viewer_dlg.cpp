/*
 * Shows one bitmap at a time from the program's tables folder in a scrollable view. A choice in
 * the list sets currentFile_ in TableChosen and posts a message, and HandleMessage answers it with
 * LoadCurrent. A remembered choice comes through SetValue, which sets currentFile_ and calls
 * LoadCurrent directly. LoadCurrent knows nothing of the list, so currentFile_ must be set before
 * it runs.
 */
#include "science/ui/table_viewer_dlg.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

constexpr COLORREF kBackground = RGB(76, 96, 169);
constexpr int kTableViewerRectCount = 3;
// Background shown round a picture larger than the view.
constexpr int kMargin = 4;

}  // namespace

std::vector<std::wstring> ListTableNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data{};
  // The pattern is appended as it is, so the folder must end with a backslash.
  HANDLE find = FindFirstFileW((folder + L"*.bmp").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // In a do-while loop continue jumps to the condition, so the search still moves on to the next
    // file.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring name = data.cFileName;
    // Cuts the four characters of the extension, which TablePath adds again: "Sinus.bmp" becomes
    // "Sinus".
    names.push_back(name.substr(0, name.size() - 4));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // The file system's own order differs between systems; the remembered
  // index must point at the same table everywhere.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    // An ordinal comparison does not depend on the user's language settings, and TRUE ignores
    // case. Equal names give false both ways, as std::sort requires.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_LESS_THAN;
  });
  return names;
}

TGC_Tabelle::TGC_Tabelle(TMiniAppWindow* owner) : TMiniAppWindow(owner, false) {
  SetCaptionText(ToolText(146));
  SetControlsPos(std::make_unique<TControlsPos>(kTableViewerRectCount));
  CreateWnd(L"TabelleDlg", Settings.GlobalFontHeigth, true, false);
  // Picture() and LoadCurrent dereference this pointer, so an empty bitmap stands in until a table
  // is loaded.
  picture_ = std::make_unique<TBitmap>();
  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu);
  AddMenuItem(this, menu, ToolText(135),
              TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Tabelle.html"); }));
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  AddLabel(new TMiniAppLabel(this, ToolText(147), ControlsPos->GetRect(0)));
  tableBox_ = AddComboBox(new TMiniAppComboBox(this, ControlsPos->GetRect(1)));
  tableBox_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Tabelle::TableChosen>(this));
  view_ = AddScrollBox(new TMiniAppScrollBox(this, L"", ControlsPos->GetRect(2),
                                             TMiniAppScrollBox::kHorizontalBar | TMiniAppScrollBox::kVerticalBar));
  pictureView_ = AddPictureView(this, view_, kBackground, kMargin);
  PaintChild = view_->Handle;
  LoadTableList();
}

TGC_Tabelle::~TGC_Tabelle() = default;

void TGC_Tabelle::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kTableViewerRectCount);
  const int b = LayoutUnit(this);
  ControlsPos->Rects[0] = RowRect(4, 5, 4 * b, b, width);
  // The height includes the opened list, which drops down over the view.
  ControlsPos->Rects[1] = RowRect(5 * b, 2, 13 * b, 7 * b, width);
  // The view fills the rest and leaves 4 pixels below: with a height of 400 and b of 20 it starts
  // at 30 and ends at 396.
  ControlsPos->Rects[2] = RowRect(4, b + 10, width - 8, height - b - 14, width);
}

std::wstring TGC_Tabelle::TablePath(const std::wstring& name) const {
  return WideFromU16(Settings.AppDir) + L"tables\\" + name + L".bmp";
}

void TGC_Tabelle::LoadTableList() {
  for (const std::wstring& name : ListTableNames(WideFromU16(Settings.AppDir) + L"tables\\")) tableBox_->AddItem(name);
  tableBox_->SetItemIndex(0);
}

std::wstring TGC_Tabelle::GetValue(int) { return std::to_wstring(tableBox_->GetItemIndex()); }

void TGC_Tabelle::SetValue(int, const std::wstring& text) {
  // Unreadable text counts as 0, the first table. An index past the end, as when the folder now
  // holds fewer tables, changes nothing, and neither does any index in an empty list.
  const int index = ParseInt32(AnsiFromWide(text)).value_or(0);
  if (index < 0 || index >= tableBox_->GetCount()) return;
  tableBox_->SetItemIndex(index);
  currentFile_ = TablePath(tableBox_->GetText());
  LoadCurrent();
}

void TGC_Tabelle::TableChosen(TMiniAppObject*) {
  if (tableBox_->GetItemIndex() < 0) return;
  const std::wstring file = TablePath(tableBox_->GetText());
  // Picking the table already current does not load it again.
  if (file == currentFile_) return;
  currentFile_ = file;
  // The message carries no file name. LoadCurrent uses currentFile_ as it stands when the message
  // is handled, so after two quick choices the later one is loaded.
  if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) PostMessageW(Handle, WM_TABLE_LOAD, 0, 0);
}

bool TGC_Tabelle::HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != WM_TABLE_LOAD) return false;
  LoadCurrent();
  result = 0;
  return true;
}

void TGC_Tabelle::LoadCurrent() {
  // Counts attempts, failed ones included.
  ++loadCount_;
  try {
    picture_->LoadFromFile(std::filesystem::path(currentFile_));
  } catch (const std::exception&) {
    // The view must not go on showing another table under this name.
    picture_ = std::make_unique<TBitmap>();
    ErrorBox(ErrorText(std::current_exception()));
  }
  // Reached after a failure too, when it hands over the empty bitmap. The view gets a bare
  // pointer; picture_ keeps ownership.
  pictureView_->Show(picture_.get());
}

std::unique_ptr<TMiniAppWindow> MakeTabelleDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Tabelle>(owner); }

}  // namespace zelkor
