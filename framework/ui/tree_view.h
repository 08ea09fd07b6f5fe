// TMiniAppTreeview: a tree with lines and buttons (folder chooser). Items are
// the system's item handles. A selection change reaches the owning window's
// OnTreeSelect; OnExpanding lets the owner fill a branch when it first opens.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/ui/control.h"

namespace zelkor {

using TMiniAppTreeExpandEvent = TMiniAppEvent<void(HTREEITEM item)>;

class TMiniAppTreeview : public TMiniAppControl {
 public:
  TMiniAppTreeview(TMiniAppControl* parent, int left, int top, int width, int height);
  TMiniAppTreeview(TMiniAppControl* parent, const TControlRect& r);

  // parent none: a root item.
  HTREEITEM AddItem(HTREEITEM parent, HTREEITEM insertAfter, const std::wstring& text);
  // In alphabetical order among its siblings.
  HTREEITEM AddSortedItem(HTREEITEM parent, const std::wstring& text);
  // Shows or hides the item's "+" before its children are known.
  void SetHasChildren(HTREEITEM item, bool hasChildren);
  std::wstring ItemText(HTREEITEM item);
  HTREEITEM FirstChild(HTREEITEM item);  // none: the first root
  HTREEITEM NextSibling(HTREEITEM item);
  void Select(HTREEITEM item);
  void Expand(HTREEITEM item);
  void Notify(const NMHDR& header) override;

  TMiniAppTreeExpandEvent OnExpanding;
};

}  // namespace zelkor
