// The control base and the standard controls, read and written through their
// real system windows.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/ui/date_time.h"
#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "tests/framework/fixture.h"
#include "tests/framework/gdi_object_count.h"
#include "tests/framework/png_writer.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

using ControlsTest = FrameworkTest;

// Each text goes through an edit field, a label and a button. Both the Text member and GetText are
// compared, so neither may lag behind the other. The texts cover empty, characters outside ASCII,
// one that needs a surrogate pair, and a long one.
TEST_F(ControlsTest, TextIsWrittenAndReadBack) {
  TTestWindow w(nullptr, L"TextDlg");
  auto* edit = w.AddEdit(new TMiniAppEdit(&w, L"", 10, 10, 200, 24, false, false));
  auto* label = w.AddLabel(new TMiniAppLabel(&w, L"first", 10, 40, 200, 20));
  auto* button = w.AddButton(new TMiniAppButton(&w, L"Go", 10, 70, 80, 24));
  const std::wstring texts[] = {L"", L"N 52\u00B0 31.000", L"\u20AC \u03A9 \U0001F600", std::wstring(4000, L'x')};
  // The casts give the braced list a single element type; without them the three different pointer
  // types would not deduce.
  for (TMiniAppControl* c : {static_cast<TMiniAppControl*>(edit), static_cast<TMiniAppControl*>(label),
                             static_cast<TMiniAppControl*>(button)}) {
    for (const auto& t : texts) {
      c->SetText(t);
      EXPECT_EQ(c->Text, t);
      EXPECT_EQ(c->GetText(), t);
    }
  }
  // A single-line field keeps its first kSingleLineTextLimit characters.
  edit->SetText(std::wstring(5000, L'y'));
  // 5000 characters come back cut, while the 4000 above came back whole, so this test needs
  // kSingleLineTextLimit to lie between the two.
  EXPECT_EQ(edit->GetText(), std::wstring(kSingleLineTextLimit, L'y'));
}

// The steps build on each other: the start is set first, and the length then counts from it. Start
// 2 and length 3 in "abcdef" select "cde", and replacing that with "XY" gives "abXYf".
TEST_F(ControlsTest, SelectionOperationsOnAnEditField) {
  TTestWindow w(nullptr, L"SelDlg");
  auto* e = w.AddEdit(new TMiniAppEdit(&w, L"abcdef", 10, 10, 200, 24, false, false));
  e->SetSelStart(2);
  EXPECT_EQ(e->GetSelStart(), 2);
  EXPECT_EQ(e->GetSelLength(), 0);
  EXPECT_EQ(e->GetSelText(), L"");
  e->SetSelLength(3);
  EXPECT_EQ(e->GetSelText(), L"cde");
  e->ReplaceSelection(L"XY");
  EXPECT_EQ(e->GetText(), L"abXYf");
  e->SetFocus();
  // Taking the focus puts the caret at the end of the text: 5 is the length of "abXYf", whereas
  // the replacement itself ended at 4.
  EXPECT_EQ(e->GetSelStart(), 5);
}

TEST_F(ControlsTest, ClipboardCopyCutAndRead) {
  TTestWindow w(nullptr, L"ClipDlg");
  auto* e = w.AddEdit(new TMiniAppEdit(&w, L"N 52\u00B0 \u20AC", 10, 10, 200, 24, false, false));
  // With true the whole text is copied, though the test has selected nothing. With false, as
  // below, only the selection counts.
  e->CopyToClipboard(true);
  EXPECT_EQ(GetClipboardText(w.Handle), L"N 52\u00B0 \u20AC");
  e->SetSelStart(0);
  e->SetSelLength(2);
  e->CutToClipboard(false);
  EXPECT_EQ(e->GetText(), L"52\u00B0 \u20AC");
  EXPECT_EQ(GetClipboardText(w.Handle), L"N ");
  // Nothing to copy: the clipboard keeps what it had.
  e->SetSelStart(0);
  e->CopyToClipboard(false);
  EXPECT_EQ(GetClipboardText(w.Handle), L"N ");
  // The clipboard holds text but no bitmap, and a format that is not there reads as an empty
  // string.
  EXPECT_EQ(GetClipboardFormatText(CF_BITMAP, w.Handle), L"");
}

// The brush is made on the first real colour change and replaced when the back colour changes. The
// label is not handed to AddLabel here, and the test deletes it itself to see the brush go.
TEST_F(ControlsTest, ColoursMakeOneBrushThatDiesWithTheControl) {
  TTestWindow w(nullptr, L"ColourDlg");
  auto* label = new TMiniAppLabel(&w, L"x", 10, 10, 50, 20);
  label->SetBackColor(RGB(255, 255, 255));  // the colour it has: no change
  EXPECT_FALSE(label->OwnColors);
  EXPECT_EQ(label->Brush, nullptr);
  // Changing the text colour alone is enough to need a brush, which then carries the unchanged
  // white back colour.
  label->SetTextColor(RGB(200, 0, 0));
  EXPECT_TRUE(label->OwnColors);
  ASSERT_NE(label->Brush, nullptr);
  LOGBRUSH lb{};
  GetObjectW(label->Brush, sizeof(lb), &lb);
  EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));  // a brush of the back colour
  HBRUSH first = label->Brush;
  label->SetBackColor(RGB(0, 0, 64));
  // GetObjectType returns 0 for a handle that no longer names a GDI object, so the handle value
  // kept beforehand shows whether the brush was deleted.
  EXPECT_EQ(GetObjectType(first), 0u);  // the old one is gone
  HBRUSH second = label->Brush;
  EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
  delete label;
  EXPECT_EQ(GetObjectType(second), 0u);
}

TEST_F(ControlsTest, OpeningWindowsAgainAndAgainLeavesNoGdiObjects) {
  // Each call builds and destroys a whole window, touching the places that use GDI: a measured
  // label, coloured controls, text measuring and a menu bar.
  auto open = [] {
    TTestWindow w(nullptr, L"LeakDlg");
    auto* a = w.AddLabel(new TMiniAppLabel(&w, L"a", 10, 10, 50, -1));
    a->SetBackColor(RGB(10, 20, 30));
    auto* e = w.AddEdit(new TMiniAppEdit(&w, L"e", 10, 40, 50, 20, false, false));
    e->SetTextColor(RGB(200, 0, 0));
    // Called only for the work it does; the result is not needed.
    e->CharsPerLine();
    TMiniAppMenuPopup* popup = w.GetMainMenu()->AddPopup(L"Menu");
    AddMenuItem(&w, popup, L"x", nullptr);
    w.GetMainMenu()->CreateMenuBar();
  };
  ASSERT_TRUE(WatchGdiObjects()) << "the program's GDI calls could not be counted";
  open();  // the fonts are made once and kept
  const size_t before = LiveGdiObjects();
  for (int i = 0; i < 30; ++i) open();
  // The margin of 2 allows for small variation, but a single object left behind in each of the 30
  // rounds would exceed it by far.
  EXPECT_LE(LiveGdiObjects(), before + 2);
}

TEST_F(ControlsTest, WindowAnswersTheControlColourMessages) {
  TTestWindow w(nullptr, L"CtlColorDlg");
  auto* plain = w.AddLabel(new TMiniAppLabel(&w, L"p", 10, 10, 50, 20));
  auto* coloured = w.AddLabel(new TMiniAppLabel(&w, L"c", 10, 40, 50, 20));
  auto* clear = w.AddLabel(new TMiniAppLabel(&w, L"t", 10, 70, 50, 20));
  coloured->SetBackColor(RGB(1, 2, 3));
  clear->Transparent = true;
  HDC dc = GetDC(w.Handle);
  // Sends the window the message a static control sends its parent before painting. The answer is
  // the background brush, and the colours are left set in the device context, which is why the
  // test reads them from dc afterwards.
  auto ask = [&](TMiniAppControl* c) {
    return SendMessageW(w.Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c->Handle));
  };
  EXPECT_EQ(ask(coloured), reinterpret_cast<LRESULT>(coloured->Brush));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(ask(clear), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_NE(ask(plain), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  ReleaseDC(w.Handle, dc);
}

// The cases agree with client / blank - 3: 100 / 4 - 3 = 22 and 16 / 4 - 3 = 1. Where that gives
// nothing positive, as for 12 / 4 - 3 = 0, or the blank width is 0, the answer is 30.
TEST_F(ControlsTest, CharsPerLineFromClientAndBlankWidth) {
  const struct {
    int client, blank, chars;
  } cases[] = {{100, 4, 22}, {8, 4, 30}, {100, 0, 30}, {12, 4, 30}, {16, 4, 1}};
  for (const auto& c : cases) EXPECT_EQ(CharsPerLineFor(c.client, c.blank), c.chars) << c.client << "/" << c.blank;
}

// Only the first bar separates, so later ones stay in the result; a text without a bar comes back
// whole.
TEST_F(ControlsTest, TextAfterBar) {
  EXPECT_EQ(TextAfterBar(L"Koord|Koordinaten"), L"Koordinaten");
  EXPECT_EQ(TextAfterBar(L"a|b|c"), L"b|c");
  EXPECT_EQ(TextAfterBar(L"plain"), L"plain");
  EXPECT_EQ(TextAfterBar(L"|x"), L"x");
}

TEST_F(ControlsTest, SetHeightKeepsAChildInItsParentsCoordinates) {
  TTestWindow w(nullptr, L"BoundsDlg");
  auto* b = w.AddButton(new TMiniAppButton(&w, L"B", 30, 50, 80, 24));
  // A frame change reads every child's bounds back.
  SetWindowPos(w.Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(b->Left, 30);
  EXPECT_EQ(b->Top, 50);
  b->SetHeight(40);
  RECT r;
  GetWindowRect(b->Handle, &r);
  // GetWindowRect answers in screen coordinates. Mapping both corners into the window's client
  // area makes them comparable with the position the button was created at.
  MapWindowPoints(nullptr, w.Handle, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.bottom - r.top, 40);
}

TEST_F(ControlsTest, LabelHeightAndAlignment) {
  TTestWindow w(nullptr, L"LabelDlg");
  // A height of -1 asks the label to measure itself: the font's height plus 2. The rectangle in
  // the next label fixes its height instead, 63 - 40 = 23.
  auto* measured = w.AddLabel(new TMiniAppLabel(&w, L"m", 10, 10, 100, -1));
  auto* fixed = w.AddLabel(new TMiniAppLabel(&w, L"f", TControlRect{10, 40, 110, 63}));
  HDC dc = GetWindowDC(nullptr);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(measured->Height, tm.tmHeight + 2);
  EXPECT_EQ(fixed->Height, 23);
  // Left alignment has no bit of its own (SS_LEFT is 0), so it shows as both of these bits being
  // clear. Changing from 2 back to 0 therefore has to remove the old bit.
  auto bits = [&] { return GetWindowLongPtrW(measured->Handle, GWL_STYLE) & (SS_CENTER | SS_RIGHT); };
  measured->SetAlignment(1);
  EXPECT_EQ(bits(), SS_CENTER);
  measured->SetAlignment(2);
  EXPECT_EQ(bits(), SS_RIGHT);
  measured->SetAlignment(0);
  EXPECT_EQ(bits(), 0);
  EXPECT_EQ(measured->Alignment, 0);
}

TEST_F(ControlsTest, CheckBoxStateAndValueText) {
  TTestWindow w(nullptr, L"CheckDlg");
  auto* box = w.AddCheckBox(new TMiniAppCheckBox(&w, L"Bold", 10, 10, 100, 24));
  EXPECT_FALSE(box->GetChecked());
  const struct {
    const char* text;
    bool checked;
  } cases[] = {{"1", true}, {"0", false}, {"", true}, {"x", true}, {"00", true}};
  for (const auto& c : cases) {
    // Only the exact text "0" clears the box; an empty text and "00" both check it. Reading back
    // gives just "1" or "0", whatever was written.
    box->SetValueText(c.text);
    EXPECT_EQ(box->GetChecked(), c.checked) << c.text;
    EXPECT_EQ(box->GetValueText(), c.checked ? "1" : "0");
  }
  // A click toggles it as the user would.
  box->SetChecked(false);
  SendMessageW(box->Handle, BM_CLICK, 0, 0);
  EXPECT_TRUE(box->GetChecked());
}

TEST_F(ControlsTest, ComboBoxItems) {
  TTestWindow w(nullptr, L"ComboDlg");
  auto* combo = w.AddComboBox(new TMiniAppComboBox(&w, 10, 10, 150, 200));
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_EQ(combo->GetItemIndex(), -1);
  EXPECT_EQ(combo->AddItem(L"x"), 0);
  EXPECT_EQ(combo->AddItem(L"Abc"), 1);
  EXPECT_EQ(combo->AddItem(L"abd"), 2);
  // The search matches the start of an item without regard to case, and begins after the given
  // index: -1 searches from the top and finds "Abc", 1 goes on to "abd".
  EXPECT_EQ(combo->FindItem(L"ab", -1), 1);
  EXPECT_EQ(combo->FindItem(L"ab", 1), 2);
  EXPECT_EQ(combo->FindItem(L"zz", -1), -1);
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->GetItemIndex(), 2);
  // An index outside the list leaves nothing selected.
  combo->SetItemIndex(3);
  EXPECT_EQ(combo->GetItemIndex(), -1);
  combo->SetItemIndex(2);
  int changes = 0;
  combo->OnSelChange = TMiniAppNotifyEvent::Fn([&](TMiniAppObject*) { ++changes; });
  // A combo box does not notify its parent when the program sets the selection, so the
  // notification is sent by hand. The handle in lParam tells the window which control it is about.
  SendMessageW(w.Handle, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->Handle));
  EXPECT_EQ(changes, 1);
  combo->Clear();
  EXPECT_EQ(combo->GetCount(), 0);
}

// Reference values from Python: datetime(1899, 12, 30) + timedelta(days=v),
// rounded to the millisecond; a negative value counts the days back but the
// time of day forward (-1.25 is the 29th, 06:00).
TEST_F(ControlsTest, DateTimeValuesAndSystemTimes) {
  // 60 and 61 are neighbouring days, 28 February and 1 March, because 1900 was not a leap year.
  const struct {
    double value;
    WORD y, mo, d, h, mi, s, ms;
  } cases[] = {
      {0.0, 1899, 12, 30, 0, 0, 0, 0},         {45000.5, 2023, 3, 15, 12, 0, 0, 0},
      {1.25, 1899, 12, 31, 6, 0, 0, 0},        {36526.0, 2000, 1, 1, 0, 0, 0, 0},
      {60.0, 1900, 2, 28, 0, 0, 0, 0},         {61.0, 1900, 3, 1, 0, 0, 0, 0},
      {-1.25, 1899, 12, 29, 6, 0, 0, 0},       {44986.999999999, 2023, 3, 2, 0, 0, 0, 0},
      {51544.0, 2041, 2, 12, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SYSTEMTIME st = SystemTimeFromDateTime(c.value);
    EXPECT_EQ(st.wYear, c.y) << c.value;
    EXPECT_EQ(st.wMonth, c.mo) << c.value;
    EXPECT_EQ(st.wDay, c.d) << c.value;
    EXPECT_EQ(st.wHour, c.h) << c.value;
    EXPECT_EQ(st.wMinute, c.mi) << c.value;
    EXPECT_EQ(st.wSecond, c.s) << c.value;
    EXPECT_EQ(st.wMilliseconds, c.ms) << c.value;
    // This value lies under 0.1 ms before midnight and rounds up into the next day, so converting
    // back gives 44987 rather than the value put in.
    if (c.value != 44986.999999999) {
      EXPECT_DOUBLE_EQ(DateTimeFromSystemTime(st), c.value);
    }
  }
}

TEST_F(ControlsTest, DateAndTimePickersStartAtNowAndKeepWhatIsSet) {
  TTestWindow w(nullptr, L"PickerDlg");
  const double before = NowAsDateTime();
  auto* date = w.AddDate(new TMiniDate(&w, L"", 10, 10, 150, 24));
  auto* time = w.AddTime(new TMiniTime(&w, L"", 10, 40, 150, 24));
  const double after = NowAsDateTime();
  const double oneSecond = 1.0 / 86400;
  // The pickers work in whole seconds, so the lower bound is cut to the second, with one more
  // second of slack.
  EXPECT_GE(date->GetDate(), std::floor(before * 86400) / 86400 - oneSecond);
  EXPECT_LE(date->GetDate(), after + oneSecond);
  EXPECT_NEAR(time->GetTime(), before, 2 * oneSecond);
  // 2023-03-15 12:34:56
  const double value = 45000 + (12 * 3600 + 34 * 60 + 56) / 86400.0;
  date->SetDate(value);
  time->SetTime(value);
  EXPECT_NEAR(date->GetDate(), value, 1e-9);
  // The time picker keeps the day as well as the time of day: the full value is compared, to
  // within 1e-9 days, or about 0.09 ms.
  EXPECT_NEAR(time->GetTime(), value, 1e-9);
}

TEST_F(ControlsTest, ControlsJoinTheirWindowAndLeaveTheRegistry) {
  TTestWindow w(nullptr, L"TreeDlg");
  auto* b = w.AddButton(new TMiniAppButton(&w, L"B", 10, 10, 50, 20));
  EXPECT_EQ(b->OwnerWindow, &w);
  EXPECT_EQ(b->Parent, &w);
  EXPECT_EQ(w.FindChildByHandle(b->Handle), b);
  EXPECT_EQ(FindControlByHandle(b->Handle), b);
  EXPECT_EQ(w.ControlCount(), 1);
  // The handle is copied first, so that the check after DestroyHandle does not depend on what the
  // button object still holds.
  HWND h = b->Handle;
  w.DestroyHandle();
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(ControlsTest, FontsAreMadeOncePerNameAndSize) {
  HFONT a = GetFont(L"Tahoma", 8, false, false, false, false);
  // The name is put together at run time, so the same font must be found by the characters of its
  // name and not by the address of the string.
  HFONT b = GetFont(std::wstring(L"Tah") + L"oma", 8, false, false, false, false);
  HFONT c = GetFont(L"Tahoma", 8, false, false, false, true);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // One entry for a and b together and one for the bold c; the count holds only if the cache was
  // empty when the test began.
  EXPECT_EQ(FontCache().size(), 2u);
  // Points times dpi / 72, cut towards zero: 8 * 96 / 72 = 10.67 gives -10, not -11. A negative
  // height asks Windows for character height rather than cell height.
  EXPECT_EQ(FontHeightForPoints(8, 96), -10);
  EXPECT_EQ(FontHeightForPoints(10, 96), -13);
  LOGFONTW lf{};
  GetObjectW(c, sizeof(lf), &lf);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

// A page with every standard control, written as a picture for people to look at.
TEST_F(ControlsTest, SnapshotOfEveryStandardControl) {
  TTestWindow w(nullptr, L"SnapshotDlg");
  w.SetCaption(L"Controls");
  ShowWindow(w.Handle, SW_SHOW);
  w.AddLabel(new TMiniAppLabel(&w, L"Label", 10, 10, 200, -1));
  w.AddEdit(new TMiniAppEdit(&w, L"Edit field", 10, 35, 200, 24, false, false));
  w.AddButton(new TMiniAppButton(&w, L"Button", 10, 65, 100, 26));
  auto* check = w.AddCheckBox(new TMiniAppCheckBox(&w, L"Check box", 10, 97, 200, 24));
  check->SetChecked(true);
  auto* combo = w.AddComboBox(new TMiniAppComboBox(&w, 10, 127, 200, 120));
  combo->AddItem(L"Drop-down list");
  combo->SetItemIndex(0);
  w.AddDate(new TMiniDate(&w, L"", 10, 160, 200, 24));
  w.AddTime(new TMiniTime(&w, L"", 10, 190, 200, 24));
  // The controls paint in answer to messages, so these have to be handled before the picture is
  // taken.
  Pump(100);
  const std::wstring path = SnapshotPath(L"framework_controls.png");
  ASSERT_TRUE(WriteWindowPng(w.Handle, path));
  FILE* f = _wfopen(path.c_str(), L"rb");
  ASSERT_NE(f, nullptr);
  // Zeroed first, so a file too short to fill it fails the signature checks below.
  unsigned char signature[8] = {};
  fread(signature, 1, 8, f);
  fclose(f);
  EXPECT_EQ(signature[0], 0x89);
  EXPECT_EQ(signature[1], 'P');
}

TEST(PngWriter, Crc32OfTheCheckString) {
  const char text[] = "123456789";
  // The length 9 leaves out the terminating zero; the expected number is the published check value
  // of the common CRC-32, which PNG uses.
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
}

}  // namespace
}  // namespace zelkor::test
