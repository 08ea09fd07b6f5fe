// TGC_SelectFolder: the program's own folder chooser: the folders as a tree
// and a folder field the user may also type into; selecting a folder copies
// its path into the field; a folder typed there is read as Windows reads a
// path, and the field shows the folder taken. The tree starts with the drive roots and the
// Windows folder and reads a folder's subfolders only when it is first
// opened, so it shows at once even on a drive that holds a whole file system.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/window.h"

namespace zelkor {

class TMiniAppLabel;
class TMiniAppEdit;
class TMiniAppButton;
class TMiniAppTreeview;
class TMiniAppMenuItem;

struct TFolderInfo {
  TFolderInfo* Parent = nullptr;
  std::wstring Path;  // ends in "\"
  HTREEITEM Item = nullptr;
  bool Scanned = false;
  std::vector<std::unique_ptr<TFolderInfo>> Children;

  // The subfolders as the search gives them: hidden and system folders left
  // out, and links that lead back to this folder or one above it.
  void ScanSubfolders();
  // "\Fonts\" for "\Windows\Fonts\"; a drive root shows as itself ("C:\").
  std::wstring DisplayName() const;
};

// The roots the tree starts from: every drive root, then the Windows folder.
std::vector<std::wstring> DefaultFolderRoots();
// Tests: other roots for choosers made from now on (empty list: the default).
void SetFolderChooserRoots(std::vector<std::wstring> roots);

class TGC_SelectFolder : public TMiniAppWindow {
 public:
  explicit TGC_SelectFolder(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void SetPrompt(const std::wstring& text);
  // The folder shown: into the field, and the folder a folder typed there
  // is read from (relative to it, from its root, or from a drive's current
  // folder, as chosen_path.h reads paths).
  void SetFolder(const std::wstring& text);
  std::wstring GetFolder();
  void FillTree();
  // Reads the folder's subfolders into the tree the first time it opens.
  void ExpandFolder(TFolderInfo* folder);
  TFolderInfo* FolderOfItem(HTREEITEM item) const;

  void Accept(TMiniAppObject* = nullptr);
  void Cancel(TMiniAppObject* = nullptr);

  std::vector<std::unique_ptr<TFolderInfo>> Roots;
  TMiniAppTreeview* Tree = nullptr;
  TMiniAppLabel* Prompt = nullptr;
  TMiniAppButton* AcceptButton = nullptr;
  TMiniAppButton* CancelButton = nullptr;
  TMiniAppEdit* FolderEdit = nullptr;
  TMiniAppMenuItem* CancelItem = nullptr;
  TMiniAppMenuItem* AcceptItem = nullptr;

 private:
  void AddItem(TFolderInfo* folder, HTREEITEM parent);
  void TreeSelect(TMiniAppControl* sender, HANDLE item);
  void TreeExpanding(HTREEITEM item);
  std::map<HTREEITEM, TFolderInfo*> byItem_;
  std::wstring shown_;
};

}  // namespace zelkor
