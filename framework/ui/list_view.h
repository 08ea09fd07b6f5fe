// TMiniAppListview: a single-selection report list with columns (file
// chooser, phone list). Rows are added with AddItem and filled column by
// column with AddSubItem; or, in a virtual list, the control holds no texts
// at all and asks a cell function for the cells of the rows it shows, so that
// a list of hundreds of thousands of rows opens as fast as an empty one.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/control.h"

namespace zelkor {

// (item, sub-item, new state, old state, changed mask) of a row's change.
using TMiniAppListItemEvent = TMiniAppEvent<void(int32_t item, int32_t subItem, uint32_t newState,
                                                 uint32_t oldState, uint32_t changed)>;

class TMiniAppListview;

// The text of a cell (row, column) of a virtual list.
using TListCellFn = std::function<std::wstring(int item, int subItem)>;

// One row of a list view; only used to add its further cells.
class TMiniAppListItem : public TMiniAppObject {
 public:
  TMiniAppListItem(TMiniAppListview* listView, const std::wstring& text, int index);
  void AddSubItem(const std::wstring& text);

  TMiniAppListview* ListView;
  int32_t Index = -1;
  int32_t NextSubItem = 1;
};

class TMiniAppListview : public TMiniAppControl {
 public:
  TMiniAppListview(TMiniAppControl* parent, int left, int top, int width, int height);
  TMiniAppListview(TMiniAppControl* parent, const TControlRect& r);
  // A virtual list when virtualRows is true: rows come from SetVirtualRows.
  TMiniAppListview(TMiniAppControl* parent, const TControlRect& r, bool virtualRows);

  // alignment: 0 left, 1 centre, 2 right (anything else: left).
  void AddColumn(const std::wstring& text, int column, int width, int alignment);
  // A new row at the end.
  std::unique_ptr<TMiniAppListItem> AddItem(const std::wstring& text);
  // Replaces every row by these rows of cell texts. The list is told the
  // count first and redrawn once at the end, so that tens of thousands of
  // rows go in at once instead of each redrawing what came before.
  void SetRows(const std::vector<std::vector<std::wstring>>& rows);
  // A virtual list's rows: count rows whose cells cell gives on demand (the
  // selection is cleared). Only for a list made virtual.
  void SetVirtualRows(int count, TListCellFn cell);
  void Clear();
  // Each column as wide as its heading and the widest of its cells; the
  // column `stretch` also takes what the list's width leaves over. Where the
  // columns are wider together than the list, it scrolls sideways.
  void FitColumns(int stretch);
  int ItemCount();
  // Cell text of a row (tests and callers that read the list back).
  std::wstring ItemText(int item, int subItem);
  int SelectedIndex();
  void Notify(const NMHDR& header) override;

  std::vector<std::wstring> Columns;  // column texts, kept while the control lives
  TMiniAppListItemEvent OnItemChange;

 private:
  void Create(bool virtualRows);
  void AnswerDisplayInfo(const NMHDR& header);
  // A cell's text, kept in cellText_ (empty for a row the list does not have).
  const std::wstring& HoldCellText(int item, int subItem);

  bool virtual_ = false;
  TListCellFn cell_;
  std::wstring cellText_;  // the text last handed to the control, alive until it asks again
};

}  // namespace zelkor
