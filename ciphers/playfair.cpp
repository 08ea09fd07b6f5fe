#include "ciphers/playfair.h"

#include <array>

#include "ciphers/cipher_text.h"

namespace zelkor {
namespace {

// A character of the text that counts as a letter: A to Z of either case,
// every J as I; others are none.
std::optional<char> LetterOf(char c) {
  c = AsciiUpper(c);
  if (c < 'A' || c > 'Z') return std::nullopt;
  return (c == 'J') ? 'I' : c;
}

// The letters of the text, upper-cased, every J as I.
std::string Letters(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (const std::optional<char> letter = LetterOf(c)) out += *letter;
  }
  return out;
}

class TSquare {
 public:
  explicit TSquare(std::string_view square) : letters_(square) {
    places_.fill(-1);
    for (size_t k = 0; k < letters_.size() && k < 25; ++k) places_[static_cast<unsigned char>(letters_[k])] = static_cast<int>(k);
  }
  // direction +1 enciphers, -1 (that is, 4 in mod 5) deciphers.
  void Replace(char& a, char& b, int direction) const {
    const int pa = places_[static_cast<unsigned char>(a)];
    const int pb = places_[static_cast<unsigned char>(b)];
    if (letters_.size() != 25 || pa < 0 || pb < 0 || pa == pb) return;  // the same letter stays
    const int ra = pa / 5, ca = pa % 5, rb = pb / 5, cb = pb % 5;
    const int step = direction > 0 ? 1 : 4;
    if (ca == cb) {
      a = At((ra + step) % 5, ca);
      b = At((rb + step) % 5, cb);
    } else if (ra == rb) {
      a = At(ra, (ca + step) % 5);
      b = At(rb, (cb + step) % 5);
    } else {
      a = At(ra, cb);
      b = At(rb, ca);
    }
  }

 private:
  char At(int row, int column) const { return letters_[row * 5 + column]; }
  std::string letters_;
  std::array<int, 256> places_;
};

// The letter put after `a` where its pair would otherwise be that letter
// twice: a doubled letter, or an odd last one. X does it, and Q for X
// itself, which X could not split or pad.
char FillerAfter(char a) { return a == 'X' ? 'Q' : 'X'; }

void AppendPair(std::string& out, char a, char b) {
  out += a;
  out += b;
  out += ' ';
}

}  // namespace

std::string PlayfairBuildSquares(std::string_view keyword) {
  std::string square;
  std::array<bool, 256> taken{};
  auto add = [&](char c) {
    if (c < 'A' || c > 'Z' || c == 'J' || taken[static_cast<unsigned char>(c)]) return;
    taken[static_cast<unsigned char>(c)] = true;
    square += c;
  };
  for (char c : keyword) add(AsciiUpper(c));
  for (char c = 'A'; c <= 'Z'; ++c) add(c);
  return square;
}

// One pass: splitting the first doubled pair and scanning again from the
// start gives the same pairs, as an insertion only moves the pairs after it.
// No pair is one letter twice, so every pair is enciphered.
std::string PlayfairEncrypt(std::string_view square, std::string_view text) {
  const TSquare grid(square);
  const std::string letters = Letters(text);
  std::string out;
  size_t i = 0;
  while (i < letters.size()) {
    char a = letters[i];
    char b;
    if (i + 1 >= letters.size() || letters[i + 1] == a) {
      b = FillerAfter(a);
      i += 1;
    } else {
      b = letters[i + 1];
      i += 2;
    }
    grid.Replace(a, b, +1);
    AppendPair(out, a, b);
  }
  return out;
}

std::string PlayfairDecrypt(std::string_view square, std::string_view text) {
  const TSquare grid(square);
  const std::string letters = Letters(text);
  std::string out;
  for (size_t i = 0; i + 1 < letters.size(); i += 2) {
    char a = letters[i], b = letters[i + 1];
    grid.Replace(a, b, -1);
    AppendPair(out, a, b);
  }
  return out;
}

// The typed characters are kept beside the letters read from them, so the
// fault names the pair as the user sees it ("iJ" is read as II).
std::optional<TPlayfairCipherFault> PlayfairCipherFault(std::string_view text) {
  std::string typed;
  char first = 0;
  size_t pairs = 0;
  for (char c : text) {
    const std::optional<char> letter = LetterOf(c);
    if (!letter) continue;
    typed += c;
    if (typed.size() == 1) {
      first = *letter;
      continue;
    }
    ++pairs;
    if (*letter == first) return TPlayfairCipherFault{TPlayfairCipherFault::TKind::DoubledPair, typed, pairs};
    typed.clear();
  }
  if (!typed.empty()) return TPlayfairCipherFault{TPlayfairCipherFault::TKind::LoneLastLetter, typed, pairs + 1};
  return std::nullopt;
}

}  // namespace zelkor
