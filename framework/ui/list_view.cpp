#include "framework/ui/list_view.h"

#include "framework/ui/standard_controls.h"

namespace zelkor {
namespace {
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_NOSORTHEADER;
}

TMiniAppListview::TMiniAppListview(TMiniAppControl* parent, int left, int top, int width, int height)
    : TMiniAppControl(parent, L"", left, top, width, height) {
  CreateChildWindow(this, 0, WC_LISTVIEWW, L"", kListStyle);
  LRESULT ex = SendMessageW(Handle, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  SendMessageW(Handle, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex | LVS_EX_FULLROWSELECT);
}

TMiniAppListview::TMiniAppListview(TMiniAppControl* parent, const TControlRect& r)
    : TMiniAppListview(parent, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

void TMiniAppListview::AddColumn(const std::wstring& text, int column, int width, int alignment) {
  Columns.push_back(text);
  LVCOLUMNW col{};
  col.mask = LVCF_FMT | LVCF_TEXT;
  col.fmt = alignment == 1 ? LVCFMT_CENTER : alignment == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
  col.pszText = Columns.back().data();
  col.cchTextMax = static_cast<int>(Columns.back().size());
  SendMessageW(Handle, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
  SendMessageW(Handle, LVM_SETCOLUMNWIDTH, column, width);
}

std::unique_ptr<TMiniAppListItem> TMiniAppListview::AddItem(const std::wstring& text) {
  return std::make_unique<TMiniAppListItem>(this, text, ItemCount());
}

void TMiniAppListview::SetRows(const std::vector<std::vector<std::wstring>>& rows) {
  SendMessageW(Handle, WM_SETREDRAW, FALSE, 0);
  Clear();
  SendMessageW(Handle, LVM_SETITEMCOUNT, rows.size(), LVSICF_NOINVALIDATEALL);
  for (const std::vector<std::wstring>& cells : rows) {
    if (cells.empty()) continue;
    TMiniAppListItem row(this, cells[0], ItemCount());
    for (size_t c = 1; c < cells.size(); ++c) row.AddSubItem(cells[c]);
  }
  SendMessageW(Handle, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle, nullptr, TRUE);
}

void TMiniAppListview::Clear() { SendMessageW(Handle, LVM_DELETEALLITEMS, 0, 0); }

int TMiniAppListview::ItemCount() { return static_cast<int>(SendMessageW(Handle, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring TMiniAppListview::ItemText(int item, int subItem) {
  std::wstring buffer(1024, L'\0');
  LVITEMW it{};
  it.iSubItem = subItem;
  it.pszText = buffer.data();
  it.cchTextMax = static_cast<int>(buffer.size());
  LRESULT n = SendMessageW(Handle, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&it));
  buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return buffer;
}

int TMiniAppListview::SelectedIndex() {
  return static_cast<int>(SendMessageW(Handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TMiniAppListview::Notify(const NMHDR& header) {
  if (header.code != LVN_ITEMCHANGED && header.code != LVN_ITEMACTIVATE) return;
  if (!OnItemChange) return;
  const auto& n = reinterpret_cast<const NMLISTVIEW&>(header);
  OnItemChange(n.iItem, n.iSubItem, n.uNewState, n.uOldState, n.uChanged);
}

TMiniAppListItem::TMiniAppListItem(TMiniAppListview* listView, const std::wstring& text, int index)
    : ListView(listView) {
  std::wstring t = text;
  LVITEMW it{};
  it.iItem = index;
  it.mask = LVIF_TEXT;
  it.pszText = t.data();
  it.cchTextMax = static_cast<int>(t.size());
  Index = static_cast<int32_t>(SendMessageW(listView->Handle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

void TMiniAppListItem::AddSubItem(const std::wstring& text) {
  std::wstring t = text;
  LVITEMW it{};
  it.mask = LVIF_TEXT;
  it.iItem = Index;
  it.iSubItem = NextSubItem;
  it.pszText = t.data();
  it.cchTextMax = static_cast<int>(t.size());
  SendMessageW(ListView->Handle, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  ++NextSubItem;
}

}  // namespace zelkor
