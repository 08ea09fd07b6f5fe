// The calculator and unit conversion windows under Wine, driven through their
// controls, and the edit-field hook end to end: an edit menu's Calc Insert
// and Calc Override open the calculator modally and put its result back.
#include "tests/science/science_window_support.h"

#include "framework/character_names.h"
#include "framework/safe_format.h"

namespace zelkor::test {
namespace {

TEST_F(ScienceWindowTest, CalculatorPagesAngleKeyAndColours) {
  TGC_Calculator w(owner.get());
  EXPECT_EQ(w.Caption(), L"Calculator");
  EXPECT_EQ(w.KeypadPage(), 1);
  EXPECT_EQ(w.Key(0)->GetText(), L"1lv");
  EXPECT_EQ(w.Key(6)->GetText(), L"");
  EXPECT_EQ(w.Key(30)->GetText(), L"rad");
  const struct {
    int key;
    COLORREF back, text;
  } colours[] = {{0, RGB(255, 0, 0), RGB(255, 255, 255)}, {1, RGB(0, 255, 0), RGB(0, 0, 0)},
                 {6, RGB(255, 182, 0), RGB(0, 0, 0)},     {12, RGB(87, 39, 0), RGB(255, 255, 255)},
                 {20, RGB(255, 255, 255), RGB(0, 0, 0)},  {41, RGB(255, 182, 0), RGB(0, 0, 0)}};
  for (const auto& c : colours) {
    EXPECT_EQ(w.Key(c.key)->BackColor, c.back) << c.key;
    EXPECT_EQ(w.Key(c.key)->TextColor, c.text) << c.key;
    EXPECT_EQ(GetWindowLongPtrW(w.Key(c.key)->Handle, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << c.key;
  }
  // The window's own back colour is black where no control covers it.
  {
    HDC screen = GetDC(w.Handle);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 8, 8};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(SendMessageW(w.Handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(w.Handle, screen);
  }
  Snapshot(w, L"calculator_page1.png");
  // The angle key cycles on both pages.
  for (const wchar_t* unit : {L"grad", L"gon", L"rad"}) {
    Click(w, w.Key(30));
    EXPECT_EQ(w.Key(30)->GetText(), unit);
  }
  Click(w, w.Key(0));
  EXPECT_EQ(w.KeypadPage(), 2);
  EXPECT_EQ(w.Key(0)->GetText(), L"2lv");
  EXPECT_EQ(w.Key(12)->GetText(), L"asin");
  EXPECT_EQ(w.Key(36)->GetText(), L" ");
  EXPECT_EQ(w.Key(30)->GetText(), L"rad");
  Click(w, w.Key(30));
  EXPECT_EQ(w.Key(30)->GetText(), L"grad");
  Snapshot(w, L"calculator_page2.png");
  Click(w, w.Key(0));
  EXPECT_EQ(w.Key(12)->GetText(), L"sin");

  // Page 3: the constants of const.ini on brown keys; one returns to page 1.
  Press(w, L"const");
  EXPECT_EQ(w.KeypadPage(), 3);
  EXPECT_EQ(w.Key(0)->GetText(), L"pi");
  EXPECT_EQ(w.Key(41)->GetText(), L"");
  EXPECT_EQ(w.Key(0)->BackColor, RGB(87, 39, 0));
  Snapshot(w, L"calculator_constants.png");
  Click(w, w.Key(0));
  EXPECT_EQ(w.KeypadPage(), 1);
  EXPECT_EQ(w.ExpressionEdit()->GetText(), L"pi");
  EXPECT_EQ(w.ResultLabel()->GetText(), L"3.141592654E+00");
}

TEST_F(ScienceWindowTest, CalculatorFieldDisplayModesAndSavedValues) {
  TGC_Calculator w(owner.get());
  w.ExpressionEdit()->SetText(L"2+2");
  Press(w, L"=");
  EXPECT_EQ(w.ResultLabel()->GetText(), L"4");
  Press(w, L"5");
  EXPECT_EQ(w.ExpressionEdit()->GetText(), L"2+25");
  EXPECT_EQ(w.ResultLabel()->GetText(), L"27");

  w.ExpressionEdit()->SetText(L" 1 / 3 ");
  Press(w, L"=");
  const struct {
    const wchar_t* key;
    const wchar_t* result;
  } modes[] = {{L"Fix2", L"0.33"},
               {L"Fix8", L"0.33333333"},
               {L"wiss", L"3.333333333E-01"},
               {L"int", L"0"},
               {L"auto", L"3.333333333E-01"}};
  for (const auto& m : modes) {
    Press(w, m.key);
    EXPECT_EQ(w.ResultLabel()->GetText(), m.result) << AnsiFromWide(m.key);
  }
  // sin(90) in degrees, typed with the keys.
  Press(w, L"clear");
  for (const wchar_t* k : {L"sin", L"9", L"0"}) Press(w, k);
  Click(w, w.Key(30));
  EXPECT_EQ(w.ExpressionEdit()->GetText(), L"sin(90)");
  EXPECT_EQ(w.ResultLabel()->GetText(), L"1");
  DWORD start = 0, end = 0;
  SendMessageW(w.ExpressionEdit()->Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 6u);  // the caret inside the parentheses, where the model's cursor is
  Press(w, L"Fix2");
  EXPECT_EQ(w.GetValue(0), L"1");
  EXPECT_EQ(w.GetValue(1), L"sin(90)");
  EXPECT_EQ(w.GetValue(2), L"3");
  Snapshot(w, L"calculator_sin90.png");

  // Restoring: unreadable numbers are ignored, the expression is calculated.
  TGC_Calculator r(owner.get());
  r.SetValue(0, L"x");
  r.SetValue(1, L"2^10");
  r.SetValue(2, L"");
  EXPECT_EQ(r.Key(30)->GetText(), L"rad");
  EXPECT_EQ(r.ResultLabel()->GetText(), L"1024");
  r.SetValue(0, L"2");
  r.SetValue(2, L"4");
  EXPECT_EQ(r.Key(30)->GetText(), L"gon");
  EXPECT_EQ(r.ResultLabel()->GetText(), L"1024.00000000");
}

// What the help page promises, typed into the window, in both languages.
TEST_F(ScienceWindowTest, CalculatorDoesWhatItsPageSays) {
  std::ifstream in(fs::path(std::wstring(ZELKOR_DATA_DIR) + L"help/Calculator.html"), std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const wchar_t* typed;
    const wchar_t* english;
    const wchar_t* german;
    const char* sentence;  // as the page has it
  } cases[] = {
      {L"2^3!", L"64", L"64", "it binds before the power: 2^3! = 64, 3!^2 = 36"},
      {L"3!^2", L"36", L"36", "it binds before the power: 2^3! = 64, 3!^2 = 36"},
      {L"--2", L"2", L"2", "--2 = 2"},
      {L"1e-3*1000", L"1", L"1", "in either letter case: 1e-3, 2.5E+2"},
      {L"2.5E+2", L"250", L"250", "in either letter case: 1e-3, 2.5E+2"},
      {L"sin(1,2)", L"Wrong number of arguments : SIN", L"Falsche Anzahl Argumente: SIN",
       "sin(1,2) shows \"Wrong number of arguments : SIN\""},
  };
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Calculator w(owner.get());
    for (const auto& c : cases) {
      w.ExpressionEdit()->SetText(c.typed);
      Press(w, L"=");
      EXPECT_EQ(w.ResultLabel()->GetText(), std::string(language) == "english" ? c.english : c.german)
          << language << ' ' << AnsiFromWide(c.typed);
      EXPECT_NE(page.find(c.sentence), std::string::npos) << c.sentence;
    }
  }
}

// The hook end to end: the calculator opens modally over the asking window,
// its own field offers no calculator entries meanwhile, and its result lands
// in the field.
TEST_F(ScienceWindowTest, EditMenuCalcInsertAndOverride) {
  MessageBoxRecorder boxes;
  RegisterCalcHook();
  TMiniAppEdit* field = owner->AddEdit(new TMiniAppEdit(owner.get(), L"a 3*4 b", 10, 10, 200, 24, false, false));
  SendMessageW(field->Handle, EM_SETSEL, 2, 5);
  int chosen = kEditCalcInsert;
  SetEditMenuTracker([&](HMENU menu, HWND, POINT) {
    EXPECT_NE(GetMenuState(menu, kEditCalcInsert, MF_BYCOMMAND), static_cast<UINT>(-1));
    return chosen;
  });
  bool nestedOffered = true;
  std::wstring shown;
  auto closeCalculator = [&] {
    RunLater(300, [&] {
      HWND calc = FindWindowW(L"CalculatorDlg", nullptr);
      ASSERT_NE(calc, nullptr);
      EXPECT_EQ(CalcTarget, owner.get());
      HMENU nested = BuildEditMenu(*field);
      nestedOffered = GetMenuState(nested, kEditCalcInsert, MF_BYCOMMAND) != static_cast<UINT>(-1);
      DestroyMenu(nested);
      wchar_t title[128] = {};
      GetWindowTextW(calc, title, 128);
      shown = title;
      PostMessageW(calc, WM_CLOSE, 0, 0);
    });
  };
  closeCalculator();
  ShowEditMenu(*field, {5, 5});
  EXPECT_EQ(field->GetText(), L"a 12 b");
  EXPECT_FALSE(nestedOffered);
  EXPECT_EQ(shown, L"Calculator");
  EXPECT_EQ(CalcTarget, nullptr);
  // The calculator remembered its values under its own section.
  std::string saved;
  {
    // Closed again at once: an open file cannot be replaced on Windows.
    std::ifstream ini(dir / "Zelkor_dlg.ini");
    saved.assign(std::istreambuf_iterator<char>(ini), {});
  }
  EXPECT_NE(saved.find("[CalculatorDlg]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("I1=3*4"), std::string::npos) << saved;

  // Override: the result replaces the whole text.
  field->SetText(L"x 2^5 y");
  SendMessageW(field->Handle, EM_SETSEL, 2, 5);
  chosen = kEditCalcOverride;
  closeCalculator();
  ShowEditMenu(*field, {5, 5});
  EXPECT_EQ(field->GetText(), L"32");
  EXPECT_EQ(CalcTarget, nullptr);

  // A comma outside a call (a German decimal comma) comes back as the
  // calculator's error, in the loaded language, never as the 1 before it.
  const struct {
    const char* language;
    const wchar_t* shown;
  } commas[] = {{"english", L"x Comma outside a function at 2 y"},
                {"germany", L"x Komma au\u00DFerhalb einer Funktion an Stelle 2 y"}};
  for (const auto& c : commas) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, c.language);
    field->SetText(L"x 1,5*2 y");
    SendMessageW(field->Handle, EM_SETSEL, 2, 7);
    chosen = kEditCalcInsert;
    closeCalculator();
    ShowEditMenu(*field, {5, 5});
    EXPECT_EQ(field->GetText(), c.shown) << c.language;
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);

  // A menu closed without a calculator command frees the hook for the next.
  chosen = 0;
  ShowEditMenu(*field, {5, 5});
  EXPECT_EQ(CalcTarget, nullptr);
  for (const auto& b : boxes.boxes) ADD_FAILURE() << "message box: " << AnsiFromWide(b.text);
}

// The category list speaks the interface's language, as the unit lists do.
TEST_F(ScienceWindowTest, UnitCategoriesInTheInterfaceLanguage) {
  const struct {
    const char* language;
    const wchar_t* categories[3];  // length, volume, speed
    const wchar_t* decimetre;
  } languages[] = {{"english", {L"Length", L"Volume", L"Speed"}, L"Decimeter"},
                   {"germany", {L"L\u00e4nge", L"Volumen", L"Geschw."}, L"Dezimeter"}};
  for (const auto& l : languages) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, l.language);
    TGC_Einheiten w(owner.get());
    for (int k = 0; k < 3; ++k) {
      Select(w, w.Category(), std::array{0, 2, 5}[k]);
      EXPECT_EQ(w.Category()->GetText(), l.categories[k]) << l.language;
    }
    for (int c = 0; c < w.Category()->GetCount(); ++c) {
      Select(w, w.Category(), c);
      EXPECT_EQ(w.Category()->GetText().find(L'|'), std::wstring::npos) << l.language << ' ' << c;
      EXPECT_EQ(w.Category()->GetText().find(L'/'), std::wstring::npos) << l.language << ' ' << c;
    }
    Select(w, w.Category(), 0);
    Select(w, w.UnitA(), 2);
    EXPECT_EQ(w.UnitA()->GetText(), l.decimetre) << l.language;
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(ScienceWindowTest, UnitConversion) {
  TGC_Einheiten w(owner.get());
  EXPECT_EQ(w.Caption(), L"Convert units");
  ASSERT_GE(w.Category()->GetCount(), 14);
  EXPECT_EQ(w.Category()->GetItemIndex(), 0);
  EXPECT_EQ(w.UnitA()->GetItemIndex(), 0);
  EXPECT_EQ(w.CaptionA()->GetText(), L"m");
  Select(w, w.UnitA(), 1);
  EXPECT_EQ(w.CaptionA()->GetText(), L"km");
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    int note = 0;  // the information box shown, if any
  } forward[] = {
      {L"0.25", L"250"},
      {L"1000000000", L"1E012"},
      // Below 2.2E-308 a double holds fewer digits; only those are written
      // (1E-320 holds four: not 9.999888672E-318), and what holds none is 0
      // with a note.
      {L"1e-320", L"1E-317"},
      {L"1.234e-318", L"1.234E-315"},
      {L"5e-324", L"0", 1653},
      {L" 2.5E-3 ", L"2.5"},
  };
  for (const auto& c : forward) {
    MessageBoxRecorder boxes;
    w.ValueA()->SetText(c.a);
    Click(w, w.ForwardButton());
    EXPECT_EQ(w.ValueB()->GetText(), c.b) << AnsiFromWide(c.a);
    ASSERT_EQ(boxes.boxes.size(), c.note ? 1u : 0u) << AnsiFromWide(c.a);
    if (c.note) EXPECT_EQ(boxes.boxes[0].text, LanguageText(c.note));
  }
  // A value that is no number is not converted as 0: an error box naming the
  // field by its unit, and the other field keeps its text.
  for (const wchar_t* bad : {L"1,5", L"abc", L"1e400", L"", L"1x"}) {
    MessageBoxRecorder boxes;
    w.ValueA()->SetText(bad);
    Click(w, w.ForwardButton());
    ASSERT_EQ(boxes.boxes.size(), 1u) << AnsiFromWide(bad);
    EXPECT_NE(boxes.boxes[0].text.find(L"\"km\""), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
    EXPECT_EQ(w.ValueB()->GetText(), L"2.5") << AnsiFromWide(bad);
  }
  w.ValueB()->SetText(L"250");
  Click(w, w.BackwardButton());
  EXPECT_EQ(w.ValueA()->GetText(), L"0.25");
  w.ValueB()->SetText(L"0.001");
  Click(w, w.BackwardButton());
  EXPECT_EQ(w.ValueA()->GetText(), L"1E-006");
  Snapshot(w, L"units_length.png");
  // Another category resets both lists and captions; the values stay.
  Select(w, w.Category(), 3);
  EXPECT_EQ(w.UnitA()->GetItemIndex(), 0);
  EXPECT_EQ(w.UnitB()->GetItemIndex(), 0);
  EXPECT_EQ(w.CaptionA()->GetText(), L"kg");
  EXPECT_EQ(w.ValueA()->GetText(), L"1E-006");

  // A result that fits is shown though the way through the base unit would
  // not fit (1E308 Torr are 1.3E310 Pa; GNU units' ratio gives 1.3595098E305).
  Select(w, w.Category(), 7);
  Select(w, w.UnitA(), w.UnitA()->FindItem(L"Torr", -1));
  Select(w, w.UnitB(), w.UnitB()->FindItem(L"Techn. atmosphere", -1));
  {
    MessageBoxRecorder boxes;
    w.ValueA()->SetText(L"1e308");
    Click(w, w.ForwardButton());
    EXPECT_EQ(w.ValueB()->GetText(), L"1.359509806E305");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  // The page says what the refusals above showed.
  std::ifstream in(fs::path(std::wstring(ZELKOR_DATA_DIR) + L"help/Einheiten.html"), std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(page.find("Anything that is not a number (such as 1,5, 1x or an empty field) is refused"), std::string::npos);
  EXPECT_NE(page.find("1E308 Torr are 1.359509806E305 techn. atmospheres"), std::string::npos);
  EXPECT_EQ(page.find("counts as 0"), std::string::npos);
}

// What stops a number is named as typed, with its place, in both languages:
// a character, a blank of any kind inside the number, a comma (once only the
// comma was).
TEST_F(ScienceWindowTest, UnitConversionNamesWhatStopsTheNumber) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Einheiten w(owner.get());
    const std::u16string field = U16FromWide(w.CaptionA()->GetText());
    const struct {
      const wchar_t* typed;
      int text;
      char32_t character;
      int64_t place;
    } cases[] = {
        {L"1\u03A92", 2000, 0x3A9, 2},        {L"12x", 2000, U'x', 3},
        {L"1\u00A02", 2001, 0xA0, 2},         {L"1\t2", 2001, U'\t', 2},
        {L"1 2", 2001, U' ', 2},               {L"1\u200B2", 2000, 0x200B, 2},
        {L"1\U0001F600", 2000, 0x1F600, 2},   {L"...", 2000, U'.', 2},
        {L"\u2192 5", 2000, 0x2192, 1},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.typed));
      MessageBoxRecorder boxes;
      w.ValueA()->SetText(c.typed);
      w.ValueB()->SetText(L"kept");
      Click(w, w.ForwardButton());
      EXPECT_EQ(w.ValueB()->GetText(), L"kept");
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text,
                WideFromU16(FormatText(Lingua.GetText(c.text), {field, CharacterName(c.character), c.place})));
    }
    // A plain number still converts.
    MessageBoxRecorder boxes;
    Select(w, w.UnitB(), 1);
    w.ValueA()->SetText(L"12.5");
    Click(w, w.ForwardButton());
    EXPECT_EQ(w.ValueB()->GetText(), L"0.0125");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// The calculator takes a no-break space as a blank, and names a character
// Windows-1252 cannot hold in its result, with its place, in both languages
// (once calculated as the name "?"); the field keeps what was typed.
TEST_F(ScienceWindowTest, CalculatorReadsTypedTextAsTyped) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    TGC_Calculator w(owner.get());
    w.ExpressionEdit()->SetText(L"1+\u00A02");
    Press(w, L"=");
    EXPECT_EQ(w.ResultLabel()->GetText(), L"3");
    const struct {
      const wchar_t* typed;
      char32_t character;
      int64_t place;
    } cases[] = {{L"1+\u03A9", 0x3A9, 3}, {L"1+\u20092", 0x2009, 3}, {L"\U0001F600*2+\u2192", 0x1F600, 1}};
    for (const auto& c : cases) {
      w.ExpressionEdit()->SetText(c.typed);
      Press(w, L"=");
      EXPECT_EQ(w.ResultLabel()->GetText(),
                WideFromU16(FormatText(Lingua.GetText(2162), {CharacterName(c.character), c.place})));
      EXPECT_EQ(w.ExpressionEdit()->GetText(), c.typed);
    }
    w.ExpressionEdit()->SetText(L"2*(3+4)");
    Press(w, L"=");
    EXPECT_EQ(w.ResultLabel()->GetText(), L"14");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(ScienceWindowTest, UnitToolWithoutItsFileDoesNotOpen) {
  Settings.AppDir = (dir.u16string() + u"\\");
  try {
    TGC_Einheiten w(owner.get());
    FAIL() << "opened without units.csv";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("units.csv"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zelkor::test
