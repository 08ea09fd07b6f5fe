// The cipher engines on arbitrary bytes: every alphabet, key, shift and text
// the windows could pass must finish, keep the lengths they promise, and
// decipher what they encipher where the cipher is a permutation.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "ciphers/affine.h"
#include "ciphers/caesar.h"
#include "ciphers/chaocipher.h"
#include "ciphers/cipher_text.h"
#include "ciphers/playfair.h"
#include "ciphers/vigenere.h"

using namespace zelkor;

namespace {

bool HasDistinctCharacters(std::string_view s) {
  bool seen[256] = {};
  for (unsigned char c : s) {
    if (seen[c]) return false;
    seen[c] = true;
  }
  return true;
}

std::string DistinctCharacters(std::string_view s) {
  bool seen[256] = {};
  std::string out;
  for (unsigned char c : s) {
    if (!seen[c]) out.push_back(static_cast<char>(c));
    seen[c] = true;
  }
  return out;
}

// A permutation of the characters, each key byte swapping one place with another.
std::string ShuffledBy(std::string s, std::string_view key) {
  for (size_t i = 0; i < key.size() && !s.empty(); ++i) {
    std::swap(s[i % s.size()], s[static_cast<unsigned char>(key[i]) % s.size()]);
  }
  return s;
}

// The pairs Playfair enciphers, each followed by a blank, made letter by
// letter: A-Z upper-cased with J as I, a doubled letter split by X and an
// odd last letter completed by X (by Q for the letter X in both).
std::string PlayfairPairs(std::string_view text) {
  std::string letters;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') letters.push_back(c == 'J' ? 'I' : c);
  }
  std::string pairs;
  std::string pending;
  for (char c : letters) {
    if (pending.size() == 1 && pending[0] == c) {
      pairs += pending + (c == 'X' ? 'Q' : 'X') + ' ';
      pending.clear();
    }
    pending.push_back(c);
    if (pending.size() == 2) {
      pairs += pending + ' ';
      pending.clear();
    }
  }
  if (!pending.empty()) pairs += pending + (pending[0] == 'X' ? 'Q' : 'X') + ' ';
  return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const int32_t number = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24);
  const uint8_t options = data[4];
  const size_t keyLength = data[5] % 32, alphabetLength = data[6] % 100;
  std::string_view rest(reinterpret_cast<const char*>(data + 8), size - 8);
  const std::string_view key = rest.substr(0, keyLength);
  rest.remove_prefix(key.size());
  const std::string_view alphabet = rest.substr(0, alphabetLength);
  rest.remove_prefix(alphabet.size());
  const std::string_view text = rest;

  // Caesar: with an alphabet of distinct characters the cipher alphabet of
  // every mode but the typed ones (7, 8) is a permutation of it, so each
  // alphabet character comes back and every other one becomes a blank.
  const int32_t caesarMode = options % 10;
  const TCaesarKey caesar = CaesarSetup(alphabet, number, key, caesarMode);
  const std::string caesarText = CaesarEncrypt(caesar, text);
  if (caesarText.size() != text.size()) std::abort();
  const std::string caesarBack = CaesarDecrypt(caesar, caesarText);
  if (caesarBack.size() != text.size()) std::abort();
  if (HasDistinctCharacters(alphabet) && caesarMode != 7 && caesarMode != 8) {
    const std::string folded = caesar.upperCaseOnly ? AsciiUpperCase(text) : std::string(text);
    for (size_t i = 0; i < folded.size(); ++i) {
      const bool inAlphabet = alphabet.find(folded[i]) != std::string_view::npos;
      if (caesarBack[i] != (inAlphabet ? folded[i] : ' ')) std::abort();
    }
  }
  (void)CaesarGuessKey(alphabet, text);

  const TVigenereOptions vigenere{(options & 16) != 0, (options & 32) != 0, options % 4};
  const std::string enciphered = VigenereEncrypt(text, key, vigenere);
  std::string expected = vigenere.autokey ? VigenereFilterText(vigenere.mode, text) : std::string(text);
  if (vigenere.mode != 1) expected = AsciiUpperCase(expected);
  if (vigenere.mode <= 2 && VigenereDecrypt(enciphered, key, vigenere) != expected) std::abort();

  // Affine: every key whose multiplier is invertible modulo the alphabet's
  // length deciphers what it enciphers; without an inverse nothing changes.
  const int32_t multiplier = number % 64;
  const std::string affine = AffineEncrypt(text, multiplier, number >> 8, alphabet);
  if (affine.size() != text.size()) std::abort();
  const std::string affineBack = AffineDecrypt(affine, multiplier, number >> 8, alphabet);
  const bool affineInvertible =
      !alphabet.empty() && AffineInverse(multiplier, static_cast<int64_t>(alphabet.size())).has_value();
  if (HasDistinctCharacters(alphabet) && affineInvertible && affineBack != text) std::abort();
  if (!alphabet.empty() && !affineInvertible && affineBack != affine) std::abort();
  (void)AffineNextKey(options % 13 - 1, multiplier, number, static_cast<int32_t>(alphabet.size()));

  // Playfair deciphers to the text's letter pairs as enciphering cut them.
  const std::string square = PlayfairBuildSquares(key);
  if (square.size() != 25) std::abort();
  if (PlayfairDecrypt(square, PlayfairEncrypt(square, text)) != PlayfairPairs(text)) std::abort();

  // Chaocipher: two alphabets of the same distinct characters (the second a
  // key-driven shuffle of the first) decipher what they encipher.
  const std::string chaoPlain = DistinctCharacters(alphabet);
  const std::string chaoCipher = ShuffledBy(chaoPlain, key);
  const std::string chao = ChaoEncrypt(chaoPlain, chaoCipher, text);
  if (chao.size() != text.size() || ChaoDecrypt(chaoPlain, chaoCipher, chao) != text) std::abort();
  const std::string rawChao = ChaoEncrypt(std::string(alphabet), std::string(key), text);
  if (rawChao.size() != text.size() || ChaoDecrypt(std::string(alphabet), std::string(key), rawChao).size() != text.size()) {
    std::abort();
  }
  return 0;
}
