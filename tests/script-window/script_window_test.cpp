// The script editor under Wine: the real window driven through its buttons
// and menu entries, the file and input dialogs answered by the test, message
// boxes recorded, files and control texts read back.
#include <gtest/gtest.h>

#include <cwchar>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <cwctype>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/character_names.h"
#include "framework/coord_text.h"
#include "framework/language_message.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/input_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_state.h"
#include "script/source_formatter.h"
#include "script/ui/script_dlg.h"
#include "tests/framework/fake_ozi.h"
#include "tests/framework/encoding_files.h"
#include "tests/framework/tool_window_fixture.h"
#include "tests/framework/test_support.h"
#include "tests/framework/typed_outside.h"
#include "tests/script-window/script_window_fixture.h"
#include "tests/support/tool_window_checks.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

std::wstring Text(int n) { return LanguageText(n); }

// The caret (start of the selection) of an edit field.
int Caret(TMiniAppEdit* e) { return e->GetSelStart(); }

// The offset of column `column` of line `line` (both from 1) in a CR LF text.
int Offset(const std::wstring& text, int line, int column) {
  size_t pos = 0;
  for (int l = 1; l < line; ++l) pos = text.find(L'\n', pos) + 1;
  return static_cast<int>(pos) + column - 1;
}

TEST_F(ScriptWindowTest, RunWithoutAFileWarnsAndCompilesNothing) {
  MessageBoxRecorder boxes;
  TGC_script w(owner.get());
  EXPECT_EQ(w.Caption(), L"Script");
  EXPECT_EQ(w.ClassName(), L"ScriptWinClass");
  w.Editor()->SetText(L"PROGRAM A; BEGIN WRITELN('x'); END.");
  Click(w, w.RunButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(98));
  EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(w.ResultPane()->GetText(), L"");
}

TEST_F(ScriptWindowTest, SaveRunCloseAndReopen) {
  MessageBoxRecorder boxes;
  struct Case {
    const wchar_t* typed;
    const wchar_t* saved;
  } cases[] = {{L"first", L"first.inp"}, {L"Upper.INP", L"Upper.INP"}, {L"notes.txt", L"notes.txt.inp"}};
  for (const Case& c : cases) {
    TGC_script w(owner.get());
    w.Editor()->SetText(L"PROGRAM A;\r\nBEGIN\r\n  WRITELN('Hallo');\r\nEND.");
    AnswerFileDialog(c.typed);
    Click(w, w.SaveButton());
    EXPECT_EQ(w.ScriptFile(), (dir / c.saved).wstring());
    EXPECT_EQ(w.FileLabel()->GetText(), c.saved);
    EXPECT_TRUE(fs::exists(dir / c.saved)) << fs::path(c.saved).string();
  }
  TGC_script w(owner.get());
  OpenFile(w, "run.inp", "PROGRAM A;\r\nBEGIN\r\n  WRITELN('Hallo');\r\nEND.\r\n");
  EXPECT_EQ(w.FileLabel()->GetText(), L"run.inp");
  Click(w, w.RunButton());
  EXPECT_EQ(w.ResultPane()->GetText(), L"Hallo\r\n");
  w.Editor()->SetText(L"PROGRAM B;\r\nBEGIN\r\nEND.");
  Click(w, w.CloseButton());
  EXPECT_EQ(ReadFile(dir / "run.inp"), "PROGRAM B;\r\nBEGIN\r\nEND.\r\n");
  EXPECT_EQ(ReadFile(dir / "run.res"), "Hallo\r\n");
  EXPECT_FALSE(fs::exists(dir / "run.val"));  // no READ: no values file
  MSG m;
  EXPECT_TRUE(PeekMessageW(&m, w.Handle, WM_CLOSE, WM_CLOSE, PM_REMOVE));

  // Reopened: source and result come back; a missing ".res" empties the pane.
  TGC_script again(owner.get());
  again.SetValue(0, (dir / "run.inp").wstring());
  again.OnShow(&again);
  EXPECT_EQ(again.Editor()->GetText(), L"PROGRAM B;\r\nBEGIN\r\nEND.\r\n");
  EXPECT_EQ(again.ResultPane()->GetText(), L"Hallo\r\n");
  fs::remove(dir / "run.res");
  again.LoadCompanionFiles((dir / "run.inp").wstring());
  EXPECT_EQ(again.ResultPane()->GetText(), L"");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScriptWindowTest, NewForgetsThePathSoNothingIsOverwritten) {
  MessageBoxRecorder boxes({IDYES});
  TGC_script w(owner.get());
  OpenFile(w, "keep.inp", "PROGRAM K; BEGIN END.\r\n");
  w.DoMenuCommand(w.NewItem()->Id);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(14));
  EXPECT_EQ(w.Editor()->GetText(), L"");
  EXPECT_EQ(w.ScriptFile(), L"");
  EXPECT_EQ(w.FileLabel()->GetText(), L"");
  Click(w, w.CloseButton());
  EXPECT_EQ(ReadFile(dir / "keep.inp"), "PROGRAM K; BEGIN END.\r\n");
}

// A new script starts without the old one's output: its ".res" never holds
// another script's results, also after a run that ends in compile errors.
TEST_F(ScriptWindowTest, NewScriptSavesNoResultOfTheOldOne) {
  MessageBoxRecorder boxes({IDYES});
  {
    TGC_script w(owner.get());
    OpenFile(w, "old.inp", "PROGRAM A;\r\nBEGIN\r\n  WRITELN('old output');\r\nEND.\r\n");
    Click(w, w.RunButton());
    ASSERT_EQ(w.ResultPane()->GetText(), L"old output\r\n");
    w.DoMenuCommand(w.NewItem()->Id);
    EXPECT_EQ(w.ResultPane()->GetText(), L"");
    w.Editor()->SetText(L"PROGRAM B;\r\nBEGIN\r\n  X := 1;\r\nEND.");
    AnswerFileDialog(L"new");
    Click(w, w.SaveButton());
    EXPECT_EQ(ReadFile(dir / "new.res"), "");
    Click(w, w.RunButton());  // compile errors
  }
  // Left without the close button: the files stay as saved.
  TGC_script again(owner.get());
  again.SetValue(0, (dir / "new.inp").wstring());
  again.OnShow(&again);
  EXPECT_EQ(again.ResultPane()->GetText().find(L"old output"), std::wstring::npos);
}

// The script, its result and its inputs are saved as one. When the result
// cannot be replaced (held open by another program: the state a save cut off
// between the two files leaves), the script opened next, once the result is
// free, shows with its own result, never the new script beside the old
// result. A temporary that a save cut off before its rename left beside a
// file (its writer's process gone) is removed by the next save of that file;
// one of another file stays.
TEST_F(ScriptWindowTest, TheScriptAndItsResultAreSavedAsOne) {
  MessageBoxRecorder boxes;
  const std::string left = "pair.inp.fffffff0-1-2a.tmp", other = "other.inp.fffffff0-1-2a.tmp";
  WriteFile(dir / left, "half a script");
  WriteFile(dir / other, "half another script");
  {
    TGC_script w(owner.get());
    OpenFile(w, "pair.inp", "PROGRAM A;\r\nBEGIN\r\n  WRITELN('old output');\r\nEND.\r\n");
    Click(w, w.RunButton());
    ASSERT_EQ(w.ResultPane()->GetText(), L"old output\r\n");
    AnswerFileDialog(L"pair");
    Click(w, w.SaveButton());
    ASSERT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(fs::exists(dir / left));
    EXPECT_TRUE(fs::exists(dir / other));
    const std::string oldScript = ReadFile(dir / "pair.inp");

    w.Editor()->SetText(L"PROGRAM B;\r\nBEGIN\r\n  WRITELN('new output');\r\nEND.");
    Click(w, w.RunButton());
    ASSERT_EQ(w.ResultPane()->GetText(), L"new output\r\n");
    HANDLE held = CreateFileW((dir / "pair.res").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    AnswerFileDialog(L"pair");
    Click(w, w.SaveButton());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    CloseHandle(held);
    // Whichever files the save reached, the old script never stands beside
    // the new result.
    EXPECT_FALSE(ReadFile(dir / "pair.inp") == oldScript && ReadFile(dir / "pair.res").find("new") != std::string::npos);
  }
  TGC_script again(owner.get());
  again.SetValue(0, (dir / "pair.inp").wstring());
  again.OnShow(&again);
  EXPECT_EQ(again.Editor()->GetText(), L"PROGRAM B;\r\nBEGIN\r\n  WRITELN('new output');\r\nEND.\r\n");
  EXPECT_EQ(again.ResultPane()->GetText(), L"new output\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{other, "pair.inp", "pair.res"}));
}

// A name with a folder that does not exist fails; the next save starts in the
// script's own folder again, not in the one that was not there.
TEST_F(ScriptWindowTest, AFailedSaveLeavesTheChooserInAFolderThatExists) {
  MessageBoxRecorder boxes;
  TGC_script w(owner.get());
  OpenFile(w, "run.inp", "PROGRAM A; BEGIN END.\r\n");
  AnswerFileDialog(L"scripts\\err.inp");
  Click(w, w.SaveButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(w.ScriptFile(), (dir / "run.inp").wstring());
  EXPECT_EQ(w.FileLabel()->GetText(), L"run.inp");
  std::wstring folder;
  SetDialogShownHook([&](TMiniAppWindow* dialog) {
    auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog);
    ASSERT_NE(chooser, nullptr);
    folder = chooser->GetFolder();
    chooser->SetFileName(L"second");
    PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
  });
  Click(w, w.SaveButton());
  EXPECT_EQ(folder, dir.wstring() + L"\\");
  EXPECT_TRUE(fs::exists(dir / "second.inp"));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(ScriptWindowTest, CompileErrorsPutBothCaretsOnTheFirst) {
  TGC_script w(owner.get());
  OpenFile(w, "bad.inp", "PROGRAM A;\r\nBEGIN\r\n  X := 1;\r\n  Y := 2;\r\nEND.\r\n");
  Click(w, w.RunButton());
  const std::wstring listing = w.ResultPane()->GetText();
  EXPECT_EQ(listing.rfind(L"Listing:\r\n\r\n    1 PROGRAM A;", 0), 0u) << AnsiFromWide(listing);
  EXPECT_NE(listing.find(L"    2 errors"), std::wstring::npos);
  // "X" is reported at line 3, column 4: the editor's caret there, the
  // result pane's on its marker line (listing line 6).
  EXPECT_EQ(Caret(w.Editor()), Offset(w.Editor()->GetText(), 3, 4));
  EXPECT_EQ(Caret(w.ResultPane()), Offset(listing, 6, 4));
  EXPECT_EQ(listing.substr(Offset(listing, 6, 1), 5), L"*****");
  EXPECT_EQ(GetFocus(), w.Editor()->Handle);
}

// A save stores the window's READ values as they are: with none, the saved
// script opens with none, whatever ".val" lay beside it before; a new
// script starts with none. With values, they are saved as ever.
TEST_F(ScriptWindowTest, ASaveWithoutValuesOpensWithout) {
  const std::string reading = "PROGRAM R; VAR I: INTEGER; BEGIN READ(I); WRITELN(I); END.\r\n";
  const std::string plain = "PROGRAM P; BEGIN WRITELN('p'); END.\r\n";
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes({IDYES, IDYES, IDYES});
    auto valuesOnOpen = [&](const char* name) {
      TGC_script again(owner.get());
      again.SetValue(0, (dir / name).wstring());
      again.OnShow(&again);
      return again.Host().Values.Text();
    };
    // Saved over a script whose old values lie beside it.
    WriteFile(dir / "old.inp", reading);
    WriteFile(dir / "old.val", "I=21\r\n");
    {
      TGC_script w(owner.get());
      OpenFile(w, "plain.inp", plain);
      ASSERT_TRUE(w.Host().Values.Empty());
      AnswerFileDialog(L"old");
      Click(w, w.SaveButton());
      ASSERT_EQ(w.ScriptFile(), (dir / "old.inp").wstring());
    }
    EXPECT_EQ(ReadFile(dir / "old.inp"), plain);
    EXPECT_EQ(valuesOnOpen("old.inp"), "");
    // A new script after a run that read a value starts with none.
    WriteFile(dir / "fresh.val", "I=9\r\n");
    {
      TGC_script w(owner.get());
      OpenFile(w, "read.inp", reading);
      SetDialogShownHook([](TMiniAppWindow* dialog) {
        auto* box = dynamic_cast<TGC_InputBox*>(dialog);
        ASSERT_NE(box, nullptr);
        box->SetText(L"5");
        PostMessageW(box->AcceptButton->Handle, BM_CLICK, 0, 0);
      });
      Click(w, w.RunButton());
      EXPECT_EQ(w.Host().Values.Text(), "I=5\r\n");
      w.DoMenuCommand(w.NewItem()->Id);
      EXPECT_TRUE(w.Host().Values.Empty());
      w.Editor()->SetText(WideFromAnsi(plain));
      AnswerFileDialog(L"fresh");
      Click(w, w.SaveButton());
    }
    EXPECT_EQ(valuesOnOpen("fresh.inp"), "");
    // The script that ran keeps its value.
    EXPECT_EQ(valuesOnOpen("read.inp"), "I=5\r\n");
    SetDialogShownHook(nullptr);
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(ScriptWindowTest, ReadPromptsRememberTheirValues) {
  TGC_script w(owner.get());
  OpenFile(w, "read.inp", "PROGRAM R; VAR I: INTEGER; BEGIN READ(I); WRITELN(I * 2); END.\r\n");
  std::vector<std::wstring> prompts;
  SetDialogShownHook([&](TMiniAppWindow* dialog) {
    auto* box = dynamic_cast<TGC_InputBox*>(dialog);
    ASSERT_NE(box, nullptr);
    prompts.push_back(box->Caption() + L"|" + box->Prompt->GetText() + L"|" + box->Edit->GetText());
    box->SetText(L"21");
    PostMessageW(box->AcceptButton->Handle, BM_CLICK, 0, 0);
  });
  Click(w, w.RunButton());
  EXPECT_EQ(w.ResultPane()->GetText(), L"42\r\n");
  EXPECT_EQ(ReadFile(dir / "read.val"), "I=21\r\n");
  Click(w, w.RunButton());
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], Text(97) + L"|I|");
  EXPECT_EQ(prompts[1], Text(97) + L"|I|21");
  // Reopened, the proposal comes from the ".val" file.
  TGC_script again(owner.get());
  again.SetValue(0, (dir / "read.inp").wstring());
  again.OnShow(&again);
  EXPECT_EQ(again.Host().Values.Get("I"), "21");
  // A value with a character Windows-1252 cannot hold is named, with its
  // place and the variable, in either language, and asked for again.
  std::mt19937 rng(97);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const TTypedOutside typed = WithOutsideCharacter(L"12", rng);
    MessageBoxRecorder boxes;
    int asked = 0;
    SetDialogShownHook([&](TMiniAppWindow* dialog) {
      auto* box = dynamic_cast<TGC_InputBox*>(dialog);
      ASSERT_NE(box, nullptr);
      if (++asked == 2) EXPECT_EQ(box->Edit->GetText(), typed.text);
      box->SetText(asked == 1 ? typed.text : L"12");
      PostMessageW(box->AcceptButton->Handle, BM_CLICK, 0, 0);
    });
    Click(w, w.RunButton());
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, UnreadableBox(typed, L"I"));
    EXPECT_EQ(w.ResultPane()->GetText(), L"24\r\n");
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(ScriptWindowTest, SnippetGoesInWithTheCaretAtItsMark) {
  TGC_script w(owner.get());
  TMiniAppMenuItem* read = nullptr;
  for (TMiniAppMenuItem* item : w.SnippetItems()) {
    wchar_t caption[64] = {};
    GetMenuStringW(item->Menu, item->Id, caption, 64, MF_BYCOMMAND);
    if (std::wstring(caption) == L"Eingabe READ") read = item;
  }
  ASSERT_NE(read, nullptr);
  w.Editor()->SetText(L"AB");
  w.Editor()->SetSelStart(1);
  w.Editor()->SetSelLength(0);
  w.DoMenuCommand(read->Id);
  EXPECT_EQ(w.Editor()->GetText(), L"AREAD();B");
  EXPECT_EQ(Caret(w.Editor()), 6);  // between the parentheses, where the mark stood
  EXPECT_EQ(w.Editor()->GetSelLength(), 0);
}

TEST_F(ScriptWindowTest, MissingSnippetFileLeavesTheMenuEmpty) {
  Settings.AppDir = Settings.WorkDir;
  TGC_script w(owner.get());
  EXPECT_TRUE(w.SnippetItems().empty());
  EXPECT_NE(w.Editor(), nullptr);
}

TEST_F(ScriptWindowTest, PositionFromTheClipboard) {
  MessageBoxRecorder boxes;
  TGC_script w(owner.get());
  SetClipboardText(L"Final: N 51\u00B0 00.500 E 009\u00B0 01.250!");
  w.DoMenuCommand(w.PastePositionItem()->Id);
  const std::wstring expected = WideFromAnsi("Lat:= '" + FormatLatitude(51 + 0.5 / 60, true) + "';\r\nLon:= '" +
                                             FormatLongitude(9 + 1.25 / 60, true) + "';");
  EXPECT_EQ(w.Editor()->GetText(), expected);
  // A long run of digits is no position and is answered at once.
  SetClipboardText(std::wstring(200000, L'7'));
  w.DoMenuCommand(w.PastePositionItem()->Id);
  SetClipboardText(L"");
  w.DoMenuCommand(w.PastePositionItem()->Id);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text.rfind(Text(294).substr(0, Text(294).find(L"%s")), 0), 0u);
  EXPECT_EQ(boxes.boxes[1].text, Text(295));
  EXPECT_EQ(w.Editor()->GetText(), expected);
  // The stored GPS position: absent ("#" too) gives text 323.
  Settings.LastPositionText = {u"#", u"#"};
  w.DoMenuCommand(w.StoredPositionItem()->Id);
  EXPECT_EQ(boxes.boxes.back().text, Text(323));
  Settings.LastPositionText = {u"N 50\u00B0 00.000", u"E 008\u00B0 00.000"};
  w.Editor()->SetText(L"");
  w.DoMenuCommand(w.StoredPositionItem()->Id);
  EXPECT_EQ(w.Editor()->GetText(), L"Lat:= 'N 50\u00B0 00.000';\r\nLon:= 'E 008\u00B0 00.000';");
}

TEST_F(ScriptWindowTest, MapButtonSendsTheLastOziMove) {
  MessageBoxRecorder boxes;
  TGC_script w(owner.get());
  Click(w, w.MapButton());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(323));  // nothing sent before any OZIMOVE
  OpenFile(w, "map.inp", "PROGRAM M; BEGIN OZIMOVE(1, 2); OZIMOVE(50.5, 8.25); END.\r\n");
  Click(w, w.RunButton());
  {
    FakeOzi ozi;
    FakeOzi::file = dir / "apidata1.$$$";
    Click(w, w.MapButton());
    EXPECT_EQ(FakeOzi::message, WM_OZI_MOVETO);
    EXPECT_EQ(FakeOzi::lParam, OziMoveToCode);
    EXPECT_EQ(FakeOzi::fileSeen, "50.500000\r\n8.250000\r\n");
  }
  Click(w, w.MapButton());
  EXPECT_EQ(boxes.boxes.back().text, Text(99));
}

// A script that never ends: the window keeps answering, and Esc, the run
// button or closing the window stops it with the "stopped by user" report.
TEST_F(ScriptWindowTest, EndlessScriptIsStopped) {
  enum class Stop { Escape, RunButton, Close };
  for (Stop how : {Stop::Escape, Stop::RunButton, Stop::Close}) {
    TGC_script w(owner.get());
    OpenFile(w, "loop.inp", "PROGRAM L; VAR I: INTEGER; BEGIN REPEAT I := 0 UNTIL I = 1; END.\r\n");
    bool answered = false;
    RunLater(150, [&] {
      answered = w.Running() && SendMessageW(w.Editor()->Handle, WM_GETTEXTLENGTH, 0, 0) > 0;
      if (how == Stop::Escape) PostMessageW(w.Editor()->Handle, WM_KEYDOWN, VK_ESCAPE, 0);
      if (how == Stop::RunButton) Click(w, w.RunButton());
      if (how == Stop::Close) PostMessageW(w.Handle, WM_CLOSE, 0, 0);
    });
    Click(w, w.RunButton());
    EXPECT_TRUE(answered);
    EXPECT_FALSE(w.Running());
    EXPECT_NE(w.ResultPane()->GetText().find(L"stopped by user"), std::wstring::npos) << static_cast<int>(how);
    if (how == Stop::Close) {
      EXPECT_TRUE(QuitPending());  // the window's loop ends next
      MSG m;
      while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
      }
      ClearQuitPending();
    }
  }
}

// A command that puts another file in the script's place while a run goes on
// stops the run and waits for its end: the run's output and READ values stay
// with the script that ran, and another script's ".res", ".val" and source
// are never written with them.
TEST_F(ScriptWindowTest, FileCommandsDuringARunWaitForItsEnd) {
  const std::string first = "PROGRAM L; VAR K, I: INTEGER; BEGIN READ(K); REPEAT I := 0 UNTIL I = 1; END.\r\n";
  const std::string second = "PROGRAM S; BEGIN WRITELN('second'); END.\r\n";
  // Values of this window naming the second script, as "load values" reads them.
  const fs::path values = dir / "values.ini";
  enum class Command { Open, LoadValues, SaveAs, New, CloseAndSave };
  const struct Case {
    Command command;
    const char* what;
    std::wstring scriptAfter;  // the window's script once the command is done
  } cases[] = {
      {Command::Open, "open", (dir / "second.inp").wstring()},
      {Command::LoadValues, "load values", (dir / "second.inp").wstring()},
      {Command::SaveAs, "save as", (dir / "third.inp").wstring()},
      {Command::New, "new", L""},
      {Command::CloseAndSave, "save and close", (dir / "first.inp").wstring()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"first.res", "first.val", "third.inp", "third.res", "third.val", ".val"})
      fs::remove(dir / name);
    WriteFile(dir / "second.inp", second);
    WriteFile(dir / "second.res", "second result\r\n");
    WriteFile(dir / "second.val", "J=5\r\n");
    {
      TGC_script keeper(owner.get());
      keeper.SetValue(0, (dir / "second.inp").wstring());
      SaveState(keeper, values.wstring(), keeper.ClassName());
    }
    MessageBoxRecorder boxes({IDYES});
    TGC_script w(owner.get());
    OpenFile(w, "first.inp", first);
    auto alive = std::make_shared<TGC_script*>(&w);
    auto command = [&w, &c, &values] {
      switch (c.command) {
        case Command::Open: Click(w, w.OpenButton()); break;
        case Command::LoadValues: LoadState(w, values.wstring(), w.ClassName()); break;
        case Command::SaveAs: Click(w, w.SaveButton()); break;
        case Command::New: w.DoMenuCommand(w.NewItem()->Id); break;
        case Command::CloseAndSave: Click(w, w.CloseButton()); break;
      }
    };
    SetDialogShownHook([&, alive](TMiniAppWindow* dialog) {
      if (auto* box = dynamic_cast<TGC_InputBox*>(dialog)) {
        // The READ answer; the command comes once the loop runs.
        box->SetText(L"7");
        PostMessageW(box->AcceptButton->Handle, BM_CLICK, 0, 0);
        RunLater(200, [alive, command] {
          if (*alive) command();
        });
        RunLater(2500, [alive] {
          if (*alive && (*alive)->Running()) Click(**alive, (*alive)->RunButton());
        });
      } else if (auto* chooser = dynamic_cast<TGC_SelectFile*>(dialog)) {
        chooser->SetFileName(c.command == Command::SaveAs ? L"third" : L"second.inp");
        PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
      }
    });
    Click(w, w.RunButton());
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(w.ScriptFile(), c.scriptAfter);
    // The run's READ value went to the script that ran.
    EXPECT_EQ(ReadFile(dir / "first.val"), "K=7\r\n");
    EXPECT_FALSE(fs::exists(dir / ".val"));
    if (c.command == Command::Open || c.command == Command::LoadValues) {
      EXPECT_EQ(w.Editor()->GetText(), WideFromAnsi(second));
      EXPECT_EQ(w.ResultPane()->GetText(), L"second result\r\n");
      Click(w, w.CloseButton());
    }
    if (c.command == Command::SaveAs) {
      EXPECT_EQ(ReadFile(dir / "third.inp"), first);
      EXPECT_NE(ReadFile(dir / "third.res").find("stopped by user"), std::string::npos);
    }
    if (c.command == Command::New) {
      EXPECT_EQ(w.Editor()->GetText(), L"");
      EXPECT_EQ(w.ResultPane()->GetText(), L"");
    }
    if (c.command == Command::CloseAndSave) {
      // What is saved is the stopped run's output.
      EXPECT_NE(ReadFile(dir / "first.res").find("stopped by user"), std::string::npos);
    }
    // The second script keeps its own files whatever came in between.
    EXPECT_EQ(ReadFile(dir / "second.inp"), second);
    EXPECT_EQ(ReadFile(dir / "second.res"), "second result\r\n");
    EXPECT_EQ(ReadFile(dir / "second.val"), "J=5\r\n");
    *alive = nullptr;
    SetDialogShownHook(nullptr);
    MSG m;
    while (PeekMessageW(&m, w.Handle, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ClearQuitPending();
  }
}

// The report after a failed run speaks the loaded language: every word of it,
// the reason and a variable without value.
// Script files that are no plain text open in the editor as what they are,
// in either language, with the box that says how each was read.
TEST_F(ScriptWindowTest, ScriptsOfMixedEncodingsOpenAsWhatTheyAreWithABox) {
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const TEncodingFile& file : EncodingFiles()) {
      SCOPED_TRACE(file.name);
      TGC_script w(owner.get());
      MessageBoxRecorder boxes;
      OpenFile(w, file.name, file.bytes);
      EXPECT_EQ(w.Editor()->GetText(), file.text);
      const std::wstring box = EncodingFileBox(file, dir / file.name);
      ASSERT_EQ(boxes.boxes.size(), box.empty() ? 0u : 1u);
      if (!box.empty()) EXPECT_EQ(boxes.boxes[0].text, box);
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

TEST_F(ScriptWindowTest, TheRunReportIsInTheLoadedLanguage) {
  struct Case {
    const wchar_t* language;
    const wchar_t* halt;
    const wchar_t* undefined;
  };
  for (const Case& c : {Case{L"germany", L"\nHalt bei 6 ", L"    X = undefiniert\r\n"},
                        Case{L"english", L"\nhalt at 6 ", L"    X = undefined\r\n"}}) {
    CreateLingua();
    Lingua.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / (std::wstring(c.language) + L".lng"));
    TGC_script w(owner.get());
    OpenFile(w, "div.inp", "PROGRAM D; VAR I, X: INTEGER; BEGIN I := 0; I := 1 DIV I; END.\r\n");
    Click(w, w.RunButton());
    const std::wstring report = w.ResultPane()->GetText();
    SCOPED_TRACE(AnsiFromWide(report));
    const bool german = c.language == std::wstring(L"germany");
    EXPECT_NE(report.find(c.halt), std::wstring::npos);
    EXPECT_NE(report.find(german ? L" wegen Division durch Null\r\n" : L" because of division by zero\r\n"),
              std::wstring::npos);
    EXPECT_NE(report.find(c.undefined), std::wstring::npos);
  }
}

// The reasons of the program's own failures speak it too: the interpreter's
// and a built-in's, with the built-in's name and its numbers in their places.
TEST_F(ScriptWindowTest, FailureReasonsAreInTheLoadedLanguage) {
  struct Case {
    const char* source;
    const wchar_t* german;
    const wchar_t* english;
  };
  const Case cases[] = {
      {"PROGRAM F; VAR R: REAL; BEGIN R := 1.7E308; R := R + R; END.\r\n", L" wegen Gleitkommaüberlauf\r\n",
       L" because of floating point overflow\r\n"},
      {"PROGRAM F; BEGIN WRITE(FAC(50001)); END.\r\n",
       L" wegen Fehler in FAC: Die Fakultät von 50001 ist zu groß (höchstens 50000)\r\n",
       L" because of Error in FAC: Factorial of 50001 is too large (at most 50000)\r\n"},
      {"PROGRAM F; VAR A, B, C: REAL; BEGIN XYZTOWGS84(0, 0, 0, A, B, C); END.\r\n",
       L" wegen Fehler in XYZtoWGS84: der Erdmittelpunkt hat keine Breite\r\n",
       L" because of Error in XYZtoWGS84: the centre of the earth has no latitude\r\n"},
  };
  for (const wchar_t* language : {L"germany", L"english"}) {
    CreateLingua();
    Lingua.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / (std::wstring(language) + L".lng"));
    for (const Case& c : cases) {
      TGC_script w(owner.get());
      OpenFile(w, "fail.inp", c.source);
      Click(w, w.RunButton());
      const std::wstring report = w.ResultPane()->GetText();
      SCOPED_TRACE(AnsiFromWide(report));
      EXPECT_NE(report.find(language == std::wstring(L"germany") ? c.german : c.english), std::wstring::npos);
    }
  }
}

// In both languages, the script's GPX names as a user meets them: a byte the
// file's code page leaves undefined is named on loading (read as U+FFFD);
// WPTSNAME gives "?" for a letter Windows-1252 lacks and says so once, naming
// the waypoint and the letter; WPTSSAVEGGPX writes every name whole;
// WPTSSAVEOZI refuses the list, naming the name; and a file in an encoding
// the program cannot read is refused naming the encoding, as the log book
// names it.
TEST_F(ScriptWindowTest, GpxNamesAreKeptWholeAndEveryLossIsNamed) {
  const std::u16string moskva = u"\u041C\u043E\u0441\u043A\u0432\u0430", bad = u"\u041C\uFFFD";
  WriteFile(dir / "ru.gpx", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<gpx>"
                            "<wpt lat=\"1\" lon=\"2\"><name>\xCC\xEE\xF1\xEA\xE2\xE0</name></wpt>"
                            "<wpt lat=\"3\" lon=\"4\"><name>\xCC\x98</name></wpt></gpx>\r\n");
  WriteFile(dir / "mac.gpx", "<?xml version=\"1.0\" encoding=\"x-mac-cyrillic\"?>\r\n<gpx>"
                             "<wpt lat=\"1\" lon=\"2\"><name>\x8C\xEE</name></wpt></gpx>\r\n");
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    fs::remove(dir / "back.gpx");
    TGC_script w(owner.get());
    MessageBoxRecorder boxes;
    OpenFile(w, "names.inp",
             "PROGRAM N; VAR I: INTEGER; BEGIN WPTSCLEAR; WPTSLOADGGPX('ru'); "
             "FOR I := 0 TO WPTSCOUNT - 1 DO WRITELN(WPTSNAME(I)); WPTSSAVEGGPX('back'); WPTSSAVEOZI('ru'); "
             "WPTSLOADGGPX('mac'); WRITELN(WPTSCOUNT); END.\r\n");
    Click(w, w.RunButton());
    EXPECT_NE(w.ResultPane()->GetText().find(L"??????\r\n??\r\n2\r\n"), std::wstring::npos);
    const std::vector<std::u16string> expected = {
        LanguageFormat(2243, {(dir / "ru.gpx").u16string(), u"Windows-1251", u"0x98", bad}),
        LanguageFormat(2241, {0, moskva, CharacterName(0x041C)}),
        LanguageFormat(2242, {u".wpt", 0, moskva, CharacterName(0x041C)}) + u"\r\n" +
            LanguageFormat(2367, {(dir / "ru.wpt").u16string()}),
        LanguageFormat(2120, {(dir / "mac.gpx").u16string(), u"x-mac-cyrillic"}),
    };
    ASSERT_EQ(boxes.boxes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(U16FromWide(boxes.boxes[i].text), expected[i]) << i;
    EXPECT_NE(ReadFile(dir / "back.gpx").find("<name>" + Utf16ToUtf8(moskva) + "</name>"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "ru.wpt"));
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// The file boxes of the script's built-ins as the editor shows them, in both
// languages, for each cause this machine can give for real: a file not
// there, a folder not there (the working folder's card removed), a file
// another handle holds without sharing (Wine run as root replaces a
// read-only file, so that cause is checked in the engine's test), a folder
// where the file should be. Each names the built-in's failure, the whole
// path and the cause; the run goes on.
TEST_F(ScriptWindowTest, FileBoxesNameTheWholePathAndTheCause) {
  WriteFile(dir / "held.csv", "1,2,A\r\n");
  WriteFile(dir / "held.wpt", "");
  const HANDLE held_csv = CreateFileW((dir / "held.csv").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const HANDLE held_wpt = CreateFileW((dir / "held.wpt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held_csv, INVALID_HANDLE_VALUE);
  ASSERT_NE(held_wpt, INVALID_HANDLE_VALUE);
  const fs::path card = dir / "card";
  fs::create_directory(dir / "shelf.gpx");
  const struct {
    const char* call;
    bool removed;     // the working folder and the map program's folder on the removed card
    int failure;      // the built-in's text
    int step;         // the file step's text (800 open, 802 create, 803 write)
    fs::path file;
    int cause;        // 2360 file not there, 2361 folder not there, 2364 held, 2369 a folder
  } cases[] = {
      {"WPTSLOADGGPX('none')", false, 161, 800, dir / "none.gpx", 2360},
      {"WPTSLOADNMEA('none.nmea')", false, 454, 800, dir / "none.nmea", 2360},
      {"WPTSSAVEGGPX('st')", true, 158, 802, card / "st.gpx", 2361},
      {"WPTSSAVEOZI('st')", true, 101, 802, card / "st.wpt", 2361},
      {"WPTSLOADCSV('st')", true, 160, 800, card / "st.csv", 2361},
      {"WPTSLOADCSV('held')", false, 160, 800, dir / "held.csv", 2364},
      {"WPTSSAVEOZI('held')", false, 101, 803, dir / "held.wpt", 2364},
      {"WPTSSAVEGGPX('shelf')", false, 158, 803, dir / "shelf.gpx", 2369},
      {"WPTSLOADGGPX('shelf')", false, 161, 801, dir / "shelf.gpx", 2369},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.call);
      Settings.WorkDir = Settings.OziData = U16FromWide((c.removed ? card : dir).wstring() + L"\\");
      TGC_script w(owner.get());
      MessageBoxRecorder boxes;
      OpenFile(w, "files.inp", std::string("PROGRAM F; BEGIN WPTSADD(1, 2, 'A'); ") + c.call + "; WRITELN('on'); END.\r\n");
      Click(w, w.RunButton());
      EXPECT_NE(w.ResultPane()->GetText().find(L"on\r\n"), std::wstring::npos);
      const std::u16string cause = c.cause == 2361 ? LanguageFormat(c.cause, {card.u16string()})
                                                   : U16FromWide(Text(c.cause));
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(U16FromWide(boxes.boxes[0].text), U16FromWide(Text(c.failure)) + u"\r\n" +
                                                       LanguageFormat(c.step, {c.file.u16string()}) + u" " + cause);
    }
  }
  CloseHandle(held_csv);
  CloseHandle(held_wpt);
  EXPECT_FALSE(fs::exists(card));
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// In both languages, WPTSLOADGGPX of a file read as UTF-8 whose names hold
// bytes that are no UTF-8 shows the log book's box: a UTF-8 file holding
// Windows-1250 bytes, an ISO-8859-2 file without a declaration. The box
// names the whole path, the bytes and the waypoints; the run goes on with
// the names as read. A clean UTF-8 file shows none and keeps its name whole.
TEST_F(ScriptWindowTest, GpxBytesThatAreNoUtf8AreNamedInTheLogBooksBox) {
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  WriteFile(dir / "u8-stray.gpx", utf8 + "<gpx><wpt lat=\"51.76\" lon=\"19.46\"><name>\xA3\xF3" "d\x9F Kaliska</name></wpt></gpx>");
  WriteFile(dir / "latin2.gpx", "<gpx><wpt lat=\"51.76\" lon=\"19.46\"><name>\xA3\xF3" "d\xBC</name></wpt></gpx>");
  WriteFile(dir / "clean.gpx", utf8 + "<gpx><wpt lat=\"51.76\" lon=\"19.46\"><name>\xC5\x81\xC3\xB3" "d\xC5\xBA</name></wpt></gpx>");
  const struct {
    const char* file;
    std::u16string name;   // as read
    std::u16string bytes;  // the box's bytes; empty: no box
  } cases[] = {
      {"u8-stray", u"\u00A3\u00F3d\u0178 Kaliska", u"0xA3 {\u00A3}, 0xF3 {\u00F3}, 0x9F {\u0178}"},
      {"latin2", u"\u00A3\u00F3d\u00BC", u"0xA3 {\u00A3}, 0xF3 {\u00F3}, 0xBC {\u00BC}"},
      {"clean", u"\u0141\u00F3d\u017A", u""},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.file);
      fs::remove(dir / "back.gpx");
      TGC_script w(owner.get());
      MessageBoxRecorder boxes;
      OpenFile(w, "names.inp", std::string("PROGRAM N; BEGIN WPTSLOADGGPX('") + c.file +
                                   "'); WRITELN(WPTSCOUNT); WPTSSAVEGGPX('back'); END.\r\n");
      Click(w, w.RunButton());
      EXPECT_NE(w.ResultPane()->GetText().find(L"1\r\n"), std::wstring::npos);
      EXPECT_NE(ReadFile(dir / "back.gpx").find("<name>" + Utf16ToUtf8(c.name) + "</name>"), std::string::npos);
      if (c.bytes.empty()) {
        EXPECT_TRUE(boxes.boxes.empty());
        continue;
      }
      std::u16string bytes = c.bytes;
      for (size_t at; (at = bytes.find_first_of(u"{}")) != std::u16string::npos;)
        bytes[at] = bytes[at] == u'{' ? (german ? u'\u201E' : u'"') : (german ? u'\u201C' : u'"');
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(U16FromWide(boxes.boxes[0].text),
                LanguageFormat(2366, {(dir / (std::string(c.file) + ".gpx")).u16string(), bytes, c.name}));
    }
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// Geocentric coordinates close to the centre of the earth give the latitude
// and height that GeographicLib's CartConvert gives for this program's
// ellipsoid, in the window as in the engine.
TEST_F(ScriptWindowTest, GeocentricPointsNearTheCentreHaveTheirLatitude) {
  TGC_script w(owner.get());
  OpenFile(w, "xyz.inp",
           "PROGRAM G; VAR A, B, C: REAL;\r\nBEGIN\r\n  XYZTOWGS84(10000, 0, 0, A, B, C); WRITELN(A:0:6, ' ', C:0:2);\r\n"
           "  XYZTOWGS84(1, 1, 1, A, B, C); WRITELN(A:0:6, ' ', B:0:6);\r\nEND.\r\n");
  Click(w, w.RunButton());
  const std::wstring shown = w.ResultPane()->GetText();
  EXPECT_NE(shown.find(L"76.498995 -6355585.11\r\n89.998109 45.000000"), std::wstring::npos) << AnsiFromWide(shown);
}

// A compile's listing speaks the loaded language too: its heading, the
// messages under the lines, the count and the closing line.
TEST_F(ScriptWindowTest, TheCompileListingIsInTheLoadedLanguage) {
  struct Case {
    const wchar_t* language;
    const wchar_t* heading;
    const wchar_t* message;
    const wchar_t* count;
    const wchar_t* closing;
  };
  for (const Case& c : {Case{L"germany", L"Programmliste:\r\n", L" Bezeichner nicht vereinbart\r\n",
                             L"    2 Fehler\r\n", L" Fehlerhafter Quelltext"},
                        Case{L"english", L"Listing:\r\n", L" identifier not declared\r\n", L"    2 errors\r\n",
                             L" Incorrect source"}}) {
    CreateLingua();
    Lingua.LoadFromFile(std::filesystem::path(ZELKOR_DATA_DIR) / (std::wstring(c.language) + L".lng"));
    TGC_script w(owner.get());
    OpenFile(w, "bad.inp", "PROGRAM A;\r\nBEGIN\r\n  X := 1;\r\n  Y := 2;\r\nEND.\r\n");
    Click(w, w.RunButton());
    const std::wstring listing = w.ResultPane()->GetText();
    SCOPED_TRACE(AnsiFromWide(listing));
    EXPECT_EQ(listing.rfind(c.heading, 0), 0u);
    EXPECT_NE(listing.find(c.message), std::wstring::npos);
    EXPECT_NE(listing.find(c.count), std::wstring::npos);
    EXPECT_EQ(listing.substr(listing.size() - std::wcslen(c.closing)), c.closing);
  }
}

// Format source from the menu, and its end: the formatting runs on a worker.
void FormatAndWait(TGC_script& w) {
  w.DoMenuCommand(w.FormatItem()->Id);
  ASSERT_TRUE(WaitUntil([&] { return !w.Formatting(); }, 120000));
}

std::wstring MenuCaption(const TMiniAppMenuItem* item) {
  wchar_t caption[100] = {};
  GetMenuStringW(item->Menu, item->Id, caption, 100, MF_BYCOMMAND);
  return caption;
}

bool ReadOnly(const TMiniAppEdit* field) { return (GetWindowLongW(field->Handle, GWL_STYLE) & ES_READONLY) != 0; }

// A script at the size limit in short lines, as scripts are written.
std::string ScriptOfLines(std::size_t size) {
  std::string big = "program b;var i:integer;begin\r\n";
  for (int i = 0; big.size() + 40 < size; ++i) big += "if i>" + std::to_string(i) + " then i:=i-1 else i:=i+2;\r\n";
  return big + "end.";
}

TEST_F(ScriptWindowTest, FormatSourceEntry) {
  MessageBoxRecorder boxes;
  TGC_script w(owner.get());
  const std::string messy = "program a;var i:integer;begin for i:=1 to 3 do begin writeln(i) end end.";
  w.Editor()->SetText(WideFromAnsi(messy));
  FormatAndWait(w);
  const std::string formatted = AnsiFromWide(w.Editor()->GetText());
  EXPECT_EQ(formatted, FormatScriptSource(messy).text);
  EXPECT_NE(formatted, messy);
  EXPECT_TRUE(SameScriptSymbols(messy, formatted));
  EXPECT_TRUE(boxes.boxes.empty());
  // Nested deeper than the formatter's block stack: unchanged, with a message.
  std::string deep = "PROGRAM D; BEGIN ";
  for (int i = 0; i < 400; ++i) deep += "BEGIN ";
  for (int i = 0; i < 400; ++i) deep += "END; ";
  deep += "END.";
  ASSERT_EQ(FormatScriptSource(deep).outcome, TFormatOutcome::TooDeep);
  w.Editor()->SetText(WideFromAnsi(deep));
  FormatAndWait(w);
  EXPECT_EQ(AnsiFromWide(w.Editor()->GetText()), deep);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Text(600));
  // The largest script the editor formats is formatted; one byte more is left
  // as it is, with a message naming the size.
  for (const std::size_t size : {kMaxFormatSourceBytes, kMaxFormatSourceBytes + 1}) {
    SCOPED_TRACE(size);
    boxes.boxes.clear();
    // A thousand statements to lay out, and a comment of long lines to
    // fill the rest: the edit field shows it all without slowing the test.
    std::string big = "program b;begin ";
    for (int i = 0; i < 1000; ++i) big += "i:=i+1;";
    big += "{";
    while (big.size() + 1006 < size) big.append(1000, 'x').append("\r\n");
    big.append(size - big.size() - 6, 'x').append("} end.");
    ASSERT_EQ(big.size(), size);
    w.Editor()->SetText(WideFromAnsi(big));
    FormatAndWait(w);
    const std::string shown = AnsiFromWide(w.Editor()->GetText());
    if (size == kMaxFormatSourceBytes) {
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_NE(shown, big);
      EXPECT_TRUE(SameScriptSymbols(big, shown));
    } else {
      EXPECT_EQ(shown, big);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, L"The script is larger than 1024 KB; the editor does not format scripts that large.");
    }
  }
}

// A character Windows-1252 cannot hold, put at a random place of a script
// (a string's letter, a name, a blank), is refused by Run and by Format
// source alike, in either language, in one box naming it by its line and
// column, and selected; nothing runs, the result pane and the source stay as
// they were. As "?" the script ran with a character never typed. A plain
// script still runs and prints.
TEST_F(ScriptWindowTest, ACharacterOutsideWindows1252IsRefusedByLineAndColumn) {
  const std::wstring source = L"PROGRAM A;\r\nBEGIN\r\n  WRITELN('Hallo Welt');\r\nEND.";
  std::mt19937 rng(2175);
  for (const char* language : {"germany", "english"}) {
    SCOPED_TRACE(language);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    MessageBoxRecorder boxes;
    TGC_script w(owner.get());
    OpenFile(w, "typed.inp", "");
    for (int round = 0; round < 8; ++round) {
      TTypedOutside typed;
      do typed = WithOutsideCharacter(source, rng);
      while (typed.place >= 2 && source[typed.place - 2] == L'\r');  // CR LF stays one line end
      SCOPED_TRACE(AnsiFromWide(typed.text));
      const std::wstring before = source.substr(0, typed.place - 1);
      const std::size_t lineStart = before.rfind(L'\n') == std::wstring::npos ? 0 : before.rfind(L'\n') + 1;
      const auto line = static_cast<int64_t>(std::count(before.begin(), before.end(), L'\n') + 1);
      const auto column = static_cast<int64_t>(before.size() - lineStart + 1);
      const std::wstring box =
          WideFromU16(LanguageFormat(2175, {CharacterName(typed.code), line, column}));
      for (const bool format : {false, true}) {
        SCOPED_TRACE(format ? "format" : "run");
        boxes.boxes.clear();
        w.Editor()->SetText(typed.text);
        w.ResultPane()->SetText(L"kept");
        if (format) {
          FormatAndWait(w);
        } else {
          Click(w, w.RunButton());
        }
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, box);
        EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        EXPECT_TRUE(SelectsTheCharacter(w.Editor(), typed));
        EXPECT_EQ(w.Editor()->GetText(), typed.text);
        EXPECT_EQ(w.ResultPane()->GetText(), L"kept");
      }
    }
    boxes.boxes.clear();
    w.Editor()->SetText(source);
    Click(w, w.RunButton());
    EXPECT_EQ(w.ResultPane()->GetText(), L"Hallo Welt\r\n");
    // Characters of Windows-1252 are the script's own.
    w.Editor()->SetText(L"PROGRAM B;\r\nBEGIN\r\n  WRITELN('\u00C4\u20AC');\r\nEND.");
    Click(w, w.RunButton());
    EXPECT_EQ(w.ResultPane()->GetText(), L"\u00C4\u20AC\r\n");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  LoadEnglishTexts(ZELKOR_DATA_DIR);
}

// The window answers while a large script is formatted: the editor is
// read-only and the command reads Stop meanwhile; Stop ends it with the
// script as it was, and a result whose script was replaced meanwhile is
// dropped. Closing the window ends the formatting too.
TEST_F(ScriptWindowTest, FormatSourceWorksBesideTheWindowAndStops) {
  MessageBoxRecorder boxes;
  const std::string big = ScriptOfLines(kMaxFormatSourceBytes);
  const TFormatResult expected = FormatScriptSource(big);
  ASSERT_EQ(expected.outcome, TFormatOutcome::Formatted);
  {
    TGC_script w(owner.get());
    w.Editor()->SetText(WideFromAnsi(big));
    TAnswerWatch watch(w.Handle);
    w.DoMenuCommand(w.FormatItem()->Id);
    EXPECT_TRUE(w.Formatting());
    EXPECT_TRUE(ReadOnly(w.Editor()));
    EXPECT_EQ(MenuCaption(w.FormatItem()), L"Stop formatting");
    ASSERT_TRUE(WaitUntil([&] { return !w.Formatting(); }, 120000));
    watch.End();
    EXPECT_GT(watch.Answered(), 0);
    EXPECT_EQ(watch.Unanswered(), 0);
    EXPECT_EQ(AnsiFromWide(w.Editor()->GetText()), expected.text);
    EXPECT_FALSE(ReadOnly(w.Editor()));
    EXPECT_EQ(MenuCaption(w.FormatItem()), L"Format source");

    // Stopped by its own command: the script stays as it was.
    w.Editor()->SetText(WideFromAnsi(big));
    w.DoMenuCommand(w.FormatItem()->Id);
    w.DoMenuCommand(w.FormatItem()->Id);
    EXPECT_FALSE(w.Formatting());
    EXPECT_FALSE(ReadOnly(w.Editor()));
    EXPECT_EQ(MenuCaption(w.FormatItem()), L"Format source");
    Pump(50);
    EXPECT_EQ(AnsiFromWide(w.Editor()->GetText()), big);

    // Another script put in meanwhile keeps its place.
    w.DoMenuCommand(w.FormatItem()->Id);
    w.Editor()->SetText(L"program other; begin end.");
    ASSERT_TRUE(WaitUntil([&] { return !w.Formatting(); }, 120000));
    EXPECT_EQ(w.Editor()->GetText(), L"program other; begin end.");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  // Closed while it formats: the window goes at once, its worker with it.
  auto w = std::make_unique<TGC_script>(owner.get());
  w->Editor()->SetText(WideFromAnsi(big));
  w->DoMenuCommand(w->FormatItem()->Id);
  EXPECT_TRUE(w->Formatting());
  w.reset();
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScriptWindowTest, PanesTakeTextsBeyondTheTypingLimit) {
  TGC_script w(owner.get());
  for (TMiniAppEdit* pane : {w.Editor(), w.ResultPane()}) {
    pane->SetText(std::wstring(100000, L'a'));
    pane->SetSelStart(100000);
    SendMessageW(pane->Handle, WM_CHAR, L'b', 0);
    EXPECT_EQ(pane->GetText().size(), 100001u);
  }
}

TEST_F(ScriptWindowTest, Snapshot) {
  TGC_script w(owner.get());
  OpenFile(w, "Projektion.inp", ReadFile(fs::path(ZELKOR_DATA_DIR) / "scripts" / "Kreuzpeilung.inp"));
  Click(w, w.RunButton());
  // The two observers stand 2' of longitude apart on one parallel and take
  // 45 and 315 degrees: the target lies on the middle meridian, 1599.7 m from
  // each (GeographicLib's GeodSolve; the tool solves in the Gauss-Krueger
  // plane, so to a few decimetres).
  std::wistringstream lines(w.ResultPane()->GetText());
  std::vector<std::vector<double>> numbers;
  for (std::wstring line; std::getline(lines, line);) {
    std::vector<double> values;
    for (size_t i = 0; i < line.size();) {
      if (!iswdigit(line[i])) { ++i; continue; }
      size_t used = 0;
      values.push_back(std::stod(line.substr(i), &used));
      i += used;
    }
    if (!values.empty()) numbers.push_back(values);
  }
  ASSERT_EQ(numbers.size(), 3u) << w.ResultPane()->GetText();
  ASSERT_EQ(numbers[0].size(), 4u) << w.ResultPane()->GetText();
  EXPECT_NEAR(numbers[0][0] + numbers[0][1] / 60, 52.526831, 2e-5);
  EXPECT_NEAR(numbers[0][2] + numbers[0][3] / 60, 13 + 25.0 / 60, 2e-5);
  ASSERT_EQ(numbers[1].size(), 2u);
  ASSERT_EQ(numbers[2].size(), 2u);
  EXPECT_NEAR(numbers[1][1], 1599.7, 0.5);
  EXPECT_NEAR(numbers[2][1], 1599.7, 0.5);
  Snapshot(w, L"script_window.png");
}

}  // namespace
}  // namespace zelkor::test
