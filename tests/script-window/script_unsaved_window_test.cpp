// A script typed or changed and not saved, in either language: every way out
// of the editor (its close button with no file set, Menu > Close, the close
// box, Esc, the end of the session, New, Open, values naming another script)
// asks whether to save it first. Yes saves as S does, asking for a name when
// the script has none; No goes on without it; Cancel stays with it. A save
// that is refused keeps the window and the script. A script as it was opened
// or saved goes without a question, and the close button with a file set
// saves without one.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/lingua.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/window_state.h"
#include "tests/framework/test_support.h"
#include "tests/script-window/script_window_fixture.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

struct TLanguage {
  const char* name;
  const wchar_t* question;  // the script is about to leave the editor unsaved
};
const TLanguage kLanguages[] = {
    {"english", L"This script was changed and is not saved. Save it now?"},
    {"germany", L"Das Skript wurde ge\u00E4ndert und ist nicht gespeichert. Jetzt speichern?"},
};

const std::string kSaved = "PROGRAM OLD;\r\nBEGIN\r\nEND.\r\n";
const std::string kOther = "PROGRAM OTHER;\r\nBEGIN\r\nEND.\r\n";
const std::wstring kTyped = L"PROGRAM TYPED;\r\nBEGIN\r\n  WRITELN('typed');\r\nEND.";
// The typed script as a save writes it.
const std::string kTypedSaved = "PROGRAM TYPED;\r\nBEGIN\r\n  WRITELN('typed');\r\nEND.\r\n";

std::vector<std::wstring> Texts(const MessageBoxRecorder& boxes) {
  std::vector<std::wstring> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  return texts;
}

enum class Script { New, Changed, Unchanged };

class ScriptUnsavedTest : public ScriptWindowTest {
 protected:
  // A way out of the editor: what it does, and whether the script left the
  // editor (the window's loop ends, or another script took its place).
  struct TWayOut {
    const char* name;
    std::function<bool(TGC_script&)> leave;
    std::vector<std::wstring> choosers;  // the names its own file choosers get
    bool savesWithAFile = false;         // the close button: saves a script with a file, asking nothing
    bool choosesFirst = false;           // its chooser comes before the question (and the save chooser of Yes)
  };

  // The names the choosers get, in the order they come: the way's own, and
  // the one Yes opens for a script without a name.
  static std::vector<std::wstring> Choosers(const TWayOut& way, const std::vector<std::wstring>& save) {
    std::vector<std::wstring> all = way.choosesFirst ? way.choosers : save;
    const std::vector<std::wstring>& then = way.choosesFirst ? save : way.choosers;
    all.insert(all.end(), then.begin(), then.end());
    return all;
  }

  std::vector<TWayOut> WaysOut() {
    const fs::path values = dir / "values.ini";
    {
      TGC_script keeper(owner.get());
      keeper.SetValue(0, (dir / "other.inp").wstring());
      SaveState(keeper, values.wstring(), keeper.ClassName());
    }
    const auto showsOther = [](TGC_script& w) { return w.Editor()->GetText() == WideFromAnsi(kOther); };
    return {
        {"close button", [](TGC_script& w) { Click(w, w.CloseButton()); return PostedCloseEndsTheLoop(w); }, {}, true},
        {"menu Close", [](TGC_script& w) { w.DoMenuCommand(w.CloseItem()->Id); return PostedCloseEndsTheLoop(w); }},
        {"close box", [](TGC_script& w) { SendMessageW(w.Handle, WM_SYSCOMMAND, SC_CLOSE, 0); return PostedCloseEndsTheLoop(w); }},
        {"Esc", [](TGC_script& w) { SendMessageW(w.Handle, WM_COMMAND, IDCANCEL, 0); return PostedCloseEndsTheLoop(w); }},
        {"end of the session", [](TGC_script& w) { return SendMessageW(w.Handle, WM_QUERYENDSESSION, 0, 0) != 0; }},
        {"New",
         [](TGC_script& w) {
           w.DoMenuCommand(w.NewItem()->Id);
           return w.Editor()->GetText().empty();
         }},
        {"Open", [=](TGC_script& w) { Click(w, w.OpenButton()); return showsOther(w); }, {L"other.inp"}, false, true},
        {"values naming another script", [=](TGC_script& w) {
           LoadState(w, values.wstring(), w.ClassName());
           return showsOther(w);
         }},
    };
  }

  // A window with the script in the state asked for: "old.inp" opened, then
  // the typed script over it (Changed); or nothing opened, then the typed
  // script (New).
  std::unique_ptr<TGC_script> EditorWith(Script script) {
    // Nothing of the case before: a journal a refused save left would be
    // finished by the next open.
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename() != "values.ini") fs::remove_all(entry.path());
    }
    WriteFile(dir / "old.inp", kSaved);
    WriteFile(dir / "other.inp", kOther);
    auto w = std::make_unique<TGC_script>(owner.get());
    if (script == Script::New) w->OnShow(w.get());
    else OpenFile(*w, "old.inp", kSaved);
    if (script != Script::Unchanged) w->Editor()->SetText(kTyped);
    return w;
  }
};

// Every way out with Yes, No and Cancel, for a new script typed and for a
// saved script changed; and a script as opened, which goes without a box.
TEST_F(ScriptUnsavedTest, EveryWayOutAsksBeforeTheScriptGoes) {
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const TWayOut& way : WaysOut()) {
      SCOPED_TRACE(way.name);
      for (const Script script : {Script::New, Script::Changed}) {
        const bool saves = script == Script::Changed && way.savesWithAFile;
        for (const int answer : {IDYES, IDNO, IDCANCEL}) {
          if (saves && answer != IDYES) continue;  // nothing is asked
          SCOPED_TRACE(testing::Message() << (script == Script::New ? "new script" : "changed script") << ", answer "
                                          << answer);
          auto w = EditorWith(script);
          // Yes to a script without a name asks for one first.
          const std::vector<std::wstring> choosers =
              Choosers(way, answer == IDYES && script == Script::New ? std::vector<std::wstring>{L"typed"}
                                                                     : std::vector<std::wstring>{});
          AnswerFileDialogs({choosers.begin(), choosers.end()});
          MessageBoxRecorder boxes({answer});
          const bool left = way.leave(*w);
          EXPECT_EQ(saves ? std::vector<std::wstring>{} : std::vector<std::wstring>{language.question}, Texts(boxes));
          EXPECT_EQ(answer != IDCANCEL, left);
          const bool saved = answer == IDYES;
          if (script == Script::New) {
            EXPECT_EQ(saved, fs::exists(dir / "typed.inp"));
            if (saved) EXPECT_EQ(kTypedSaved, ReadFile(dir / "typed.inp"));
          } else {
            EXPECT_EQ(saved ? kTypedSaved : kSaved, ReadFile(dir / "old.inp"));
            EXPECT_FALSE(fs::exists(dir / "typed.inp"));
          }
          if (!left) {
            EXPECT_EQ(kTyped, w->Editor()->GetText());
            EXPECT_EQ(script == Script::New ? L"" : (dir / "old.inp").wstring(), w->ScriptFile());
          }
          EXPECT_EQ(kOther, ReadFile(dir / "other.inp"));
        }
      }
      // As opened: no question (New asks only whether to empty the editor).
      auto w = EditorWith(Script::Unchanged);
      AnswerFileDialogs({way.choosers.begin(), way.choosers.end()});
      MessageBoxRecorder boxes({IDYES});
      EXPECT_TRUE(way.leave(*w));
      const bool isNew = std::string(way.name) == "New";
      EXPECT_EQ(isNew ? std::vector<std::wstring>{LanguageText(14)} : std::vector<std::wstring>{}, Texts(boxes));
      EXPECT_EQ(kSaved, ReadFile(dir / "old.inp"));
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// Yes, and the save does not happen: the chooser cancelled, no name given, a
// folder that is not there, a script file another program holds. The window
// stays with the script after the box that says why (none for a chooser
// cancelled), and nothing is written.
TEST_F(ScriptUnsavedTest, ARefusedSaveKeepsTheWindowAndTheScript) {
  const struct {
    const char* name;
    Script script;
    std::vector<std::wstring> choosers;
    bool box;  // a box says why
  } refusals[] = {
      {"chooser cancelled", Script::New, {}, false},
      {"no name", Script::New, {L""}, true},
      {"no such folder", Script::New, {L"missing\\typed"}, true},
      {"script file held", Script::Changed, {}, true},
  };
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const TWayOut& way : WaysOut()) {
      SCOPED_TRACE(way.name);
      for (const auto& refusal : refusals) {
        if (refusal.script == Script::Changed && way.savesWithAFile) continue;  // saved without a question
        SCOPED_TRACE(refusal.name);
        auto w = EditorWith(refusal.script);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (refusal.script == Script::Changed) {
          held = CreateFileW((dir / "old.inp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                             nullptr);
          ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        const std::vector<std::wstring> choosers = Choosers(way, refusal.choosers);
        AnswerFileDialogs({choosers.begin(), choosers.end()});
        MessageBoxRecorder boxes({IDYES});
        EXPECT_FALSE(way.leave(*w));
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        ASSERT_EQ(refusal.box ? 2u : 1u, boxes.boxes.size());
        EXPECT_EQ(language.question, boxes.boxes[0].text);
        if (refusal.box) EXPECT_EQ(static_cast<UINT>(MB_ICONHAND), boxes.boxes[1].flags & MB_ICONMASK);
        EXPECT_EQ(kTyped, w->Editor()->GetText());
        EXPECT_EQ(refusal.script == Script::New ? L"" : (dir / "old.inp").wstring(), w->ScriptFile());
        EXPECT_EQ(kSaved, ReadFile(dir / "old.inp"));
        EXPECT_FALSE(fs::exists(dir / "typed.inp"));
        // Asked again, No lets it go.
        AnswerFileDialogs({way.choosers.begin(), way.choosers.end()});
        MessageBoxRecorder no({IDNO});
        EXPECT_TRUE(way.leave(*w));
        EXPECT_EQ(std::vector<std::wstring>{language.question}, Texts(no));
      }
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// Open asks once a script was chosen: its chooser cancelled, or a name that
// is no file, asks nothing and leaves the script as it was, its name too.
TEST_F(ScriptUnsavedTest, OpenWithNothingChosenAsksNothing) {
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const Script script : {Script::New, Script::Changed}) {
      for (const std::deque<std::wstring>& chosen : {std::deque<std::wstring>{}, std::deque<std::wstring>{L"none.inp"}}) {
        SCOPED_TRACE(testing::Message() << (script == Script::New ? "new script" : "changed script")
                                        << (chosen.empty() ? ", chooser cancelled" : ", no such file"));
        auto w = EditorWith(script);
        // Were it asked, Yes would save, under "typed" for a new script.
        AnswerFileDialogs(chosen.empty() ? chosen : std::deque<std::wstring>{chosen[0], L"typed"});
        MessageBoxRecorder boxes({IDYES});
        Click(*w, w->OpenButton());
        EXPECT_EQ(std::vector<std::wstring>{}, Texts(boxes));
        EXPECT_EQ(kTyped, w->Editor()->GetText());
        EXPECT_EQ(script == Script::New ? L"" : (dir / "old.inp").wstring(), w->ScriptFile());
        EXPECT_FALSE(fs::exists(dir / "typed.inp"));
        EXPECT_EQ(kSaved, ReadFile(dir / "old.inp"));
      }
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// Open of the very script being edited: the script is read after the
// question is answered and its save made (for a new script, Yes saves it
// under the name chosen to open), so the editor shows what the file then
// holds, as saved. No shows the file as it was; Cancel keeps the typed
// script.
TEST_F(ScriptUnsavedTest, OpeningTheScriptItselfReadsItAfterItsSave) {
  const std::wstring savedShown = WideFromAnsi(kSaved);
  const std::wstring typedShown = WideFromAnsi(kTypedSaved);
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    for (const Script script : {Script::New, Script::Changed}) {
      for (const int answer : {IDYES, IDNO, IDCANCEL}) {
        SCOPED_TRACE(testing::Message() << (script == Script::New ? "new script" : "changed script") << ", answer "
                                        << answer);
        auto w = EditorWith(script);
        // Open's chooser picks the script itself; Yes to a new script then
        // saves it under that name.
        std::deque<std::wstring> choosers{L"old.inp"};
        if (answer == IDYES && script == Script::New) choosers.push_back(L"old");
        AnswerFileDialogs(choosers);
        MessageBoxRecorder boxes({answer});
        Click(*w, w->OpenButton());
        EXPECT_EQ(std::vector<std::wstring>{language.question}, Texts(boxes));
        EXPECT_EQ(answer == IDYES ? kTypedSaved : kSaved, ReadFile(dir / "old.inp"));
        EXPECT_EQ(answer == IDCANCEL ? kTyped : answer == IDYES ? typedShown : savedShown, w->Editor()->GetText());
        if (answer == IDCANCEL && script == Script::New) {
          EXPECT_EQ(L"", w->ScriptFile());
        } else {
          std::error_code error;
          EXPECT_TRUE(fs::equivalent(fs::path(w->ScriptFile()), dir / "old.inp", error)) << w->ScriptFile();
        }
        // What is shown after Open is the file's text: nothing to ask about.
        EXPECT_EQ(answer == IDCANCEL, w->Unsaved());
      }
    }
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

// The editor run as the tool menu runs it, over the main window: closing the
// main window is refused while the editor is open, and the script stays;
// the end of the session asks (Cancel keeps the session and the editor);
// Esc, pressed in the script, asks too, and No closes the editor.
TEST_F(ScriptUnsavedTest, OverTheMainWindowTheScriptStaysUntilTheUserLetsItGo) {
  for (const TLanguage& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LoadLanguageTexts(ZELKOR_DATA_DIR, language.name);
    TGC_script w(owner.get());
    MessageBoxRecorder boxes({IDCANCEL, IDNO});
    LRESULT mainClose = -1, sessionEnd = -1;
    bool stayed = false;
    WhenReady([&] { return IsWindowVisible(w.Handle) != 0; },
              [&] {
                w.Editor()->SetText(kTyped);
                mainClose = SendMessageW(owner->Handle, WM_CLOSE, 0, 0);
                sessionEnd = SendMessageW(w.Handle, WM_QUERYENDSESSION, 0, 0);
                stayed = IsWindowVisible(w.Handle) && w.Editor()->GetText() == kTyped;
                PostMessageW(w.Editor()->Handle, WM_KEYDOWN, VK_ESCAPE, 0);
              });
    w.ShowModal();
    EXPECT_EQ(0, mainClose);
    EXPECT_EQ(FALSE, sessionEnd);
    EXPECT_TRUE(stayed);
    EXPECT_EQ((std::vector<std::wstring>{language.question, language.question}), Texts(boxes));
    EXPECT_TRUE(IsWindow(owner->Handle));
    w.DestroyHandle();
  }
  LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
}

}  // namespace
}  // namespace zelkor::test
