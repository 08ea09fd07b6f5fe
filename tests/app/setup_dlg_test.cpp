// The settings dialog: what it shows, what accepting stores, what the browse
// buttons and font lists change at once, and its place in the tool menu.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "app/ui/app_text.h"
#include "app/ui/setup_dlg.h"
#include "app/ui/startup.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/folder_chooser.h"
#include "framework/ui/text_conversion.h"
#include "tests/app/app_fixture.h"
#include "tests/framework/png_writer.h"

namespace zelkor::test {
namespace {

class SetupDlgTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    FixedPitchFonts = {"Mono One", "Courier New", "Mono Two"};
    VariablePitchFonts = {"Sans One", "Tahoma", "Serif Two"};
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    AppTest::TearDown();
  }
  // Runs the dialog modally; action runs once it is shown.
  void Run(const std::function<void(TGC_Setup&)>& action) {
    TMainDlg* owner = nullptr;
    TGC_Setup dialog(owner);
    RunLater(30, [&] { action(dialog); });
    dialog.ShowModal();
  }
};

TEST_F(SetupDlgTest, ShowsTheSettingsAndStoresThemOnAccept) {
  Settings.WorkDir = u"C:\\work";
  Settings.OziPath = u"C:\\ozi";
  Settings.GlobalFontHeigth = 6;
  Settings.VariSpaceFont = u"Serif Two";
  Lingua.LoadFromFile(Dir() / "germany.lng");
  std::wstring shown[8], rewritten[4], speedShown, variText, monoText;
  // The largest height whose windows fit this screen.
  const int32_t largest = LargestFontHeight(TMiniAppWindow::IsLargeScreen());
  std::filesystem::create_directories(Dir() / "maps");
  std::filesystem::create_directories(Dir() / "data");
  MessageBoxRecorder boxes;
  int variIndex = -1, monoIndex = -1;
  Run([&](TGC_Setup& d) {
    for (int i = 0; i < 8; ++i) shown[i] = d.Edit(i)->GetText();
    variIndex = d.VariableFontBox()->GetItemIndex();
    monoIndex = d.FixedFontBox()->GetItemIndex();
    variText = d.VariableFontBox()->GetText();
    monoText = d.FixedFontBox()->GetText();
    Pump(100);
    WriteWindowPng(d.Handle, SnapshotPath(L"settings_dialog.png"));
    d.Edit(0)->SetText(L"");
    d.Edit(1)->SetText(DirText() + L"maps");
    d.Edit(2)->SetText((Dir() / "data").generic_wstring() + L"/");
    d.Edit(3)->SetText(L"D:\\phone.csv");
    d.Edit(4)->SetText(L"");
    d.Edit(5)->SetText(L"-7");
    d.Edit(6)->SetText(L"-2147483648");
    d.Edit(7)->SetText(L"");
    // The first accept shows the values it would take and keeps the dialog
    // open; the second takes them.
    d.AcceptCommand(nullptr);
    for (int i = 4; i < 8; ++i) rewritten[i - 4] = d.Edit(i)->GetText();
    d.Edit(6)->SetText(std::to_wstring(largest));
    d.AcceptCommand(nullptr);  // the speed is rewritten now
    speedShown = d.Edit(7)->GetText();
    d.AcceptCommand(nullptr);
  });
  ASSERT_EQ(boxes.boxes.size(), 2u);  // the list height out of range, then the speed taken for the empty field
  EXPECT_NE(boxes.boxes[0].text.find(L"5 bis " + std::to_wstring(largest)), std::wstring::npos);
  EXPECT_NE(boxes.boxes[1].text.find(L"enthielt \u201E\u201C; Zelkor nimmt 8"), std::wstring::npos)
      << AnsiFromWide(boxes.boxes[1].text);
  EXPECT_EQ(rewritten[0], L"6");
  EXPECT_EQ(rewritten[1], L"7");
  EXPECT_EQ(rewritten[2], L"-2147483648");  // out of range: refused in a box, left as typed
  EXPECT_EQ(rewritten[3], L"");  // not reached after the refused field
  EXPECT_EQ(speedShown, L"8");
  // The working folder is shown as it is; the OziExplorer folders with "\".
  EXPECT_EQ(shown[0], L"C:\\work");
  EXPECT_EQ(shown[1], L"C:\\ozi\\");
  EXPECT_EQ(shown[2], DirText());
  EXPECT_EQ(shown[3], DirText() + L"telefon.csv");
  EXPECT_EQ(shown[4], L"6");
  EXPECT_EQ(shown[7], L"8");
  EXPECT_EQ(variIndex, 2);
  EXPECT_EQ(monoIndex, 1);
  EXPECT_EQ(variText, L"Serif Two");
  EXPECT_EQ(monoText, L"Courier New");

  EXPECT_EQ(Settings.WorkDir, u"C:\\");  // emptied: the root of the folder shown
  EXPECT_EQ(Settings.OziPath, U(DirText() + L"maps\\"));
  EXPECT_EQ(Settings.OziData, U(DirText() + L"data\\"));
  EXPECT_EQ(Settings.TelefonFileName, u"D:\\phone.csv");
  EXPECT_EQ(Settings.GlobalFontHeigth, 6);   // empty: unchanged
  EXPECT_EQ(Settings.ScriptFontHeigth, 7);  // the absolute value
  EXPECT_EQ(Settings.ListFontHeigth, largest);
  EXPECT_EQ(Settings.MenuChangeSpeed, 8);    // empty: 8
}

// A number typed as another is taken (a height of -5 as 5, an empty field
// as the value in use) only after a box names what was typed and what is
// taken, in either language; the next accept keeps it.
TEST_F(SetupDlgTest, ANumberTakenAsAnotherIsNamedWithTheValueTaken) {
  for (const bool german : {true, false}) {
    Settings.GlobalFontHeigth = 8;
    Settings.ScriptFontHeigth = 8;
    Lingua = TLingua();
    Lingua.LoadFromFile(Dir() / (german ? "germany.lng" : "english.lng"));
    MessageBoxRecorder boxes;
    std::wstring shown;
    size_t boxesAfterFirst = 0;
    Run([&](TGC_Setup& d) {
      d.Edit(4)->SetText(L"-5");
      d.Edit(5)->SetText(L" ");
      d.AcceptCommand(nullptr);
      boxesAfterFirst = boxes.boxes.size();
      shown = d.Edit(4)->GetText();
      d.AcceptCommand(nullptr);
    });
    EXPECT_EQ(boxesAfterFirst, 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const std::wstring& box = boxes.boxes[0].text;
    EXPECT_NE(box.find(german ? L"enthielt \u201E-5\u201C; Zelkor nimmt 5" : L"held \"-5\"; Zelkor takes 5"),
              std::wstring::npos)
        << AnsiFromWide(box);
    EXPECT_NE(box.find(german ? L"enthielt \u201E \u201C; Zelkor nimmt 8" : L"held \" \"; Zelkor takes 8"),
              std::wstring::npos)
        << AnsiFromWide(box);
    EXPECT_EQ(boxes.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONASTERISK));
    EXPECT_EQ(shown, L"5");
    EXPECT_EQ(Settings.GlobalFontHeigth, 5);
    EXPECT_EQ(Settings.ScriptFontHeigth, 8);
  }
}

TEST_F(SetupDlgTest, NumberFieldsTable) {
  using K = TSetupNumber::Kind;
  struct Row {
    const wchar_t* text;
    int32_t height;
    K heightKind;
    int32_t speed;
    K speedKind;
  } rows[] = {
      {L"12", 12, K::Taken, 12, K::Taken},
      {L"-10", 10, K::Rewritten, 10, K::Rewritten},
      {L"+7", 7, K::Taken, 7, K::Taken},
      {L"0", 0, K::Refused, 0, K::Taken},
      // Below 5 the windows cut their texts: the heights start there.
      {L"1", 0, K::Refused, 1, K::Taken},
      {L"4", 0, K::Refused, 4, K::Taken},
      {L"-4", 0, K::Refused, 4, K::Rewritten},
      {L"5", 5, K::Taken, 5, K::Taken},
      {L"-5", 5, K::Rewritten, 5, K::Rewritten},
      {L"72", 72, K::Taken, 72, K::Taken},
      {L"73", 0, K::Refused, 73, K::Taken},
      {L"1000", 0, K::Refused, 1000, K::Taken},
      {L"1001", 0, K::Refused, 0, K::Refused},
      // Only an empty field takes the fallback; any other text that is no
      // whole number is refused, and blanks around one are ignored.
      {L"", 5, K::Rewritten, 8, K::Rewritten},
      {L"  ", 5, K::Rewritten, 8, K::Rewritten},
      {L"abc", 0, K::Refused, 0, K::Refused},
      {L"12x", 0, K::Refused, 0, K::Refused},
      {L"1.5", 0, K::Refused, 0, K::Refused},
      {L"1,5", 0, K::Refused, 0, K::Refused},
      {L"\uff15", 5, K::Taken, 5, K::Taken},  // a full-width digit reads as its digit
      {L" 6", 6, K::Taken, 6, K::Taken},
      {L" 3", 0, K::Refused, 3, K::Taken},
      {L"12 ", 12, K::Taken, 12, K::Taken},
      {L"12\u00A0", 12, K::Taken, 12, K::Taken},  // a no-break space is a blank
      // A space Windows-1252 cannot hold is no blank: refused, and named.
      {L"12\u3000", 0, K::Refused, 0, K::Refused},
      {L"\u202F6", 0, K::Refused, 0, K::Refused},
      {L" -10 ", 10, K::Rewritten, 10, K::Rewritten},
      {L"99999999999", 0, K::Refused, 0, K::Refused},
      {L"-2147483648", 0, K::Refused, 0, K::Refused},
      {L"-9223372036854775808", 0, K::Refused, 0, K::Refused},
      // A whole number of any length is a number, refused beyond the range.
      {L"99999999999999999999999", 0, K::Refused, 0, K::Refused},
      {L"1e400", 0, K::Refused, 0, K::Refused},
      {L"5.", 0, K::Refused, 0, K::Refused},
  };
  for (const Row& r : rows) {
    const TSetupNumber height = ReadSetupNumber(r.text, 5, kFontHeightMin, kFontHeightMax);
    const TSetupNumber speed = ReadSetupNumber(r.text, 8, kMenuChangeSpeedMin, kMenuChangeSpeedMax);
    EXPECT_EQ(height.kind, r.heightKind) << AnsiFromWide(r.text);
    EXPECT_EQ(speed.kind, r.speedKind) << AnsiFromWide(r.text);
    if (height.kind != K::Refused) EXPECT_EQ(height.value, r.height) << AnsiFromWide(r.text);
    if (speed.kind != K::Refused) EXPECT_EQ(speed.value, r.speed) << AnsiFromWide(r.text);
  }
}

// The folders and the phone list typed are read as the choosers read a
// typed path: from the folder the field showed (not the program's current
// folder), from a drive's root or its current folder; a device name as the
// last part or a character no path holds is refused in a box naming the
// field and the cause, in both languages, and nothing is stored. So is a
// folder typed that is a file (the converse of the phone list's folder), and
// one that is not there, or cannot be ("aux\data", a part longer than
// Windows' 255 characters): each named by its full path.
TEST_F(SetupDlgTest, PathFieldsAreReadAsTheChoosersReadATypedPath) {
  const std::wstring base = DirText();  // ends in "\"
  const std::wstring self = Dir().filename().wstring();
  std::filesystem::create_directories(Dir() / "work");
  std::filesystem::create_directories(Dir() / "maps" / "ozi");
  std::ofstream(Dir() / "telefon.csv") << "\"a\",\"b\",\"c\",\"d\"\r\n";
  std::ofstream(Dir() / "work" / "telefon.csv") << "\"a\",\"b\",\"c\",\"d\"\r\n";
  const std::wstring longPart(256, L'a');
  struct Row {
    int field;
    std::wstring typed, stored;  // stored empty: refused, the box naming `named`
    std::wstring named;
  } rows[] = {
      {0, L"work", base + L"work\\", L""},
      {0, L"..\\" + self + L"\\work", base + L"work\\", L""},
      {1, L"maps/ozi", base + L"maps\\ozi\\", L""},
      {2, base.substr(2), base, L""},  // "\\..." from the drive's root
      {2, L"aux\\data", L"", base + L"aux\\data"},
      {0, L"telefon.csv", L"", base + L"telefon.csv"},
      {1, L"work\\telefon.csv", L"", base + L"work\\telefon.csv"},
      {2, L"work\\telefon.csv. .", L"", base + L"work\\telefon.csv"},
      {0, L"missing", L"", base + L"missing"},
      {1, L"work\\" + longPart, L"", longPart},
      {3, L"phone.csv", base + L"phone.csv", L""},
      {3, L"sub\\..\\list.csv", base + L"list.csv", L""},
      {0, L"aux", L"", L"aux"},
      {1, L"maps\\com1.x", L"", L"com1.x"},
      {2, L"da|ta", L"", L"3"},
      {3, L"CONIN$.csv", L"", L"CONIN$.csv"},
      {3, L"..", L"", L".."},
  };
  for (const char* language : {"germany", "english"}) {
    CreateLingua();
    Lingua.LoadFromFile(Dir() / (std::string(language) + ".lng"));
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << language << " field " << r.field << " " << AnsiFromWide(r.typed));
      Settings.WorkDir = Settings.OziPath = Settings.OziData = U(base);
      Settings.TelefonFileName = U(base + L"telefon.csv");
      const TSettings before = Settings;
      MessageBoxRecorder boxes;
      Run([&](TGC_Setup& d) {
        d.Edit(r.field)->SetText(r.typed);
        d.AcceptCommand(nullptr);
        d.CancelCommand(nullptr);  // when the dialog stayed open
      });
      const std::u16string* stored[4] = {&Settings.WorkDir, &Settings.OziPath, &Settings.OziData,
                                         &Settings.TelefonFileName};
      if (!r.stored.empty()) {
        EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : AnsiFromWide(boxes.boxes[0].text));
        EXPECT_EQ(AnsiFromWide(W(*stored[r.field])), AnsiFromWide(r.stored));
        continue;
      }
      ASSERT_EQ(boxes.boxes.size(), 1u);
      const std::wstring& text = boxes.boxes[0].text;
      const bool german = std::string(language) == "germany";
      const std::wstring field = LText(std::array{114, 103, 104, 217}[r.field]);
      EXPECT_NE(text.find(field.substr(0, field.find_last_not_of(L':') + 1)), std::wstring::npos) << AnsiFromWide(text);
      EXPECT_NE(text.find(german ? L"Das Feld" : L"The field"), std::wstring::npos) << AnsiFromWide(text);
      EXPECT_NE(text.find(r.named), std::wstring::npos) << AnsiFromWide(text);
      if (r.typed.find(L"telefon") != std::wstring::npos) {
        EXPECT_NE(text.find(german ? L"ist eine Datei, kein Ordner" : L"is a file, not a folder"), std::wstring::npos)
            << AnsiFromWide(text);
      }
      if (r.typed.find(L"data") != std::wstring::npos || r.typed.find(L"miss") != std::wstring::npos ||
          r.typed.find(longPart) != std::wstring::npos) {
        EXPECT_NE(text.find(german ? L"gibt es nicht" : L"does not exist"), std::wstring::npos) << AnsiFromWide(text);
      }
      const std::u16string* kept[4] = {&before.WorkDir, &before.OziPath, &before.OziData, &before.TelefonFileName};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(*stored[k], *kept[k]) << k;
    }
  }
}

TEST_F(SetupDlgTest, CancelKeepsOnlyWhatTheBrowseButtonsAndFontListsChangedAtOnce) {
  const std::filesystem::path chosen = Dir() / "chosen";
  std::filesystem::create_directories(chosen);
  SetDialogShownHook([&](TMiniAppWindow* dialog) {
    auto* folders = dynamic_cast<TGC_SelectFolder*>(dialog);
    ASSERT_NE(folders, nullptr);
    RunLater(30, [folders, &chosen] {
      folders->SetFolder(chosen.wstring());
      folders->Accept();
    });
  });
  std::wstring shownAfterBrowse;
  Run([&](TGC_Setup& d) {
    SendMessageW(d.Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(d.BrowseButton(1)->Handle));
    shownAfterBrowse = d.Edit(1)->GetText();
    d.FixedFontBox()->SetItemIndex(2);
    SendMessageW(d.Handle, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(d.FixedFontBox()->Handle));
    d.Edit(7)->SetText(L"30");
    d.CancelCommand(nullptr);
  });
  EXPECT_EQ(shownAfterBrowse, chosen.wstring() + L"\\");
  EXPECT_EQ(Settings.OziPath, U(chosen.wstring() + L"\\"));
  EXPECT_EQ(Settings.MonoSpaceFont, u"Mono Two");
  EXPECT_EQ(Settings.MenuChangeSpeed, 8);
}

TEST_F(SetupDlgTest, ThePhoneListBrowseTakesOnlyAFileThatExists) {
  {
    std::ofstream f(Dir() / "numbers.csv");
    f << "\"a\",\"b\",\"c\",\"d\"\r\n";
  }
  struct Row {
    const wchar_t* typed;
    bool taken;
  } rows[] = {{L"numbers.csv", true}, {L"missing.csv", false}};
  for (const Row& r : rows) {
    std::wstring startFolder, shown;
    SetDialogShownHook([&](TMiniAppWindow* dialog) {
      auto* files = dynamic_cast<TGC_SelectFile*>(dialog);
      ASSERT_NE(files, nullptr);
      startFolder = files->GetFolder();
      RunLater(30, [files, &r] {
        files->SetFileName(r.typed);
        files->Accept();
      });
    });
    Run([&](TGC_Setup& d) {
      SendMessageW(d.Handle, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                   reinterpret_cast<LPARAM>(d.BrowseButton(3)->Handle));
      shown = d.Edit(3)->GetText();
      d.CancelCommand(nullptr);
    });
    EXPECT_EQ(startFolder, DirText()) << r.typed;
    EXPECT_EQ(shown, r.taken ? DirText() + r.typed : DirText() + L"telefon.csv") << r.typed;
    // The setting itself changes only on accept.
    EXPECT_EQ(Settings.TelefonFileName, U(DirText()) + u"telefon.csv");
  }
}

TEST_F(SetupDlgTest, OpensFromTheToolMenuAndRemembersNoValues) {
  auto main = MakeMain();
  // The settings button is the first of the last page.
  main->Buttons().PageBack();
  const TButtonMenu& b = main->Buttons().GetItem(45);
  bool opened = false;
  RunLater(80, [&] {
    HWND w = FindWindowW(L"SetupDlg", nullptr);
    opened = w != nullptr && IsWindowVisible(w);
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    EXPECT_EQ(std::wstring(title), TextAfterBar(LText(102)));
    if (w) PostMessageW(w, WM_CLOSE, 0, 0);
  });
  const LPARAM at = MAKELPARAM((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  SendMessageW(main->Handle, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(main->Handle, WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(opened);
  // Its section would be empty: the file has no key of it.
  for (const std::string& line : FileLines(L"Zelkor_dlg.ini")) EXPECT_EQ(line.find("I0"), std::string::npos);
}

}  // namespace
}  // namespace zelkor::test
