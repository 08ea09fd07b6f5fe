/*
 * Converts between letters and three-symbol codes by way of a TKennyTable, and tries to recover an
 * unknown table from a cipher text. The caller owns the table and passes it in; nothing is kept
 * between calls. KennyEncode finds a letter's place in letters and takes the code at the same
 * place, and KennyDecode goes the other way through KennyLookupLetter. The two solving functions
 * blank the table and then enter just the codes they infer. Loops run up to count without a bounds
 * check, so a restored table has to pass KennyRepair first.
 */
#include "ciphers/kenny.h"

#include <algorithm>
#include <utility>

#include "ciphers/cipher_text.h"
#include "framework/text_utils.h"

namespace zelkor {

const std::string_view kKennySymbolCodes =
    "\xB5\xB5\xB5\xA5\xB5\xA5\xFE\xA5\xFE\xB5\xA5\xB5\xA5\xA5\xA5\xB5\xFE\xFE\xA5\xFE\xB5\xFE\xFE\xA5\xB5\xB5\xFE"
    "\xA5\xB5\xB5\xFE\xB5\xA5\xB5\xA5\xFE\xA5\xA5\xB5\xFE\xA5\xA5\xA5\xFE\xFE\xFE\xFE\xB5\xB5\xFE\xA5\xA5\xB5\xFE"
    "\xFE\xB5\xB5\xB5\xB5\xA5\xA5\xA5\xFE\xFE\xA5\xB5\xB5\xA5\xA5\xFE\xFE\xFE\xB5\xFE\xB5\xA5\xFE\xA5\xFE\xB5\xFE";

namespace {

constexpr std::string_view kPlainLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSymbolLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
// Letters by falling frequency in German texts (no J).
constexpr std::string_view kLetterOrder = "ENISRATDHULCGMOBWFKZPVYXQ";
constexpr std::string_view kSymbolOrder = " ENISRATDHULCGMOBWFKZPVYXQ";

// Letter i takes the three characters from 3 * i, so D (i = 3) in the letter table gets characters
// 9 to 11, "MPM". With 26 letters the last element of codes stays empty.
TKennyTable TableFrom(bool symbolTable, std::string_view codes) {
  TKennyTable table;
  table.symbolTable = symbolTable;
  table.count = symbolTable ? 27 : 26;
  table.letters = std::string(symbolTable ? kSymbolLetters : kPlainLetters);
  for (int32_t i = 0; i < table.count; ++i) table.codes[i] = std::string(codes.substr(3 * i, 3));
  return table;
}

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Only the three symbols of the symbol string (not "#").
std::string SymbolsOnly(std::string_view text, std::string_view symbols) {
  // Dropping the leading "#" with substr(1) throws on an empty symbols, so the "#" has to be
  // there.
  return KeepChars(UpperCaseGerman(text), symbols.substr(1));
}

// A letter the table lacks is ignored, as the blank is with the letter table.
void SetCodeOfLetter(TKennyTable& table, char letter, std::string_view code) {
  const size_t at = table.letters.find(letter);
  if (at != std::string::npos && at < table.codes.size()) table.codes[at] = std::string(code);
}

}  // namespace

TKennyTable KennyLetterTable() { return TableFrom(false, kKennyLetterCodes); }
TKennyTable KennySymbolTable() { return TableFrom(true, kKennySymbolCodes); }

std::string KennySymbols(std::string_view first, std::string_view second, std::string_view third) {
  std::string symbols = "#";
  for (std::string_view field : {first, second, third}) symbols += field.empty() ? '#' : field[0];
  return symbols;
}

void KennyBuildFromSymbols(TKennyTable& table, std::string_view symbols) {
  for (int32_t n = 0; n < table.count; ++n) {
    // Reads n as three base-3 digits: with "#MPF", n = 5 has the digits 0, 1, 2 and gives "MPF".
    // The added 1 skips the "#", so symbols needs four characters.
    table.codes[n] = {symbols[1 + n / 9], symbols[1 + n / 3 % 3], symbols[1 + n % 3]};
  }
}

void KennyShuffle(TKennyTable& table, std::string_view symbols, TRandomService& random) {
  KennyBuildFromSymbols(table, symbols);
  for (int32_t k = 0; k < 3 * table.count; ++k) {
    const auto a = random.Below(table.count);
    const auto b = random.Below(table.count);
    // Swapping moves codes without changing them, so three different symbols still give every
    // letter its own triplet.
    std::swap(table.codes[a], table.codes[b]);
  }
}

void KennyClear(TKennyTable& table) {
  // Codes from count on are left alone, so a table of 26 keeps whatever codes[26] holds.
  for (int32_t i = 0; i < table.count; ++i) table.codes[i] = std::string(kKennyUnknown);
}

std::string KennyCodesText(const TKennyTable& table) {
  std::string text;
  const int32_t count = table.count == 27 ? 27 : 26;
  for (int32_t i = 0; i < count; ++i) text += table.codes[i];
  return text;
}

void KennySetCodesText(TKennyTable& table, std::string_view text) {
  // The min keeps the start inside the text, as substr throws beyond the end. Ten characters fill
  // codes 0 to 2, give code 3 one character and leave the rest empty.
  for (size_t i = 0; i < 27; ++i) table.codes[i] = std::string(text.substr(std::min(text.size(), 3 * i), 3));
}

void KennyCompleteBlankCode(TKennyTable& table, std::string_view symbols) {
  if (table.count != 27 || !table.codes[26].empty() || symbols.size() != 4) return;
  const std::string_view three = symbols.substr(1);
  // The digits below come from find, which needs three different symbols to be unambiguous; "#"
  // would stand for an unset one.
  if (three[0] == three[1] || three[0] == three[2] || three[1] == three[2] || three.find('#') != std::string_view::npos)
    return;
  bool used[27] = {};
  for (int32_t i = 0; i < 26; ++i) {
    const std::string& code = table.codes[i];
    if (code.size() != 3) return;
    int n = 0;
    for (char c : code) {
      const size_t digit = three.find(c);
      if (digit == std::string_view::npos) return;
      // The inverse of KennyBuildFromSymbols: with the symbols M, P, F the code "PFM" has the
      // digits 1, 2, 0 and gives 9 + 6 + 0 = 15.
      n = 3 * n + static_cast<int>(digit);
    }
    if (used[n]) return;
    used[n] = true;
  }
  // Here 26 different numbers out of 27 are used, so exactly one is free. Nothing was written
  // before this point, which is how the early returns leave the table unchanged.
  for (int n = 0; n < 27; ++n) {
    if (!used[n]) table.codes[26] = {three[n / 9], three[n / 3 % 3], three[n % 3]};
  }
}

void KennyRepair(TKennyTable& table) {
  // The count is settled first because it decides how many letters are required below.
  if (table.count != 26 && table.count != 27) table.count = table.symbolTable ? 27 : 26;
  const std::string_view full = table.count == 27 ? kSymbolLetters : kPlainLetters;
  if (table.letters.size() < static_cast<size_t>(table.count)) {
    // Letters already present are kept and just the missing tail is added: "ABC" is continued from
    // D.
    table.letters += full.substr(table.letters.size());
  }
}

int32_t KennyLookupLetter(const TKennyTable& table, std::string_view triplet) {
  const std::string upper = UpperCaseGerman(triplet);
  for (int32_t i = 0; i < table.count; ++i) {
    // Only the triplet is upper-cased, so codes must be stored in capitals. If two letters share a
    // code, the lower index wins.
    if (table.codes[i] == upper) return i;
  }
  return -1;
}

std::string KennyEncode(const TKennyTable& table, std::string_view text, bool normalise) {
  std::string source = LineBreaksToSpaces(text);
  // The calls run from the inside out; blanks are collapsed last so that runs left by the earlier
  // steps are caught too.
  if (normalise) source = CollapseSpaces(SpellOutSymbols(ReplaceUmlauts(SpellOutDigits(source))), 1);
  std::string out;
  out.reserve(source.size() * 3);
  for (char c : source) {
    const bool small = c >= 'a' && c <= 'z';
    const char upper = AsciiUpper(c);
    const size_t at = table.letters.find(upper);
    if (at == std::string::npos || at >= static_cast<size_t>(table.count)) {
      if (!table.symbolTable) out += c;
      continue;
    }
    std::string code = table.codes[at];
    for (char& k : code) k = LowerLetter(k);
    // The case of the first symbol carries the case of the letter: with the code "MMP", B gives
    // "Mmp" and b gives "mmp".
    if (!small && !code.empty()) code[0] = AsciiUpper(code[0]);
    out += code;
  }
  return out;
}

std::string KennyDecode(const TKennyTable& table, std::string_view cipher, std::string_view symbols) {
  // Here the "#" is kept, unlike in SymbolsOnly, so a code written as "###" still fills three
  // places and the triplets after it stay aligned.
  const std::string kept = KeepChars(UpperCaseGerman(cipher), symbols);
  std::string out;
  for (size_t p = 0; p + 3 <= kept.size(); p += 3) {
    const std::string_view triplet = std::string_view(kept).substr(p, 3);
    const int32_t letter = KennyLookupLetter(table, triplet);
    if (letter >= 0) {
      out += table.letters[letter];
    } else {
      out += triplet;
    }
  }
  return out;
}

char KennyNextSymbol(char c, std::string_view symbols) {
  const size_t at = symbols.find(c);
  if (at == std::string_view::npos || at + 1 >= symbols.size()) return '#';
  return symbols[at + 1];
}

int32_t TAnaCharList::IndexOfSymbol(std::string_view symbol) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Symbol == symbol) return static_cast<int32_t>(i);
  }
  return -1;
}

void TAnaCharList::CountSymbol(std::string_view symbol) {
  if (symbol.size() != 3) return;
  const int32_t at = IndexOfSymbol(symbol);
  if (at >= 0) {
    ++items_[at].Count;
  } else {
    items_.push_back({std::string(symbol), 1});
  }
}

void TAnaCharList::SortByCount() {
  // An empty list must not reach Sort, which reads a pivot before it compares any bounds.
  if (items_.size() > 1) Sort(0, static_cast<int64_t>(items_.size()) - 1);
}

void TAnaCharList::Sort(int64_t first, int64_t last) {
  // 1 when a has the smaller count: larger counts come first.
  const auto compare = [](const TAnaChar& a, const TAnaChar& b) { return a.Count < b.Count ? 1 : a.Count > b.Count ? -1 : 0; };
  int64_t i;
  do {
    i = first;
    int64_t j = last;
    // A copy, because the swaps below can move the pivot element.
    const TAnaChar pivot = items_[(first + last) / 2];
    do {
      while (compare(pivot, items_[i]) > 0) ++i;
      while (compare(pivot, items_[j]) < 0) --j;
      // Equal counts are swapped as well: two triplets with the same count come out exchanged.
      // Changing this would change which letters KennySolveByFrequency assigns.
      if (i <= j) {
        std::swap(items_[i], items_[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Recursion handles the left part and the outer loop goes on with the right one.
    if (first < j) Sort(first, j);
    first = i;
  } while (i < last);
}

void KennySolveByFrequency(TKennyTable& table, std::string_view cipher, std::string_view symbols) {
  const std::string_view order = table.symbolTable ? kSymbolOrder : kLetterOrder;
  const std::string text = SymbolsOnly(LineBreaksToSpaces(cipher), symbols);
  TAnaCharList list;
  for (size_t p = 0; p + 3 <= text.size(); p += 3) list.CountSymbol(std::string_view(text).substr(p, 3));
  list.SortByCount();
  KennyClear(table);
  for (size_t k = 0; k < 3 && k < list.Size(); ++k) SetCodeOfLetter(table, order[k], list.GetItem(k).Symbol);
}

bool KennySearchWord(TKennyTable& table, std::string_view cipher, std::string_view symbols, std::string_view word,
                     int32_t& start) {
  const std::string text = SymbolsOnly(cipher, symbols);
  std::string w = UpperCaseGerman(word);
  if (table.symbolTable) w = " " + w + " ";
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t wordLength = static_cast<int64_t>(w.size());
  const auto triplet = [&text](int64_t p) { return std::string_view(text).substr(static_cast<size_t>(p - 1), 3); };
  // Positions count from 1 and move by whole triplets, so start fixes the alignment. A word of 3
  // letters in 9 symbols just fits at s = 1, since 1 + 9 - 1 = 9.
  for (int64_t s = start < 1 ? 1 : start; s + 3 * wordLength - 1 <= length; s += 3) {
    bool fits = true;
    for (int64_t j = 0; j < wordLength && fits; ++j) {
      for (int64_t k = j + 1; k < wordLength && fits; ++k) {
        const bool same = triplet(s + 3 * j) == triplet(s + 3 * k);
        // Both directions count: equal letters need equal triplets and different letters different
        // ones, so "ANNA" fits "MMMPPPPPPMMM" but not twelve times M.
        fits = same == (w[j] == w[k]);
      }
    }
    if (!fits) continue;
    // Empties all 27 codes, including the one KennyClear does not reach in a table of 26.
    for (auto& code : table.codes) code.clear();
    KennyClear(table);
    // One triplet on, not one word on, so the next call can find a match that overlaps this one.
    start = static_cast<int32_t>(s + 3);
    for (int64_t j = 0; j < wordLength; ++j) SetCodeOfLetter(table, w[j], triplet(s + 3 * j));
    return true;
  }
  return false;
}

}  // namespace zelkor
