// Kenny's code: every letter written as three symbols out of a set of three.
// The code table maps the letters of a table (A to Z, or A to Z and the blank)
// to triplets; "###" marks a code not known yet. The symbol string is "#"
// followed by the three symbols in use ("#MPF" for the letter table).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/random_service.h"

namespace zelkor {

// The letter table: A to Z numbered in base 3 with M, P, F (A = MMM ... Z = FFP).
inline constexpr std::string_view kKennyLetterCodes =
    "MMMMMPMMFMPMMPPMPFMFMMFPMFFPMMPMPPMFPPMPPPPPFPFMPFPPFFFMMFMPFMFFPMFPPFPFFFMFFP";
inline constexpr std::string_view kKennyLetterSymbols = "MPF";
// The symbol table: the bytes 254, 181, 165 (thorn, micro sign, yen sign in
// Windows-1252), every one of the 27 triplets given to one of A to Z and the
// blank, in an order of its own (letter i gets triplet 10i + 13 mod 27, read
// in base 3 with the symbols in that order).
extern const std::string_view kKennySymbolCodes;
inline constexpr std::string_view kKennySymbolSymbols = "\xFE\xB5\xA5";
inline constexpr std::string_view kKennyUnknown = "###";

struct TKennyTable {
  bool symbolTable = false;
  int32_t count = 26;  // codes in use: 26 or 27
  std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::array<std::string, 27> codes;
};

TKennyTable KennyLetterTable();
TKennyTable KennySymbolTable();

// "#" and the first character of each of the three symbol texts, "#" for an
// empty one.
std::string KennySymbols(std::string_view first, std::string_view second, std::string_view third);

// Codes 0 .. count - 1 := the triplets of the symbols in base-3 order.
void KennyBuildFromSymbols(TKennyTable& table, std::string_view symbols);
// The same, then 3 x count swaps of two codes drawn uniformly.
void KennyShuffle(TKennyTable& table, std::string_view symbols, TRandomService& random);
// Every code in use becomes "###".
void KennyClear(TKennyTable& table);

// The codes in use as one text: the first 26 (78 characters), followed by
// the blank's code when the table has 27. Back: the first 26 codes (a short
// text fills what it can), and the blank's code from characters 79 to 81,
// empty when the text has none (as in texts written before it was stored).
std::string KennyCodesText(const TKennyTable& table);
void KennySetCodesText(TKennyTable& table, std::string_view text);
// A table of 27 whose blank's code is empty (restored from the 26 codes
// alone) gets back the one triplet of the symbols that no other code uses,
// when the 26 codes are different triplets of those symbols; otherwise the
// table stays as it is.
void KennyCompleteBlankCode(TKennyTable& table, std::string_view symbols);
// Puts restored count, letters and table kind into a sound state: the count
// 26 or 27 and letters that cover it.
void KennyRepair(TKennyTable& table);

// The index of the letter whose code equals the upper-cased triplet, -1 when
// none does.
int32_t KennyLookupLetter(const TKennyTable& table, std::string_view triplet);

// The text in triplets, unwrapped: a capital gives a capital first symbol;
// characters outside the table pass through with the letter table and are
// dropped with the symbol table. normalise first spells out digits and
// symbols and replaces umlauts.
std::string KennyEncode(const TKennyTable& table, std::string_view text, bool normalise);
// The cipher text upper-cased, only "#" and the symbols kept, read in
// triplets: known ones as their letter, others as themselves; one or two
// symbols left at the end are dropped.
std::string KennyDecode(const TKennyTable& table, std::string_view cipher, std::string_view symbols);
// The next symbol of a tap on the table: "#", first, second, third symbol,
// "#" again; any other character gives "#".
char KennyNextSymbol(char c, std::string_view symbols);

// One distinct triplet of a cipher text and how often it occurs.
struct TAnaChar {
  std::string Symbol;
  int32_t Count = 0;
};

// The distinct triplets in order of first occurrence until sorted.
class TAnaCharList {
 public:
  const TAnaChar& GetItem(size_t index) const { return items_[index]; }
  size_t Size() const { return items_.size(); }
  int32_t IndexOfSymbol(std::string_view symbol) const;
  // Counts a text of exactly three characters; others are ignored.
  void CountSymbol(std::string_view symbol);
  // Descending counts by the classic unstable quicksort, whose order of
  // equal counts decides which triplet gets which letter.
  void SortByCount();

 private:
  void Sort(int64_t first, int64_t last);
  std::vector<TAnaChar> items_;
};

// The three most frequent triplets of the cipher text become E, N and I
// (the blank, E and N with the symbol table); every other code is "###".
void KennySolveByFrequency(TKennyTable& table, std::string_view cipher, std::string_view symbols);

// Looks for the place, from position start (from 1) in the cipher's symbols,
// where the word's pattern of equal and different letters fits a run of
// triplets; a word that ends with the text is found too. On a match the
// table is rebuilt from there, start moves on past it and the result is true;
// otherwise table and start stay. The symbol table's word gets a blank on
// both sides.
bool KennySearchWord(TKennyTable& table, std::string_view cipher, std::string_view symbols, std::string_view word,
                     int32_t& start);

}  // namespace zelkor
