// A path typed into a file chooser is read as Windows reads it, or refused
// with its cause.
#include "framework/chosen_path.h"

#include <gtest/gtest.h>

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
  };
  for (const auto& c : cases) {
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", c.typed, DriveFolder);
    EXPECT_EQ(chosen.fault, TChosenPath::kTaken) << Utf8(c.typed);
    EXPECT_EQ(Utf8(chosen.path), Utf8(c.path)) << Utf8(c.typed);
  }
  // From a network share, "\" starts at the share.
  EXPECT_EQ(Utf8(ResolveChosenPath(u"\\\\srv\\sh\\dir\\", u"\\x.txt", DriveFolder).path), "\\\\srv\\sh\\x.txt");
}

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
      {u"dir\\prn\\a.txt", F::kDeviceName, u"prn", 0, 0},
      {u"C:\\x\\conin$", F::kDeviceName, u"conin$", 0, 0},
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
    const TChosenPath chosen = ResolveChosenPath(u"C:\\app\\", typed, DriveFolder);
    if (chosen.fault != TChosenPath::kTaken) continue;
    ASSERT_TRUE(chosen.path.rfind(u"\\\\", 0) == 0 || (chosen.path.size() >= 3 && chosen.path[1] == u':' &&
                                                       chosen.path[2] == u'\\'))
        << Utf8(typed);
    const TChosenPath again = ResolveChosenPath(u"D:\\other\\", chosen.path, DriveFolder);
    ASSERT_EQ(again.fault, TChosenPath::kTaken) << Utf8(typed);
    ASSERT_EQ(Utf8(again.path), Utf8(chosen.path)) << Utf8(typed);
  }
}

}  // namespace
}  // namespace zelkor
