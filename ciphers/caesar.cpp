/*
 * Turns an alphabet, a shift and a keyword into a cipher alphabet and substitutes characters
 * through it. CaesarSetup comes first: the cipher alphabet it builds lines up with the plain one
 * by position, and the key it returns drives the mapping both ways. Enciphering finds a
 * character's place in the plain alphabet and reads the cipher alphabet there; deciphering goes
 * the opposite way. CaesarGuessKey stands apart and yields a key string from character counts.
 */
#include "ciphers/caesar.h"

#include <vector>

#include "ciphers/cipher_text.h"

namespace zelkor {
namespace {

bool HoldsSmallLetters(std::string_view alphabet) {
  for (char c : alphabet) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

// Modes 1 to 6: the key's letters, each once, then the remaining letters of
// the alphabet in the mode's order, then (modes 4 to 6) the rotation.
std::string KeywordAlphabet(std::string_view alphabet, int64_t shift, std::string_view key, int32_t mode) {
  const size_t n = alphabet.size();
  std::string cipher(alphabet);
  if (n == 0) return cipher;
  const TFirstPositions positions(alphabet);
  std::vector<bool> used(n, false);
  size_t p = 0;
  auto put = [&](size_t j) {
    used[j] = true;
    cipher[p] = alphabet[j];
    p = (p + 1) % n;
  };

  int32_t lastKeyPosition = -1;
  for (char c : key) {
    const int32_t g = positions[c];
    // Characters outside the alphabet and repeats are dropped, so each position is placed at most
    // once and p cannot overwrite an earlier letter.
    if (g < 0 || used[g]) continue;
    put(g);
    lastKeyPosition = g;
  }

  const int32_t filling = (mode - 1) % 3;  // 0: alphabet order, 1: reverse, 2: after the last key letter
  if (filling == 1) {
    // Filled from the back, so the rest reads in reverse behind the key letters: ABCDEF with key
    // AD gives ADFECB.
    p = n - 1;
    for (size_t j = 0; j < n; ++j) {
      if (used[j]) continue;
      used[j] = true;
      cipher[p] = alphabet[j];
      p = (p == 0) ? n - 1 : p - 1;
    }
  } else {
    // Without a key letter there is nothing to continue after: the start.
    const size_t start = (filling == 2 && lastKeyPosition >= 0) ? static_cast<size_t>(lastKeyPosition) : 0;
    // One full turn from start reaches each position once, and p runs on behind the key letters.
    // In mode 3, ABCDEF with key AD starts at D, already used, and gives ADEFBC.
    for (size_t step = 0; step < n; ++step) {
      const size_t j = (start + step) % n;
      if (!used[j]) put(j);
    }
  }

  if (mode >= 4 && shift > 0 && static_cast<size_t>(shift) < n) {
    // Rotating in place would overwrite characters still to be read, hence the copy. Shift 2 turns
    // ADEFBC into BCADEF.
    const std::string filled = cipher;
    for (size_t j = 0; j < n; ++j) cipher[(j + shift) % n] = filled[j];
  }
  return cipher;
}

}  // namespace

std::string CaesarPlainShift(std::string_view alphabet, int64_t shift) {
  const int64_t n = static_cast<int64_t>(alphabet.size());
  std::string cipher(alphabet);
  if (n == 0) return cipher;
  const int64_t s = FloorMod(shift, n);
  // With A to Z and shift 3, A lands at position 3, so D enciphers to A, and A to X.
  for (int64_t i = 0; i < n; ++i) cipher[(i + s) % n] = alphabet[i];
  return cipher;
}

bool CaesarModeUsesKey(int32_t mode) { return mode >= 1 && mode <= 8; }

TCaesarKey CaesarSetup(std::string_view alphabet, int64_t shift, std::string_view key, int32_t mode) {
  TCaesarKey result;
  result.plainAlphabet = std::string(alphabet);
  result.upperCaseOnly = !HoldsSmallLetters(alphabet);
  result.mode = mode;
  if (mode == 7 || mode == 8) {
    // Taken as typed: not upper-cased, not checked, not cut.
    result.cipherAlphabet = std::string(key);
    // CaesarEncrypt indexes this string by plain position without a check, so it must not be
    // shorter than the plain alphabet.
    if (result.cipherAlphabet.size() < alphabet.size()) result.cipherAlphabet.resize(alphabet.size(), '-');
  } else if (CaesarModeUsesKey(mode)) {
    const std::string k = result.upperCaseOnly ? AsciiUpperCase(key) : std::string(key);
    result.cipherAlphabet = KeywordAlphabet(alphabet, shift, k, mode);
  } else {
    result.cipherAlphabet = CaesarPlainShift(alphabet, shift);
  }
  return result;
}

// Does not upper-case c as CaesarEncrypt does: a small letter passes unchanged if the alphabet
// lacks it.
char CaesarMapForward(const TCaesarKey& key, char c) {
  const int32_t i = TFirstPositions(key.plainAlphabet)[c];
  return i < 0 ? c : key.cipherAlphabet[i];
}

char CaesarMapBackward(const TCaesarKey& key, char c) {
  if (TFirstPositions(key.plainAlphabet)[c] < 0) return ' ';
  const int32_t k = TFirstPositions(key.cipherAlphabet)[c];
  if (k < 0 || static_cast<size_t>(k) >= key.plainAlphabet.size()) return '-';
  return key.plainAlphabet[k];
}

std::string CaesarEncrypt(const TCaesarKey& key, std::string_view text) {
  std::string out = key.upperCaseOnly ? AsciiUpperCase(text) : std::string(text);
  const TFirstPositions plain(key.plainAlphabet);
  for (char& c : out) {
    const int32_t i = plain[c];
    if (i >= 0) c = key.cipherAlphabet[i];
  }
  return out;
}

std::string CaesarDecrypt(const TCaesarKey& key, std::string_view text) {
  std::string out = key.upperCaseOnly ? AsciiUpperCase(text) : std::string(text);
  const TFirstPositions plain(key.plainAlphabet);
  // A character repeated in a mode-7 or mode-8 key deciphers by its first position.
  const TFirstPositions cipher(key.cipherAlphabet);
  const size_t n = key.plainAlphabet.size();
  for (char& c : out) {
    if (plain[c] < 0) {
      c = ' ';
      continue;
    }
    // A position past the alphabet (a mode-7 key longer than it) has no plain character.
    const int32_t k = cipher[c];
    c = (k < 0 || static_cast<size_t>(k) >= n) ? '-' : key.plainAlphabet[k];
  }
  return out;
}

std::string CaesarGuessKey(std::string_view alphabet, std::string_view text) {
  const size_t n = alphabet.size();
  const TFirstPositions positions(alphabet);
  std::vector<int64_t> counts(n, 0);
  for (char c : text) {
    const int32_t i = positions[AsciiUpper(c)];
    if (i >= 0) ++counts[i];
  }
  std::string result(n, '-');
  for (char letter : std::string_view("ENIURSTD")) {
    // Ties go to the later position; a count of 0 still qualifies, -1 is taken.
    int64_t best = -1;
    for (size_t j = 0; j < n; ++j) {
      if (counts[j] >= 0 && (best < 0 || counts[j] >= counts[best])) best = static_cast<int64_t>(j);
    }
    if (best < 0) break;  // every character of a short alphabet is placed
    const size_t place = static_cast<size_t>(letter - 'A');
    if (place < n) result[place] = alphabet[best];
    counts[best] = -1;
  }
  return result;
}

}  // namespace zelkor
