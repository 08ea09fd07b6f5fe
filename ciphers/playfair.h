// The Playfair digraph cipher on a 5 x 5 square of A to Z without J, built
// from a keyword. Texts are reduced to their letters (J taken as I), split
// into pairs and each pair replaced by the rules of the square; the output is
// each pair followed by one blank.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// 25 letters, row by row: the keyword's letters (upper-cased, J and
// non-letters skipped) in first-occurrence order, then the rest of A to Z.
std::string PlayfairBuildSquares(std::string_view keyword);

// Doubled letters inside a pair are split by "X", and an odd last letter
// gets "X"; for the letter X itself, which "X" could not split or pad, "Q"
// does both. So no pair is one letter twice, and every pair is enciphered.
std::string PlayfairEncrypt(std::string_view square, std::string_view text);
// Pairs deciphered as they stand; an odd last letter is dropped.
std::string PlayfairDecrypt(std::string_view square, std::string_view text);

}  // namespace zelkor
