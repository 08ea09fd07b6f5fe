#include "ciphers/affine.h"

#include <algorithm>

#include "ciphers/cipher_text.h"

namespace zelkor {
namespace {

// Replaces each alphabet character by the one at place(x).
template <class Place>
std::string MapAlphabet(std::string_view text, std::string_view alphabet, Place place) {
  std::string out(text);
  if (alphabet.empty()) return out;
  const TFirstPositions places(alphabet);
  const int64_t n = static_cast<int64_t>(alphabet.size());
  for (char& c : out) {
    const int32_t x = places[c];
    if (x >= 0) c = alphabet[FloorMod(place(x), n)];
  }
  return out;
}

}  // namespace

std::string AffineEncrypt(std::string_view text, int32_t multiplier, int32_t additiveKey, std::string_view alphabet) {
  return MapAlphabet(text, alphabet, [&](int64_t x) { return int64_t{multiplier} * x + additiveKey; });
}

std::string AffineDecrypt(std::string_view text, int32_t multiplier, int32_t additiveKey, std::string_view alphabet) {
  const int64_t n = static_cast<int64_t>(alphabet.size());
  const std::optional<int64_t> inverse = n > 0 ? AffineInverse(multiplier, n) : std::nullopt;
  if (!inverse) return std::string(text);
  // (y - b) * m with both factors reduced first: no overflow for any input.
  return MapAlphabet(text, alphabet, [&](int64_t y) { return FloorMod(y - additiveKey, n) * *inverse; });
}

int64_t AffineGcd(int64_t a, int64_t b) {
  if (b == 0) return 0;
  while (b > 0) {
    const int64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

std::optional<int64_t> AffineInverse(int64_t multiplier, int64_t n) {
  if (n <= 0) return std::nullopt;
  // Extended Euclid on (a mod n, n).
  int64_t r0 = n, r1 = FloorMod(multiplier, n), t0 = 0, t1 = 1;
  while (r1 != 0) {
    const int64_t q = r0 / r1;
    int64_t next = r0 - q * r1;
    r0 = r1;
    r1 = next;
    next = t0 - q * t1;
    t0 = t1;
    t1 = next;
  }
  if (r0 != 1) return std::nullopt;
  return FloorMod(t0, n);
}

bool AffineCheckKey(int32_t multiplier, int32_t additiveKey, int32_t n) {
  return multiplier < additiveKey && additiveKey <= n && AffineGcd(multiplier, additiveKey) == 1 &&
         AffineInverse(multiplier, n).has_value();
}

TAffineStep AffineNextKey(int32_t index, int32_t multiplier, int32_t additiveKey, int32_t n) {
  TAffineStep step{false, index, multiplier, additiveKey};
  const int32_t count = static_cast<int32_t>(kAffineMultipliers.size());
  const bool listed = std::find(kAffineMultipliers.begin(), kAffineMultipliers.end(), multiplier) !=
                      kAffineMultipliers.end();
  // Outside its domain the walk could run for some 2^31 keys: refused.
  if (index < -1 || index >= count || !listed || n < 1) return step;
  int64_t a = multiplier;
  // Additive keys not above the multiplier never pass the test: start there.
  int64_t k = additiveKey < multiplier ? multiplier : additiveKey;
  for (;;) {
    ++k;
    // A multiplier without an inverse modulo n accepts no key: it is left at
    // once, so a long alphabet is not walked through key by key.
    if (k > n || !AffineInverse(a, n)) {
      if (step.index + 1 >= count) return step;
      ++step.index;
      a = kAffineMultipliers[step.index];
      k = a + 1;
    }
    if (k <= n && AffineCheckKey(static_cast<int32_t>(a), static_cast<int32_t>(k), n)) {
      step.found = true;
      step.multiplier = static_cast<int32_t>(a);
      step.additiveKey = static_cast<int32_t>(k);
      return step;
    }
  }
}

}  // namespace zelkor
