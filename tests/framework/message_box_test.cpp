// Real message boxes on the device screen, worked from a second thread with
// real keys and clicks: a text too tall for the screen shows whole in a pane
// that scrolls to its end, inside a box that lies on the screen, whose buttons
// lie on it too and answer as the system's box does; keys do in such a box
// what they do in the system's own box; a text that fits comes as the
// system's box; a word too wide for the box (a long path) is broken so that
// every character shows. Both languages, both screen sizes, the largest font
// height the settings take at each.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/file_error.h"
#include "framework/file_error_text.h"
#include "framework/language_message.h"
#include "framework/settings.h"
#include "framework/ui/control.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/message_box.h"
#include "framework/ui/text_conversion.h"
#include "platform/device_screen.h"
#include "tests/framework/fixture.h"
#include "tests/framework/message_box_probe.h"
#include "tests/framework/test_support.h"

namespace zelkor::test {
namespace {

// "The log book %s is not opened: an interrupted edit cannot be undone now..."
constexpr int kRecoveryBlockedText = 2069;
// "This log was changed and is not stored. Store it now?"
constexpr int kStoreQuestionText = 1300;
// "The folder "%s" does not exist."
constexpr int kFolderMissingText = 2197;

// The box of a log book whose cut-off edit cannot be undone now, for a log
// in a folder of 34 characters, as the log book shows it.
std::wstring RecoveryText(const std::u16string& name = u"Sommer") {
  const std::u16string folder = u"\\Speicherkarte\\Geocaching\\Logs2026";
  EXPECT_EQ(folder.size(), 34u);
  const std::u16string log = folder + u"\\" + name + u".kvlg";
  return WideFromU16(LanguageFormat(kRecoveryBlockedText, {log, log + u".codes"}));
}

// Taller than any screen: the recovery boxes of twelve log books in one,
// paragraphs apart.
std::wstring LongText() {
  std::wstring text;
  for (int i = 1; i <= 12; ++i) text += (i > 1 ? L"\n\n" : L"") + RecoveryText(u"Log" + std::u16string(1, u'A' + i));
  return text;
}

struct TScreenCase {
  platform::DeviceScreenSize size;
  int32_t fontHeight;  // the largest the settings take there
};
const TScreenCase kScreens[] = {{{480, 640}, 24}, {{240, 320}, 16}};

// The flag combinations the program's boxes use, with the buttons each shows.
struct TFlagsCase {
  UINT flags;
  std::vector<int> buttons;
};
const TFlagsCase kFlags[] = {
    {MB_ICONHAND, {IDOK}},
    {MB_ICONQUESTION | MB_YESNO, {IDYES, IDNO}},
    {MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}},
};

// What the second thread found, reported on the test's own.
struct TFindings {
  std::vector<std::string> failures;
  void Expect(bool holds, const std::string& what) {
    if (!holds) failures.push_back(what);
  }
};

// Waits for the state, at most two minutes; false (and a finding) when it
// does not come.
bool Await(const std::function<bool()>& state, TFindings& findings, const std::string& what) {
  const DWORD start = GetTickCount();
  while (!state()) {
    if (GetTickCount() - start > 120000) {
      findings.failures.push_back("waited in vain for " + what);
      return false;
    }
    Sleep(10);
  }
  return true;
}

void PressKey(WORD key) { SendKeys({{key, true}, {key, false}}); }

// A mouse event at the middle of the rectangle (on the desktop). Each event
// carries its position itself: Wine moves the X pointer after every move, and
// a late pointer motion from the display could otherwise put a click or a
// wheel turn elsewhere than where the pointer was seen standing.
INPUT MouseAt(const RECT& r, DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv((r.left + r.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv((r.top + r.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
  input.mi.mouseData = data;
  return input;
}

// Moves the mouse pointer to the middle of the rectangle and waits until it
// stands there.
void PointAt(const RECT& r, TFindings& findings) {
  const POINT target{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  INPUT move = MouseAt(r, 0);
  SendInput(1, &move, sizeof(INPUT));
  Await(
      [&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == target.x && at.y == target.y;
      },
      findings, "the mouse pointer at " + std::to_string(target.x) + "," + std::to_string(target.y));
}

// A left click with the mouse at the middle of the rectangle.
void ClickAt(const RECT& r, TFindings& findings) {
  PointAt(r, findings);
  INPUT click[2] = {MouseAt(r, MOUSEEVENTF_LEFTDOWN), MouseAt(r, MOUSEEVENTF_LEFTUP)};
  SendInput(2, click, sizeof(INPUT));
}

// One notch of the mouse wheel towards the user, with the mouse at the middle
// of the rectangle.
void TurnWheelDownAt(const RECT& r, TFindings& findings) {
  PointAt(r, findings);
  INPUT wheel = MouseAt(r, MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
  SendInput(1, &wheel, sizeof(INPUT));
}

HWND FocusOf(HWND box) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
  return info.hwndFocus;
}

// Closes a box some check left open, so that the test goes on.
void CloseLeftBox() {
  if (HWND box = FindShownMessageBox()) {
    const TShownMessageBox shown = InspectMessageBox(box);
    PostMessageW(box, WM_COMMAND, shown.buttons.empty() ? IDOK : shown.buttons.front().id, 0);
  }
}

class MessageBoxTest : public FrameworkTest {
 protected:
  void TearDown() override {
    platform::SetDeviceScreen({480, 640});
    Settings.GlobalFontHeigth = TSettings{}.GlobalFontHeigth;
    FrameworkTest::TearDown();
  }

  // Shows a real box over `owner` while `drive` works it from a second
  // thread, once the box is laid out; returns its answer. The box is laid
  // out when its own loop first gets to a timer: the system's layout and
  // the fit posted to the box come before any timer.
  static int ShowDriven(TTestWindow& owner, const std::wstring& text, UINT flags,
                        const std::function<void(HWND)>& drive, TFindings& findings) {
    auto laidOut = std::make_shared<std::atomic<HWND>>(nullptr);
    WhenReady([] { return FindShownMessageBox() != nullptr; }, [laidOut] { *laidOut = FindShownMessageBox(); });
    std::atomic<bool> closed{false};
    std::thread driver([&] {
      const bool shown = Await([&] { return closed || laidOut->load(); }, findings, "a box laid out");
      if (shown && !closed) drive(laidOut->load());
      if (!shown || !Await([&] { return closed.load(); }, findings, "the box to close")) {
        while (!closed) {
          CloseLeftBox();
          Sleep(100);
        }
      }
    });
    const int answer = ShowMessageBox(owner.Handle, text, L"Logger", flags);
    closed = true;
    driver.join();
    return answer;
  }

  // The device screen on the desktop: at the program window's corner.
  static RECT ScreenOf(TTestWindow& owner) {
    RECT r{};
    GetWindowRect(owner.Handle, &r);
    const platform::DeviceScreenSize size = platform::GetDeviceScreen();
    return {r.left, r.top, r.left + size.width, r.top + size.height};
  }
};

void Report(const TFindings& findings) {
  for (const std::string& failure : findings.failures) ADD_FAILURE() << failure;
}

// The box lies inside the screen with the buttons the flags ask for, each
// inside the box; its text shows whole: in its text control, large enough
// for it, or in a pane inside the box that starts at the text's first line
// and scrolls with the keys a box's buttons leave alone (Page Down, Page Up,
// End, Home) and the mouse wheel, to its last line and back.
void CheckWholeBox(HWND box, const RECT& screen, const std::wstring& text, const std::vector<int>& buttons,
                   TFindings& f) {
  const TShownMessageBox shown = InspectMessageBox(box);
  f.Expect(RectInside(shown.rect, screen), "the box at " + RectText(shown.rect) + " leaves the screen");
  std::vector<int> ids;
  for (const TShownButton& b : shown.buttons) {
    ids.push_back(b.id);
    f.Expect(RectInside(b.rect, shown.rect), "button " + std::to_string(b.id) + " at " + RectText(b.rect) +
                                                 " leaves its box " + RectText(shown.rect));
  }
  f.Expect(ids == buttons, "the box shows other buttons than its flags ask for");
  f.Expect(OnlyLineBreaksAdded(shown.text, text),
           "the box shows \"" + Utf8FromWide(shown.text) + "\" instead of its whole text");
  f.Expect(!shown.cut, "the box's text control is too small for its text");
  f.Expect(RectInside(shown.textRect, shown.rect), "the text at " + RectText(shown.textRect) + " leaves the box");
  if (!shown.pane) return;
  f.Expect(PaneShowsFirstLine(shown.pane), "the pane does not start at the text's first line");
  // Each way down, then back to the start: Page Down, the wheel turned over
  // the text, over a button and over the caption.
  const auto down = [&] { return !PaneShowsFirstLine(shown.pane); };
  const auto last = [&] { return PaneShowsLastLine(shown.pane); };
  const auto first = [&] { return PaneShowsFirstLine(shown.pane); };
  const RECT caption{shown.rect.left, shown.rect.top, shown.rect.right, shown.rect.top + GetSystemMetrics(SM_CYCAPTION)};
  const std::pair<std::function<void()>, const char*> ways[] = {
      {[] { PressKey(VK_NEXT); }, "Page Down"},
      {[&] { TurnWheelDownAt(shown.textRect, f); }, "the wheel turned over the text"},
      {[&] { TurnWheelDownAt(shown.buttons.front().rect, f); }, "the wheel turned over a button"},
      {[&] { TurnWheelDownAt(caption, f); }, "the wheel turned over the caption"},
  };
  for (const auto& [way, name] : ways) {
    way();
    if (!Await(down, f, std::string("the pane to scroll down after ") + name)) return;
    PressKey(VK_HOME);
    if (!Await(first, f, "the pane to show its first line after Home")) return;
  }
  PressKey(VK_END);
  if (Await(last, f, "the pane to show its last line after End")) {
    PressKey(VK_PRIOR);
    Await([&] { return !last(); }, f, "the pane to scroll up after Page Up");
  }
}

TEST_F(MessageBoxTest, ATextTooTallForTheScreenShowsWholeAndEveryButtonAnswers) {
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const TScreenCase& screen : kScreens) {
      platform::SetDeviceScreen(screen.size);
      Settings.GlobalFontHeigth = screen.fontHeight;
      TTestWindow owner(nullptr, L"BoxOwnerDlg");
      struct TTextCase {
        const char* name;
        std::wstring text;
        bool scrolls;  // taller than any screen
      };
      const TTextCase texts[] = {{"recovery box", RecoveryText(), false}, {"twelve recovery boxes", LongText(), true}};
      for (const TTextCase& t : texts) {
        for (const TFlagsCase& flags : kFlags) {
          for (const int button : flags.buttons) {
            SCOPED_TRACE(testing::Message() << language << " " << screen.size.width << "x" << screen.size.height
                                            << " " << t.name << " flags " << flags.flags << " button " << button);
            TFindings findings;
            const int answer = ShowDriven(
                owner, t.text, flags.flags,
                [&](HWND box) {
                  CheckWholeBox(box, ScreenOf(owner), t.text, flags.buttons, findings);
                  const TShownMessageBox shown = InspectMessageBox(box);
                  findings.Expect(!t.scrolls || shown.pane, "a text taller than the screen does not scroll");
                  for (const TShownButton& b : shown.buttons) {
                    if (b.id == button) ClickAt(b.rect, findings);
                  }
                },
                findings);
            Report(findings);
            EXPECT_EQ(answer, button) << "clicked button " << button;
          }
        }
      }
    }
  }
}

TEST_F(MessageBoxTest, ATextThatFitsComesAsTheSystemBox) {
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const std::wstring question = LanguageText(kStoreQuestionText);
    for (const TScreenCase& screen : kScreens) {
      SCOPED_TRACE(testing::Message() << language << " " << screen.size.width << "x" << screen.size.height);
      platform::SetDeviceScreen(screen.size);
      Settings.GlobalFontHeigth = screen.fontHeight;
      TTestWindow owner(nullptr, L"BoxOwnerDlg");
      TFindings findings;
      const int answer = ShowDriven(
          owner, question, kFlags[2].flags,
          [&](HWND box) {
            CheckWholeBox(box, ScreenOf(owner), question, kFlags[2].buttons, findings);
            findings.Expect(!InspectMessageBox(box).pane, "a text that fits the screen scrolls");
            PressKey(VK_RETURN);
          },
          findings);
      Report(findings);
      EXPECT_EQ(answer, IDNO) << "Enter answers with the default button";
    }
  }
}

// A box whose text holds a word too wide for it (a path of about thirty
// characters without a blank) shows every character of it within the box,
// its lines broken inside that word, at both screen sizes with the smallest
// and the largest font height the settings take there, and at other screen
// sizes, in both languages: the settings' refusal of a folder that is not
// there and the refusal of a log book that cannot be opened.
TEST_F(MessageBoxTest, AWordTooWideForTheBoxIsBrokenSoThatEveryCharacterShows) {
  const std::u16string folder =
      u"\\Speicherkarte\\Geocaching\\R\u00E4tselcaches_Nordhessen_2026_Fuldabogen_Serie_komplett\\L\u00F6sungen";
  const std::u16string log = u"\\Speicherkarte\\Geocaching\\Mystery_Serie_Fuldabogen_Nordhessen_2026.kvlg";
  for (const char* language : {"english", "germany"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const struct {
      const char* name;
      std::u16string path;
      std::wstring text;
    } texts[] = {
        {"folder refused", folder, WideFromU16(LanguageFormat(kFolderMissingText, {folder}))},
        {"log book not opened", log,
         WideFromU16(FileErrorText(FileException("Cannot open", std::filesystem::path(log), FileAction::Open)))},
    };
    // The two screens at the smallest and the largest font height they
    // take; a screen on its side and a small one at the default height.
    const int32_t defaultHeight = TSettings{}.GlobalFontHeigth;
    const TScreenCase screens[] = {{kScreens[0].size, kFontHeightMin}, kScreens[0],
                                   {kScreens[1].size, kFontHeightMin}, kScreens[1],
                                   {{640, 480}, defaultHeight},        {{176, 220}, defaultHeight}};
    for (const TScreenCase& screen : screens) {
      platform::SetDeviceScreen(screen.size);
      Settings.GlobalFontHeigth = screen.fontHeight;
      TTestWindow owner(nullptr, L"BoxOwnerDlg");
      for (const auto& [name, path, text] : texts) {
        SCOPED_TRACE(testing::Message() << language << " " << screen.size.width << "x" << screen.size.height
                                        << " font " << screen.fontHeight << " " << name);
        ASSERT_NE(std::wstring::npos, text.find(WideFromU16(path)));
        TFindings findings;
        const int answer = ShowDriven(
            owner, text, MB_ICONHAND,
            [&](HWND box) {
              // Each line the box draws lies within its text control, and
              // the text control within the box's client area, above its
              // button.
              CheckWholeBox(box, ScreenOf(owner), text, {IDOK}, findings);
              const TShownMessageBox shown = InspectMessageBox(box);
              RECT client{};
              GetClientRect(box, &client);
              MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
              findings.Expect(RectInside(shown.textRect, client),
                              "the text at " + RectText(shown.textRect) + " leaves the box's client area " +
                                  RectText(client));
              for (const TShownButton& b : shown.buttons) {
                findings.Expect(b.rect.top >= shown.textRect.bottom,
                                "the button at " + RectText(b.rect) + " covers the text at " +
                                    RectText(shown.textRect));
              }
              PressKey(VK_RETURN);
            },
            findings);
        Report(findings);
        EXPECT_EQ(IDOK, answer);
      }
    }
  }
}

// What a person does to a box, from its first key to the one that closes it.
struct TKeyScript {
  const char* name;
  std::function<void(HWND box, const TShownMessageBox& shown, TFindings& findings)> act;
};

// Each script, in a box whose text scrolls, gives the answer, the focus and
// the clipboard the same script gives in the system's box of a short text.
TEST_F(MessageBoxTest, KeysDoInABoxThatScrollsWhatTheyDoInTheSystemBox) {
  LoadLanguageTexts(ZELKOR_DATA_DIR, "germany");
  platform::SetDeviceScreen({240, 320});
  Settings.GlobalFontHeigth = 16;
  TTestWindow owner(nullptr, L"BoxOwnerDlg");
  const std::wstring shortText = L"Kurz.", longText = LongText();
  const TKeyScript scripts[] = {
      {"Enter", [](HWND, const TShownMessageBox&, TFindings&) { PressKey(VK_RETURN); }},
      {"Tab, Enter",
       [](HWND, const TShownMessageBox&, TFindings&) {
         PressKey(VK_TAB);
         PressKey(VK_RETURN);
       }},
      {"Tab, Tab, Tab, Enter",
       [](HWND, const TShownMessageBox&, TFindings&) {
         for (int i = 0; i < 3; ++i) PressKey(VK_TAB);
         PressKey(VK_RETURN);
       }},
      {"Shift+Tab, Enter",
       [](HWND, const TShownMessageBox&, TFindings&) {
         SendKeys({{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}});
         PressKey(VK_RETURN);
       }},
      {"a click on the text, Enter",
       [](HWND, const TShownMessageBox& shown, TFindings& findings) {
         ClickAt(shown.textRect, findings);
         PressKey(VK_RETURN);
       }},
      {"Ctrl+C, Enter",
       [](HWND, const TShownMessageBox&, TFindings&) {
         SendKeys({{VK_CONTROL, true}, {'C', true}, {'C', false}, {VK_CONTROL, false}});
         PressKey(VK_RETURN);
       }},
      // Esc closes some boxes and not others: the last button closes what
      // it leaves open (posted after it, so taken after it).
      {"Esc",
       [](HWND box, const TShownMessageBox& shown, TFindings&) {
         PostMessageW(FocusOf(box), WM_KEYDOWN, VK_ESCAPE, 0);
         PostMessageW(FocusOf(box), WM_KEYUP, VK_ESCAPE, 0);
         PostMessageW(box, WM_COMMAND, shown.buttons.back().id, 0);
       }},
  };
  const std::wstring sentinel = L"clipboard before the box";
  for (const TFlagsCase& flags : kFlags) {
    for (const TKeyScript& script : scripts) {
      SCOPED_TRACE(testing::Message() << "flags " << flags.flags << ": " << script.name);
      struct TRun {
        int answer = 0;
        std::wstring clipboard;
        bool scrolled = false;
      };
      auto run = [&](const std::wstring& text) {
        TRun result;
        TFindings findings;
        SetClipboardText(sentinel);
        result.answer = ShowDriven(
            owner, text, flags.flags,
            [&](HWND box) {
              const TShownMessageBox shown = InspectMessageBox(box);
              result.scrolled = shown.pane != nullptr;
              script.act(box, shown, findings);
            },
            findings);
        Report(findings);
        result.clipboard = GetClipboardText(owner.Handle);
        return result;
      };
      const TRun system = run(shortText);
      const TRun scrolling = run(longText);
      ASSERT_FALSE(system.scrolled) << "the reference box is not the system's";
      ASSERT_TRUE(scrolling.scrolled) << "the long text does not scroll";
      EXPECT_EQ(scrolling.answer, system.answer);
      // The system's box copies its caption, text and buttons (or nothing):
      // the same with the long text in the short one's place.
      std::wstring expected = system.clipboard;
      if (const size_t at = expected.find(shortText); at != std::wstring::npos) {
        expected.replace(at, shortText.size(), longText);
      }
      EXPECT_EQ(AnsiFromWide(scrolling.clipboard), AnsiFromWide(expected));
    }
  }
}

}  // namespace
}  // namespace zelkor::test
