#include "framework/text_lines.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

#include "framework/text_utils.h"
#include "tests/core/temp_folder.h"

namespace zelkor {
namespace {

std::vector<std::string> Lines(const TTextLines& lines) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) out.emplace_back(lines[i]);
  return out;
}

// The lines as a file reader that first makes every line end CR LF and then
// splits at CR LF sees them.
std::vector<std::string> LinesOfLoadedText(const std::string& loaded) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < loaded.size()) {
    const size_t end = loaded.find("\r\n", p);
    out.push_back(loaded.substr(p, end == std::string::npos ? std::string::npos : end - p));
    if (end == std::string::npos) break;
    p = end + 2;
  }
  return out;
}

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  // Expected lines as python3's bytes.splitlines() gives them.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\r\n\n", {"", "", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\r\n\r", {"", "", ""}},
      {std::string("x\0y\r\n z", 7), {std::string("x\0y", 3), " z"}},
      // Line ends at every place of an eight-byte word, tabs that are no line end.
      {"0123456789abcdef\r\n0123456\t89\n\n0123456789ABCDEFG\rxyz",
       {"0123456789abcdef", "0123456\t89", "", "0123456789ABCDEFG", "xyz"}},
      {"1234567\r\n1234567\r12345678\n\t\t\t\t\t\t\t\t\t\r", {"1234567", "1234567", "12345678", "\t\t\t\t\t\t\t\t\t"}},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    const TTextLines lines(c.text);
    EXPECT_EQ(Lines(lines), c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(lines.empty(), c.lines.empty());
    EXPECT_THROW(lines.at(c.lines.size()), std::out_of_range);
    // The same lines the whole-file reader gives.
    folder.Write("in.txt", c.text);
    EXPECT_EQ(Lines(lines), LinesOfLoadedText(LoadTextFile(folder / "in.txt"))) << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace zelkor
