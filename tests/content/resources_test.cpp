// The compiled-in resources as the program finds them: every tool-menu bitmap in
// both sizes, the logo and the icon, loaded by name from the executable.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zelkor {
namespace {

struct Expected {
  std::wstring name;
  int width;
  int height;
};

// Bitmap names from the tool table that the menu registers its tools from.
std::vector<Expected> ExpectedBitmaps() {
  std::vector<Expected> out{{L"BM_ZELKOR", 88, 120}};
  std::ifstream in(ZELKOR_TOOL_TABLE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;  // header and comments
    std::istringstream fields(line);
    std::string order, base;
    std::getline(fields, order, '\t');
    std::getline(fields, base, '\t');
    std::wstring wide(base.begin(), base.end());
    out.push_back({L"BM_" + wide, 48, 48});
    out.push_back({L"BM_" + wide + L"_2", 96, 96});
  }
  return out;
}

TEST(Resources, EveryBitmapLoadsWithItsSizeAnd24Bits) {
  const auto expected = ExpectedBitmaps();
  ASSERT_EQ(expected.size(), 1u + 2u * 48u);
  for (const auto& e : expected) {
    SCOPED_TRACE(std::string(e.name.begin(), e.name.end()));
    HANDLE h = LoadImageW(GetModuleHandleW(nullptr), e.name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(h, nullptr);
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectW(h, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, e.width);
    EXPECT_EQ(dib.dsBm.bmHeight, e.height);
    EXPECT_EQ(dib.dsBmih.biBitCount, 24);
    DeleteObject(h);
  }
}

TEST(Resources, BitmapNamesIgnoreCase) {
  // Resource names are matched without regard to case; the menu asks in the
  // table's spelling, and any spelling finds the same bitmap.
  for (const wchar_t* name : {L"BM_Latten_2", L"BM_LATTEN_2", L"bm_primzahl"}) {
    EXPECT_NE(FindResourceW(nullptr, name, MAKEINTRESOURCEW(2) /* RT_BITMAP */), nullptr);
  }
}

TEST(Resources, MainIconHasTheUsualSizes) {
  for (int size : {16, 32, 48}) {
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0);
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(icon));
  }
}

}  // namespace
}  // namespace zelkor
