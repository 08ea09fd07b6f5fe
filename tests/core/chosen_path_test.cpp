// A path typed into a file chooser is read as Windows reads it, or refused
// with its cause.
#include "framework/chosen_path.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <random>
#include <string>

#include "framework/unicode_text.h"

namespace zelkor {
namespace {

std::u16string DriveFolder(char16_t letter) { return std::u16string(1, letter) + u":\\work\\cur\\"; }

std::string Utf8(const std::u16string& text) { return Utf16ToUtf8(text); }

TEST(ChosenPath, TypedPathsAreReadAsWindowsReadsThem) {
  const struct {
    const char16_t* typed;
    const char16_t* path;
  } cases[] = {
      {u"a.txt", u"C:\\app\\a.txt"},
      {u"sub\\a.txt", u"C:\\app\\sub\\a.txt"},
      {u"sub/a.txt", u"C:\\app\\sub\\a.txt"},
      {u"..\\a.txt", u"C:\\a.txt"},
      {u"..\\..\\..\\a.txt", u"C:\\a.txt"},  // never above the root
      {u".\\a.txt", u"C:\\app\\a.txt"},
      {u"Z:\\dev\\zero", u"Z:\\dev\\zero"},
      {u"c:/caches//list.txt", u"c:\\caches\\list.txt"},
      {u"\\\\server\\share\\a.txt", u"\\\\server\\share\\a.txt"},
      {u"//server/share/a.txt", u"\\\\server\\share\\a.txt"},
      {u"Z:rel.txt", u"Z:\\work\\cur\\rel.txt"},    // drive Z's current folder
      {u"z:..\\up.txt", u"z:\\work\\up.txt"},
      {u"\\notes\\x.txt", u"C:\\notes\\x.txt"},      // the root of the folder shown
      {u"/notes/x.txt", u"C:\\notes\\x.txt"},
      {u"a.txt.", u"C:\\app\\a.txt"},                // trailing periods and blanks go
      {u"a.txt . .", u"C:\\app\\a.txt"},
      {u"dir.\\a.txt", u"C:\\app\\dir\\a.txt"},      // one period at a segment's end goes
      {u"dir..\\a.txt", u"C:\\app\\dir..\\a.txt"},
      {u"\u00C4rger.txt", u"C:\\app\\\u00C4rger.txt"},
      {u"", u"C:\\app\\"},
      // A device name in a folder part is a folder, as Windows reads it.
      {u"aux\\a.txt", u"C:\\app\\aux\\a.txt"},
      {u"con.d\\a.txt", u"C:\\app\\con.d\\a.txt"},
      {u"COM1\\LPT1.x\\nul.txt\\a", u"C:\\app\\COM1\\LPT1.x\\nul.txt\\a"},
      {u"Z:\\aux\\com1\\a.txt", u"Z:\\aux\\com1\\a.txt"},
      {u"\\\\srv\\sh\\con", u"\\\\srv\\sh\\con"},  // on a share, the server decides
      {u" con", u"C:\\app\\ con"},
      {u"com0", u"C:\\app\\com0"},
      {u"conin", u"C:\\app\\conin"},
  };
  for (const auto& c : cases) {
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", c.typed, DriveFolder);
    EXPECT_EQ(chosen.fault, TChosenPath::kTaken) << Utf8(c.typed);
    EXPECT_EQ(Utf8(chosen.path), Utf8(c.path)) << Utf8(c.typed);
  }
  // From a network share, "\" starts at the share.
  EXPECT_EQ(Utf8(ResolveChosenPath(u"\\\\srv\\sh\\dir\\", u"\\x.txt", DriveFolder).path), "\\\\srv\\sh\\x.txt");
  // A folder shown whose name is a device name: its files are files.
  for (const char16_t* shown : {u"C:\\aux\\", u"C:\\com1\\", u"C:\\x\\con.d\\"}) {
    const TChosenPath chosen = ResolveChosenPath(shown, u"a.txt", DriveFolder);
    EXPECT_EQ(chosen.fault, TChosenPath::kTaken) << Utf8(shown);
    EXPECT_EQ(Utf8(chosen.path), Utf8(shown) + "a.txt");
  }
}

// A folder typed is read by the same rule, its path ending in "\": relative
// to the folder shown, from its root, from a drive's current folder; a device
// name as the last part of the text is refused, as Windows reads the text as
// a device; the folder shown itself for an empty text.
TEST(ChosenPath, TypedFoldersAreReadByTheSameRule) {
  const struct {
    const char16_t* typed;
    const char16_t* path;  // empty: refused as a device name
  } cases[] = {
      {u"work", u"C:\\app\\work\\"},
      {u"work\\", u"C:\\app\\work\\"},
      {u"..", u"C:\\"},
      {u".", u"C:\\app\\"},
      {u"", u"C:\\app\\"},
      {u"..\\maps.", u"C:\\maps\\"},
      {u"\\data", u"C:\\data\\"},
      {u"\\", u"C:\\"},
      {u"Z:", u"Z:\\work\\cur\\"},
      {u"Z:sub", u"Z:\\work\\cur\\sub\\"},
      {u"D:/x//y/", u"D:\\x\\y\\"},
      {u"\\\\srv\\sh", u"\\\\srv\\sh\\"},
      {u"aux\\", u"C:\\app\\aux\\"},
      {u"aux\\work", u"C:\\app\\aux\\work\\"},
      {u"aux", u""},
      {u"com1.d", u""},
      {u"work\\CONOUT$", u""},
  };
  for (const auto& c : cases) {
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", c.typed, DriveFolder, TChosenKind::kFolder);
    const std::u16string expected = c.path;
    EXPECT_EQ(chosen.fault, expected.empty() ? TChosenPath::kDeviceName : TChosenPath::kTaken) << Utf8(c.typed);
    EXPECT_EQ(Utf8(chosen.path), Utf8(expected)) << Utf8(c.typed);
  }
}

#ifdef _WIN32
// What Windows itself reads as a device: GetFullPathNameW gives "\\.\NAME"
// for a path whose last part is one, and the path itself otherwise. Every
// typed text of the table is refused as a device name exactly when Windows
// reads the folder shown followed by it so. The superscript digits are left
// out: Windows takes COM\u00B9 as a device, Wine does not.
TEST(ChosenPath, DeviceNamesAreWhatWindowsReadsAsDevices) {
  const char16_t* folders[] = {u"C:\\app\\", u"C:\\aux\\com1\\", u"C:\\x\\con.d\\"};
  const char16_t* typed[] = {
      u"con", u"CON.txt", u"aux\\a.txt", u"con.d\\a.txt", u"CONIN$", u"CONIN$.txt", u"conout$", u"CONOUT$.log",
      u"com1 .txt", u"com0", u"com10", u"nul.", u"nul. ", u"aux.txt.", u"con\\..", u"lpt9.x.y", u"nul..txt",
      u" con", u"x\\prn", u"prn\\x", u"conin", u"a.txt", u"LPT1\\b\\c.csv", u"sub/con", u"Com3", u"CONIN$\\x"};
  for (const char16_t* folder : folders) {
    for (const char16_t* t : typed) {
      const std::u16string whole = std::u16string(folder) + t;
      wchar_t full[1024] = {};
      ASSERT_NE(GetFullPathNameW(reinterpret_cast<const wchar_t*>(whole.c_str()), 1024, full, nullptr), 0u);
      const bool device = std::wstring(full).rfind(L"\\\\.\\", 0) == 0;
      const TChosenPath chosen = ResolveChosenPath(folder, t, DriveFolder);
      EXPECT_EQ(chosen.fault == TChosenPath::kDeviceName, device) << Utf8(whole) << " is read as " << Utf8(std::u16string(reinterpret_cast<const char16_t*>(full)));
    }
  }
}
#endif

TEST(ChosenPath, DeviceNamesAndForbiddenCharactersAreRefusedWithTheirCause) {
  using F = TChosenPath;
  const struct {
    const char16_t* typed;
    F::TFault fault;
    const char16_t* part;
    char32_t character;
    size_t place;
  } cases[] = {
      {u"NUL.txt", F::kDeviceName, u"NUL.txt", 0, 0},
      {u"CON", F::kDeviceName, u"CON", 0, 0},
      {u"COM1.txt", F::kDeviceName, u"COM1.txt", 0, 0},
      {u"aux.txt.", F::kDeviceName, u"aux.txt.", 0, 0},
      {u"lpt1 .csv", F::kDeviceName, u"lpt1 .csv", 0, 0},
      {u"dir\\prn", F::kDeviceName, u"prn", 0, 0},
      {u"C:\\x\\conin$", F::kDeviceName, u"conin$", 0, 0},
      {u"CONIN$.txt", F::kDeviceName, u"CONIN$.txt", 0, 0},
      {u"conout$ .log", F::kDeviceName, u"conout$ .log", 0, 0},
      {u"Z:aux", F::kDeviceName, u"aux", 0, 0},
      {u"..", F::kFolderNamed, u"..", 0, 0},
      {u".", F::kFolderNamed, u".", 0, 0},
      {u"...", F::kFolderNamed, u"...", 0, 0},
      {u"sub\\", F::kFolderNamed, u"sub\\", 0, 0},
      {u"sub\\..", F::kFolderNamed, u"sub\\..", 0, 0},
      {u"a.txt\\.", F::kFolderNamed, u"a.txt\\.", 0, 0},
      {u"con\\..", F::kFolderNamed, u"con\\..", 0, 0},
      {u"C:\\", F::kFolderNamed, u"C:\\", 0, 0},
      {u"Z:", F::kFolderNamed, u"Z:", 0, 0},
      {u"\\\\.\\COM1", F::kDevicePath, u"\\\\.\\COM1", 0, 0},
      {u"\\\\?\\C:\\x.txt", F::kDevicePath, u"\\\\?\\C:\\x.txt", 0, 0},
      {u"x.txt:stream", F::kForbiddenCharacter, u"", U':', 6},
      {u"C:\\a:b", F::kForbiddenCharacter, u"", U':', 5},
      {u"a\tb.txt", F::kForbiddenCharacter, u"", U'\t', 2},
      {u"what?.txt", F::kForbiddenCharacter, u"", U'?', 5},
      {u"\U0001F600*", F::kForbiddenCharacter, u"", U'*', 2},  // places count characters
  };
  for (const auto& c : cases) {
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", c.typed, DriveFolder);
    EXPECT_EQ(chosen.fault, c.fault) << Utf8(c.typed);
    EXPECT_EQ(Utf8(chosen.part), Utf8(c.part)) << Utf8(c.typed);
    EXPECT_EQ(chosen.character, c.character) << Utf8(c.typed);
    EXPECT_EQ(chosen.place, c.place) << Utf8(c.typed);
  }
}

// Random texts of path characters: a path taken is full and read again from
// another folder gives itself.
TEST(ChosenPath, APathTakenReadsAgainAsItself) {
  std::mt19937 random(70);
  const std::u16string alphabet = u"aZ.. \\/:Cn ul1x";
  for (int round = 0; round < 50000; ++round) {
    std::u16string typed(random() % 14, u'a');
    for (char16_t& c : typed) c = alphabet[random() % alphabet.size()];
    if (typed.empty()) continue;  // the folder shown
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", typed, DriveFolder);
    if (chosen.fault != TChosenPath::kTaken) continue;
    ASSERT_TRUE(chosen.path.rfind(u"\\\\", 0) == 0 || (chosen.path.size() >= 3 && chosen.path[1] == u':' &&
                                                       chosen.path[2] == u'\\'))
        << Utf8(typed);
    const TChosenPath again = ResolveChosenPath(u"D:\\other\\", chosen.path, DriveFolder);
    ASSERT_EQ(again.fault, TChosenPath::kTaken) << Utf8(typed);
    ASSERT_EQ(Utf8(again.path), Utf8(chosen.path)) << Utf8(typed);
    ASSERT_NE(chosen.path.back(), u'\\') << Utf8(typed);  // a file, never a folder
  }
}

// The same for folders: a folder taken is full, ends in "\", and read again
// from another folder gives itself; a text taken as a file is, as a folder,
// that path with its "\".
TEST(ChosenPath, AFolderTakenReadsAgainAsItself) {
  std::mt19937 random(71);
  const std::u16string alphabet = u"aZ.. \\/:Cn ul1x";
  for (int round = 0; round < 50000; ++round) {
    std::u16string typed(random() % 14, u'a');
    for (char16_t& c : typed) c = alphabet[random() % alphabet.size()];
    if (typed.empty()) continue;  // the folder shown
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", typed, DriveFolder, TChosenKind::kFolder);
    if (chosen.fault != TChosenPath::kTaken) continue;
    ASSERT_EQ(chosen.path.back(), u'\\') << Utf8(typed);
    const TChosenPath again = ResolveChosenPath(u"D:\\other\\", chosen.path, DriveFolder, TChosenKind::kFolder);
    ASSERT_EQ(again.fault, TChosenPath::kTaken) << Utf8(typed);
    ASSERT_EQ(Utf8(again.path), Utf8(chosen.path)) << Utf8(typed);
    const TChosenPath file = ResolveChosenPath(u"C:\\app\\", typed, DriveFolder);
    if (file.fault == TChosenPath::kTaken) ASSERT_EQ(Utf8(file.path + u"\\"), Utf8(chosen.path)) << Utf8(typed);
  }
}

}  // namespace
}  // namespace zelkor
