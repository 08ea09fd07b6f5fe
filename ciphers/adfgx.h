// The ADFGX and ADFGVX field ciphers. Each plain character becomes the pair
// (row label, column label) of its cell in a 5 x 5 square (ADFGX: A to Z
// without J, labels ADFGX) or a 6 x 6 square (ADFGVX: A to Z and 0 to 9,
// labels ADFGVX); the pair text then goes through a columnar transposition
// under a key. Also the pieces of the known-plaintext search for the
// transposition key (TAdfgxKeySearch).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// Mode 0 is ADFGX, every other value ADFGVX.
inline int AdfgxSize(int32_t mode) { return mode == 0 ? 5 : 6; }
std::string_view AdfgxAlphabet(int32_t mode);
std::string_view AdfgxLabels(int32_t mode);

// Upper case (a-z and the umlauts), blanks and CR LF pairs removed.
std::string AdfgxNormalise(std::string_view text);
// What encryption keeps of a text: normalised, J taken as I in the 5 x 5
// mode, only characters of the mode's alphabet. Cribs are filtered the same.
std::string AdfgxPlainFilter(int32_t mode, std::string_view text);
// The characters of text that occur in alphabet, in their order.
std::string AdfgxKeepAlphabet(std::string_view alphabet, std::string_view text);

struct TAdfgxSetting {
  int32_t mode = 1;
  int size = 6;
  std::array<char, 36> square{};  // row by row
  // Key positions (from 0) in the order their columns are read out: ranks
  // by character code, equal characters from left to right (for A to Z the
  // alphabetical order).
  std::vector<int> order;
};

// With squareGiven the square is read from squareText (normalised; cells
// beyond its end hold "."); otherwise it is built from the keyword (its
// letters once each, then the rest of the alphabet from its end downwards)
// and squareText receives it: rows joined by CR LF.
TAdfgxSetting AdfgxSetup(int32_t mode, std::string_view keyword, bool squareGiven, std::string& squareText,
                         std::string_view transpositionKey);

// The cipher text in groups of five. A character no cell holds gives "..".
std::string AdfgxEncrypt(const TAdfgxSetting& setting, std::string_view text);
// The plain text, ungrouped; a pair with a character that is no label gives ".".
std::string AdfgxDecrypt(const TAdfgxSetting& setting, std::string_view cipher);
// The pair text in its order before the transposition (normalised first).
std::string AdfgxUntranspose(const TAdfgxSetting& setting, std::string_view text);
// Fits the crib into an empty square along the pairs; ok when it maps one to
// one onto cells. The square with "." for cells left empty, each row and the
// whole followed by CR LF.
std::string AdfgxTrialDecrypt(const TAdfgxSetting& setting, std::string_view pairText, std::string_view crib,
                              bool& ok);

// The next arrangement of the characters in lexicographic order; the text
// becomes empty after the last one.
void PermutationNext(std::string& text);
// With cont 0 the first length letters of the alphabet in order, otherwise
// the arrangement after key (empty after the last).
std::string AdfgxNextKey(int32_t length, int32_t cont, std::string key);

std::string AdfgxSampleSquare(int32_t mode);
// The mode's alphabet shuffled (RandomService()), in rows.
std::string AdfgxRandomSquare(int32_t mode);

// The transposition-key search: every arrangement of 3 to 11 letters in
// lexicographic order, each tried against a crib without building the whole
// pair text. It resumes where it stopped: after a key found, with the
// arrangement after it.
class TAdfgxKeySearch {
 public:
  static constexpr int kFirstLength = 3, kLastLength = 11;
  enum class TResult { Running, Found, Exhausted };

  // Back to the sorted arrangement of three letters.
  void Reset();
  // The cipher text (normalised, without blanks) and the crib (filtered like
  // plain text) for the following calls.
  void SetTexts(int32_t mode, std::string cipher, std::string crib);
  // Tries up to budget candidates; stops at the first that passes.
  TResult Run(uint64_t budget);

  int32_t KeyLength() const { return length_; }
  // The candidate tried last (the one found after Found).
  const std::string& Key() const { return key_; }

 private:
  bool NextCandidate();
  bool Trial() const;
  // The column and row of the pair characters the crib covers, for the key length.
  void PlacePairs();

  int32_t length_ = kFirstLength;
  int size_ = 6;
  bool started_ = false;
  std::string key_;
  std::string cipher_;
  std::vector<int8_t> cipherDigits_;  // label index of every cipher character, -1 for none
  std::vector<int8_t> cribIndex_;     // alphabet index of every crib character
  struct Place {
    uint32_t column, row;
  };
  std::vector<Place> places_;
  size_t pairs_ = 0;
};

}  // namespace zelkor
