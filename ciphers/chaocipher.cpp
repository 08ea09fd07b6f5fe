#include "ciphers/chaocipher.h"

#include "ciphers/cipher_text.h"
#include "framework/random_service.h"

namespace zelkor {
namespace {

// The letter at place `from` (from 0) taken out and put back at the nadir
// (place 13), or at the end of a shorter alphabet.
void MoveToNadir(std::string& alphabet, size_t from) {
  if (from >= alphabet.size()) return;
  const size_t nadir = alphabet.size() < 14 ? alphabet.size() - 1 : 13;
  const char taken = alphabet[from];
  alphabet.erase(from, 1);
  alphabet.insert(nadir, 1, taken);
}

// The plain alphabet after its letter at place k: the following letter to
// the zenith, then the third letter to the nadir.
void PermutePlain(std::string& plain, size_t k) {
  plain = plain.substr(k + 1) + plain.substr(0, k + 1);
  MoveToNadir(plain, 2);
}

// The cipher alphabet after its letter at place j: that letter to the zenith,
// then the second letter to the nadir.
void PermuteCipher(std::string& cipher, size_t j) {
  cipher = cipher.substr(j) + cipher.substr(0, j);
  MoveToNadir(cipher, 1);
}

}  // namespace

std::string ChaoEncrypt(std::string plain, std::string cipher, std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const size_t k = plain.find(c);
    if (k == std::string::npos || k >= cipher.size()) continue;
    const char x = cipher[k];
    c = x;
    PermutePlain(plain, k);
    PermuteCipher(cipher, cipher.find(x));
  }
  return out;
}

std::string ChaoDecrypt(std::string plain, std::string cipher, std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const size_t k = cipher.find(c);
    if (k == std::string::npos || k >= plain.size()) continue;
    const char x = plain[k];
    c = x;
    PermutePlain(plain, plain.find(x));
    PermuteCipher(cipher, k);
  }
  return out;
}

std::string ChaoRandomAlphabet(TRandomService& random) {
  std::string rest(kAlphabetAZ);
  std::string result;
  while (!rest.empty()) {
    const size_t k = static_cast<size_t>(random.Below(rest.size()));
    result += rest[k];
    rest.erase(k, 1);
  }
  return result;
}

bool ChaoAlphabetIsValid(std::string_view alphabet) {
  bool seen[256] = {};
  for (char c : alphabet) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (seen[u]) return false;
    seen[u] = true;
  }
  return true;
}

TChaoCheck ChaoCheckAlphabets(std::string_view plainAlphabet, std::string_view cipherAlphabet) {
  const std::string_view alphabets[2] = {plainAlphabet, cipherAlphabet};
  for (int i = 0; i < 2; ++i) {
    if (alphabets[i].empty()) return {TChaoFault::kEmpty, i};
    if (!ChaoAlphabetIsValid(alphabets[i])) return {TChaoFault::kRepeated, i};
  }
  if (plainAlphabet.size() != cipherAlphabet.size()) return {TChaoFault::kLengthsDiffer, 1};
  return {};
}

}  // namespace zelkor
