/*
 * Lets the user pick a folder from a tree or type one. FillTree makes a TFolderInfo for each root;
 * opening an item leads through FolderOfItem to ExpandFolder, which scans the disk once and adds
 * the children. byItem_ ties tree items to the folders that Roots and Children own. Selecting an
 * item writes its path into the field, and Accept reads that field, so both ways of choosing pass
 * the same check before the window closes.
 */
#include "framework/ui/folder_chooser.h"

#include <algorithm>

#include "framework/settings.h"
#include "framework/ui/chooser_head.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/tree_view.h"

namespace zelkor {
namespace {

constexpr DWORD kSkippedFolders = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

std::vector<std::wstring> g_roots;

// Volume and file number of a folder: the same folder reached through a
// link has the same identity. Zero when the folder cannot be opened.
uint64_t FolderIdentity(const std::wstring& path, DWORD* volume) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory. Without
  // FILE_FLAG_OPEN_REPARSE_POINT a link opens its target, so the numbers are the target's.
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!ok) return 0;
  *volume = info.dwVolumeSerialNumber;
  return (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

// True when the folder is one of its own ancestors (a link that loops back).
bool LoopsBack(const TFolderInfo& parent, const std::wstring& path) {
  DWORD volume = 0;
  const uint64_t id = FolderIdentity(path, &volume);
  // Without an identity there is nothing to compare, so the folder counts as no loop and stays
  // listed.
  if (id == 0) return false;
  for (const TFolderInfo* a = &parent; a; a = a->Parent) {
    DWORD v = 0;
    // File numbers are unique only within one volume, so both must agree. An ancestor that cannot
    // be opened gives 0, which id is not here.
    if (FolderIdentity(a->Path, &v) == id && v == volume) return true;
  }
  return false;
}

}  // namespace

void TFolderInfo::ScanSubfolders() {
  // Set before the search, so a folder that cannot be read also counts as scanned and is not tried
  // again.
  Scanned = true;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileExW((Path + L"*").c_str(), FindExInfoBasic, &data, FindExSearchLimitToDirectories,
                              nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    // Limiting the search to directories is only a hint to the file system, so files must still be
    // sifted out. Here continue goes on to FindNextFileW, so a skipped entry does not stall the
    // search.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (data.dwFileAttributes & kSkippedFolders)) continue;
    if (name == L"." || name == L"..") continue;
    // A link is followed unless it leads back to a folder above it.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && LoopsBack(*this, Path + name + L"\\")) continue;
    auto child = std::make_unique<TFolderInfo>();
    child->Parent = this;
    child->Path = Path + name + L"\\";
    Children.push_back(std::move(child));
  } while (FindNextFileW(h, &data));
  FindClose(h);
}

std::wstring TFolderInfo::DisplayName() const {
  if (Path.size() < 2) return {};
  // The search starts before the closing separator: "C:\Windows\" has 11 characters, so it runs
  // back from index 9, finds the separator at 2 and gives "\Windows\".
  size_t p = Path.rfind(L'\\', Path.size() - 2);
  if (p == std::wstring::npos) return Path;  // a drive root: "C:\"
  return Path.substr(p);
}

std::vector<std::wstring> DefaultFolderRoots() {
  std::vector<std::wstring> roots;
  wchar_t drives[512] = {};
  DWORD n = GetLogicalDriveStringsW(511, drives);
  if (n > 0 && n < 512) {
    // Each drive string ends in a null and an empty string ends the list, so the length plus 1
    // steps to the next drive.
    for (const wchar_t* d = drives; *d; d += wcslen(d) + 1) roots.emplace_back(d);
  }
  wchar_t windows[MAX_PATH + 1] = {};
  UINT w = GetWindowsDirectoryW(windows, MAX_PATH);
  if (w > 0 && w <= MAX_PATH) roots.push_back(std::wstring(windows) + L"\\");
  return roots;
}

void SetFolderChooserRoots(std::vector<std::wstring> roots) { g_roots = std::move(roots); }

TGC_SelectFolder::TGC_SelectFolder(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
  SetCaptionText(LanguageText(107));
  CreateWnd(L"SelectFolderDlg", Settings.GlobalFontHeigth, true, true);
  // Prompt is still null here, so the head is laid out for a prompt of width 0; the controls below
  // need the rectangles this call stores.
  ComputeLayout(GetClientWidth(), GetClientHeight());
  const auto& r = ControlsPos->Rects;
  Prompt = AddLabel(new TMiniAppLabel(this, L"", r[0]));
  AcceptButton = AddButton(new TMiniAppButton(this, L"S", r[1]));
  CancelButton = AddButton(new TMiniAppButton(this, L"X", r[2]));
  FolderEdit = AddEdit(new TMiniAppEdit(this, L"", r[3], false, false));
  Tree = AddControl(new TMiniAppTreeview(this, r[4]));
  Tree->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ListFontHeigth, false, false, false, false));
  Tree->OnExpanding = TMiniAppTreeExpandEvent::Of<&TGC_SelectFolder::TreeExpanding>(this);
  OnTreeSelect = TMiniAppTreeSelectEvent::Of<&TGC_SelectFolder::TreeSelect>(this);
  AcceptButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SelectFolder::Accept>(this));
  CancelButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SelectFolder::Cancel>(this));
  TMiniAppMainMenu* menu = GetMainMenu();
  CancelItem = AddMenuItem(this, menu, LanguageText(95), TMiniAppNotifyEvent::Of<&TGC_SelectFolder::Cancel>(this));
  AcceptItem = AddMenuItem(this, menu, LanguageText(96), TMiniAppNotifyEvent::Of<&TGC_SelectFolder::Accept>(this));
  menu->CreateMenuBar();
  Resize(GetClientWidth(), GetClientHeight());
  FillTree();
}

void TGC_SelectFolder::ComputeLayout(int width, int height) {
  const int r = TextExtent(L"H").cy + 5;
  const TChooserHead head = LayOutChooserHead(width, r, 0, Prompt ? TextWidth(Prompt->GetText()) : 0);
  auto list = std::make_unique<TControlsPos>(5);
  list->Rects[0] = head.prompt;
  list->Rects[1] = head.accept;
  list->Rects[2] = head.cancel;
  list->Rects[3] = head.field;
  // The tree fills the rest, at least a few rows high: the window scrolls
  // where its client area is shorter.
  const int top = head.bottom + 4;
  // With r = 20 and top = 60, a height of 400 gives a tree 336 high that ends 4 above the edge; a
  // height of 100 gives 3 * 20 = 60, ending at 120, past the client area.
  list->Rects[4] = TControlRect{4, top, width - 4, top + std::max(height - top - 4, 3 * r)};
  SetControlsPos(std::move(list));
}

void TGC_SelectFolder::SetPrompt(const std::wstring& text) {
  Prompt->SetText(text);
  // A longer prompt may need a row of its own.
  RequestCanvasFit();
}
void TGC_SelectFolder::SetFolder(const std::wstring& text) {
  shown_ = text;
  FolderEdit->SetText(text);
}
std::wstring TGC_SelectFolder::GetFolder() { return FolderEdit->GetText(); }

void TGC_SelectFolder::FillTree() {
  for (const std::wstring& path : g_roots.empty() ? DefaultFolderRoots() : g_roots) {
    auto root = std::make_unique<TFolderInfo>();
    root->Path = path;
    Roots.push_back(std::move(root));
  }
  for (auto& root : Roots) AddItem(root.get(), nullptr);
}

void TGC_SelectFolder::AddItem(TFolderInfo* folder, HTREEITEM parent) {
  folder->Item = Tree->AddSortedItem(parent, folder->DisplayName());
  // The map holds plain pointers: a folder must stay in Roots or Children as long as its item can
  // be looked up.
  byItem_[folder->Item] = folder;
  // Every folder offers its "+" until it is opened and found empty.
  Tree->SetHasChildren(folder->Item, true);
}

void TGC_SelectFolder::ExpandFolder(TFolderInfo* folder) {
  // Scanned keeps a folder that is closed and opened again from getting its children twice; null
  // stands for an item that byItem_ does not know.
  if (!folder || folder->Scanned) return;
  folder->ScanSubfolders();
  for (auto& child : folder->Children) AddItem(child.get(), folder->Item);
  if (folder->Children.empty()) Tree->SetHasChildren(folder->Item, false);
}

TFolderInfo* TGC_SelectFolder::FolderOfItem(HTREEITEM item) const {
  auto it = byItem_.find(item);
  return it == byItem_.end() ? nullptr : it->second;
}

void TGC_SelectFolder::TreeExpanding(HTREEITEM item) { ExpandFolder(FolderOfItem(item)); }

void TGC_SelectFolder::TreeSelect(TMiniAppControl*, HANDLE item) {
  TFolderInfo* folder = FolderOfItem(static_cast<HTREEITEM>(item));
  // shown_ stays as SetFolder left it, so a relative name typed later is still read from that
  // folder, not from the selected one.
  FolderEdit->SetText(folder ? folder->Path : L"");
}

// A typed folder that Windows would read as no folder is refused here,
// naming why, and the chooser stays open; one taken shows as the full path.
void TGC_SelectFolder::Accept(TMiniAppObject*) {
  const TChosenPath chosen = ResolveTypedPath(shown_, GetFolder(), TChosenKind::kFolder);
  if (chosen.fault != TChosenPath::kTaken) {
    ErrorBox(ChosenPathRefusal(chosen));
    return;
  }
  // GetFolder reads the field, so the full path has to be in it before the window closes.
  FolderEdit->SetText(WideFromU16(chosen.path));
  ModalResult = 0;
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_SelectFolder::Cancel(TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); }

}  // namespace zelkor
