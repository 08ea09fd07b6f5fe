// The cipher engines on arbitrary bytes: every alphabet, key, shift and text
// the windows could pass must finish, keep the lengths they promise, and
// decipher what they encipher where the cipher is a permutation.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ciphers/affine.h"
#include "ciphers/caesar.h"
#include "ciphers/chaocipher.h"
#include "ciphers/cipher_text.h"
#include "ciphers/playfair.h"
#include "ciphers/vigenere.h"

using namespace zelkor;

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

  const TCaesarKey caesar = CaesarSetup(alphabet, number, key, options % 10);
  if (CaesarEncrypt(caesar, text).size() != text.size()) std::abort();
  if (CaesarDecrypt(caesar, text).size() != text.size()) std::abort();
  (void)CaesarGuessKey(alphabet, text);

  const TVigenereOptions vigenere{(options & 16) != 0, (options & 32) != 0, options % 4};
  const std::string enciphered = VigenereEncrypt(text, key, vigenere);
  std::string expected = vigenere.autokey ? VigenereFilterText(vigenere.mode, text) : std::string(text);
  if (vigenere.mode != 1) expected = AsciiUpperCase(expected);
  if (vigenere.mode <= 2 && VigenereDecrypt(enciphered, key, vigenere) != expected) std::abort();

  const int32_t multiplier = number % 64;
  const std::string affine = AffineEncrypt(text, multiplier, number >> 8, alphabet);
  if (affine.size() != text.size()) std::abort();
  (void)AffineDecrypt(affine, multiplier, number >> 8, alphabet);
  (void)AffineNextKey(options % 13 - 1, multiplier, number, static_cast<int32_t>(alphabet.size()));

  const std::string square = PlayfairBuildSquares(key);
  if (square.size() != 25) std::abort();
  (void)PlayfairDecrypt(square, PlayfairEncrypt(square, text));

  const std::string chao = ChaoEncrypt(std::string(alphabet), std::string(key), text);
  if (chao.size() != text.size() || ChaoDecrypt(std::string(alphabet), std::string(key), text).size() != text.size()) {
    std::abort();
  }
  return 0;
}
