// The throw window under Wine: in vacuum and with the materials of its file,
// in the interface language; without its file it is not made.
#include "tests/science-everyday/everyday_window_support.h"

#include "science/ui/throw_dlg.h"

namespace zelkor::test {
namespace {


TEST_F(EverydayToolsTest, ThrowInVacuumAndWithMaterials) {
  WriteFile("WurfMaterial.txt",
            "(none)=\r\nTennis ball=57.7,0.55,0.067\r\nTwo fields=10,0.8\r\nno equals sign\r\n");
  MessageBoxRecorder boxes;
  TGC_Wurf w(owner.get());
  EXPECT_EQ(w.Edit(TGC_Wurf::Gravity)->GetText(), L"9.81");
  EXPECT_EQ(w.Edit(TGC_Wurf::AirDensity)->GetText(), L"1.293");
  ASSERT_EQ(w.MaterialBox()->GetCount(), 4);
  EXPECT_EQ(w.MaterialBox()->GetItemIndex(), 0);
  w.Edit(TGC_Wurf::Speed)->SetText(L"20");
  w.Edit(TGC_Wurf::Angle)->SetText(L"45");
  Click(w, w.SimulateButton());
  EXPECT_EQ(w.Edit(TGC_Wurf::FlightTime)->GetText(), L"2.9 s");
  EXPECT_EQ(w.Edit(TGC_Wurf::Height)->GetText(), L"10.2 m");
  EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"40.8 m");

  // The elevation is an angle and may carry its degree sign.
  for (const wchar_t* angle : {L"45\u00B0", L"45\u00B0 00'", L" 45 "}) {
    w.Edit(TGC_Wurf::Distance)->SetText(L"");
    w.Edit(TGC_Wurf::Angle)->SetText(angle);
    Click(w, w.SimulateButton());
    EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"40.8 m") << AnsiFromWide(angle);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_NE(HelpPage(L"Wurf.html").find("also with the degree sign: 45&#176; or 45&#176; 30'"), std::string::npos);
  w.Edit(TGC_Wurf::Angle)->SetText(L"91\u00B0");
  Click(w, w.SimulateButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"0 to 90"), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"");
  boxes.boxes.clear();
  w.Edit(TGC_Wurf::Angle)->SetText(L"45");

  Select(w, w.MaterialBox(), 1);
  EXPECT_EQ(w.Edit(TGC_Wurf::Mass)->GetText(), L"57.7");
  EXPECT_EQ(w.Edit(TGC_Wurf::DragCoefficient)->GetText(), L"0.55");
  EXPECT_EQ(w.Edit(TGC_Wurf::Diameter)->GetText(), L"0.067");
  EXPECT_TRUE(w.DragBox()->GetChecked());
  Click(w, w.SimulateButton());
  EXPECT_NE(w.Edit(TGC_Wurf::Distance)->GetText(), L"40.8 m");  // drag shortens it
  Snapshot(w, L"everyday_throw.png");

  Select(w, w.MaterialBox(), 2);
  EXPECT_EQ(w.Edit(TGC_Wurf::Diameter)->GetText(), L"");
  Select(w, w.MaterialBox(), 3);  // a line without "=": an empty item
  EXPECT_EQ(w.Edit(TGC_Wurf::Mass)->GetText(), L"");
  EXPECT_TRUE(w.DragBox()->GetChecked());
  EXPECT_TRUE(boxes.boxes.empty());

  // With drag and no body data there is no flight: the mass is named in the
  // error box (no mass of 0), and no results are shown.
  Click(w, w.SimulateButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"\"" + Text(567) + L"\""), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
  EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), L"");
  Select(w, w.MaterialBox(), 0);
  EXPECT_FALSE(w.DragBox()->GetChecked());
  EXPECT_EQ(w.Edit(TGC_Wurf::Diameter)->GetText(), L"");
  w.Edit(TGC_Wurf::Gravity)->SetText(L"0");
  Click(w, w.SimulateButton());
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(w.Edit(TGC_Wurf::FlightTime)->GetText().find(L"inf"), std::wstring::npos);
}

TEST_F(EverydayToolsTest, ThrowRestoresTheDragBoxAndLocksTheBodyFields) {
  WriteFile("WurfMaterial.txt", "(none)=\r\n");
  const std::wstring ini = (dir / "dlg.ini").wstring();
  {
    TGC_Wurf w(owner.get());
    w.Edit(TGC_Wurf::Speed)->SetText(L"12");
    w.DragBox()->SetChecked(false);
    SaveState(w, ini, w.ClassName());
  }
  TGC_Wurf w(owner.get());
  LoadState(w, ini, L"WurfDlg");
  EXPECT_EQ(w.Edit(TGC_Wurf::Speed)->GetText(), L"12");
  EXPECT_EQ(w.GetValue(10), L"0");
  EXPECT_TRUE(GetWindowLongW(w.Edit(TGC_Wurf::Mass)->Handle, GWL_STYLE) & ES_READONLY);
  w.SetValue(10, L"1");
  w.AfterLoadState();
  EXPECT_FALSE(GetWindowLongW(w.Edit(TGC_Wurf::Mass)->Handle, GWL_STYLE) & ES_READONLY);
}

// The shipped material list names its materials in the interface's language.
TEST_F(EverydayToolsTest, ThrowMaterialsInTheInterfaceLanguage) {
  Settings.AppDir = U16FromWide(ZELKOR_DATA_DIR);
  const struct {
    const char* language;
    const wchar_t *none, *tennis;
  } languages[] = {{"germany", L"(keins)", L"Tennisball"}, {"english", L"(none)", L"Tennis ball"}};
  for (const auto& l : languages) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, l.language);
    TGC_Wurf w(owner.get());
    ASSERT_GT(w.MaterialBox()->GetCount(), 1) << l.language;
    EXPECT_EQ(w.MaterialBox()->GetText(), l.none) << l.language;
    Select(w, w.MaterialBox(), 1);
    EXPECT_EQ(w.MaterialBox()->GetText(), l.tennis) << l.language;
    EXPECT_EQ(w.Edit(TGC_Wurf::Mass)->GetText(), L"57.7") << l.language;
  }
}

// Bodies of the shipped list with drag, in both interface languages: the
// flight time and distance shown are those of the landing, as an independent
// integration of the model gives them (python3, throw_peer_test.cpp: 2.310 s
// and 5.261 m for the table-tennis ball, 4.547 s straight up for the tennis
// ball, 137.358 m for the golf ball), not those of a moment before it, nor,
// for a throw barely off the ground, of a moment after it (the nearly flat
// tennis ball showed 1.8 m, farther than in vacuum).
TEST_F(EverydayToolsTest, ThrowWithDragShowsTheLanding) {
  Settings.AppDir = U16FromWide(ZELKOR_DATA_DIR);
  const struct {
    int material;  // row of the shipped WurfMaterial.txt
    const wchar_t *speed, *angle, *time, *height, *distance;
  } cases[] = {
      {6, L"20", L"80", L"2.3 s", L"6.4 m", L"5.3 m"},
      {1, L"30", L"90", L"4.5 s", L"25.2 m", L"0.0 m"},
      {2, L"70", L"12", L"2.9 s", L"10.2 m", L"137.4 m"},
      // Nearly flat: 3.5 mm up, down at 0.053 s and 1.57 m, short of vacuum's 1.60 m.
      {1, L"30", L"0.5", L"0.1 s", L"0.0 m", L"1.6 m"},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_Wurf w(owner.get());
    for (const auto& c : cases) {
      Select(w, w.MaterialBox(), c.material);
      ASSERT_TRUE(w.DragBox()->GetChecked()) << language;
      w.Edit(TGC_Wurf::Speed)->SetText(c.speed);
      w.Edit(TGC_Wurf::Angle)->SetText(c.angle);
      Click(w, w.SimulateButton());
      const std::string what = std::string(language) + " " + AnsiFromWide(w.MaterialBox()->GetText());
      EXPECT_EQ(w.Edit(TGC_Wurf::FlightTime)->GetText(), c.time) << what;
      EXPECT_EQ(w.Edit(TGC_Wurf::Height)->GetText(), c.height) << what;
      EXPECT_EQ(w.Edit(TGC_Wurf::Distance)->GetText(), c.distance) << what;
    }
    EXPECT_TRUE(boxes.boxes.empty()) << language;
  }
}

TEST_F(EverydayToolsTest, ThrowWithoutItsMaterialFileIsNotMade) {
  EXPECT_THROW(TGC_Wurf w(owner.get()), FileException);
  // An empty list still makes a window whose list does nothing.
  WriteFile("WurfMaterial.txt", "");
  TGC_Wurf w(owner.get());
  EXPECT_EQ(w.MaterialBox()->GetCount(), 0);
  w.ApplyMaterial(nullptr);
}

}  // namespace
}  // namespace zelkor::test
