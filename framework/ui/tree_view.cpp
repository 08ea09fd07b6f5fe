/*
 * Wraps the system tree control: methods send it messages, and its notifications come back through
 * Notify. Items live in the control, and callers hold only their handles, which become invalid
 * once an item is deleted. For a branch filled on demand, SetHasChildren gives it a button first,
 * and OnExpanding can then add the children as it opens.
 */
#include "framework/ui/tree_view.h"

#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {
namespace {
// TVS_LINESATROOT is needed for root items to get buttons too, and TVS_SHOWSELALWAYS keeps the
// selection visible while another control has the focus.
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_SHOWSELALWAYS;
}

TMiniAppTreeview::TMiniAppTreeview(TMiniAppControl* parent, int left, int top, int width, int height)
    : TMiniAppControl(parent, L"", left, top, width, height) {
  CreateChildWindow(this, 0, WC_TREEVIEWW, L"", kTreeStyle);
}

TMiniAppTreeview::TMiniAppTreeview(TMiniAppControl* parent, const TControlRect& r)
    : TMiniAppTreeview(parent, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

HTREEITEM TMiniAppTreeview::AddItem(HTREEITEM parent, HTREEITEM insertAfter, const std::wstring& text) {
  // A copy is made because the structure wants a pointer to writable characters; it need only last
  // until SendMessageW returns, as the control stores its own text.
  std::wstring t = text;
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent ? parent : TVI_ROOT;
  ins.hInsertAfter = insertAfter;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = t.data();
  ins.item.cchTextMax = static_cast<int>(t.size()) + 1;
  return reinterpret_cast<HTREEITEM>(SendMessageW(Handle, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

HTREEITEM TMiniAppTreeview::AddSortedItem(HTREEITEM parent, const std::wstring& text) {
  return AddItem(parent, TVI_SORT, text);
}

void TMiniAppTreeview::SetHasChildren(HTREEITEM item, bool hasChildren) {
  TVITEMW it{};
  it.mask = TVIF_CHILDREN;
  it.hItem = item;
  it.cChildren = hasChildren ? 1 : 0;
  SendMessageW(Handle, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

std::wstring TMiniAppTreeview::ItemText(HTREEITEM item) {
  // Room for 260 characters and the terminator; a longer text comes back cut.
  std::wstring buffer(MAX_PATH + 1, L'\0');
  TVITEMW it{};
  it.mask = TVIF_TEXT;
  it.hItem = item;
  it.pszText = buffer.data();
  it.cchTextMax = static_cast<int>(buffer.size());
  if (!SendMessageW(Handle, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return {};
  // Read through it.pszText, not buffer, because the control may point it at text of its own
  // instead of filling the buffer.
  return std::wstring(it.pszText);
}

HTREEITEM TMiniAppTreeview::FirstChild(HTREEITEM item) {
  // A null item has no children to ask for, so the request changes to the first root; null comes
  // back when there is none.
  return reinterpret_cast<HTREEITEM>(SendMessageW(Handle, TVM_GETNEXTITEM, item ? TVGN_CHILD : TVGN_ROOT,
                                                  reinterpret_cast<LPARAM>(item)));
}

HTREEITEM TMiniAppTreeview::NextSibling(HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(Handle, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

void TMiniAppTreeview::Select(HTREEITEM item) {
  // Moving the caret raises the same selection notification as a click, so OnTreeSelect can run
  // during this call.
  SendMessageW(Handle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TMiniAppTreeview::Expand(HTREEITEM item) {
  SendMessageW(Handle, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

void TMiniAppTreeview::Notify(const NMHDR& header) {
  const auto& n = reinterpret_cast<const NMTREEVIEWW&>(header);
  if (header.code == TVN_SELCHANGEDW) {
    if (OwnerWindow && OwnerWindow->OnTreeSelect) OwnerWindow->OnTreeSelect(this, n.itemNew.hItem);
  } else if (header.code == TVN_ITEMEXPANDINGW) {
    // The notification comes before the branch opens and also before it closes; the action test
    // lets only opening through, so collapsing does not fill the branch again.
    if (OnExpanding && (n.action & TVE_EXPAND)) OnExpanding(n.itemNew.hItem);
  }
}

}  // namespace zelkor
