// List view and tree view: filled, read back, and their notifications.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/list_view.h"
#include "framework/ui/tree_view.h"
#include "tests/dialogs/dialog_fixture.h"

namespace zelkor::test {
namespace {

// Fills a list view and a tree view in a live window, reads their contents back and checks the
// selection events they raise. Each test adds its own control to the fixture's window and hooks a
// lambda that records into local variables. Selections are made by message or method call and
// checked at once, without pumping messages, so the events must arrive before the call returns.
class ViewsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    window = std::make_unique<TTestWindow>(nullptr, L"ViewsTestDlg");
    ShowWindow(window->Handle, SW_SHOW);
  }
  void TearDown() override { window->DestroyHandle(); }
  std::unique_ptr<TTestWindow> window;
};

// One selection event, with the state bits before and after, so that a row gaining the selection
// can be told from one losing it.
struct Change {
  int32_t item;
  uint32_t newState, oldState;
};

TEST_F(ViewsTest, ListViewRowsAndColumnsReadBack) {
  auto* list = window->AddControl(new TMiniAppListview(window.get(), 10, 10, 400, 200));
  struct Column {
    const wchar_t* text;
    // The alignment is the wrapper's number, the format what Windows must then report: 0 is left,
    // 1 centred, 2 right, and an unknown number such as 7 falls back to left.
    int alignment, format;
  } columns[] = {{L"Name", 0, LVCFMT_LEFT}, {L"KB", 2, LVCFMT_RIGHT}, {L"Mitte", 1, LVCFMT_CENTER}, {L"X", 7, LVCFMT_LEFT}};
  for (int i = 0; i < 4; ++i) list->AddColumn(columns[i].text, i, 80, columns[i].alignment);
  for (int i = 1; i < 4; ++i) {
    LVCOLUMNW col{};
    col.mask = LVCF_FMT;
    SendMessageW(list->Handle, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
    // The mask drops the other bits that the format field can carry and leaves just the alignment.
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, columns[i].format) << i;
  }
  const std::vector<std::vector<std::wstring>> rows = {
      {L"Grüße.txt", L"2", L"14.12.26", L"10:00"}, {L"b", L"0", L"", L"x"}, {L"Ω°", L"12", L"a", L"b"}};
  // Clear removes rows but must keep the columns, which the rows added next rely on.
  list->Clear();
  for (const auto& r : rows) {
    auto item = list->AddItem(r[0]);
    // Cell 0 is the item's own text; each further call fills the next column. An empty text must
    // still take its column, or the "x" of row "b" would land in column 2 instead of 3.
    for (size_t c = 1; c < r.size(); ++c) item->AddSubItem(r[c]);
  }
  ASSERT_EQ(list->ItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(list->ItemText(i, c), rows[i][c]) << i << "," << c;
  }
  list->Clear();
  EXPECT_EQ(list->ItemCount(), 0);
}

TEST_F(ViewsTest, ListViewSelectionChangesReachOnItemChange) {
  auto* list = window->AddControl(new TMiniAppListview(window.get(), 10, 10, 400, 200));
  list->AddColumn(L"Name", 0, 100, 0);
  for (const wchar_t* t : {L"a", L"b", L"c"}) list->AddItem(t);
  std::vector<Change> changes;
  list->OnItemChange = TMiniAppListItemEvent::Fn([&](int32_t item, int32_t, uint32_t n, uint32_t o, uint32_t) {
    changes.push_back({item, n, o});
  });
  auto select = [&](int row) {
    LVITEMW it{};
    // The mask names the bits the message may change. Only the given row is addressed, so the old
    // row must lose its selection through the control itself.
    it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    it.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list->Handle, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&it));
  };
  select(1);
  // Calling back() on an empty vector is undefined, so the test stops here if no event came.
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().item, 1);
  EXPECT_TRUE(changes.back().newState & LVIS_SELECTED);
  EXPECT_EQ(list->SelectedIndex(), 1);
  changes.clear();
  select(2);
  // The old row loses the selection, the new one gains it.
  bool lost = false, gained = false;
  // One selection can raise several events, so they are searched without relying on their number
  // or order.
  for (const Change& c : changes) {
    if (c.item == 1 && (c.oldState & LVIS_SELECTED) && !(c.newState & LVIS_SELECTED)) lost = true;
    if (c.item == 2 && (c.newState & LVIS_SELECTED)) gained = true;
  }
  EXPECT_TRUE(lost);
  EXPECT_TRUE(gained);
  EXPECT_EQ(list->SelectedIndex(), 2);
}

TEST_F(ViewsTest, TreeViewKeepsSortedItemsInOrderAndReportsSelection) {
  auto* tree = window->AddControl(new TMiniAppTreeview(window.get(), 10, 10, 300, 300));
  HTREEITEM top = tree->AddSortedItem(nullptr, L"\\Top\\");
  // Added out of order on purpose, so that plain appending would fail the comparison.
  for (const wchar_t* t : {L"\\Mitte\\", L"\\anfang\\", L"\\Zeta\\", L"\\Ölfeld\\", L"\\beta\\"}) {
    tree->AddSortedItem(top, t);
  }
  std::vector<std::wstring> order;
  for (HTREEITEM i = tree->FirstChild(top); i; i = tree->NextSibling(i)) order.push_back(tree->ItemText(i));
  // Alphabetical regardless of case, the umlaut with its letter.
  const std::vector<std::wstring> expected = {L"\\anfang\\", L"\\beta\\", L"\\Mitte\\", L"\\Ölfeld\\", L"\\Zeta\\"};
  EXPECT_EQ(order, expected);

  HANDLE selected = nullptr;
  // The event is raised on the window that holds the tree, not on the tree itself.
  window->OnTreeSelect = TMiniAppTreeSelectEvent::Fn([&](TMiniAppControl*, HANDLE item) { selected = item; });
  tree->Expand(top);
  // The second child in sorted order, "beta", not the second one added.
  HTREEITEM second = tree->NextSibling(tree->FirstChild(top));
  tree->Select(second);
  EXPECT_EQ(selected, second);
}

}  // namespace
}  // namespace zelkor::test
