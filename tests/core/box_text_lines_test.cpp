#include "framework/box_text_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/unicode_text.h"

namespace zelkor {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsBreakChar(char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; }

// The characters of a run (a surrogate pair is one).
size_t CharacterCount(std::u16string_view run) {
  size_t n = 0;
  for (char16_t c : run) n += IsLowSurrogate(c) ? 0 : 1;
  return n;
}

// Each character as wide as one unit: widths count characters.
int CountWidth(std::u16string_view run) { return static_cast<int>(CharacterCount(run)); }

// Characters of widths 1 to 9 by their code, a pair as wide as 12, and a
// run two units wider than its characters (a font's side bearings): not
// additive, but never narrower for a longer run.
int FontLikeWidth(std::u16string_view run) {
  int width = run.empty() ? 0 : 2;
  for (char16_t c : run) width += IsLowSurrogate(c) ? 0 : IsHighSurrogate(c) ? 12 : 1 + c % 9;
  return width;
}

// The room the word around `at` takes on a line of its own: the word (a run
// without blanks and line ends), with the blanks before it when they begin
// its paragraph.
std::u16string_view WordRoom(std::u16string_view text, size_t at) {
  size_t start = at, end = at;
  while (start > 0 && !IsBreakChar(text[start - 1])) --start;
  while (end < text.size() && !IsBreakChar(text[end])) ++end;
  size_t from = start;
  while (from > 0 && text[from - 1] == u' ') --from;
  if (from == 0 || text[from - 1] == u'\r' || text[from - 1] == u'\n') start = from;
  return text.substr(start, end - start);
}

std::vector<std::u16string> BoxLines(std::u16string_view text, int width, const TTextWidth& widthOf) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (const size_t end : BoxLineEnds(text, width, widthOf)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

struct TLinesCase {
  const char* text;  // UTF-8
  int width;         // in characters
  std::vector<const char*> lines;
};

TEST(BoxTextLines, BreaksAtBlanksAndLongWordsAfterTheirLastSeparatorThatFits) {
  const TLinesCase cases[] = {
      {"hello world foo", 8, {"hello ", "world ", "foo"}},
      {"hello world", 11, {"hello world"}},
      {"abcdefghij", 5, {"abcde", "fghij"}},
      {"abcdefghij klm", 5, {"abcde", "fghij ", "klm"}},
      // A path too wide for a line: after its separators where one fits,
      // anywhere where none does; the words after it fill the last line.
      {"Der Ordner C:\\Geo\\R\xC3\xA4tselcaches_Nord\\L\xC3\xB6sungen gibt es nicht.",
       15,
       {"Der Ordner ", "C:\\Geo\\", "R\xC3\xA4tselcaches_No", "rd\\L\xC3\xB6sungen ", "gibt es nicht."}},
      {"ab/cd/ef", 5, {"ab/", "cd/ef"}},
      {"/abcdef", 3, {"/ab", "cde", "f"}},  // a separator first gives no piece of its own
      {"a/b/c/d", 1, {"a", "/", "b", "/", "c", "/", "d"}},
      // Line ends of every kind, empty lines, blanks before a line end.
      {"\n\nab", 5, {"\n", "\n", "ab"}},
      {"a\r\nb\rc\n", 5, {"a\r\n", "b\r", "c\n"}},
      {"ab   \r\ncd", 2, {"ab   \r\n", "cd"}},
      {"ab  ", 2, {"ab  "}},
      // Blanks that begin a paragraph take room on its first line.
      {"  abcdefgh", 4, {"  ab", "cdef", "gh"}},
      {"    abc", 2, {"    ", "ab", "c"}},
      // A surrogate pair is one character and never split.
      {"x\xF0\x9F\x98\x80y", 1, {"x", "\xF0\x9F\x98\x80", "y"}},
      {"ab", 0, {"a", "b"}},
      {"", 5, {}},
  };
  for (const TLinesCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::u16string> expected;
    for (const char* line : c.lines) expected.push_back(Utf8ToUtf16(line));
    EXPECT_EQ(expected, BoxLines(Utf8ToUtf16(c.text), c.width, CountWidth));
  }
}

// Random texts of words, blanks, separators, line ends and surrogate pairs
// at random widths: the lines give back the text; no line is wider than the
// width unless its visible part is one character; a word is broken only
// when it is too wide for a line of its own, after its last separator that
// fits where it has one; a line that ends at a blank could not have taken
// the next line's first word.
TEST(BoxTextLines, EveryCharacterShowsWithinTheWidthOnRandomTexts) {
  const std::u16string pieces[] = {u"a", u"b", u"W", u"\u00C4", u"\u00DF", u" ", u" ", u"  ", u"\\", u"/",
                                   u"\n", u"\r\n", u"\r", u"\U0001F600", u"_", u"\u00A0"};
  std::mt19937 random(88);
  for (const TTextWidth& widthOf : {TTextWidth(CountWidth), TTextWidth(FontLikeWidth)}) {
    for (int round = 0; round < 4000; ++round) {
      std::u16string text;
      const int length = std::uniform_int_distribution<int>(0, 40)(random);
      for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
      const int width = std::uniform_int_distribution<int>(0, 60)(random);
      SCOPED_TRACE(Utf16ToUtf8(text) + " at width " + std::to_string(width));
      const std::vector<size_t> ends = BoxLineEnds(text, width, widthOf);
      std::u16string joined;
      size_t start = 0;
      for (size_t i = 0; i < ends.size(); ++i) {
        ASSERT_GT(ends[i], start) << "an empty line";
        ASSERT_LE(ends[i], text.size());
        const std::u16string_view line = std::u16string_view(text).substr(start, ends[i] - start);
        joined += line;
        ASSERT_FALSE(IsHighSurrogate(text[ends[i] - 1])) << "a surrogate pair split";
        const std::u16string_view visible = VisibleLinePart(line);
        ASSERT_TRUE(widthOf(visible) <= width || CharacterCount(visible) == 1)
            << "line " << i << " \"" << Utf16ToUtf8(line) << "\" is wider than the width";
        const size_t end = ends[i];
        const bool last = end == text.size();
        if (!last && !IsBreakChar(text[end - 1]) && !IsBreakChar(text[end])) {
          // Broken inside a word: one too wide for a line of its own.
          size_t wordStart = end;
          while (wordStart > 0 && !IsBreakChar(text[wordStart - 1])) --wordStart;
          ASSERT_GT(widthOf(WordRoom(text, end)), width) << "a word broken that fits a line";
          // After a separator where its piece on this line holds one past
          // its first character.
          const size_t pieceStart = std::max(wordStart, start);
          if (text[end - 1] != u'\\' && text[end - 1] != u'/') {
            for (size_t at = pieceStart + 1; at + 1 < end; ++at)
              ASSERT_TRUE(text[at] != u'\\' && text[at] != u'/') << "broken away from the separator at " << at;
          }
        }
        if (!last && text[end - 1] == u' ') {
          // Greedy: the next line's first word would not have fitted here
          // (one broken, too wide for a line, begins a line of its own).
          size_t wordEnd = end;
          while (wordEnd < text.size() && !IsBreakChar(text[wordEnd])) ++wordEnd;
          ASSERT_GT(widthOf(std::u16string_view(text).substr(start, wordEnd - start)), width)
              << "line " << i << " could have taken the next word";
        }
        start = ends[i];
      }
      ASSERT_EQ(text, joined);
      ASSERT_EQ(text.empty(), ends.empty());
    }
  }
}

// The text given to a layout that breaks only at blanks and line ends (the
// system's): each of its words fits the width, and only line ends were put
// in, one at each word broken; a text whose words all fit stays as it is.
TEST(BoxTextLines, TheShownTextBreaksOnlyWordsTooWideForTheBox) {
  const std::u16string pieces[] = {u"a", u"B", u"\u00D6", u" ", u"  ", u"\\", u"/", u"\n", u"\r\n", u"\U0001F600"};
  std::mt19937 random(89);
  const auto withoutCrLf = [](std::u16string text) {
    for (size_t at; (at = text.find(u"\r\n")) != std::u16string::npos;) text.erase(at, 2);
    return text;
  };
  for (int round = 0; round < 4000; ++round) {
    std::u16string text;
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    const int width = std::uniform_int_distribution<int>(1, 30)(random);
    SCOPED_TRACE(Utf16ToUtf8(text) + " at width " + std::to_string(width));
    const std::u16string shown = BoxShownText(text, width, FontLikeWidth);
    bool anyTooWide = false;
    for (size_t at = 0; at < text.size(); ++at) {
      if (IsBreakChar(text[at]) || (at > 0 && !IsBreakChar(text[at - 1]))) continue;
      const std::u16string_view room = WordRoom(text, at);
      anyTooWide = anyTooWide || (FontLikeWidth(room) > width && CharacterCount(room) > 1);
    }
    size_t wordStart = 0;
    for (size_t at = 0; at <= shown.size(); ++at) {
      if (at < shown.size() && !IsBreakChar(shown[at])) continue;
      const std::u16string_view word = std::u16string_view(shown).substr(wordStart, at - wordStart);
      ASSERT_TRUE(FontLikeWidth(word) <= width || CharacterCount(word) == 1) << Utf16ToUtf8(word);
      wordStart = at + 1;
    }
    ASSERT_EQ(withoutCrLf(text), withoutCrLf(shown));
    ASSERT_EQ(anyTooWide, shown != text);
  }
}

}  // namespace
}  // namespace zelkor
