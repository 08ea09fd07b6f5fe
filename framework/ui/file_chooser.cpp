#include "framework/ui/file_chooser.h"

#include <algorithm>
#include <cwctype>
#include <iterator>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/settings.h"
#include "framework/ui/chooser_head.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/edit.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/list_view.h"
#include "framework/ui/menus.h"
#include "framework/ui/registries.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/system_local_clock.h"

namespace zelkor {
namespace {

constexpr DWORD kSkippedFiles = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

struct FoundFile {
  std::wstring name;
  WIN32_FIND_DATAW data;
};

bool LessIgnoringCase(const FoundFile& a, const FoundFile& b) {
  // Without regard to case, and with the umlauts among their letters.
  return lstrcmpiW(a.name.c_str(), b.name.c_str()) < 0;
}

std::wstring DateText(const FILETIME& utc, bool time) {
  // Local time by the zone's rule for the file's own date, not today's.
  SYSTEMTIME utcTime, st;
  if (!FileTimeToSystemTime(&utc, &utcTime) || !UtcToLocalSystemTime(utcTime, st)) return {};
  wchar_t buffer[128] = {};
  if (time) {
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 128);
  } else {
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128);
  }
  return buffer;
}

// The system's upper case of one character (CharUpperW takes a single
// character in the low word of its pointer argument).
wchar_t Upper(wchar_t c) {
  return static_cast<wchar_t>(
      reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

bool MatchFrom(const wchar_t* n, const wchar_t* p) {
  while (*p) {
    if (*p == L'*') {
      while (*p == L'*') ++p;
      if (!*p) return true;
      for (; *n; ++n) {
        if (MatchFrom(n, p)) return true;
      }
      return false;
    }
    if (!*n) return false;
    if (*p != L'?' && Upper(*p) != Upper(*n)) return false;
    ++n;
    ++p;
  }
  return !*n;
}

}  // namespace

std::wstring PatternsFromFilter(const std::wstring& filter) {
  std::wstring patterns;
  size_t pos = 0;
  while (pos < filter.size()) {
    size_t end = filter.find(L'\0', pos);
    if (end == std::wstring::npos) end = filter.size();
    if (end == pos) break;  // an empty description ends the list
    pos = end + 1;
    if (pos >= filter.size()) break;
    size_t pend = filter.find(L'\0', pos);
    if (pend == std::wstring::npos) pend = filter.size();
    if (pend == pos) break;
    if (!patterns.empty()) patterns += L';';
    patterns += filter.substr(pos, pend - pos);
    pos = pend + 1;
  }
  return patterns;
}

std::wstring WithDefaultExtension(const std::wstring& name, const std::wstring& filter) {
  const std::wstring pattern = PatternsFromFilter(filter);
  if (pattern.size() < 3 || pattern.compare(0, 2, L"*.") != 0) return name;
  const std::wstring extension = pattern.substr(1);
  if (extension.find_first_of(L"*?;") != std::wstring::npos) return name;
  const size_t nameStart = name.find_last_of(L"\\/") + 1;  // 0 when there is no folder part
  if (nameStart >= name.size() || name.find(L'.', nameStart) != std::wstring::npos) return name;
  std::wstring lower = extension;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return name + lower;
}

namespace {

// The current folder Windows keeps for a drive (the root when it has none).
std::u16string DriveCurrentFolder(char16_t letter) {
  const wchar_t drive[3] = {static_cast<wchar_t>(letter), L':', 0};
  wchar_t buffer[MAX_PATH * 4];
  const DWORD n = GetFullPathNameW(drive, static_cast<DWORD>(std::size(buffer)), buffer, nullptr);
  if (n == 0 || n >= std::size(buffer)) return {};
  std::u16string folder(buffer, buffer + n);
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  return folder;
}

constexpr int kDeviceNameText = 2075;
constexpr int kForbiddenCharacterText = 2076;
constexpr int kDevicePathText = 2077;
constexpr int kFolderNamedText = 2150;
constexpr int kFileNamedText = 2196;
constexpr int kFolderMissingText = 2197;

// A folder's full path as a message names it: without its closing separator,
// unless it is a drive's root.
std::u16string FolderShown(const std::u16string& path) {
  if (path.size() > 3 && path.back() == u'\\') return path.substr(0, path.size() - 1);
  return path;
}

// What the disk holds under a folder path taken by its form: the folder, a
// file, or nothing (a path that cannot be, such as "aux\a\" or one with a
// part too long for Windows, is not there either).
TChosenPath::TFault FolderOnDisk(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(WideFromU16(FolderShown(path)).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TChosenPath::kFolderMissing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? TChosenPath::kTaken : TChosenPath::kFileNamed;
}

}  // namespace

TChosenPath ResolveTypedPath(const std::wstring& folder, const std::wstring& name, TChosenKind kind) {
  TChosenPath chosen = ResolveChosenPath(U16FromWide(folder), U16FromWide(name), DriveCurrentFolder, kind);
  if (kind == TChosenKind::kFile && !name.empty() && chosen.fault == TChosenPath::kTaken) {
    const DWORD attributes = GetFileAttributesW(WideFromU16(chosen.path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      chosen.fault = TChosenPath::kFolderNamed;
      chosen.part = U16FromWide(name);
    }
  }
  if (kind == TChosenKind::kFolder && chosen.fault == TChosenPath::kTaken) chosen.fault = FolderOnDisk(chosen.path);
  return chosen;
}

std::wstring ChosenFilePath(const std::wstring& folder, const std::wstring& name) {
  const TChosenPath chosen = ResolveTypedPath(folder, name);
  // The chooser refuses the others before it closes.
  return chosen.fault == TChosenPath::kTaken ? WideFromU16(chosen.path) : folder + name;
}

std::wstring ChosenPathRefusal(const TChosenPath& chosen) {
  switch (chosen.fault) {
    case TChosenPath::kTaken: return {};
    case TChosenPath::kDeviceName: return WideFromU16(LanguageFormat(kDeviceNameText, {chosen.part}));
    case TChosenPath::kDevicePath: return WideFromU16(LanguageFormat(kDevicePathText, {chosen.part}));
    case TChosenPath::kFolderNamed: return WideFromU16(LanguageFormat(kFolderNamedText, {chosen.part}));
    case TChosenPath::kFileNamed: return WideFromU16(LanguageFormat(kFileNamedText, {FolderShown(chosen.path)}));
    case TChosenPath::kFolderMissing:
      return WideFromU16(LanguageFormat(kFolderMissingText, {FolderShown(chosen.path)}));
    case TChosenPath::kForbiddenCharacter:
      return WideFromU16(LanguageFormat(kForbiddenCharacterText,
                                        {CharacterName(chosen.character), static_cast<int64_t>(chosen.place)}));
  }
  return {};
}

bool WildcardMatch(const std::wstring& name, const std::wstring& pattern) {
  // "*.*" means every file, as the system's search reads it.
  if (pattern == L"*.*") return true;
  return MatchFrom(name.c_str(), pattern.c_str());
}

std::wstring SizeInKiBText(uint64_t bytes) { return std::to_wstring(bytes / 1024); }

TGC_SelectFile::TGC_SelectFile(TMiniAppWindow* owner) : TMiniAppWindow(owner) {
  SetCaptionText(LanguageText(109));
  CreateWnd(L"SelectFileDlg", Settings.GlobalFontHeigth, true, true);
  ComputeLayout(GetClientWidth(), GetClientHeight());
  const auto& r = ControlsPos->Rects;
  Prompt = AddLabel(new TMiniAppLabel(this, L"", r[0]));
  AcceptButton = AddButton(new TMiniAppButton(this, L"S", r[1]));
  CancelButton = AddButton(new TMiniAppButton(this, L"X", r[2]));
  FileNameEdit = AddEdit(new TMiniAppEdit(this, L"", r[3], false, false));
  FolderLabel = AddLabel(new TMiniAppLabel(this, L"", r[4]));
  // A folder longer than its row keeps its drive and its last part in sight.
  SetWindowLongPtrW(FolderLabel->Handle, GWL_STYLE, GetWindowLongPtrW(FolderLabel->Handle, GWL_STYLE) | SS_PATHELLIPSIS);
  BrowseButton = AddButton(new TMiniAppButton(this, LanguageText(108), r[5]));
  ListView = AddControl(new TMiniAppListview(this, r[6]));
  ListView->SetFont(GetFont(WideFromU16(Settings.MonoSpaceFont), Settings.ListFontHeigth, false, false, false, false));
  ListView->AddColumn(LanguageText(110), 0, 120, 0);
  ListView->AddColumn(LanguageText(113), 1, 60, 2);
  ListView->AddColumn(LanguageText(112), 2, 90, 0);
  ListView->AddColumn(LanguageText(111), 3, 90, 0);
  ListView->OnItemChange = TMiniAppListItemEvent::Of<&TGC_SelectFile::ItemChanged>(this);
  AcceptButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SelectFile::Accept>(this));
  CancelButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SelectFile::Cancel>(this));
  BrowseButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_SelectFile::Browse>(this));
  TMiniAppMainMenu* menu = GetMainMenu();
  CancelItem = AddMenuItem(this, menu, LanguageText(95), TMiniAppNotifyEvent::Of<&TGC_SelectFile::Cancel>(this));
  AcceptItem = AddMenuItem(this, menu, LanguageText(96), TMiniAppNotifyEvent::Of<&TGC_SelectFile::Accept>(this));
  menu->CreateMenuBar();
  Resize(GetClientWidth(), GetClientHeight());
}

void TGC_SelectFile::ComputeLayout(int width, int height) {
  const int r = TextExtent(L"H").cy + 3;
  // The texts of the field and of the folder beside the browse button
  // stand as low as the prompt's.
  const int d = std::min(r / 5, 4);
  auto rect = [&](int left, int top, int w, int h) {
    return TControlRect{left, top, std::min(left + w, width - 4), top + h};
  };
  const TChooserHead head = LayOutChooserHead(width, r, d, Prompt ? TextWidth(Prompt->GetText()) : 0);
  auto list = std::make_unique<TControlsPos>(7);
  list->Rects[0] = head.prompt;
  list->Rects[1] = head.accept;
  list->Rects[2] = head.cancel;
  list->Rects[3] = head.field;
  // The browse button as wide as its caption, the folder left of it.
  const int browse = std::max(r, static_cast<int>(TextExtent(LanguageText(108)).cx) + 8);
  const int folderTop = head.bottom + 4;
  list->Rects[4] = rect(4, folderTop + d, width - browse - 12, r);
  list->Rects[5] = rect(width - browse - 4, folderTop, browse, r);
  // The list fills the rest, at least a few rows high: the window scrolls
  // where its client area is shorter.
  const int top = folderTop + d + r + 6;
  list->Rects[6] = rect(4, top, width - 8, std::max(height - top - 4, 3 * r));
  SetControlsPos(std::move(list));
}

void TGC_SelectFile::Resize(int width, int height) {
  TMiniAppWindow::Resize(width, height);
  // The names take what the sizes, dates and times leave.
  if (ListView) ListView->FitColumns(0);
}

void TGC_SelectFile::SetFilter(const std::wstring& filter) { Patterns = PatternsFromFilter(filter); }
void TGC_SelectFile::SetPrompt(const std::wstring& text) {
  Prompt->SetText(text);
  // A longer prompt may need a row of its own.
  RequestCanvasFit();
}

void TGC_SelectFile::SetFolder(const std::wstring& folder) {
  folder_ = folder;
  FolderLabel->SetText(folder);
  FillList();
}

void TGC_SelectFile::SetAcceptCaption(const std::wstring& text) { AcceptButton->SetText(text); }
void TGC_SelectFile::SetFileName(const std::wstring& text) { FileNameEdit->SetText(text); }
std::wstring TGC_SelectFile::GetFileName() { return FileNameEdit->GetText(); }
std::wstring TGC_SelectFile::GetFolder() { return folder_; }

void TGC_SelectFile::FillList() {
  FileList.clear();
  ListView->Clear();
  std::vector<FoundFile> found;
  std::wstring rest = Patterns;
  while (!rest.empty()) {
    size_t semi = rest.find(L';');
    std::wstring pattern = rest.substr(0, semi);
    rest = semi == std::wstring::npos ? L"" : rest.substr(semi + 1);
    if (pattern.empty()) break;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder_ + pattern).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      if (data.dwFileAttributes & kSkippedFiles) continue;
      // The search also matches short alias names ("*.txt" finds "a.txtx").
      if (!WildcardMatch(data.cFileName, FileNamePart(pattern))) continue;
      found.push_back({data.cFileName, data});
    } while (FindNextFileW(h, &data));
    FindClose(h);
  }
  // The file system gives the names in no useful order.
  std::stable_sort(found.begin(), found.end(), LessIgnoringCase);
  std::vector<std::vector<std::wstring>> rows;
  rows.reserve(found.size());
  for (const FoundFile& f : found) {
    const uint64_t size = (static_cast<uint64_t>(f.data.nFileSizeHigh) << 32) | f.data.nFileSizeLow;
    rows.push_back({f.name, SizeInKiBText(size), DateText(f.data.ftLastWriteTime, false),
                    DateText(f.data.ftLastWriteTime, true)});
  }
  ListView->SetRows(rows);
  ListView->FitColumns(0);
  for (size_t i = 0; i < found.size(); ++i) FileList.push_back({folder_ + found[i].name, static_cast<int>(i)});
}

void TGC_SelectFile::ItemChanged(int32_t item, int32_t, uint32_t, uint32_t, uint32_t) {
  // Notices that come while the list is being filled have no entry yet.
  if (item < 0 || static_cast<size_t>(item) >= FileList.size()) return;
  FileNameEdit->SetText(FileNamePart(FileList[item].Path));
}

// A typed path that Windows would read as no file is refused here, naming
// why, and the chooser stays open for another name.
void TGC_SelectFile::Accept(TMiniAppObject*) {
  const std::wstring refusal = ChosenPathRefusal(ResolveTypedPath(folder_, GetFileName()));
  if (!refusal.empty()) {
    ErrorBox(refusal);
    return;
  }
  ModalResult = 0;
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_SelectFile::Cancel(TMiniAppObject*) {
  ModalResult = 1;
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_SelectFile::Browse(TMiniAppObject*) {
  std::wstring folder = folder_;
  if (SelectFolderDialog(this, LanguageText(107), folder)) SetFolder(folder);
}

}  // namespace zelkor
