/*
 * Pins the text and path of the link file: latitude before longitude, each line ended by CR LF,
 * and a file name joined to its folder with one separator.
 */
#include "geo/ozi_link_file.h"

#include <gtest/gtest.h>

namespace zelkor {
namespace {

TEST(OziLinkFile, TwoLinesWithSixDecimals) {
  EXPECT_EQ(OziLinkFileText(52.5, 13.25), "52.500000\r\n13.250000\r\n");
  EXPECT_EQ(OziLinkFileText(-33.8568, -151.2153), "-33.856800\r\n-151.215300\r\n");
  // 12.3456789 comes out as 12.345679, so the sixth decimal is rounded.
  EXPECT_EQ(OziLinkFileText(12.3456789, 0.0), "12.345679\r\n0.000000\r\n");
}

TEST(OziLinkFile, FolderGetsItsSeparator) {
  const struct {
    const char16_t* folder;
    const char16_t* path;
  } cases[] = {
      {u"C:\\Ozi\\", u"C:\\Ozi\\apidata1.$$$"},
      {u"C:\\Ozi", u"C:\\Ozi\\apidata1.$$$"},
      {u"/tmp/ozi/", u"/tmp/ozi/apidata1.$$$"},
      {u"", u"apidata1.$$$"},
  };
  for (const auto& c : cases) EXPECT_EQ(OziLinkFilePath(c.folder), c.path);
}

}  // namespace
}  // namespace zelkor
