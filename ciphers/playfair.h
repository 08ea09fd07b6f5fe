// The Playfair digraph cipher on a 5 x 5 square of A to Z without J, built
// from a keyword. Texts are reduced to their letters (J taken as I), split
// into pairs and each pair replaced by the rules of the square; the output is
// each pair followed by one blank.
#pragma once

#include <optional>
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

// Why a cipher text is one no encipherment gives: a pair of one letter
// twice, or a lone last letter. `typed` holds the pair's (or the letter's)
// characters as they stand in the text; `pair` counts the pairs from 1.
struct TPlayfairCipherFault {
  enum class TKind { DoubledPair, LoneLastLetter } kind;
  std::string typed;
  size_t pair;
};
// The first such fault of the text, or none.
std::optional<TPlayfairCipherFault> PlayfairCipherFault(std::string_view text);

}  // namespace zelkor
