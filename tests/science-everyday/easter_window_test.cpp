// The Easter window under Wine: dates listed and searched, odd years refused,
// the result saved and restored, every caption whole at large fonts.
#include "tests/science-everyday/everyday_window_support.h"

#include "science/ui/easter_dlg.h"

namespace zelkor::test {
namespace {


std::wstring Unwrapped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c != L'\r' && c != L'\n' && c != L' ') out += c;
  }
  return out;
}

TEST_F(EverydayToolsTest, EasterListsSearchesAndRefusesOddYears) {
  MessageBoxRecorder boxes;
  TGC_Ostern w(owner.get());
  EXPECT_EQ(w.FeastBox()->GetItemIndex(), 4);
  Click(w, w.ListButton());
  EXPECT_EQ(w.FirstYearEdit()->GetText(), L"1583");
  EXPECT_EQ(w.LastYearEdit()->GetText(), L"8702");
  const std::wstring all = w.ResultEdit()->GetText();
  EXPECT_EQ(Unwrapped(all).size(), 7120u * 8u);  // the whole list, not cut by the field
  EXPECT_EQ(all.substr(0, 8), L"10041583");
  // Wrapped to the field's width.
  EXPECT_LE(all.find(L"\r\n"), static_cast<size_t>(w.WrapWidth()));

  Select(w, w.FeastBox(), 8);
  w.FirstYearEdit()->SetText(L"2011");
  w.LastYearEdit()->SetText(L"2011");
  Click(w, w.ListButton());
  EXPECT_EQ(w.ResultEdit()->GetText(), L"13062011 ");

  Select(w, w.FeastBox(), 4);
  w.FirstYearEdit()->SetText(L"1900");
  w.LastYearEdit()->SetText(L"2100");
  w.DigitsEdit()->SetText(L"2403");
  Click(w, w.SearchButton());
  EXPECT_EQ(w.ResultEdit()->GetText(), L"24031940 ");
  EXPECT_TRUE(boxes.boxes.empty());
  // Nothing to list is never an empty list without a word: a reversed range
  // and search digits that are not digits are refused naming why, and a
  // search that finds nothing says so. The result stays.
  const struct {
    const wchar_t *first, *last, *digits;
    bool search;
    std::wstring says;
    UINT icon;
  } refusals[] = {
      {L"2030", L"2020", L"", false, L"(2030) lies after the last one (2020)", MB_ICONHAND},
      {L"2030", L"2020", L"24", true, L"(2030) lies after the last one (2020)", MB_ICONHAND},
      {L"1900", L"2100", L"31x", true, L"\"" + Text(364) + L"\"", MB_ICONHAND},
      {L"1900", L"2100", L"", true, Text(1866), MB_ICONHAND},
      {L"1900", L"2100", L"123456789", true, Text(1866), MB_ICONHAND},
      {L"1900", L"2100", L"3102", true, Text(1867), MB_ICONASTERISK},  // no 31 February
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(AnsiFromWide(std::wstring(r.first) + L" " + r.last + L" " + r.digits));
    boxes.boxes.clear();
    w.ResultEdit()->SetText(L"kept");
    w.FirstYearEdit()->SetText(r.first);
    w.LastYearEdit()->SetText(r.last);
    w.DigitsEdit()->SetText(r.digits);
    Click(w, r.search ? w.SearchButton() : w.ListButton());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(r.says), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
    EXPECT_EQ(boxes.boxes[0].flags & r.icon, r.icon);
    if (r.icon == MB_ICONHAND) EXPECT_EQ(w.ResultEdit()->GetText(), L"kept");
  }
  const std::string page = HelpPage(L"Ostern.html");
  EXPECT_NE(page.find("A first year after the last one is refused"), std::string::npos);
  boxes.boxes.clear();

  // Years without a date: an error box; the window and its inputs stay.
  w.ResultEdit()->SetText(L"kept");
  for (const wchar_t* year : {L"0", L"-5"}) {
    w.FirstYearEdit()->SetText(year);
    w.LastYearEdit()->SetText(L"2000");
    Click(w, w.ListButton());
    EXPECT_EQ(w.FirstYearEdit()->GetText(), year);
  }
  w.FirstYearEdit()->SetText(L"9999");
  w.LastYearEdit()->SetText(L"10000");
  w.DigitsEdit()->SetText(L"24");
  Click(w, w.SearchButton());
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_NE(boxes.boxes[0].text.find(L"1 to 9999"), std::wstring::npos);
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONHAND, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(w.ResultEdit()->GetText(), L"kept");
  Snapshot(w, L"everyday_easter.png");
}

TEST_F(EverydayToolsTest, EasterSavesTheResultAndRestoresOnlyAValidFeast) {
  TGC_Ostern w(owner.get());
  w.FirstYearEdit()->SetText(L"2024");
  w.LastYearEdit()->SetText(L"2025");
  Click(w, w.ListButton());
  ChooseFile(L"easter.txt");
  w.SaveResult(nullptr);
  std::ifstream in(dir / "easter.txt", std::ios::binary);
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_EQ(saved.str(), "31032024 20042025 \r\n");

  for (const auto& [text, want] : std::vector<std::pair<std::wstring, int>>{
           {L"8", 8}, {L"x", 8}, {L"10", 8}, {L"-1", 8}, {L"0", 0}}) {
    w.SetValue(TGC_Ostern::Feast, text);
    EXPECT_EQ(w.FeastBox()->GetItemIndex(), want) << text;
  }
  EXPECT_EQ(w.GetValue(TGC_Ostern::Feast), L"0");
}

// On the small screen at every font height it takes, in both languages:
// each caption and button shows its whole text and lies where the window
// can show it (a short width cut the last column to nothing once).
TEST_F(EverydayToolsTest, EasterShowsEveryCaptionWholeAtLargeFonts) {
  const platform::DeviceScreenSize screenBefore = platform::GetDeviceScreen();
  platform::SetDeviceScreen({240, 320});
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const int32_t height : {8, 10, 12, 14, 16}) {
      SCOPED_TRACE(testing::Message() << language << " h" << height);
      Settings.GlobalFontHeigth = height;
      TGC_Ostern w(owner.get());
      Pump(20);
      const int reach = ShownReach(w.Handle, SB_HORZ);
      int shown = 0;
      for (HWND child = GetWindow(w.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        const bool button = _wcsicmp(kind, L"Button") == 0;
        const std::wstring text = WindowText(child);
        if ((!button && _wcsicmp(kind, L"Static") != 0) || text.empty() || !IsWindowVisible(child)) continue;
        const RECT r = RectInWindow(w.Handle, child);
        EXPECT_LE(DrawnTextWidth(child, text) + (button ? 4 : 0), r.right - r.left) << AnsiFromWide(text);
        EXPECT_TRUE(r.left >= 0 && r.right <= reach) << AnsiFromWide(text) << " at " << r.left << "-" << r.right;
        ++shown;
      }
      EXPECT_GE(shown, 5);
    }
  }
  platform::SetDeviceScreen(screenBefore);
}

}  // namespace
}  // namespace zelkor::test
