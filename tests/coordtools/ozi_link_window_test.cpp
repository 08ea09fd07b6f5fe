// The live link to OziExplorer CE under Wine, with a fake map program that
// records the message and the file.
#include "tests/coordtools/coordtools_window_support.h"

namespace zelkor::test {
namespace {

TEST_F(CoordToolsTest, OziLinkWritesTheFileThenSendsTheMessage) {
  MessageBoxRecorder boxes;
  TGC_projection w(owner.get());
  w.Edit(TGC_projection::TargetLat)->SetText(L"N 52\u00B0 30.000");
  w.Edit(TGC_projection::TargetLon)->SetText(L"E 13\u00B0 15.000");
  // No map program running.
  w.SendToOzi(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(99));
  EXPECT_FALSE(fs::exists(dir / "apidata1.$$$"));

  FakeOzi ozi;
  FakeOzi::file = dir / "apidata1.$$$";
  // The folder is typed without its closing separator.
  Settings.OziPath = U16FromWide(dir.wstring());
  w.SendToOzi(nullptr);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(FakeOzi::message, WM_USER + 5);
  EXPECT_EQ(FakeOzi::wParam, reinterpret_cast<WPARAM>(w.Handle));
  EXPECT_EQ(FakeOzi::lParam, 110);
  EXPECT_EQ(FakeOzi::fileSeen, "52.500000\r\n13.250000\r\n");

  // A folder that cannot take the file: no message.
  FakeOzi::message = 0;
  Settings.OziPath = U16FromWide((dir / "missing" / "deeper").wstring() + L"\\");
  w.SendToOzi(nullptr);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, Text(100));
  EXPECT_EQ(FakeOzi::message, 0u);
}

TEST_F(CoordToolsTest, OziLinkGivesUpOnAHungMapProgram) {
  // The map program's window lives on a thread that stops taking messages.
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> release{false};
  std::thread hung([&] {
    FakeOzi ozi;
    window = ozi.hwnd;
    while (!release) Sleep(20);
  });
  while (!window) Sleep(5);
  const auto start = std::chrono::steady_clock::now();
  const int result = OziMoveTo(owner->Handle, 1, 2, dir.wstring());
  const auto waited = std::chrono::steady_clock::now() - start;
  release = true;
  hung.join();
  EXPECT_EQ(result, kOziNotRunning);
  EXPECT_LT(waited, std::chrono::seconds(30));  // returns at all: no endless wait
}

}  // namespace
}  // namespace zelkor::test
