// The affine cipher: the character at place x of an alphabet becomes the one
// at (multiplier * x + additive key) mod n; characters outside the alphabet
// are copied. Also the key test and the key stepping of the affine tool.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// The multipliers the tool offers: the odd numbers 1 to 25 without 13.
inline constexpr std::array<int32_t, 12> kAffineMultipliers = {1, 3, 5, 7, 9, 11, 15, 17, 19, 21, 23, 25};

// An empty alphabet leaves the text as it is.
std::string AffineEncrypt(std::string_view text, int32_t multiplier, int32_t additiveKey, std::string_view alphabet);
// Needs a multiplier with an inverse modulo the alphabet's length; without
// one (no key the tool accepts) the text is left as it is.
std::string AffineDecrypt(std::string_view text, int32_t multiplier, int32_t additiveKey, std::string_view alphabet);

// 0 when b is 0, else the Euclidean algorithm on (a, b).
int64_t AffineGcd(int64_t a, int64_t b);
// m with multiplier * m = 1 mod n, if there is one (n > 0).
std::optional<int64_t> AffineInverse(int64_t multiplier, int64_t n);

// The tool's key test: multiplier < additive key <= n and gcd(multiplier,
// additive key) = 1; and the multiplier must be invertible modulo n, so that
// every accepted key deciphers.
bool AffineCheckKey(int32_t multiplier, int32_t additiveKey, int32_t n);

// The key after (multiplier list index, additive key) in the tool's walk: the
// next accepted additive key of this multiplier, else of the following
// multipliers, each from one above the multiplier. Index -1 is "nothing
// selected" (the walk starts at the first multiplier). found is false past
// the last multiplier; index is then the last one reached. A start outside
// the walk's domain (index below -1 or past the list, a multiplier not in
// the list, n below 1) is refused: nothing found, the index as it came.
struct TAffineStep {
  bool found = false;
  int32_t index = -1;
  int32_t multiplier = 1;
  int32_t additiveKey = 0;
};
TAffineStep AffineNextKey(int32_t index, int32_t multiplier, int32_t additiveKey, int32_t n);

}  // namespace zelkor
