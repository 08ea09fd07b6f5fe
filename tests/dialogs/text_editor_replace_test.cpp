// The text editor as the log book runs it for the field-note header, at
// both screen sizes and in either language: a file opened or the clipboard
// pasted takes the place of the whole text, so a text typed and not saved
// is asked about first, with the question a close asks. Yes writes the
// typed text to the edited file, then the new text comes in (and is itself
// asked about on closing); No lets the typed text go; Cancel keeps it. The
// edited file itself opened is read after that answer: the window shows
// what the file then holds, as the file's own text, never a text read
// before its save. A text as it was given is replaced without a question,
// and a chooser cancelled asks nothing and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/lingua.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/edit.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/text_editor.h"
#include "platform/device_screen.h"
#include "tests/dialogs/dialog_fixture.h"

namespace zelkor::test {
namespace {

struct TLanguage {
  const char* name;
  const wchar_t* question;  // the text is about to go unsaved
};
const TLanguage kEnglish = {"english", L"This text was changed and is not saved. Save it now?"};
const TLanguage kGerman = {"germany", L"Der Text wurde ge\u00E4ndert und ist nicht gespeichert. Jetzt speichern?"};

const struct {
  const TLanguage* language;
  platform::DeviceScreenSize screen;
} kSettings[] = {
    {&kEnglish, {480, 640}},
    {&kGerman, {240, 320}},
    {&kEnglish, {240, 320}},
    {&kGerman, {480, 640}},
};

const std::string kHeader = "Kopf \xE4\xF6\xFC\r\n";  // the template as the log book keeps it
const std::wstring kTyped = L"Kopf \u00E4\u00F6\u00FC\r\ngetippt";
const std::string kTypedSaved = "Kopf \xE4\xF6\xFC\r\ngetippt\r\n";
const std::wstring kOther = L"Andere Datei";

class TextEditorReplaceTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    owner = std::make_unique<TTestWindow>(nullptr, L"TextEditorReplaceOwnerDlg");
    ShowWindow(owner->Handle, SW_SHOW);
    screenBefore = platform::GetDeviceScreen();
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    platform::SetDeviceScreen(screenBefore);
    LoadLanguageTexts(ZELKOR_DATA_DIR, "english");
    owner->DestroyHandle();
  }

  // Runs the header's editor over the owner: `type` (nothing when empty)
  // goes into the field, then `command`, whose chooser (if it opens one)
  // picks `chosen` or is cancelled when that is empty; `seen` then takes
  // the field's text, and Close ends the window.
  void Edit(const std::wstring& type, const std::function<void(TGC_TextDialog&)>& command, const std::wstring& chosen,
            std::wstring& seen) {
    SetDialogShownHook([&](TMiniAppWindow* w) {
      if (auto* chooser = dynamic_cast<TGC_SelectFile*>(w)) {
        chooser->SetFolder(dir.Path);
        chooser->SetFileName(chosen);
        if (chosen.empty()) chooser->Cancel();
        else chooser->Accept();
        return;
      }
      auto* editor = dynamic_cast<TGC_TextDialog*>(w);
      ASSERT_NE(editor, nullptr);
      WhenReady([editor] { return IsWindowVisible(editor->Handle) != 0; }, [&, editor] {
        if (!type.empty()) editor->Editor->SetText(type);
        command(*editor);
        seen = editor->GetText();
        const HWND handle = editor->Handle;
        const WPARAM close = editor->CloseItem->Id;
        PostMessageW(handle, WM_COMMAND, close, 0);
        // A window that stayed after its close (Cancel taken by a question
        // not expected there) is closed again, so that a wrong answer ends
        // in failed checks, not in a window left open.
        RunLater(0, [handle, close] {
          if (IsWindow(handle) && IsWindowVisible(handle)) PostMessageW(handle, WM_COMMAND, close, 0);
        });
      });
    });
    EditTextFile(owner.get(), L"Header", dir.Path + L"head.txt");
  }

  std::unique_ptr<TTestWindow> owner;
  platform::DeviceScreenSize screenBefore;
  TempFolder dir;
};

std::vector<std::wstring> Texts(const MessageBoxRecorder& boxes) {
  std::vector<std::wstring> texts;
  for (const auto& b : boxes.boxes) texts.push_back(b.text);
  return texts;
}

// The header as the editor shows it: before the typed text was saved, and
// after.
const std::wstring kHeaderShown = L"Kopf \u00E4\u00F6\u00FC\r\n";
const std::wstring kTypedSavedShown = L"Kopf \u00E4\u00F6\u00FC\r\ngetippt\r\n";

const struct {
  const char* name;
  std::function<void(TGC_TextDialog&)> run;
  std::wstring chosen;      // the file its chooser picks
  std::wstring shown;       // the new text as the editor shows it: a file's lines ended
  std::wstring shownSaved;  // the same after Yes wrote the typed text
  bool isAChange;           // the new text is no file's own: the close asks about it
} kCommands[] = {
    {"Open file", [](TGC_TextDialog& e) { e.DoMenuCommand(e.OpenItem->Id); }, L"other.txt", kOther + L"\r\n",
     kOther + L"\r\n", true},
    {"Paste", [](TGC_TextDialog& e) { e.DoMenuCommand(e.PasteItem->Id); }, L"", kOther, kOther, true},
    {"Open the edited file itself", [](TGC_TextDialog& e) { e.DoMenuCommand(e.OpenItem->Id); }, L"head.txt",
     kHeaderShown, kTypedSavedShown, false},
};

TEST_F(TextEditorReplaceTest, ATypedTextIsAskedAboutBeforeAFileOrTheClipboardReplacesIt) {
  for (const auto& setting : kSettings) {
    SCOPED_TRACE(testing::Message() << setting.language->name << " " << setting.screen.width << "x"
                                    << setting.screen.height);
    LoadLanguageTexts(ZELKOR_DATA_DIR, setting.language->name);
    platform::SetDeviceScreen(setting.screen);
    const std::wstring question = setting.language->question;
    for (const auto& command : kCommands) {
      SCOPED_TRACE(command.name);
      for (const int answer : {IDYES, IDNO, IDCANCEL}) {
        SCOPED_TRACE(testing::Message() << "answer " << answer);
        dir.WriteFile(L"head.txt", kHeader);
        dir.WriteFile(L"other.txt", AnsiFromWide(kOther));
        SetClipboardText(kOther);
        // The close after the command asks again when the text then shown
        // is not the file's: the typed text kept, or another text. No to it
        // writes nothing more.
        MessageBoxRecorder boxes({answer, IDNO, IDNO});
        std::wstring seen;
        Edit(kTyped, command.run, command.chosen, seen);
        std::vector<std::wstring> asked{question};
        if (answer == IDCANCEL || command.isAChange) asked.push_back(question);
        EXPECT_EQ(asked, Texts(boxes));
        EXPECT_EQ(answer == IDCANCEL ? kTyped : answer == IDYES ? command.shownSaved : command.shown, seen);
        EXPECT_EQ(answer == IDYES ? kTypedSaved : kHeader, dir.ReadFile(L"head.txt"));
      }
      // The text as given: nothing is asked before the new text comes in,
      // which the close then asks about unless it is the file's own.
      dir.WriteFile(L"head.txt", kHeader);
      MessageBoxRecorder boxes({IDNO, IDNO});
      std::wstring seen;
      Edit(L"", command.run, command.chosen, seen);
      EXPECT_EQ(command.isAChange ? std::vector<std::wstring>(1, question) : std::vector<std::wstring>(), Texts(boxes));
      EXPECT_EQ(command.shown, seen);
      EXPECT_EQ(kHeader, dir.ReadFile(L"head.txt"));
    }
    // The chooser cancelled over a typed text: nothing is asked before the
    // close, and the typed text stays.
    dir.WriteFile(L"head.txt", kHeader);
    MessageBoxRecorder boxes({IDNO, IDNO});
    std::wstring seen;
    Edit(kTyped, kCommands[0].run, L"", seen);
    EXPECT_EQ((std::vector<std::wstring>{question}), Texts(boxes));
    EXPECT_EQ(kTyped, seen);
    EXPECT_EQ(kHeader, dir.ReadFile(L"head.txt"));
  }
}

}  // namespace
}  // namespace zelkor::test
