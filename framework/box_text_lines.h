// How a box lays its text out in lines no wider than the box, so that every
// character shows: lines break at blanks and at the text's own line ends,
// and a word wider than the box (a long file name, say) is broken too:
// after its last path separator ("\" or "/") that keeps the piece within
// the box, else after its last character that does. A character is never
// lost and never split (a surrogate pair stays whole).
//
// The system's own layout of a box's text breaks only at blanks and cuts a
// longer word at the box's edge; BoxShownText gives it the text with a line
// break inside each such word, where this layout breaks it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// The width of a run of characters as drawn on one line (pixels, or any
// unit the width is given in).
using TTextWidth = std::function<int(std::u16string_view run)>;

// Where each line ends: line i is text[ends[i-1], ends[i]) (the first starts
// at 0, the last ends at text.size()). A line holds its own line end and the
// blanks it ends with; the rest of it (its visible part) is no wider than
// `width`, unless that part is one character. Lines are filled greedily: the
// next line's first word (or piece of a word) would not have fitted on the
// line before. An empty text has no lines.
std::vector<size_t> BoxLineEnds(std::u16string_view text, int width, const TTextWidth& widthOf);

// The visible part of a line: without the line end and blanks it ends with.
std::u16string_view VisibleLinePart(std::u16string_view line);

// The text with CR LF put in at each line end of BoxLineEnds that falls
// inside a word; the text itself where no word is wider than `width`.
std::u16string BoxShownText(std::u16string_view text, int width, const TTextWidth& widthOf);

}  // namespace zelkor
