// The Data Matrix tool window under Wine: text typed, symbol generated in the
// view, the view scrolled and centred, pictures saved as BMP and JPEG and
// opened again, and the messages for bad input and broken picture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codes/ui/data_matrix_dlg.h"
#include "framework/lingua.h"
#include "framework/text_encoding.h"
#include "framework/safe_format.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/text_conversion.h"
#include "tests/app/app_fixture.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring Text(int n) { return LanguageText(n); }

std::wstring Formatted(int n, std::initializer_list<TFormatArg> args) {
  const std::wstring format = Text(n);
  const std::u16string text = FormatText(std::u16string(format.begin(), format.end()), args);
  return std::wstring(text.begin(), text.end());
}

// The popup of the menu bar, item by item (separators as "-").
std::vector<std::wstring> PopupCaptions(TMiniAppWindow& w) {
  HMENU popup = GetSubMenu(w.MenuHandle(), 1);
  std::vector<std::wstring> captions;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    wchar_t buffer[128] = {};
    GetMenuStringW(popup, i, buffer, 128, MF_BYPOSITION);
    captions.push_back(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR ? L"-" : buffer);
  }
  return captions;
}

// The popup item with language text n, chosen as the menu bar chooses it.
void Menu(TMiniAppWindow& w, int n) {
  HMENU popup = GetSubMenu(w.MenuHandle(), 1);
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    wchar_t buffer[128] = {};
    GetMenuStringW(popup, i, buffer, 128, MF_BYPOSITION);
    if (buffer == Text(n)) {
      SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, i), 0), 0);
      ReportParkedErrors();
      return;
    }
  }
  ADD_FAILURE() << "no menu item " << n;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool IsDark(std::uint32_t pixel) {
  return ((pixel >> 16 & 255) + (pixel >> 8 & 255) + (pixel & 255)) < 3 * 128;
}

// Picture a's pixels, taken as dark or light, equal picture b's.
int DarknessDifferences(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int differences = 0;
  for (int i = 0; i < a.Width() * a.Height(); ++i) differences += IsDark(a.Pixels()[i]) != IsDark(b.Pixels()[i]);
  return differences;
}

class DataMatrixWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    LoadEnglishTexts(Dir());
    owner = std::make_unique<TTestWindow>(nullptr, L"DataMatrixOwner");
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    owner.reset();
    AppTest::TearDown();
  }
  // The next file chooser gets this name typed and is accepted.
  void ChooseFile(const std::wstring& name) { test::ChooseFile(name, &patterns, &prompt); }
  void Generate(TGC_Datamatrix& w, const std::wstring& text, const std::wstring& module = L"", int size = 0,
                int encodation = 0) {
    w.TextField()->SetText(text);
    w.ModuleField()->SetText(module);
    Select(w, w.SizeBox(), size);
    Select(w, w.EncodationBox(), encodation);
    Click(w, w.GenerateButton());
  }
  std::unique_ptr<TTestWindow> owner;
  std::wstring patterns, prompt;
};

// The module size field is reached by a tap, takes typed digits, shows them
// whole and keeps them among the saved values.
TEST_F(DataMatrixWindowTest, ModuleFieldTakesTypedDigitsAndKeepsThem) {
  TGC_Datamatrix w(owner.get());
  ShowWindow(w.Handle, SW_SHOW);
  TMiniAppEdit* field = w.ModuleField();
  RECT r{};
  GetWindowRect(field->Handle, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(w.Handle, &centre);
  HWND tapped = ChildWindowFromPointEx(w.Handle, centre, CWP_SKIPINVISIBLE);
  ASSERT_EQ(tapped, field->Handle) << "another control covers the field";
  POINT inField = centre;
  MapWindowPoints(w.Handle, tapped, &inField, 1);
  SendMessageW(tapped, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inField.x, inField.y));
  SendMessageW(tapped, WM_LBUTTONUP, 0, MAKELPARAM(inField.x, inField.y));
  ASSERT_EQ(GetFocus(), field->Handle);
  for (wchar_t c : std::wstring(L"12")) SendMessageW(GetFocus(), WM_CHAR, c, 0);
  EXPECT_EQ(w.GetValue(1), L"12");
  // Both digits in view: the first character still starts at the left.
  const LRESULT first = SendMessageW(field->Handle, EM_POSFROMCHAR, 0, 0);
  RECT client{};
  GetClientRect(field->Handle, &client);
  EXPECT_GE(static_cast<short>(LOWORD(first)), 0);
  EXPECT_LE(field->TextWidth(L"20"), client.right - client.left);
}

TEST_F(DataMatrixWindowTest, OpensFromTheToolTableWithItsControlsAndMenu) {
  bool found = false;
  for (const TToolRow& row : ToolTable()) {
    if (row.base != L"DATAMATRIX") continue;
    found = true;
    ASSERT_TRUE(row.factory);
    EXPECT_EQ(row.factory(owner.get())->ClassName(), L"DataMatrixDlg");
  }
  EXPECT_TRUE(found);
  TGC_Datamatrix w(owner.get());
  const std::vector<std::wstring> captions = PopupCaptions(w);
  ASSERT_GE(captions.size(), 4u);
  EXPECT_EQ(std::vector<std::wstring>(captions.begin(), captions.begin() + 4),
            (std::vector<std::wstring>{Text(135), L"-", Text(442), Text(441)}));
  EXPECT_EQ(w.SizeBox()->GetCount(), 31);
  EXPECT_EQ(w.SizeBox()->GetItemIndex(), 0);
  EXPECT_EQ(w.EncodationBox()->GetCount(), 6);
  EXPECT_EQ(w.GenerateButton()->GetText(), Text(436));
  Menu(w, 135);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find(L"help\\DataMatrix.html"), std::wstring::npos);
  EXPECT_TRUE(fs::exists(Dir() / "help" / "DataMatrix.html"));

  w.SetValue(0, L"two\r\nlines");
  w.SetValue(1, L"3");
  EXPECT_EQ(w.GetValue(0), L"two\r\nlines");
  EXPECT_EQ(w.GetValue(1), L"3");
}

TEST_F(DataMatrixWindowTest, GeneratesTheTightestSymbolCentredWithItsSizeText) {
  TGC_Datamatrix w(owner.get());
  ShowWindow(w.Handle, SW_SHOW);
  // Letters in the module size field are refused and nothing is drawn; an
  // empty field means 2 pixels and shows them.
  {
    MessageBoxRecorder boxes;
    Generate(w, L"Eile mit Weile", L"abc");
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(w.PictureShown());
    EXPECT_EQ(w.ModuleField()->GetText(), L"abc");
  }
  Generate(w, L"Eile mit Weile", L"");
  ASSERT_TRUE(w.PictureShown());
  EXPECT_EQ(w.ModuleField()->GetText(), L"2");
  // What the help page says of the field.
  EXPECT_NE(HelpPageText(Dir(), "DataMatrix.html")
                .find("empty means 2 (shown in the field); text that is not a whole number, and numbers outside 1 to "
                      "20, are reported."),
            std::string::npos);
  EXPECT_EQ(w.SizeText(), L"12x26");
  ASSERT_EQ(w.Picture().Width(), 60);
  ASSERT_EQ(w.Picture().Height(), 32);
  EXPECT_EQ(w.Picture().Pixels()[0] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(w.Picture().Pixels()[4 * 60 + 4] & 0xFFFFFF, 0u);
  RECT c{};
  w.View()->GetClientRect(c);
  const POINT at = w.PicturePosition();
  EXPECT_EQ(at.x, c.left + (c.right - c.left - 60) / 2);
  EXPECT_EQ(at.y, c.top + (c.bottom - c.top - 32) / 2);
  // The view shows it: the finder corner dark, the view's own colour round it.
  UpdateWindow(w.Handle);
  RedrawWindow(w.View()->Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump(50);
  HDC dc = GetDC(w.View()->Handle);
  EXPECT_EQ(GetPixel(dc, at.x + 4, at.y + 4), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, at.x + 1, at.y + 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, c.right - 2, c.bottom - 2), RGB(76, 96, 169));
  ReleaseDC(w.View()->Handle, dc);
  Snapshot(w, L"datamatrix_small");

  // Every encodation makes a symbol; the chosen size shows as the size text.
  for (int encodation = 0; encodation < 6; ++encodation) {
    Generate(w, L"N52 31.123", L"3", 10, encodation);
    EXPECT_EQ(w.SizeText(), L"32x32") << encodation;
    EXPECT_EQ(w.Picture().Width(), 36 * 3);
  }
}

TEST_F(DataMatrixWindowTest, LargePictureScrollsFromTheOffsets) {
  TGC_Datamatrix w(owner.get());
  ShowWindow(w.Handle, SW_SHOW);
  Generate(w, std::wstring(1100, L'7'), L"8");
  EXPECT_EQ(w.SizeText(), L"88x88");
  const int width = w.Picture().Width();
  EXPECT_EQ(width, 92 * 8);
  RECT c{};
  w.View()->GetClientRect(c);
  ASSERT_LT(c.right - c.left, width);
  EXPECT_EQ(w.View()->GetHorzScroll().max, width);
  EXPECT_EQ(w.View()->GetVertScroll().max, w.Picture().Height());
  EXPECT_EQ(w.View()->GetHorzScroll().page, c.right - c.left + 1);
  EXPECT_EQ(w.PicturePosition().x, c.left);
  w.View()->Scroll(SB_HORZ, SB_PAGEDOWN);
  w.View()->Scroll(SB_VERT, SB_LINEDOWN);
  EXPECT_GT(w.OffsetX(), 0);
  EXPECT_GT(w.OffsetY(), 0);
  EXPECT_EQ(w.PicturePosition().x, c.left - w.OffsetX());
  EXPECT_EQ(w.PicturePosition().y, c.top - w.OffsetY());
  // To the far end: the picture's right edge meets the view's.
  w.View()->Scroll(SB_HORZ, SB_BOTTOM);
  EXPECT_EQ(w.OffsetX(), width - (c.right - c.left));
  Snapshot(w, L"datamatrix_scrolled");
  // A new symbol starts at the top left again.
  Generate(w, std::wstring(1100, L'7'), L"8");
  EXPECT_EQ(w.OffsetX(), 0);
  EXPECT_EQ(w.OffsetY(), 0);
}

TEST_F(DataMatrixWindowTest, BadInputGivesMessagesAndKeepsThePicture) {
  TGC_Datamatrix w(owner.get());
  MessageBoxRecorder boxes;
  Generate(w, L"kept");
  ASSERT_TRUE(w.PictureShown());
  const int width = w.Picture().Width();
  // A module size that is no whole number of 1 to 20 pixels names its field
  // and the range; no text at all takes 2 pixels, shown in the field.
  const auto u16 = [](const std::wstring& t) { return std::u16string(t.begin(), t.end()); };
  const std::wstring badModule = Formatted(1200, {u16(Text(1400)), u16(Formatted(1201, {"1", "20"}))});
  // A fraction or exponent: a whole number is needed; a letter: that letter
  // and its place.
  const std::wstring wholeModule = Formatted(2002, {u16(Text(1400)), u16(Formatted(1201, {"1", "20"}))});
  const auto unreadable = [&](const char16_t* character) { return Formatted(2000, {u16(Text(1400)), character, 1}); };
  const struct {
    std::wstring text, module;
    int size;
    std::wstring message;
    std::wstring moduleAfter;
  } cases[] = {
      {L"x", L"0", 0, badModule, L"0"},
      {L"x", L"-4", 0, badModule, L"-4"},
      {L"x", L"21", 0, badModule, L"21"},
      {L"x", L"2.5", 0, wholeModule, L"2.5"},
      {L"x", L"99999999999", 0, badModule, L"99999999999"},
      {L"x", L"1e400", 0, wholeModule, L"1e400"},
      {std::wstring(1559, L'x'), L"", 0, Formatted(761, {1559, 1558}), L"2"},
      {L"x", L"abc", 0, unreadable(u"\"a\""), L"abc"},
      {L"x", L"\x03A9", 0, unreadable(u"\"\u03A9\""), L"\x03A9"},
      {L"Eile mit Weile", L"", 1, Formatted(762, {14, "10x10", 3}), L"2"},
  };
  for (const auto& c : cases) {
    boxes.boxes.clear();
    Generate(w, c.text, c.module, c.size);
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.module;
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(w.Picture().Width(), width);
    EXPECT_EQ(w.TextField()->GetText(), c.text);
    EXPECT_EQ(w.ModuleField()->GetText(), c.moduleAfter);
  }
  // Exactly the capacity fits.
  boxes.boxes.clear();
  Generate(w, std::wstring(1558, L'x'), L"1");
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(w.SizeText(), L"144x144");

  boxes.boxes.clear();
  Click(w, w.SayingButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"Eile mit Weile");
  EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(DataMatrixWindowTest, PicturesSaveAsBmpAndJpegAndOpenAgain) {
  TGC_Datamatrix w(owner.get());
  ShowWindow(w.Handle, SW_SHOW);
  MessageBoxRecorder boxes;
  // Nothing to save yet.
  Menu(w, 442);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(763));

  Generate(w, L"GC1234 N52 E013", L"4");
  TBitmap generated;
  generated.Assign(w.Picture());
  const struct {
    const wchar_t* name;
    bool bmp;
  } saves[] = {{L"symbol.bmp", true}, {L"upper.BMP", true}, {L"symbol.jpg", false}, {L"symbol.png", false}};
  for (const auto& s : saves) {
    ChooseFile(s.name);
    Menu(w, 442);
    EXPECT_EQ(patterns, L"*.bmp;*.jpg;*.jpeg");
    EXPECT_EQ(prompt, Text(229));
    const std::string bytes = ReadFile(Dir() / s.name);
    ASSERT_GT(bytes.size(), 4u) << fs::path(s.name).string();
    EXPECT_EQ(bytes.substr(0, 2), s.bmp ? std::string("BM") : std::string("\xFF\xD8"));
    EXPECT_EQ(w.PictureFile(), DirText() + s.name);
  }
  EXPECT_TRUE(boxes.boxes.size() == 1u);

  // Another symbol, then the saved pictures back; the size text stays.
  Generate(w, L"other", L"2");
  const std::wstring sizeText = w.SizeText();
  for (const wchar_t* name : {L"symbol.bmp", L"symbol.jpg"}) {
    ChooseFile(name);
    Menu(w, 441);
    Pump(50);
    EXPECT_EQ(DarknessDifferences(w.Picture(), generated), 0) << fs::path(name).string();
    EXPECT_EQ(w.SizeText(), sizeText);
    EXPECT_EQ(w.OffsetX(), 0);
  }
  Snapshot(w, L"datamatrix_opened");
  EXPECT_EQ(boxes.boxes.size(), 1u);

  // Broken files: an error box each, the picture as it was.
  {
    std::ofstream(Dir() / "broken.bmp", std::ios::binary) << "BM not really a bitmap";
    std::ofstream(Dir() / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 cut short";
  }
  for (const wchar_t* name : {L"broken.bmp", L"broken.jpg"}) {
    boxes.boxes.clear();
    ChooseFile(name);
    Menu(w, 441);
    Pump(50);
    ASSERT_EQ(boxes.boxes.size(), 1u) << fs::path(name).string();
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(DarknessDifferences(w.Picture(), generated), 0);
  }
  // A missing file changes nothing.
  boxes.boxes.clear();
  ChooseFile(L"missing.bmp");
  Menu(w, 441);
  Pump(50);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(w.PictureFile(), DirText() + L"broken.jpg");

  // A save that cannot be written is reported.
  boxes.boxes.clear();
  EXPECT_FALSE(w.SavePicture(DirText() + L"no such folder\\x.bmp"));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// X12 and EDIFACT have no small letters: the symbol is made as chosen, and
// Generate says, in either language, that it holds them as capitals and what a
// reader gets (quoted up to 60 characters). Where the text stays as it is,
// nothing is said.
TEST_F(DataMatrixWindowTest, GenerateSaysWhereTheSymbolHoldsCapitals) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(Dir(), language);
    TGC_Datamatrix w(owner.get());
    MessageBoxRecorder boxes;
    const std::wstring longText = L"Geocache im Wald " + std::wstring(60, L'x');
    const struct {
      int encodation;
      std::wstring text;
      std::string read;  // empty: no message
    } cases[] = {
        {3, L"Geocache im Wald", "GEOCACHE IM WALd"},
        {4, L"Gr\u00fc\u00dfe", "GR\xFC\xDF" "e"},
        {3, longText, "GEOCACHE IM WALD " + std::string(43, 'X') + "..."},
        {3, L"AB!cdefghijkl", ""},
        {3, L"GEOCACHE IM WALD", ""},
        {0, L"Geocache im Wald", ""},
        {2, L"Geocache im Wald", ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(AnsiFromWide(c.text));
      boxes.boxes.clear();
      Generate(w, c.text, L"2", 0, c.encodation);
      EXPECT_TRUE(w.PictureShown());
      if (c.read.empty()) {
        EXPECT_TRUE(boxes.boxes.empty());
        continue;
      }
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text,
                WideFromU16(FormatText(Lingua.GetText(1687), {TDataMatrix::EncodationName(c.encodation), c.read})));
      EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
      EXPECT_NE(Lingua.GetText(1687), std::u16string(kMissingText));
    }
  }
  LoadEnglishTexts(Dir());
}

// Symbols of every encodation saved as BMP and JPEG where the Linux readers
// find them (data_matrix_pictures_check.sh decodes them after this test), with
// a list of the files, the text each must give (as hexadecimal bytes) and the
// readers that must read it.
TEST_F(DataMatrixWindowTest, SavesPicturesForTheIndependentReaders) {
  const fs::path out(ZELKOR_PICTURE_OUT_DIR);
  std::error_code ignored;
  fs::remove_all(out, ignored);
  fs::create_directories(out);
  TGC_Datamatrix w(owner.get());
  MessageBoxRecorder boxes;
  const struct {
    int encodation;
    std::wstring text;
    int size;
    std::wstring read = {};  // what the readers get, when it is not the text
  } cases[] = {
      // Characters only Windows-1252 has: UTF-8 after an ECI, which
      // ZXingReader reads as the typed text and dmtxread writes as a byte
      // (26) before the UTF-8 bytes.
      {0, L"\u20ac 5 \u2013 \u201eCache\u201c \u2026", 0},
      {5, L"Preis: 5 \u20ac", 0},
      {2, L"gr\u00fc\u00dfe \u201ehier\u201c", 0},
      {0, L"Eile mit Weile 123 \u00e4\u00f6\u00fc\u00df", 0},
      {1, L"GC2026 N52 E013", 0},
      {2, L"eile mit weile", 0},
      {3, L"N52 31*E013>45", 0},
      {4, L"N52 31.123 E013 24.456", 0},
      {5, L"Bytes: \u00c4\u00d6\u00dc \u00df", 0},
      {0, L"Rechteck 16x48", 30},
      // Said in a box: X12 holds the small letters as capitals.
      {3, L"Geocache im Wald", 0, L"GEOCACHE IM WALd"},
      {3, L"AB!cdefghijkl", 0},
  };
  std::ofstream list(out / "pictures.txt", std::ios::binary);
  int n = 0;
  for (const auto& c : cases) {
    Generate(w, c.text, L"4", c.size, c.encodation);
    // A text with a character ISO 8859-1 lacks is UTF-8 in the symbol.
    std::string bytes = AnsiFromWide(c.read.empty() ? c.text : c.read);
    const bool utf8 = std::any_of(bytes.begin(), bytes.end(), [](char b) {
      return static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) <= 0x9F;
    });
    if (utf8) bytes = Cp1252ToUtf8(bytes);
    std::string hex;
    for (unsigned char byte : bytes) {
      static const char digits[] = "0123456789abcdef";
      hex += digits[byte >> 4];
      hex += digits[byte & 15];
    }
    for (const char* extension : {".bmp", ".jpg"}) {
      const std::string name = "symbol" + std::to_string(n) + extension;
      ASSERT_TRUE(w.SavePicture((out / name).wstring()));
      // libdmtx 0.7 finds no symbol in the JPEG of the flat rectangle (it
      // reads the BMP); ZXingReader reads both.
      const bool dmtxread = !(c.size == 30 && std::string(extension) == ".jpg");
      list << name << " " << hex << (dmtxread ? " zxing,dmtx" : " zxing") << (utf8 ? " 1a" + hex : "") << "\n";
    }
    ++n;
  }
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(L"GEOCACHE IM WALd"), std::wstring::npos);
}

}  // namespace
}  // namespace zelkor::test
