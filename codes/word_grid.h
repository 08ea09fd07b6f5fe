// The word-grid code: a picture drawn on a grid ('#' a filled cell, any other
// character an empty one) hidden in a list of word pairs. Each column and
// each row gets its own word from a word list, drawn at random and given to
// the columns (rows) in alphabetical order; each filled cell becomes
// "columnword,rowword". Decoding sorts the words of a pair list again and
// redraws the grid, so a row or column without any '#' is lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelkor {

enum TSchiffeResult : int32_t {
  kSchiffeEncoded = 0,
  kSchiffeNoWordFile = 1,
  kSchiffeNoLine = 2,
  kSchiffeUnequalLines = 3,
  kSchiffeTooFewWords = 4,
};

// Encodes the grid with words of the word file (LoadWordList). code is always
// set: the entries "col,row" CR LF, each followed by one more CR LF, in random
// order; empty unless the result is kSchiffeEncoded. maxWordLength does not
// change the encoding (the words are written whole). Throws std::runtime_error
// when the word file exists but cannot be read.
int32_t SchiffeEncode(const std::filesystem::path& wordFile, std::string_view grid, int32_t maxWordLength,
                      std::string& code, std::mt19937& random);

// A decoded grid larger than this many cells (one pasted text of many pairs
// with distinct words) is refused rather than built.
inline constexpr int64_t kMaxDecodedCells = 4'000'000;

class WordGridTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The grid of a pair list: one line per distinct row word, one column per
// distinct column word, '.' and '#', every line followed by CR LF. Pairs are a
// word, ',' and a word; blanks, CR and LF separate them; a word without a comma
// after it is dropped. A maxWordLength above 0 cuts every word first. Throws
// WordGridTooLarge beyond kMaxDecodedCells.
std::string SchiffeDecode(std::string_view code, int32_t maxWordLength);

}  // namespace zelkor
