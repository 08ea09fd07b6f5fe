// The felt-temperature window under Wine: wind chill and heat index with
// their bands and notes, refusals, and its remembered texts.
#include "tests/science-everyday/everyday_window_support.h"

#include "science/ui/windchill_dlg.h"

namespace zelkor::test {
namespace {


TEST_F(EverydayToolsTest, WindChillAndHeatIndexWithTheirBands) {
  MessageBoxRecorder boxes;
  TGC_Windchill w(owner.get());
  const struct {
    bool wind;
    const wchar_t *a, *b, *shown;
    int text;
    COLORREF colour;
  } cases[] = {
      {true, L"-10", L"30", L"-20", 285, RGB(255, 255, 255)},
      {true, L"-30", L"50", L"-49", 282, RGB(90, 180, 180)},
      {true, L"", L" ", L"0", 1651, RGB(255, 255, 255)},  // empty inputs count as 0: calm air
      {false, L"30", L"50", L"31", 287, RGB(180, 255, 180)},
      {false, L"40", L"60", L"63", 290, RGB(255, 180, 180)},
      // Outside where an index is defined: the air temperature, a note and
      // no advice (not "dress warmly" at 25 degrees, nor heat stroke at 0).
      {true, L"25", L"20", L"25", 1651, RGB(255, 255, 255)},
      {true, L"-5", L"3", L"-5", 1651, RGB(255, 255, 255)},
      {false, L"0", L"50", L"0", 1652, RGB(255, 255, 255)},
      {false, L"-10", L"50", L"-10", 1652, RGB(255, 255, 255)},
      // The NWS procedure: the regression below 80 F in humid air, its
      // humid-air adjustment from 80 F, the dry-air one, the simple formula
      // in dry air.
      {false, L"26.4", L"100", L"30", 286, RGB(255, 255, 255)},  // 29.7
      {false, L"26.6", L"100", L"30", 287, RGB(180, 255, 180)},  // 30.4
      {false, L"27", L"100", L"33", 287, RGB(180, 255, 180)},    // 32.9
      {false, L"35", L"5", L"31", 287, RGB(180, 255, 180)},      // 31.2
      {false, L"26.7", L"0", L"25", 286, RGB(255, 255, 255)},
      // Far beyond the charts: no value and no advice.
      {false, L"100", L"100", L"", 1861, RGB(255, 255, 255)},
      {true, L"-100", L"500", L"", 1860, RGB(255, 255, 255)},
      {true, L"-0.3", L"4", L"0", 1651, RGB(255, 255, 255)},  // never "-0"
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    const int t = c.wind ? TGC_Windchill::ChillTemperature : TGC_Windchill::HeatTemperature;
    const int result = c.wind ? TGC_Windchill::ChillResult : TGC_Windchill::HeatResult;
    w.Edit(t)->SetText(c.a);
    w.Edit(t + 1)->SetText(c.b);
    Click(w, c.wind ? w.ChillButton() : w.HeatButton());
    EXPECT_EQ(w.Edit(result)->GetText(), c.shown) << c.a << ' ' << c.b;
    EXPECT_EQ(w.Edit(result)->BackColor, c.colour) << c.a << ' ' << c.b;
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Text(c.text));
    EXPECT_EQ(boxes.boxes[0].flags & MB_ICONASTERISK, static_cast<UINT>(MB_ICONASTERISK));
  }
  Snapshot(w, L"everyday_windchill.png");
  // The page says what the empty inputs above did, in both languages.
  const std::string page = HelpPage(L"Windchill.html");
  for (const char* sentence : {"An empty field counts as 0 and shows the 0", "Ein leeres Feld z&#228;hlt als 0 und zeigt die 0",
                               "\"-0\" is never shown", "Far beyond the charts the index does not apply"}) {
    EXPECT_NE(page.find(sentence), std::string::npos) << sentence;
  }
  EXPECT_EQ(page.find("without a number counts as 0"), std::string::npos);

  // A negative wind has no index: an error box naming the wind and what it
  // allows; no index is shown for it.
  boxes.boxes.clear();
  w.Edit(TGC_Windchill::ChillTemperature)->SetText(L"-10");
  w.Edit(TGC_Windchill::Wind)->SetText(L"-5");
  Click(w, w.ChillButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"0 to 500"), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_NE(w.Edit(TGC_Windchill::ChillResult)->GetText(), L"13");

  // A typo is never computed as 0: a decimal comma gets a box that says so,
  // a stray letter the box that names it and its position; no index is
  // shown for either. Blanks around a number are ignored, and full-width
  // digits read as digits.
  const struct {
    const wchar_t* temperature;
    const wchar_t* says;  // part of the box, or nothing for a result
  } typos[] = {{L"30,5", L"decimal point"}, {L"30x", L"\"x\" at position 3"}, {L"\uff13\uff10", nullptr},
               {L" 30 ", nullptr}};
  for (const auto& t : typos) {
    boxes.boxes.clear();
    w.Edit(TGC_Windchill::HeatResult)->SetText(L"");
    w.Edit(TGC_Windchill::HeatTemperature)->SetText(t.temperature);
    w.Edit(TGC_Windchill::Humidity)->SetText(L"50");
    Click(w, w.HeatButton());
    SCOPED_TRACE(AnsiFromWide(t.temperature));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    if (t.says) {
      EXPECT_NE(boxes.boxes[0].text.find(t.says), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
      EXPECT_NE(boxes.boxes[0].text.find(Text(278)), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
      EXPECT_EQ(w.Edit(TGC_Windchill::HeatResult)->GetText(), L"");
    } else {
      EXPECT_EQ(w.Edit(TGC_Windchill::HeatResult)->GetText(), L"31");
    }
  }
}

// A language file whose decimal-comma row lost its directive: the box still
// says what is wrong and names the field, in the program's own wording.
TEST_F(EverydayToolsTest, ABrokenDecimalCommaRowStillGivesTheMessage) {
  std::string texts = ReadFileBytes(std::filesystem::path(ZELKOR_DATA_DIR) / "english.lng");
  size_t line = 0;
  for (int n = 0; n < 1820; ++n) line = texts.find('\n', line) + 1;
  texts.replace(line, texts.find('\r', line) - line, "Invalid format %d");
  CreateLingua();
  Lingua.LoadFromText(texts);
  MessageBoxRecorder boxes;
  TGC_Windchill w(owner.get());
  w.Edit(TGC_Windchill::HeatTemperature)->SetText(L"30,5");
  w.Edit(TGC_Windchill::Humidity)->SetText(L"50");
  Click(w, w.HeatButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"decimal point"), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_NE(boxes.boxes[0].text.find(Text(278)), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
}

TEST_F(EverydayToolsTest, WindChillRemembersItsTextsInItsOwnSection) {
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    MessageBoxRecorder boxes;
    TGC_Windchill w(owner.get());
    w.Edit(TGC_Windchill::ChillTemperature)->SetText(L"-30");
    w.Edit(TGC_Windchill::Wind)->SetText(L"50");
    Click(w, w.ChillButton());
    SaveState(w, ini, w.ClassName());
  }
  TGC_Windchill w(owner.get());
  LoadState(w, ini, L"WindchillDlg");
  EXPECT_EQ(w.Edit(TGC_Windchill::ChillResult)->GetText(), L"-49");
  EXPECT_EQ(w.Edit(TGC_Windchill::ChillResult)->BackColor, RGB(255, 255, 255));
  std::ifstream in{fs::path(ini)};
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 14), "[WindchillDlg]");
}

}  // namespace
}  // namespace zelkor::test
