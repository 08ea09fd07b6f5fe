/*
 * Wraps a report list view that works in one of two modes, fixed when the control is made. A plain
 * list keeps its texts in the control, where rows are inserted and then filled cell by cell. A
 * virtual list keeps a row count and a cell function, and the control fetches texts through
 * display notifications that Notify hands to AnswerDisplayInfo. SetRows, Clear and ItemText serve
 * both modes. FitColumns measures what is there, so columns and rows come before it.
 */
#include "framework/ui/list_view.h"

#include <algorithm>

#include "framework/ui/standard_controls.h"

namespace zelkor {
namespace {
// LVS_SINGLESEL is what lets SelectedIndex stand for the whole selection; LVS_SHOWSELALWAYS keeps
// that row marked while the focus is elsewhere.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_NOSORTHEADER;
}

TMiniAppListview::TMiniAppListview(TMiniAppControl* parent, int left, int top, int width, int height)
    : TMiniAppControl(parent, L"", left, top, width, height) {
  Create(false);
}

TMiniAppListview::TMiniAppListview(TMiniAppControl* parent, const TControlRect& r)
    : TMiniAppListview(parent, r.left, r.top, r.right - r.left, r.bottom - r.top) {}

TMiniAppListview::TMiniAppListview(TMiniAppControl* parent, const TControlRect& r, bool virtualRows)
    : TMiniAppControl(parent, L"", r.left, r.top, r.right - r.left, r.bottom - r.top) {
  Create(virtualRows);
}

void TMiniAppListview::Create(bool virtualRows) {
  virtual_ = virtualRows;
  // Owner data can only be chosen when the control is made.
  CreateChildWindow(this, 0, WC_LISTVIEWW, L"", kListStyle | (virtualRows ? LVS_OWNERDATA : 0));
  // With a mask of 0 the set message replaces all extended styles, so the present ones are read
  // and passed back with the new one.
  LRESULT ex = SendMessageW(Handle, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  SendMessageW(Handle, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex | LVS_EX_FULLROWSELECT);
}

void TMiniAppListview::SetVirtualRows(int count, TListCellFn cell) {
  if (!virtual_) return;
  // Stored before the count is sent, since the control may ask for cells as soon as it has rows.
  cell_ = std::move(cell);
  // Rows of the old count are no longer what the function gives: no row
  // stays selected or current, and the list starts at its top again.
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Each change of the count lays out and draws the scroll bars anew, and
  // the first rows painted measure the rows and lay them out once more: with
  // drawing held, and the first rows measured in a paint that shows nothing,
  // the bars are laid out and drawn once, when drawing resumes.
  SendMessageW(Handle, WM_SETREDRAW, FALSE, 0);
  // Index -1 addresses all rows in one message.
  SendMessageW(Handle, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  SendMessageW(Handle, LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(0, count)), 0);
  SendMessageW(Handle, LVM_ENSUREVISIBLE, 0, FALSE);
  if (count > 0) {
    // A new memory DC holds a bitmap of a single pixel, so this paint runs the control's measuring
    // without reaching the screen.
    if (HDC unseen = CreateCompatibleDC(nullptr)) {
      SendMessageW(Handle, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(unseen), PRF_CLIENT);
      DeleteDC(unseen);
    }
  }
  SendMessageW(Handle, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle, nullptr, TRUE);
}

void TMiniAppListview::AddColumn(const std::wstring& text, int column, int width, int alignment) {
  // Headings are appended whatever `column` says, so columns must be added in the order 0, 1, 2
  // for FitColumns to measure each heading with its own cells.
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
  // The returned object only serves to fill further cells; the row stays in the list when it is
  // destroyed.
  return std::make_unique<TMiniAppListItem>(this, text, ItemCount());
}

void TMiniAppListview::SetRows(const std::vector<std::vector<std::wstring>>& rows) {
  if (virtual_) {
    // One shared copy of the rows lives as long as the cell function does, so the caller's vector
    // may go away and copying the function stays cheap.
    auto held = std::make_shared<const std::vector<std::vector<std::wstring>>>(rows);
    SetVirtualRows(static_cast<int>(held->size()), [held](int item, int subItem) {
      const std::vector<std::wstring>& cells = (*held)[static_cast<size_t>(item)];
      return static_cast<size_t>(subItem) < cells.size() ? cells[static_cast<size_t>(subItem)] : std::wstring();
    });
    return;
  }
  SendMessageW(Handle, WM_SETREDRAW, FALSE, 0);
  Clear();
  // In a plain list this only reserves room: ItemCount still starts at 0 and grows with each
  // insertion.
  SendMessageW(Handle, LVM_SETITEMCOUNT, rows.size(), LVSICF_NOINVALIDATEALL);
  for (const std::vector<std::wstring>& cells : rows) {
    // A row without cells is left out here, while a virtual list shows it blank: {a}, {}, {b}
    // gives two rows here and three there.
    if (cells.empty()) continue;
    TMiniAppListItem row(this, cells[0], ItemCount());
    for (size_t c = 1; c < cells.size(); ++c) row.AddSubItem(cells[c]);
  }
  SendMessageW(Handle, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle, nullptr, TRUE);
}

void TMiniAppListview::Clear() {
  if (virtual_) {
    SetVirtualRows(0, nullptr);
    return;
  }
  SendMessageW(Handle, LVM_DELETEALLITEMS, 0, 0);
}

void TMiniAppListview::FitColumns(int stretch) {
  if (!Handle) return;
  const int columns = static_cast<int>(Columns.size());
  // A virtual list's first rows stand for all of them; a plain one is
  // measured whole.
  const int rows = virtual_ ? std::min(ItemCount(), 256) : ItemCount();
  // Beside its text a cell draws margins on both sides, a heading also
  // its dividers.
  const int margin = 4 * GetSystemMetrics(SM_CXEDGE) + 8;
  const auto widthOf = [this](const std::wstring& text) {
    return static_cast<int>(SendMessageW(Handle, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
  };
  std::vector<int> widths(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    int widest = widthOf(Columns[static_cast<size_t>(c)]);
    for (int item = 0; item < rows; ++item) widest = std::max(widest, widthOf(ItemText(item, c)));
    widths[static_cast<size_t>(c)] = widest + margin;
  }
  if (stretch >= 0 && stretch < columns) {
    // The client width already excludes a visible vertical scroll bar, one more reason to fill the
    // rows first.
    RECT client{};
    ::GetClientRect(Handle, &client);
    int others = 0;
    for (int c = 0; c < columns; ++c) others += c == stretch ? 0 : widths[static_cast<size_t>(c)];
    // Example: widths 66, 136 and 56 with stretch 1 leave 400 - 122 = 278 in a client 400 wide, so
    // column 1 gets 278. In one 200 wide only 78 is left, and it keeps its 136.
    widths[static_cast<size_t>(stretch)] = std::max<int>(widths[static_cast<size_t>(stretch)], client.right - others);
  }
  for (int c = 0; c < columns; ++c) SendMessageW(Handle, LVM_SETCOLUMNWIDTH, c, widths[static_cast<size_t>(c)]);
}

int TMiniAppListview::ItemCount() { return static_cast<int>(SendMessageW(Handle, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring TMiniAppListview::ItemText(int item, int subItem) {
  if (virtual_) {
    if (!cell_ || item < 0 || item >= ItemCount() || subItem < 0) return {};
    return cell_(item, subItem);
  }
  // The size includes the terminator, so at most 1023 characters of a plain cell come back.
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
  // Starting from -1 includes row 0 in the search; the result is -1 when no row is selected.
  return static_cast<int>(SendMessageW(Handle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

const std::wstring& TMiniAppListview::HoldCellText(int item, int subItem) {
  // The row is checked against the current count before cell_ is called. The next call overwrites
  // the text, so the returned reference must be used up before then.
  cellText_ = cell_ && item >= 0 && item < ItemCount() ? cell_(item, subItem) : L"";
  return cellText_;
}

void TMiniAppListview::AnswerDisplayInfo(const NMHDR& header) {
  if (!virtual_) return;
  // The control hands over its own buffer for the text; the pointer in the
  // notification is const, the characters behind it are the control's to fill.
  if (header.code == LVN_GETDISPINFOW) {
    LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    const std::wstring& text = HoldCellText(item.iItem, item.iSubItem);
    // One place is kept for the terminator: with cchTextMax 260, a text of 300 characters is cut
    // to 259.
    const size_t n = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(text.data(), n, item.pszText);
    item.pszText[n] = L'\0';
  } else if (header.code == LVN_GETDISPINFOA) {
    LVITEMA& item = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)).item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    // Length -1 converts the terminator too. A result of 0, as when the text does not fit, leaves
    // the cell empty.
    const int n = WideCharToMultiByte(CP_ACP, 0, HoldCellText(item.iItem, item.iSubItem).c_str(), -1, item.pszText,
                                      item.cchTextMax, nullptr, nullptr);
    if (n <= 0) item.pszText[0] = '\0';
    item.pszText[item.cchTextMax - 1] = '\0';
  }
}

void TMiniAppListview::Notify(const NMHDR& header) {
  if (header.code == LVN_GETDISPINFOW || header.code == LVN_GETDISPINFOA) {
    AnswerDisplayInfo(header);
    return;
  }
  if (header.code != LVN_ITEMCHANGED && header.code != LVN_ITEMACTIVATE) return;
  if (!OnItemChange) return;
  // Both notifications can be read this way, as NMITEMACTIVATE begins with the same fields as
  // NMLISTVIEW. A handler must expect iItem -1, which stands for a change to all rows.
  const auto& n = reinterpret_cast<const NMLISTVIEW&>(header);
  OnItemChange(n.iItem, n.iSubItem, n.uNewState, n.uOldState, n.uChanged);
}

TMiniAppListItem::TMiniAppListItem(TMiniAppListview* listView, const std::wstring& text, int index)
    : ListView(listView) {
  // LVITEMW takes a non-const pointer, hence the local copy.
  std::wstring t = text;
  LVITEMW it{};
  it.iItem = index;
  it.mask = LVIF_TEXT;
  it.pszText = t.data();
  it.cchTextMax = static_cast<int>(t.size());
  // The control answers with the row's actual place, or -1 if the insertion failed; AddSubItem
  // writes to this row.
  Index = static_cast<int32_t>(SendMessageW(listView->Handle, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

void TMiniAppListItem::AddSubItem(const std::wstring& text) {
  std::wstring t = text;
  LVITEMW it{};
  it.mask = LVIF_TEXT;
  it.iItem = Index;
  // Column 0 is the row's own text, so the first call fills column 1 and the second column 2. To
  // leave a column blank, add an empty text.
  it.iSubItem = NextSubItem;
  it.pszText = t.data();
  it.cchTextMax = static_cast<int>(t.size());
  SendMessageW(ListView->Handle, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  ++NextSubItem;
}

}  // namespace zelkor
