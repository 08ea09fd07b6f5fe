// File and folder choosers, alone and through the dialog wrappers, on small
// fixture folders; the folder chooser also on the whole file system.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "framework/ui/dialogs.h"
#include "framework/ui/edit.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/folder_chooser.h"
#include "framework/ui/list_view.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tree_view.h"
#include "tests/dialogs/dialog_fixture.h"

namespace zelkor::test {
namespace {

std::wstring Backslashes(std::string s) {
  std::wstring w(s.begin(), s.end());
  for (wchar_t& c : w) {
    if (c == L'/') c = L'\\';
  }
  return w;
}

const std::wstring kFolderFixture = Backslashes(ZELKOR_TEST_DATA_DIR "/dialogs/folders/");

class ChooserTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    owner = std::make_unique<TTestWindow>(nullptr, L"ChooserOwnerDlg");
    ShowWindow(owner->Handle, SW_SHOW);
    files.WriteFile(L"b.txt", std::string(2048, 'b'));
    files.WriteFile(L"A.TXT", std::string(1023, 'a'));
    files.WriteFile(L"c.csv", std::string(5000, 'c'));
    files.WriteFile(L".hidden.txt", "h");
    files.WriteFile(L"d.txtx", "d");
    files.WriteFile(L"Äpfel.txt", std::string(3072, 'x'));
    files.MakeFolder(L"sub.txt");
  }
  void TearDown() override {
    SetDialogShownHook(nullptr);
    SetFolderChooserRoots({});
    owner->DestroyHandle();
  }
  std::unique_ptr<TTestWindow> owner;
  TempFolder files;
};

std::vector<std::vector<std::wstring>> Rows(TMiniAppListview* list) {
  std::vector<std::vector<std::wstring>> rows;
  for (int i = 0; i < list->ItemCount(); ++i) rows.push_back({list->ItemText(i, 0), list->ItemText(i, 1)});
  return rows;
}

TEST_F(ChooserTest, FilterPatterns) {
  struct Case {
    std::wstring filter, patterns;
  } cases[] = {
      {std::wstring(L"All (*.CSV)\0*.CSV\0", 19), L"*.CSV"},
      {std::wstring(L"Text\0*.txt\0CSV\0*.csv\0", 21), L"*.txt;*.csv"},
      {std::wstring(L"Text\0*.txt", 10), L"*.txt"},
      {std::wstring(L"Text\0*.txt\0\0Other\0*.x\0", 22), L"*.txt"},
      {L"All (*.INP)", L""},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(PatternsFromFilter(c.filter), c.patterns);
}

TEST_F(ChooserTest, OneFileTypeGivesItsExtensionToANameWithoutOne) {
  const std::wstring wave(L"Wave (*.wav)\0*.wav\0", 20);
  struct Case {
    std::wstring name, filter, saved;
  } cases[] = {
      {L"morse", wave, L"morse.wav"},
      {L"morse.wav", wave, L"morse.wav"},
      {L"tone.snd", wave, L"tone.snd"},  // a typed extension is the user's choice
      {L"sub.d\\morse", wave, L"sub.d\\morse.wav"},  // a dot in a folder is no extension
      {L"first", std::wstring(L"All (*.INP)\0*.INP\0", 18), L"first.inp"},
      {L"pic", std::wstring(L"All (BMP,JPG)\0*.bmp;*.jpg\0", 26), L"pic"},  // two types: no guess
      {L"any", std::wstring(L"All\0*.*\0", 8), L"any"},
      {L"any", std::wstring(L"All\0*\0", 6), L"any"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, c.filter), c.saved) << c.name;
}

TEST_F(ChooserTest, PatternsMatchLongNamesWithoutRegardToCase) {
  struct Case {
    const wchar_t *name, *pattern;
    bool match;
  } cases[] = {
      {L"a.txt", L"*.txt", true},   {L"A.TXT", L"*.txt", true},  {L"a.txtx", L"*.txt", false},
      {L"Äpfel.TXT", L"ä*.txt", true}, {L"abc", L"a?c", true},   {L"abc", L"a?", false},
      {L"noext", L"*.*", true},     {L"x.csv", L"*", true},      {L"GC1A2B.gpx", L"GC*.GPX", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(ChooserTest, FileListShowsMatchingFilesSortedWithSizes) {
  struct Case {
    std::wstring filter;
    std::vector<std::vector<std::wstring>> rows;
  } cases[] = {
      // Hidden files, folders and "d.txtx" are not listed; the name order
      // ignores case.
      {std::wstring(L"Text\0*.txt\0", 11), {{L"A.TXT", L"0"}, {L"Äpfel.txt", L"3"}, {L"b.txt", L"2"}}},
      {std::wstring(L"Text\0*.txt\0CSV\0*.CSV\0", 21),
       {{L"A.TXT", L"0"}, {L"Äpfel.txt", L"3"}, {L"b.txt", L"2"}, {L"c.csv", L"4"}}},
      {std::wstring(L"None\0*.none\0", 12), {}},
  };
  TGC_SelectFile chooser(owner.get());
  for (const Case& c : cases) {
    chooser.SetFilter(c.filter);
    chooser.SetFolder(files.Path);
    EXPECT_EQ(Rows(chooser.ListView), c.rows);
    ASSERT_EQ(chooser.FileList.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(chooser.FileList[i].Path, files.Path + c.rows[i][0]);
      EXPECT_FALSE(chooser.ListView->ItemText(static_cast<int>(i), 2).empty());
      EXPECT_FALSE(chooser.ListView->ItemText(static_cast<int>(i), 3).empty());
    }
  }
  // A folder that does not exist: an empty list, no message.
  MessageBoxRecorder boxes;
  chooser.SetFolder(files.Path + L"nowhere\\");
  EXPECT_EQ(chooser.ListView->ItemCount(), 0);
  EXPECT_TRUE(boxes.boxes.empty());
  chooser.DestroyHandle();
}

TEST_F(ChooserTest, FilesOfFourGigabytesAndMoreShowTheirFullSize) {
  // A sparse file: its size without its blocks.
  HANDLE h = CreateFileW((files.Path + L"big.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = 5LL * 1024 * 1024 * 1024 + 4096;
  ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(h));
  CloseHandle(h);
  TGC_SelectFile chooser(owner.get());
  chooser.SetFilter(std::wstring(L"Data\0*.dat\0", 12));
  chooser.SetFolder(files.Path);
  EXPECT_EQ(Rows(chooser.ListView), (std::vector<std::vector<std::wstring>>{{L"big.dat", L"5242884"}}));
  chooser.DestroyHandle();
}

TEST_F(ChooserTest, SelectingARowPutsItsNameIntoTheField) {
  TGC_SelectFile chooser(owner.get());
  chooser.SetFolder(files.Path);
  // No filter: every file ("*"), hidden ones and folders left out.
  ASSERT_EQ(Rows(chooser.ListView), (std::vector<std::vector<std::wstring>>{
                                        {L"A.TXT", L"0"}, {L"Äpfel.txt", L"3"}, {L"b.txt", L"2"}, {L"c.csv", L"4"}, {L"d.txtx", L"0"}}));
  LVITEMW it{};
  it.stateMask = it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(chooser.ListView->Handle, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(chooser.GetFileName(), L"b.txt");
  chooser.DestroyHandle();
}

enum class Action { AcceptName, AcceptEmpty, Cancel, CloseBox, MenuAccept };

void Act(TGC_SelectFile* c, Action a) {
  switch (a) {
    case Action::AcceptName: c->SetFileName(L"b.txt"); PostMessageW(c->AcceptButton->Handle, BM_CLICK, 0, 0); break;
    case Action::AcceptEmpty: c->SetFileName(L""); PostMessageW(c->AcceptButton->Handle, BM_CLICK, 0, 0); break;
    case Action::Cancel: PostMessageW(c->CancelButton->Handle, BM_CLICK, 0, 0); break;
    case Action::CloseBox: PostMessageW(c->Handle, WM_CLOSE, 0, 0); break;
    case Action::MenuAccept: c->SetFileName(L"b.txt"); PostMessageW(c->Handle, WM_COMMAND, c->AcceptItem->Id, 0); break;
  }
}

// A full path typed into the name field is the file, not a name in the
// folder shown: drive letters with either separator, network paths; a
// rooted path starts at the folder's drive; any other name joins the folder.
TEST_F(ChooserTest, AFullPathTypedIsTakenAsItStands) {
  const struct {
    const wchar_t* name;
    const wchar_t* path;
  } cases[] = {
      {L"Z:\\dev\\zero", L"Z:\\dev\\zero"},
      {L"c:/caches/list.txt", L"c:\\caches\\list.txt"},
      {L"\\\\server\\share\\a.txt", L"\\\\server\\share\\a.txt"},
      {L"//server/share/a.txt", L"\\\\server\\share\\a.txt"},
      {L"a.txt", L"C:\\app\\a.txt"},
      {L"sub\\a.txt", L"C:\\app\\sub\\a.txt"},
      {L"\\notes\\x.txt", L"C:\\notes\\x.txt"},
      {L"", L"C:\\app\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChosenFilePath(L"C:\\app\\", c.name), c.path) << c.name;
  // Through the open and save choosers as a user types it.
  const std::wstring typed = files.Path + L"b.txt";
  for (const bool save : {false, true}) {
    SetDialogShownHook([&](TMiniAppWindow* w) {
      auto* chooser = dynamic_cast<TGC_SelectFile*>(w);
      ASSERT_NE(chooser, nullptr);
      chooser->SetFileName(typed);
      PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
    });
    std::wstring fileName = L"a.txt";
    const std::wstring filter(L"Text\0*.txt\0", 11);
    if (save) {
      EXPECT_EQ(SaveFileDialog(owner.get(), filter, L"Save as", L"C:\\elsewhere\\", fileName), kSaveAccepted);
    } else {
      EXPECT_TRUE(OpenFileDialog(owner.get(), filter, L"Open", L"C:\\elsewhere\\", fileName));
    }
    EXPECT_EQ(fileName, typed) << save;
  }
  SetDialogShownHook(nullptr);
}

TEST_F(ChooserTest, OpenAndSaveDialogResults) {
  struct Case {
    bool save;
    Action action;
    int result;  // open: 1 true, 0 false; save: 0, 1, 2
    std::wstring fileName;
  } cases[] = {
      {false, Action::AcceptName, 1, L"<dir>b.txt"},
      {false, Action::MenuAccept, 1, L"<dir>b.txt"},
      {false, Action::AcceptEmpty, 1, L"<dir>"},
      {false, Action::Cancel, 0, L"\\My Documents\\a.txt"},
      {false, Action::CloseBox, 0, L"\\My Documents\\a.txt"},
      {true, Action::AcceptName, 0, L"<dir>b.txt"},
      {true, Action::AcceptEmpty, 2, L"\\My Documents\\a.txt"},
      {true, Action::Cancel, 1, L"\\My Documents\\a.txt"},
      {true, Action::CloseBox, 1, L"\\My Documents\\a.txt"},
  };
  for (const Case& c : cases) {
    std::wstring proposed, acceptCaption, prompt;
    SetDialogShownHook([&](TMiniAppWindow* w) {
      auto* chooser = dynamic_cast<TGC_SelectFile*>(w);
      ASSERT_NE(chooser, nullptr);
      proposed = chooser->GetFileName();
      acceptCaption = chooser->AcceptButton->GetText();
      prompt = chooser->Prompt->GetText();
      Act(chooser, c.action);
    });
    std::wstring fileName = L"\\My Documents\\a.txt";
    const std::wstring filter(L"Text\0*.txt\0", 11);
    int result = c.save ? SaveFileDialog(owner.get(), filter, L"Save as", files.Path, fileName)
                        : (OpenFileDialog(owner.get(), filter, L"Open", files.Path, fileName) ? 1 : 0);
    std::wstring expected = c.fileName;
    if (expected.rfind(L"<dir>", 0) == 0) expected = files.Path + expected.substr(5);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(fileName, expected);
    EXPECT_EQ(proposed, L"a.txt");  // the name part only
    EXPECT_EQ(acceptCaption, c.save ? L"S" : L"L");
    EXPECT_EQ(prompt, c.save ? L"Save as" : L"Open");
  }
}

TEST_F(ChooserTest, FolderCaptions) {
  struct Case {
    const wchar_t* path;
    const wchar_t* caption;
  } cases[] = {
      {L"\\", L""}, {L"\\Windows\\", L"\\Windows\\"}, {L"\\Windows\\Fonts\\", L"\\Fonts\\"},
      {L"C:\\", L"C:\\"}, {L"C:\\A\\B\\", L"\\B\\"},
  };
  for (const Case& c : cases) {
    TFolderInfo f;
    f.Path = c.path;
    EXPECT_EQ(f.DisplayName(), c.caption) << c.path;
  }
}

// Every folder of the tree by its path, opened down to the given depth.
void Walk(TGC_SelectFolder& chooser, HTREEITEM item, int depth, std::set<std::wstring>& paths) {
  for (HTREEITEM i = chooser.Tree->FirstChild(item); i; i = chooser.Tree->NextSibling(i)) {
    TFolderInfo* f = chooser.FolderOfItem(i);
    ASSERT_NE(f, nullptr);
    paths.insert(f->Path);
    if (depth > 0) {
      chooser.Tree->Expand(i);
      Walk(chooser, i, depth - 1, paths);
    }
  }
}

TEST_F(ChooserTest, FolderTreeOfAFixtureWithALinkLoop) {
  SetFolderChooserRoots({kFolderFixture});
  TGC_SelectFolder chooser(owner.get());
  std::set<std::wstring> paths;
  Walk(chooser, nullptr, 10, paths);
  // Hidden folders and the link back up ("Alpha\loop") are not in the tree;
  // a link elsewhere ("Alpha\toGamma") is.
  const std::set<std::wstring> expected = {kFolderFixture, kFolderFixture + L"Alpha\\",
                                           kFolderFixture + L"Alpha\\Beta\\", kFolderFixture + L"Alpha\\toGamma\\",
                                           kFolderFixture + L"gamma\\"};
  EXPECT_EQ(paths, expected);
  HTREEITEM root = chooser.Tree->FirstChild(nullptr);
  HTREEITEM alpha = chooser.Tree->FirstChild(root);
  EXPECT_EQ(chooser.Tree->ItemText(alpha), L"\\Alpha\\");
  EXPECT_EQ(chooser.Tree->ItemText(chooser.Tree->NextSibling(alpha)), L"\\gamma\\");
  EXPECT_EQ(chooser.Tree->ItemText(chooser.Tree->FirstChild(alpha)), L"\\Beta\\");
  // Selecting a folder puts its path into the field.
  chooser.Tree->Select(chooser.Tree->FirstChild(alpha));
  EXPECT_EQ(chooser.GetFolder(), kFolderFixture + L"Alpha\\Beta\\");
  chooser.DestroyHandle();
}

TEST_F(ChooserTest, FolderChooserOpensAtOnceOnTheWholeFileSystem) {
  // The default roots: every drive (under Wine Z: is the whole Linux file
  // system) and the Windows folder. Nothing below them is read yet.
  TGC_SelectFolder chooser(owner.get());
  std::vector<std::wstring> roots;
  for (HTREEITEM i = chooser.Tree->FirstChild(nullptr); i; i = chooser.Tree->NextSibling(i)) {
    roots.push_back(chooser.Tree->ItemText(i));
    EXPECT_FALSE(chooser.FolderOfItem(i)->Scanned);
  }
  EXPECT_NE(std::find(roots.begin(), roots.end(), L"Z:\\"), roots.end());
  EXPECT_NE(std::find(roots.begin(), roots.end(), L"C:\\"), roots.end());
  // Opening Z:\ reads one level only.
  for (HTREEITEM i = chooser.Tree->FirstChild(nullptr); i; i = chooser.Tree->NextSibling(i)) {
    if (chooser.Tree->ItemText(i) != L"Z:\\") continue;
    chooser.Tree->Expand(i);
    std::set<std::wstring> names;
    for (HTREEITEM c = chooser.Tree->FirstChild(i); c; c = chooser.Tree->NextSibling(c)) {
      names.insert(chooser.Tree->ItemText(c));
      EXPECT_FALSE(chooser.FolderOfItem(c)->Scanned);
    }
    EXPECT_TRUE(names.count(L"\\usr\\"));
    EXPECT_TRUE(names.count(L"\\etc\\"));
  }
  chooser.DestroyHandle();
}

TEST_F(ChooserTest, SelectFolderDialogResults) {
  SetFolderChooserRoots({kFolderFixture});
  struct Case {
    int action;  // 0 accept a typed path, 1 accept a tree selection, 2 cancel, 3 close box
    bool accepted;
    std::wstring folder;
  } cases[] = {
      {0, true, kFolderFixture + L"gamma\\"},  // a folder typed ends in "\\"
      {1, true, kFolderFixture + L"Alpha\\"},
      {2, false, L"start\\"},
      {3, false, L"start\\"},
  };
  for (const Case& c : cases) {
    std::wstring shownFolder;
    SetDialogShownHook([&](TMiniAppWindow* w) {
      auto* chooser = dynamic_cast<TGC_SelectFolder*>(w);
      ASSERT_NE(chooser, nullptr);
      shownFolder = chooser->GetFolder();
      if (c.action == 0) chooser->SetFolder(kFolderFixture + L"gamma");
      if (c.action == 1) {
        HTREEITEM root = chooser->Tree->FirstChild(nullptr);
        chooser->Tree->Expand(root);
        chooser->Tree->Select(chooser->Tree->FirstChild(root));
      }
      if (c.action <= 1) PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
      if (c.action == 2) PostMessageW(chooser->CancelButton->Handle, BM_CLICK, 0, 0);
      if (c.action == 3) PostMessageW(chooser->Handle, WM_CLOSE, 0, 0);
    });
    std::wstring folder = L"start\\";
    EXPECT_EQ(SelectFolderDialog(owner.get(), L"Folder?", folder), c.accepted);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(shownFolder, L"start\\");
  }
}

TEST_F(ChooserTest, BrowseChangesTheFileChoosersFolder) {
  SetFolderChooserRoots({files.Path});
  files.WriteFile(L"sub.txt\\inner.txt", "x");
  TGC_SelectFile chooser(owner.get());
  chooser.SetFolder(files.Path);
  SetDialogShownHook([&](TMiniAppWindow* w) {
    auto* folder = dynamic_cast<TGC_SelectFolder*>(w);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetFolder(), files.Path);
    folder->SetFolder(files.Path + L"sub.txt\\");
    folder->Accept();
  });
  chooser.Browse();
  EXPECT_EQ(chooser.GetFolder(), files.Path + L"sub.txt\\");
  EXPECT_EQ(Rows(chooser.ListView), (std::vector<std::vector<std::wstring>>{{L"inner.txt", L"0"}}));
  chooser.DestroyHandle();
}

// Paths Windows reads otherwise than as a name in the folder shown: a drive
// without its root is that drive's current folder, so the file saved is the
// one other programs find there; a device name (in any case, with an
// extension or trailing periods) and a character no file name holds are
// refused in a box naming them, and the chooser stays open.
TEST_F(ChooserTest, TypedPathsAreReadAsWindowsReadsThemOrRefusedWithTheirCause) {
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(files.Path.c_str()));
  const std::wstring drive = files.Path.substr(0, 2);  // the drive of the temporary folder, "Z:"
  const std::wstring filter(L"Text\0*.txt\0", 11);
  std::wstring fileName = L"a.txt";
  SetDialogShownHook([&](TMiniAppWindow* w) {
    auto* chooser = dynamic_cast<TGC_SelectFile*>(w);
    ASSERT_NE(chooser, nullptr);
    chooser->SetFileName(drive + L"rel.txt");
    PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
  });
  EXPECT_EQ(SaveFileDialog(owner.get(), filter, L"Save as", kFolderFixture, fileName), kSaveAccepted);
  EXPECT_EQ(fileName, files.Path + L"rel.txt");
  SetCurrentDirectoryW(previous);

  const struct {
    const wchar_t* typed;
    const wchar_t* named;  // in the box
  } refused[] = {
      {L"NUL.txt", L"\"NUL.txt\" is a device name"},   {L"CON", L"\"CON\" is a device name"},
      {L"COM1.txt", L"\"COM1.txt\" is a device name"}, {L"aux.txt.", L"\"aux.txt.\" is a device name"},
      {L"ab:c.txt", L"\":\" at character 3"},          {L"a\tb.txt", L"a tab at character 2"},
      {L"\\\\.\\COM1", L"devices of the system"},
  };
  for (const auto& c : refused) {
    MessageBoxRecorder boxes;
    SetDialogShownHook([&](TMiniAppWindow* w) {
      auto* chooser = dynamic_cast<TGC_SelectFile*>(w);
      ASSERT_NE(chooser, nullptr);
      chooser->SetFileName(c.typed);
      PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
      PostMessageW(chooser->CancelButton->Handle, BM_CLICK, 0, 0);  // reached only if the chooser stayed open
    });
    fileName = L"a.txt";
    EXPECT_EQ(SaveFileDialog(owner.get(), filter, L"Save as", files.Path, fileName), kSaveCancelled) << c.typed;
    EXPECT_EQ(fileName, L"a.txt");
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.typed;
    EXPECT_NE(boxes.boxes[0].text.find(c.named), std::wstring::npos) << boxes.boxes[0].text;
  }
  SetDialogShownHook(nullptr);
}

// A name that leads to a folder ("..", "sub\\", a folder that is there) is
// refused in the chooser, naming it as a folder, instead of closing it and
// failing to write; CONIN$ and CONOUT$ are device names with an extension
// too; a device name in a folder part, typed or of the folder shown, is a
// folder as Windows reads it, and the file is taken. In both languages.
TEST_F(ChooserTest, FoldersAndDevicesAsWindowsReadsThem) {
  const std::wstring filter(L"Text\0*.txt\0", 11);
  const struct {
    const wchar_t* typed;
    const wchar_t* german;  // in the box; empty: taken
    const wchar_t* english;
  } rows[] = {
      {L"..", L"\u201E..\u201C ist ein Ordner, keine Datei", L"\"..\" is a folder, not a file"},
      {L"sub.txt", L"\u201Esub.txt\u201C ist ein Ordner", L"\"sub.txt\" is a folder"},
      {L"x\\", L"\u201Ex\\\u201C ist ein Ordner", L"\"x\\\" is a folder"},
      {L"CONIN$.txt", L"\u201ECONIN$.txt\u201C ist ein Ger\u00E4tename", L"\"CONIN$.txt\" is a device name"},
      {L"conout$", L"\u201Econout$\u201C ist ein Ger\u00E4tename", L"\"conout$\" is a device name"},
      {L"aux\\a.txt", L"", L""},
      {L"con.d\\a.txt", L"", L""},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << language << " " << AnsiFromWide(r.typed));
      MessageBoxRecorder boxes;
      SetDialogShownHook([&](TMiniAppWindow* w) {
        auto* chooser = dynamic_cast<TGC_SelectFile*>(w);
        ASSERT_NE(chooser, nullptr);
        chooser->SetFileName(r.typed);
        chooser->Accept();
        if (chooser->ModalResult != 0) chooser->Cancel();  // the chooser stayed open
      });
      std::wstring fileName = L"a.txt";
      const int result = SaveFileDialog(owner.get(), filter, L"Save as", files.Path, fileName);
      const std::wstring named = german ? r.german : r.english;
      if (named.empty()) {
        EXPECT_EQ(result, kSaveAccepted);
        EXPECT_EQ(fileName, files.Path + r.typed);
        EXPECT_TRUE(boxes.boxes.empty());
      } else {
        EXPECT_EQ(result, kSaveCancelled);
        EXPECT_EQ(fileName, L"a.txt");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_NE(boxes.boxes[0].text.find(named), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
      }
    }
  }
  // A folder shown named as a device: its files are files.
  for (const wchar_t* shown : {L"aux", L"com1"}) {
    SetDialogShownHook([&](TMiniAppWindow* w) {
      auto* chooser = dynamic_cast<TGC_SelectFile*>(w);
      ASSERT_NE(chooser, nullptr);
      chooser->SetFileName(L"a.txt");
      PostMessageW(chooser->AcceptButton->Handle, BM_CLICK, 0, 0);
    });
    std::wstring fileName;
    const std::wstring folder = files.Path + shown + L"\\";
    EXPECT_EQ(SaveFileDialog(owner.get(), filter, L"Save as", folder, fileName), kSaveAccepted) << shown;
    EXPECT_EQ(fileName, folder + L"a.txt");
  }
  SetDialogShownHook(nullptr);
}

// The folder chooser, opened on `start`, given `typed` and accepted: it
// stays open (and is cancelled then), and the folder is left as it was.
void ExpectRefusedWithTheChooserOpen(TMiniAppWindow* owner, const std::wstring& start, const std::wstring& typed) {
  std::wstring folder = start;
  bool stayed = false;
  SetDialogShownHook([&](TMiniAppWindow* w) {
    auto* folders = dynamic_cast<TGC_SelectFolder*>(w);
    ASSERT_NE(folders, nullptr);
    folders->FolderEdit->SetText(typed);
    folders->Accept();
    stayed = folders->ModalResult != 0;
    folders->Cancel();
  });
  EXPECT_FALSE(SelectFolderDialog(owner, L"Folder?", folder));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(folder, start);
}

// A folder typed into the folder chooser (from the file chooser's browse
// button) is read by the same rule as a file name: "work" is the folder of
// that name in the folder shown, and the name typed next is saved there (not
// as "worka.txt" in the program's current folder); "..", a root, a drive's
// current folder likewise; a device name as its last part is refused in a
// box naming it, in both languages, and the chooser stays open. ("aux\" as
// a folder part is no device, but no folder can have that name: it is
// refused as a folder that is not there, below.)
TEST_F(ChooserTest, AFolderTypedIsReadFromTheFolderShown) {
  files.MakeFolder(L"work");
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW((files.Path + L"work").c_str()));
  const std::wstring drive = files.Path.substr(0, 2);
  const std::wstring inner = files.Path + L"work\\";
  const struct {
    std::wstring typed;
    std::wstring folder;
  } taken[] = {
      {L"work", inner},
      {L"work\\", inner},
      {L"./work/.", inner},
      {L"..", files.Path.substr(0, files.Path.find_last_of(L'\\', files.Path.size() - 2) + 1)},
      {L"", files.Path},
      {drive + L"..\\work", inner},  // from the drive's current folder
  };
  for (const auto& c : taken) {
    TGC_SelectFile chooser(owner.get());
    chooser.SetFolder(files.Path);
    SetDialogShownHook([&](TMiniAppWindow* w) {
      auto* folders = dynamic_cast<TGC_SelectFolder*>(w);
      ASSERT_NE(folders, nullptr);
      folders->FolderEdit->SetText(c.typed);
      folders->Accept();
    });
    chooser.Browse();
    EXPECT_EQ(chooser.GetFolder(), c.folder) << c.typed;
    EXPECT_EQ(ChosenFilePath(chooser.GetFolder(), L"a.txt"), c.folder + L"a.txt") << c.typed;
    chooser.DestroyHandle();
  }
  SetCurrentDirectoryW(previous);
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    for (const wchar_t* typed : {L"aux", L"work\\com1.d"}) {
      SCOPED_TRACE(AnsiFromWide(typed));
      MessageBoxRecorder boxes;
      ExpectRefusedWithTheChooserOpen(owner.get(), files.Path, typed);
      ASSERT_EQ(boxes.boxes.size(), 1u) << typed;
      const std::wstring last = std::wstring(typed).substr(std::wstring(typed).find_last_of(L'\\') + 1);
      const std::wstring named = std::string(language) == "germany" ? L"\u201E" + last + L"\u201C ist ein Ger\u00E4tename"
                                                                     : L"\"" + last + L"\" is a device name";
      EXPECT_NE(boxes.boxes[0].text.find(named), std::wstring::npos) << AnsiFromWide(boxes.boxes[0].text);
    }
  }
}

// A folder typed that is a file, or that is not there (nor can be: "aux" as
// a folder part, a part longer than Windows' 255 characters), is refused in
// a box that names it by its full path, in both languages, and the chooser
// stays open: the choosers never start in a folder that is not there, and
// the name typed next is never put behind a file.
TEST_F(ChooserTest, AFolderTypedThatIsAFileOrIsNotThereIsRefusedNamingIt) {
  files.MakeFolder(L"work");
  files.WriteFile(L"telefon.csv", "x");
  files.WriteFile(L"work\\telefon.csv", "x");
  const std::wstring longPart(256, L'a');
  const struct {
    std::wstring typed;
    std::wstring named;  // the full path
    bool isFile;
  } cases[] = {
      {L"telefon.csv", files.Path + L"telefon.csv", true},
      {L"work\\telefon.csv", files.Path + L"work\\telefon.csv", true},
      {L"work\\telefon.csv. .", files.Path + L"work\\telefon.csv", true},
      {L"work/telefon.csv/", files.Path + L"work\\telefon.csv", true},
      {L"aux\\a.txt", files.Path + L"aux\\a.txt", false},
      {L"missing", files.Path + L"missing", false},
      {L"work\\" + longPart, files.Path + L"work\\" + longPart, false},
  };
  for (const char* language : {"germany", "english"}) {
    LoadLanguageTexts(ZELKOR_DATA_DIR, language);
    const bool german = std::string(language) == "germany";
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << language << " " << AnsiFromWide(c.typed.substr(0, 40)));
      MessageBoxRecorder boxes;
      ExpectRefusedWithTheChooserOpen(owner.get(), files.Path, c.typed);
      ASSERT_EQ(boxes.boxes.size(), 1u);
      const std::wstring quoted = german ? L"\u201E" + c.named + L"\u201C" : L"\"" + c.named + L"\"";
      const std::wstring why = c.isFile ? (german ? L" ist eine Datei, kein Ordner." : L" is a file, not a folder.")
                                        : (german ? L"Den Ordner " + quoted + L" gibt es nicht."
                                                  : L"The folder " + quoted + L" does not exist.");
      EXPECT_NE(boxes.boxes[0].text.find(c.isFile ? quoted + why : why), std::wstring::npos)
          << AnsiFromWide(boxes.boxes[0].text);
    }
  }
}

}  // namespace
}  // namespace zelkor::test
