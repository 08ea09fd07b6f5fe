// The table viewer under Wine: tables sorted, loaded, centred and scrolled;
// every shipped table loads.
#include "tests/science-everyday/everyday_window_support.h"

#include "science/ui/table_viewer_dlg.h"

namespace zelkor::test {
namespace {


TEST_F(EverydayToolsTest, TablesSortedLoadedCentredAndScrolled) {
  WriteBmp(dir / "tables" / "b.bmp", 40, 30);
  WriteBmp(dir / "tables" / "A.bmp", 1200, 900);
  WriteBmp(dir / "tables" / "c.bmp", 10, 10);
  WriteFile(fs::path("tables") / "Z.bmp", "not a bitmap");
  MessageBoxRecorder boxes;
  TGC_Tabelle w(owner.get());
  ASSERT_EQ(w.TableBox()->GetCount(), 4);
  std::vector<std::wstring> names;
  for (int i = 0; i < 4; ++i) {
    SendMessageW(w.TableBox()->Handle, CB_SETCURSEL, i, 0);
    names.push_back(w.TableBox()->GetText());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"b", L"c", L"Z"}));
  w.TableBox()->SetItemIndex(0);
  EXPECT_TRUE(w.Picture().Empty());  // nothing loaded before a choice

  // Restoring index 1 loads "b" at once; it is small, so centred.
  w.SetValue(0, L"1");
  EXPECT_EQ(w.Picture().Width(), 40);
  RECT c{};
  w.View()->GetClientRect(c);
  EXPECT_EQ(w.PicturePosition().x, (c.right - c.left - 40) / 2);
  EXPECT_EQ(w.PicturePosition().y, (c.bottom - c.top - 30) / 2);
  const int loads = w.LoadCount();
  Select(w, w.TableBox(), 1);  // the same table again: no reload
  Pump(50);
  EXPECT_EQ(w.LoadCount(), loads);

  // The large one starts 4 pixels in and scrolls by the bar's change.
  Select(w, w.TableBox(), 0);
  Pump(100);
  EXPECT_EQ(w.Picture().Width(), 1200);
  EXPECT_EQ(w.PicturePosition().x, 4);
  EXPECT_EQ(w.View()->GetHorzScroll().max, 1208);
  SendMessageW(w.View()->Handle, WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(w.View()->HorzBar));
  EXPECT_GT(w.OffsetX(), 0);
  EXPECT_EQ(w.PicturePosition().x, 4 - w.OffsetX());
  Snapshot(w, L"everyday_tables.png");

  // Restored indexes out of range change nothing; a broken file is an error box.
  w.SetValue(0, L"9");
  w.SetValue(0, L"x9");
  EXPECT_EQ(w.Picture().Width(), 1200);
  EXPECT_TRUE(boxes.boxes.empty());
  Select(w, w.TableBox(), 3);
  Pump(100);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(w.Picture().Empty());
  EXPECT_EQ(w.GetValue(0), L"3");
}

TEST_F(EverydayToolsTest, TablesWithoutAFolderShowAnEmptyList) {
  fs::remove_all(dir / "tables");
  TGC_Tabelle w(owner.get());
  EXPECT_EQ(w.TableBox()->GetCount(), 0);
  EXPECT_EQ(w.GetValue(0), L"-1");
  w.SetValue(0, L"0");
  EXPECT_TRUE(w.Picture().Empty());
}

TEST_F(EverydayToolsTest, ShippedTablesAllLoad) {
  Settings.AppDir = U16FromWide(ZELKOR_BIN_DIR);
  MessageBoxRecorder boxes;
  TGC_Tabelle w(owner.get());
  ASSERT_GE(w.TableBox()->GetCount(), 6);
  for (int i = 0; i < w.TableBox()->GetCount(); ++i) {
    w.SetValue(0, std::to_wstring(i));
    EXPECT_FALSE(w.Picture().Empty()) << i;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  w.SetValue(0, L"4");
  Snapshot(w, L"everyday_tables_shipped.png");
}

}  // namespace
}  // namespace zelkor::test
