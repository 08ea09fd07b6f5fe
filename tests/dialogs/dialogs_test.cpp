// The dialog wrappers: input box, text editor and EditTextFile, ShellOpen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/edit.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/input_box.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/text_editor.h"
#include "platform/device_screen.h"
#include "tests/dialogs/dialog_fixture.h"

namespace zelkor::test {
namespace {

enum class Close { Accept, Cancel, CloseBox, Escape };

// Posts its message instead of sending it. The hook calls this before the dialog is shown, so the
// message waits in the queue until the dialog's own message loop fetches it, after the hook has
// returned.
void CloseDialog(TMiniAppWindow* w, Close how, TMiniAppButton* accept, TMiniAppButton* cancel) {
  switch (how) {
    case Close::Accept: PostMessageW(accept->Handle, BM_CLICK, 0, 0); break;
    case Close::Cancel: PostMessageW(cancel->Handle, BM_CLICK, 0, 0); break;
    case Close::CloseBox: PostMessageW(w->Handle, WM_CLOSE, 0, 0); break;
    case Close::Escape: PostMessageW(w->Handle, WM_COMMAND, IDCANCEL, 0); break;
  }
}

class DialogsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    owner = std::make_unique<TTestWindow>(nullptr, L"DialogsOwnerDlg");
    ShowWindow(owner->Handle, SW_SHOW);
  }
  // The hooks hold lambdas that refer to this fixture and to locals of the finished test, so they
  // are cleared before a later dialog could call them.
  void TearDown() override {
    SetDialogShownHook(nullptr);
    SetShellOpenHook(nullptr);
    owner->DestroyHandle();
  }
  // Runs the action on each dialog when it is about to show.
  void OnDialog(std::function<void(TMiniAppWindow*)> action) {
    // Each call replaces the action set before, while shown keeps counting through the whole test.
    // The action is copied into the hook, but what it captured by reference must live until the
    // dialog has closed.
    SetDialogShownHook([this, action](TMiniAppWindow* w) {
      ++shown;
      action(w);
    });
  }
  std::unique_ptr<TTestWindow> owner;
  int shown = 0;
};

// The field is changed before every way out, so the table shows that only the accept button hands
// the new text back; the other three return false and leave the caller's string at its old value.
TEST_F(DialogsTest, InputBoxAcceptAndCancel) {
  struct Case {
    Close how;
    bool accepted;
    std::wstring result;
  } cases[] = {
      {Close::Accept, true, L"Grüße 52°"},
      {Close::Cancel, false, L"start"},
      {Close::CloseBox, false, L"start"},
      {Close::Escape, false, L"start"},
  };
  for (const Case& c : cases) {
    std::wstring caption, prompt;
    OnDialog([&](TMiniAppWindow* w) {
      auto* box = dynamic_cast<TGC_InputBox*>(w);
      ASSERT_NE(box, nullptr);
      caption = box->Caption();
      prompt = box->Prompt->GetText();
      EXPECT_EQ(box->GetText(), L"start");
      box->SetText(L"Grüße 52°");  // edited in every case
      CloseDialog(box, c.how, box->AcceptButton, box->CancelButton);
    });
    std::wstring text = L"start";
    EXPECT_EQ(InputBox(owner.get(), L"Cache", L"Code?", text), c.accepted);
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(caption, L"Cache");
    EXPECT_EQ(prompt, L"Code?");
  }
  EXPECT_EQ(shown, 4);
}

// The expected sizes are built from a row r, the text height plus 5. With a text height of 16, r
// is 21: the client area is 3 * 21 + 16 = 79 high, and the buttons are at least 21 * 5 = 105 wide
// on the large screen and 21 * 4 = 84 on the small one.
TEST_F(DialogsTest, InputBoxSizeFollowsTheScreenAndTheFont) {
  struct Case {
    platform::DeviceScreenSize screen;
    int width, buttonFactor;
  } cases[] = {{{480, 640}, 300, 5}, {{240, 320}, 200, 4}};
  for (const Case& c : cases) {
    platform::SetDeviceScreen(c.screen);
    TGC_InputBox box(owner.get());
    RECT window, client;
    GetWindowRect(box.Handle, &window);
    GetClientRect(box.Handle, &client);
    const int r = box.TextExtent(L"H").cy + 5;
    EXPECT_EQ(window.right - window.left, c.width);
    EXPECT_EQ(client.bottom, 3 * r + 16);
    // At least that wide, and wide enough for either caption.
    const int caption = std::max(box.TextExtent(box.CancelButton->GetText()).cx,
                                 box.TextExtent(box.AcceptButton->GetText()).cx) + 8;
    RECT button;
    GetWindowRect(box.AcceptButton->Handle, &button);
    EXPECT_EQ(button.right - button.left, std::max(r * c.buttonFactor, caption));
    box.DestroyHandle();
  }
}

// What a control's text needs in the control's own font, wrapped at blanks
// to `width` (a button's text stays on one line).
SIZE TextNeedIn(HWND control, int width, bool wrap) {
  const std::wstring text = WindowText(control);
  HDC dc = GetDC(control);
  // A fresh context from GetDC holds the default font, so the control's own must be selected or
  // the measure would be of other letters. The old font goes back in before the context is
  // released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  // DT_CALCRECT draws nothing and fits r to the text. When wrapping, the bottom moves down line by
  // line, but a single word wider than the limit pushes r.right out, which lets the caller find a
  // cut word. DT_NOPREFIX measures an ampersand as a character.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right, r.bottom};
}

// The input box at every font height each screen takes, in both languages,
// with a short prompt, a long one and one long word: the box is never wider
// or taller than the screen, its prompt shows every line of its text, its
// buttons their whole caption, and each control lies where the box can show
// it, clear of the others.
TEST_F(DialogsTest, InputBoxShowsItsWordsWithinTheScreenAtEveryFontHeight) {
  // Heights rise from 8 in steps of 2, so the large screen takes 9 of them and the small one 5;
  // with two languages and four prompts that makes 112 boxes.
  struct Screen {
    platform::DeviceScreenSize size;
    int32_t largest;
  } screens[] = {{{480, 640}, 24}, {{240, 320}, 16}};
  const std::wstring prompts[] = {
      L"Code?",
      L"Anzahl deiner bisherigen Funde:",
      L"Wie viele Caches hast du bisher gefunden, die Funde aus dem Logbuch nicht mitgezählt, aber alle "
      L"Events und Earthcaches, die du besucht hast?",
      L"C:\\Dokumente\\Geocaching\\Skripte\\Mystery_Rätsel_Nummer_42.txt"};
  const int32_t before = Settings.GlobalFontHeigth;
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const Screen& screen : screens) {
      platform::SetDeviceScreen(screen.size);
      for (int32_t height = 8; height <= screen.largest; height += 2) {
        Settings.GlobalFontHeigth = height;
        for (const std::wstring& prompt : prompts) {
          SCOPED_TRACE(testing::Message() << language << " " << screen.size.width << " height " << height << " \""
                                          << AnsiFromWide(prompt) << "\"");
          TGC_InputBox box(owner.get());
          box.SetPrompt(prompt);
          RECT window{};
          GetWindowRect(box.Handle, &window);
          EXPECT_LE(window.right - window.left, screen.size.width) << "wider than the screen";
          EXPECT_LE(window.bottom - window.top, screen.size.height) << "taller than the screen";
          const RECT p = RectInWindow(box.Handle, box.Prompt->Handle);
          // The prompt is measured at the width it really got. A long path without blanks cannot
          // wrap, so it shows up as too wide; ordinary text that needs more lines shows up as too
          // high.
          const SIZE wrapped = TextNeedIn(box.Prompt->Handle, p.right - p.left, true);
          EXPECT_LE(wrapped.cx, p.right - p.left) << "the prompt is cut at its right";
          EXPECT_LE(wrapped.cy, p.bottom - p.top) << "the prompt is cut at its foot";
          for (TMiniAppButton* button : {box.CancelButton, box.AcceptButton}) {
            const RECT b = RectInWindow(box.Handle, button->Handle);
            const SIZE need = TextNeedIn(button->Handle, 0, false);
            // A push button draws its text inside a 2-pixel border.
            EXPECT_LE(need.cx + 4, b.right - b.left) << AnsiFromWide(WindowText(button->Handle)) << " is cut";
            EXPECT_LE(need.cy, b.bottom - b.top) << AnsiFromWide(WindowText(button->Handle)) << " is cut at its foot";
          }
          std::vector<RECT> placed;
          for (HWND child = GetWindow(box.Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const RECT r = RectInWindow(box.Handle, child);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= ShownReach(box.Handle, SB_HORZ) &&
                        r.bottom <= ShownReach(box.Handle, SB_VERT))
                << AnsiFromWide(WindowText(child)) << " lies where the box cannot show it";
            // Each control is compared with the ones placed before it, which covers each pair
            // once. IntersectRect finds no overlap where edges only meet: one control may end at
            // 50 and the next begin at 50.
            for (const RECT& other : placed) {
              RECT both{};
              EXPECT_FALSE(IntersectRect(&both, &r, &other)) << AnsiFromWide(WindowText(child)) << " covers another";
            }
            placed.push_back(r);
          }
          box.DestroyHandle();
        }
      }
    }
  }
  Settings.GlobalFontHeigth = before;
  CreateLingua();
}

// The files made here all exist with the same content, so setup.exe, run.bat, tool.CMD and noext
// are refused for their names and not for being absent. Upper case in HTTPS and CMD makes no
// difference.
TEST_F(DialogsTest, ShellOpenOpensLinksAndDocumentsButNeverPrograms) {
  TempFolder dir;
  for (const wchar_t* name : {L"index.html", L"notes.txt", L"setup.exe", L"run.bat", L"tool.CMD", L"noext"}) {
    dir.WriteFile(name, "x");
  }
  dir.MakeFolder(L"folder.html");
  // Two cases hold a null character and so give their length: 9 is tel:123, the null and x; 14 is
  // notes.txt, the null and .exe. Without the length the second would end at the null and be the
  // path of notes.txt, which opens.
  struct Case {
    std::wstring path;
    bool opened;
  } cases[] = {
      {L"https://example.org/page?x=1", true},
      {L"http://example.org/", true},
      {L"HTTPS://EXAMPLE.ORG/", true},
      {L"tel:+49 (30) 1234-56", true},
      {dir.Path + L"index.html", true},
      {dir.Path + L"notes.txt", true},
      {dir.Path + L"setup.exe", false},
      {dir.Path + L"run.bat", false},
      {dir.Path + L"tool.CMD", false},
      {dir.Path + L"noext", false},
      {dir.Path + L"missing.html", false},
      {dir.Path + L"folder.html", false},
      {L"file:///c:/windows/notepad.exe", false},
      {L"javascript:alert(1)", false},
      {L"http://example.org/ & calc.exe", false},
      {L"tel:123;calc", false},
      {std::wstring(L"tel:123\0x", 9), false},
      {dir.Path + std::wstring(L"notes.txt\0.exe", 14), false},
      {L"", false},
  };
  std::vector<std::wstring> opened;
  SetShellOpenHook([&](const std::wstring& p) { opened.push_back(p); });
  for (const Case& c : cases) {
    // Cleared for each case, as the recorder is made anew for each, so both counts belong to one
    // path.
    opened.clear();
    // What is not opened is said in an error box, never passed over silently.
    MessageBoxRecorder boxes;
    ShellOpen(c.path);
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << std::string(c.path.begin(), c.path.end());
    ASSERT_EQ(boxes.boxes.size(), c.opened ? 0u : 1u) << std::string(c.path.begin(), c.path.end());
    if (!c.opened) {
      EXPECT_EQ(boxes.boxes[0].flags & MB_ICONHAND, static_cast<UINT>(MB_ICONHAND));
    }
  }
}

// At width 11 the line "eins zwei drei vier" breaks after 9 characters, since adding drei would
// make 14. Short lines keep their indent, empty lines remain, a lone \n or \r becomes \r\n, and a
// line end after the last line is neither added nor lost.
TEST_F(DialogsTest, WrapLinesBreaksOnlyLongLinesAndKeepsTheRest) {
  struct Case {
    std::string text;
    int width;
    std::string expected;
  } cases[] = {
      {"kurz\r\n  eingerückt\r\n\r\nende", 20, "kurz\r\n  eingerückt\r\n\r\nende"},
      {"a\nb\rc", 20, "a\r\nb\r\nc"},
      {"eins zwei drei vier\r\nx", 11, "eins zwei\r\ndrei vier\r\nx"},
      {"Zeile\r\n", 20, "Zeile\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width), c.expected) << c.text;
}

// The text editor writes the file back only through its Save entry, or
// through Yes to the question every other way out asks when the text was
// changed (Close, the close box, Esc pressed in the text), in either
// language; No leaves the file, Cancel keeps the window and the text. A text
// not changed closes without a question.
TEST_F(DialogsTest, EditTextFileWritesBackOnlyWhatTheUserSaves) {
  const struct {
    const char* name;
    const wchar_t* question;
  } languages[] = {
      {"english", L"This text was changed and is not saved. Save it now?"},
      {"germany", L"Der Text wurde ge\u00E4ndert und ist nicht gespeichert. Jetzt speichern?"},
  };
  enum class Way { SaveEntry, CloseEntry, CloseBox, Escape };
  // Posted, so that the editor's message loop handles it. Esc goes to the text field, where a user
  // would press it; the other three go to the window.
  const auto leave = [](TGC_TextDialog* editor, Way way) {
    switch (way) {
      case Way::SaveEntry: PostMessageW(editor->Handle, WM_COMMAND, editor->OkItem->Id, 0); break;
      case Way::CloseEntry: PostMessageW(editor->Handle, WM_COMMAND, editor->CloseItem->Id, 0); break;
      case Way::CloseBox: PostMessageW(editor->Handle, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case Way::Escape: PostMessageW(editor->Editor->Handle, WM_KEYDOWN, VK_ESCAPE, 0); break;
    }
  };
  TempFolder dir;
  // The accented letters are single bytes, which must come back unchanged. The missing last line
  // end lets a saved file be told from an untouched one even when the text was not changed.
  const std::string original = "Kopf \xE4\xF6\xFC \xB0\r\nzweite Zeile";  // no line end after the last line
  // The editor adds the missing line end on loading, so neu lands on a line of its own, and saving
  // ends that line too.
  const std::string edited = "Kopf \xE4\xF6\xFC \xB0\r\nzweite Zeile\r\nneu\r\n";
  for (const auto& language : languages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const Way way : {Way::SaveEntry, Way::CloseEntry, Way::CloseBox, Way::Escape}) {
      for (const bool changed : {true, false}) {
        for (const int answer : {IDYES, IDNO, IDCANCEL}) {
          // Only a changed text left by a way other than Save brings up the question. Without it
          // the answer is of no account, so such a case runs once, under IDYES: 9 runs with a
          // question and 5 without in each language.
          const bool asks = changed && way != Way::SaveEntry;
          if (!asks && answer != IDYES) continue;
          SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << (changed ? ", changed" : "")
                                          << ", answer " << answer);
          dir.WriteFile(L"head.txt", original);
          // Cancel keeps the window: the text is still there, and No to the
          // next close lets it go.
          MessageBoxRecorder boxes({answer, IDNO});
          std::wstring caption;
          bool keptAfterCancel = false;
          OnDialog([&](TMiniAppWindow* w) {
            auto* editor = dynamic_cast<TGC_TextDialog*>(w);
            ASSERT_NE(editor, nullptr);
            caption = editor->Caption();
            EXPECT_EQ(editor->GetText(), L"Kopf äöü °\r\nzweite Zeile\r\n");
            // Typed: the field changes, not the text the editor was given.
            if (changed) editor->Editor->SetText(editor->GetText() + L"neu");
            // The hook runs before the window is visible, so leaving waits for that. The hook has
            // returned by then, which is why editor is captured by value; the loop's variables
            // live until EditTextFile returns.
            WhenReady([editor] { return IsWindowVisible(editor->Handle) != 0; }, [&, editor] {
              leave(editor, way);
              // Only Cancel needs a second step: once the first question is recorded, window and
              // text must still be there, and Close is posted again. The question this brings
              // takes the IDNO.
              if (answer != IDCANCEL) return;
              WhenReady([&] { return boxes.boxes.size() == 1; }, [&, editor] {
                keptAfterCancel = IsWindowVisible(editor->Handle) && editor->GetText().ends_with(L"neu");
                PostMessageW(editor->Handle, WM_COMMAND, editor->CloseItem->Id, 0);
              });
            });
          });
          EditTextFile(owner.get(), L"Header", dir.Path + L"head.txt");
          EXPECT_EQ(caption, L"Header");
          std::vector<std::wstring> texts;
          for (const auto& b : boxes.boxes) texts.push_back(b.text);
          std::vector<std::wstring> expected;
          if (asks) expected = {language.question};
          if (asks && answer == IDCANCEL) expected.push_back(language.question);
          EXPECT_EQ(expected, texts);
          EXPECT_EQ(answer == IDCANCEL, keptAfterCancel);
          // The Save entry writes the text as it stands, lines ended.
          const bool written = way == Way::SaveEntry || (changed && answer == IDYES);
          // Nothing written leaves the original bytes, a saved change gives the text with neu, and
          // Save on an unchanged text gives the original plus a final \r\n.
          EXPECT_EQ(dir.ReadFile(L"head.txt"), !written ? original : changed ? edited : original + "\r\n");
        }
      }
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
  // No file, no window.
  shown = 0;
  EditTextFile(owner.get(), L"Header", dir.Path + L"missing.txt");
  EXPECT_EQ(shown, 0);
}

// The paste replaces the whole text, so alt is gone from the results. With LineChars at 12, the 12
// characters of "zweite Zeile" stay on one line and the 19 of "eins zwei drei vier" are split. An
// empty or blank clipboard leaves even the double blank untouched.
TEST_F(DialogsTest, TextEditorPasteKeepsLinesAndEmptyClipboardChangesNothing) {
  TGC_TextDialog editor(owner.get());
  editor.LineChars = 12;
  struct Case {
    std::wstring clipboard;
    std::wstring before, after;
  } cases[] = {
      {L"Kopf\nzweite Zeile\n\nGruß 52°", L"alt", L"Kopf\r\nzweite Zeile\r\n\r\nGruß 52°"},
      {L"eins zwei drei vier", L"alt", L"eins zwei\r\ndrei vier"},
      {L"", L"a  b\r\nc", L"a  b\r\nc"},
      {L" \r\n", L"a  b\r\nc", L"a  b\r\nc"},
  };
  for (const Case& c : cases) {
    editor.SetText(c.before);
    SetClipboardText(c.clipboard);
    editor.PasteCommand();
    EXPECT_EQ(editor.GetText(), c.after);
  }
  editor.DestroyHandle();
}

TEST_F(DialogsTest, TextEditorOpensAFileThroughTheFileChooser) {
  TempFolder dir;
  std::string words;
  for (int i = 0; i < 40; ++i) words += "wort" + std::to_string(i) + " ";
  dir.WriteFile(L"long.txt", "kurz\r\n" + words + "\r\n");
  TGC_TextDialog* editorSeen = nullptr;
  int lineChars = 0;
  std::wstring loaded;
  // This hook runs twice, nested. For the editor it schedules the open command; that brings up the
  // file chooser, which comes through here again and is accepted in the second branch. Only then
  // does OpenFileCommand return, and the loaded text can be read before the editor is closed.
  OnDialog([&](TMiniAppWindow* w) {
    if (auto* editor = dynamic_cast<TGC_TextDialog*>(w)) {
      editorSeen = editor;
      RunLater(20, [&, editor] {
        editor->OpenFileCommand();
        loaded = editor->GetText();
        lineChars = editor->LineChars;
        PostMessageW(editor->Handle, WM_COMMAND, editor->CloseItem->Id, 0);
      });
    } else if (auto* chooser = dynamic_cast<TGC_SelectFile*>(w)) {
      chooser->SetFolder(dir.Path);
      chooser->SetFileName(L"long.txt");
      chooser->Accept();
    }
  });
  dir.WriteFile(L"edited.txt", "x");
  // The text loaded is a change: closing asks, and No leaves the file.
  MessageBoxRecorder boxes({IDNO});
  EditTextFile(owner.get(), L"Edit", dir.Path + L"edited.txt");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(dir.ReadFile(L"edited.txt"), "x");
  ASSERT_NE(editorSeen, nullptr);
  ASSERT_GT(lineChars, 10);
  // The short line stays; the long one is broken into lines that fit.
  EXPECT_EQ(loaded.substr(0, 6), L"kurz\r\n");
  // Starts behind kurz and its line end, 4 + 2 characters. A last line without a line end runs to
  // the end of the text, and end + 2 then passes the size, which ends the loop.
  size_t start = 6, lines = 0;
  while (start < loaded.size()) {
    size_t end = loaded.find(L"\r\n", start);
    if (end == std::wstring::npos) end = loaded.size();
    EXPECT_LT(static_cast<int>(end - start), lineChars);
    ++lines;
    start = end + 2;
  }
  // The 40 words came as one line of 270 characters, so a single line here would mean that nothing
  // was broken.
  EXPECT_GE(lines, 2u);
  EXPECT_EQ(dir.ReadFile(L"edited.txt"), "x");  // closed, not accepted
}

}  // namespace
}  // namespace zelkor::test
