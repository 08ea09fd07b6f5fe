// Letter values over a chosen alphabet: every letter of a text becomes its
// position in the alphabet (the first letter worth `first`, each further one
// more, modulo 256), and the text and each of its words get sums, products
// and digit sums, exact however long the text (big integers). The reverse
// turns such a list of values back into letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// Value of the letter at 0-based position p: (first + p) modulo 256, also
// for a negative first value.
uint8_t LetterValueAt(int32_t first, std::size_t position);

// The text is upper-cased (a-z and the umlauts), line breaks become blanks
// and runs of blanks one blank. Letters of the alphabet (first occurrence
// counts) give their values; a blank ends a word; anything else is skipped.
// Result: the value line ("8 1 12 ... , " with ", " after each word) wrapped
// at blanks to width, then in parentheses the digit total of the letter
// values, the sum and the product of the text, each with their digit sums
// (those eight lines cut to width), and a table with one line per word.
std::string LetterValuesCompute(std::string_view text, std::string_view alphabet, int32_t first, int32_t width);

// The letters that the numbers of a value list stand for: "(" to the next
// ")" is skipped, a "," is a blank between words, any other character ends a
// number. Numbers outside the alphabet (below first, past its end, or too
// large for 32 bits) give nothing. The result is wrapped at blanks to width.
std::string LetterValuesDecode(std::string_view values, std::string_view alphabet, int32_t first, int32_t width);

}  // namespace zelkor
