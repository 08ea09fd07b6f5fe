#include "framework/box_text_lines.h"

namespace zelkor {
namespace {

bool IsBoxBlank(char16_t c) { return c == u' '; }
bool IsBoxLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The place after the character at `at` (a surrogate pair is one character).
size_t NextCharacter(std::u16string_view text, size_t at) {
  if (at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 &&
      text[at + 1] <= 0xDFFF)
    return at + 2;
  return at + 1;
}

// Where the line that starts at `lineStart` breaks a word that starts at
// `wordStart` and ends at `wordEnd`, the word being too wide for a line of
// its own: after the last path separator within the widest piece that fits,
// else after that piece; at least one character. `lineStart` before
// `wordStart` means blanks begin the paragraph: when not even one character
// fits after them, the line ends before the word.
size_t WordBreak(std::u16string_view text, size_t lineStart, size_t wordStart, size_t wordEnd, int width,
                 const TTextWidth& widthOf) {
  size_t fits = wordStart;  // the end of the widest piece that fits
  for (size_t next = NextCharacter(text, wordStart); next < wordEnd; next = NextCharacter(text, next)) {
    if (widthOf(text.substr(lineStart, next - lineStart)) > width) break;
    fits = next;
  }
  if (fits == wordStart) {
    const size_t one = NextCharacter(text, wordStart);
    if (lineStart < wordStart && widthOf(text.substr(lineStart, one - lineStart)) > width) return wordStart;
    return one;
  }
  for (size_t at = fits; at > wordStart + 1; --at) {
    if (IsPathSeparator(text[at - 1])) return at;
  }
  return fits;
}

}  // namespace

std::vector<size_t> BoxLineEnds(std::u16string_view text, int width, const TTextWidth& widthOf) {
  std::vector<size_t> ends;
  size_t pos = 0;
  while (pos < text.size()) {
    // One paragraph: up to its line end (CR LF, LF or CR) or the text's end.
    size_t paragraphEnd = pos;
    while (paragraphEnd < text.size() && !IsBoxLineEnd(text[paragraphEnd])) ++paragraphEnd;
    size_t next = paragraphEnd;
    if (next < text.size()) next += (text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n') ? 2 : 1;
    size_t lineStart = pos, at = pos;
    bool lineHasWord = false;
    while (true) {
      size_t wordStart = at;
      while (wordStart < paragraphEnd && IsBoxBlank(text[wordStart])) ++wordStart;
      if (wordStart == paragraphEnd) break;  // the blanks end the line
      size_t wordEnd = wordStart;
      while (wordEnd < paragraphEnd && !IsBoxBlank(text[wordEnd])) ++wordEnd;
      if (widthOf(text.substr(lineStart, wordEnd - lineStart)) <= width) {
        at = wordEnd;
        lineHasWord = true;
        continue;
      }
      // The word starts the next line; one too wide for a line of its own is
      // broken there.
      const size_t end = lineHasWord ? wordStart : WordBreak(text, lineStart, wordStart, wordEnd, width, widthOf);
      if (end == wordEnd) {
        // A word of one character wider than the line: it takes the line.
        at = wordEnd;
        lineHasWord = true;
        continue;
      }
      ends.push_back(end);
      lineStart = at = end;
      lineHasWord = false;
    }
    if (next > lineStart) ends.push_back(next);  // the paragraph's last line
    pos = next;
  }
  return ends;
}

std::u16string_view VisibleLinePart(std::u16string_view line) {
  size_t end = line.size();
  while (end > 0 && IsBoxLineEnd(line[end - 1])) --end;
  while (end > 0 && IsBoxBlank(line[end - 1])) --end;
  return line.substr(0, end);
}

std::u16string BoxShownText(std::u16string_view text, int width, const TTextWidth& widthOf) {
  std::u16string shown;
  shown.reserve(text.size());
  size_t start = 0;
  const auto inWord = [](char16_t c) { return !IsBoxBlank(c) && !IsBoxLineEnd(c); };
  for (const size_t end : BoxLineEnds(text, width, widthOf)) {
    const std::u16string_view line = text.substr(start, end - start);
    shown.append(line);
    // Inside a word, or after blanks that begin a paragraph (which the
    // system keeps on the line of the word after them).
    const bool blanksOnly = IsBoxBlank(line.back()) && VisibleLinePart(line).empty();
    if (end < text.size() && inWord(text[end]) && (inWord(text[end - 1]) || blanksOnly))
      shown += u"\r\n";
    start = end;
  }
  return shown;
}

}  // namespace zelkor
