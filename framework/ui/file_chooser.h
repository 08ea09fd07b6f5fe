// TGC_SelectFile: the program's own file chooser, for opening and saving. It
// shows one folder: its files that match the caller's patterns in a list
// (name, size in KB, date, time), sorted by name without regard to case; a
// field for the file name; and a button that opens the folder chooser.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/chosen_path.h"
#include "framework/ui/window.h"

namespace zelkor {

class TMiniAppLabel;
class TMiniAppEdit;
class TMiniAppButton;
class TMiniAppListview;
class TMiniAppMenuItem;

// One listed file: its full path; entry i belongs to row i.
struct TFileInfo {
  std::wstring Path;
  int Row = -1;
};

// The patterns of a filter ("desc\0pattern\0desc\0pattern\0") joined by ";";
// reading stops at the end of the text or at an empty part.
std::wstring PatternsFromFilter(const std::wstring& filter);
// Case-insensitive match of a name against a pattern with * and ?.
bool WildcardMatch(const std::wstring& name, const std::wstring& pattern);
// A name typed without an extension gets the one of the filter's only
// pattern ("morse" with "*.wav" gives "morse.wav"); a name with an extension,
// and any name under a filter of several patterns or of a wildcard
// extension, stay as typed.
std::wstring WithDefaultExtension(const std::wstring& name, const std::wstring& filter);

// The file (or folder) a chooser's field names, read as Windows reads the
// path (chosen_path.h): a full path as it stands, "\dir\a.txt" from the root
// of the folder shown, "Z:a.txt" from drive Z's current folder, any other
// name in the folder shown. A file typed that is a folder on the disk is
// refused as one, as is a path that leads to a folder by its form; a folder
// typed that is a file on the disk, or that the disk does not hold, is
// refused too (every place a folder is typed or chosen reads it here).
TChosenPath ResolveTypedPath(const std::wstring& folder, const std::wstring& name,
                             TChosenKind kind = TChosenKind::kFile);
std::wstring ChosenFilePath(const std::wstring& folder, const std::wstring& name);
// The error box's text for a path refused; empty for one taken.
std::wstring ChosenPathRefusal(const TChosenPath& chosen);
// Size in units of 1024 bytes, truncated.
std::wstring SizeInKiBText(uint64_t bytes);

class TGC_SelectFile : public TMiniAppWindow {
 public:
  explicit TGC_SelectFile(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  // Lays the window out and gives the list's columns their widths anew.
  void Resize(int width, int height) override;

  void SetFilter(const std::wstring& filter);
  void SetPrompt(const std::wstring& text);
  void SetFolder(const std::wstring& folder);
  void SetAcceptCaption(const std::wstring& text);
  void SetFileName(const std::wstring& text);
  std::wstring GetFileName();
  std::wstring GetFolder();
  void FillList();

  void Accept(TMiniAppObject* = nullptr);
  void Cancel(TMiniAppObject* = nullptr);
  void Browse(TMiniAppObject* = nullptr);

  std::vector<TFileInfo> FileList;
  std::wstring Patterns = L"*";
  TMiniAppListview* ListView = nullptr;
  TMiniAppLabel* Prompt = nullptr;
  TMiniAppEdit* FileNameEdit = nullptr;
  TMiniAppLabel* FolderLabel = nullptr;
  TMiniAppButton* AcceptButton = nullptr;
  TMiniAppButton* CancelButton = nullptr;
  TMiniAppButton* BrowseButton = nullptr;
  TMiniAppMenuItem* CancelItem = nullptr;
  TMiniAppMenuItem* AcceptItem = nullptr;

 private:
  void ItemChanged(int32_t item, int32_t subItem, uint32_t newState, uint32_t oldState, uint32_t changed);
  std::wstring folder_;
};

}  // namespace zelkor
