// The cipher text and the cribs the ADFGX search benchmarks search with, the
// same in the native benchmark and in the window benchmark under Wine.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "ciphers/adfgx.h"
#include "ciphers/cipher_text.h"
#include "framework/random_service.h"
#include "framework/text_utils.h"

namespace zelkor::bench {

inline std::string AdfgxBenchText(std::mt19937& random, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += kAlphabetAZ09[random() % 36];
  return text;
}

// ADFGVX cipher text of a random message under a random square and the key
// GEOCACHING, and crib number `n` (1, 2, ...): random text that fits no key.
// n = 0 gives the cipher text alone.
struct TAdfgxBenchTexts {
  std::string cipher, crib;
};

inline TAdfgxBenchTexts AdfgxBenchTexts(int n) {
  std::mt19937 random(5102);
  SetRandomService(std::make_unique<TSeededRandom>(5102));
  std::string square = AdfgxRandomSquare(1);
  TAdfgxBenchTexts texts;
  texts.cipher = RemoveSpaces(AdfgxEncrypt(AdfgxSetup(1, "", true, square, "GEOCACHING"), AdfgxBenchText(random, 120)));
  for (int i = 0; i < n; ++i) texts.crib = AdfgxBenchText(random, 20);
  return texts;
}

// A short fingerprint of both texts, so that two programs can show they
// searched the same.
inline uint32_t AdfgxBenchFingerprint(const TAdfgxBenchTexts& texts) {
  uint32_t h = 2166136261u;
  for (char c : texts.cipher + "|" + texts.crib) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace zelkor::bench
