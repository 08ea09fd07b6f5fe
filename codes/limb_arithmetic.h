// Unsigned magnitude arithmetic on little-endian arrays of 32-bit limbs: the
// working parts of TBigInt, kept apart so each routine can be tested and
// benchmarked on its own. A magnitude is "trimmed" when its top limb is not 0;
// the empty array is zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelkor::limbs {

using Limb = uint32_t;
using Magnitude = std::vector<Limb>;

// Length without leading zero limbs.
std::size_t TrimmedLength(const Limb* a, std::size_t n);
void Trim(Magnitude& a);

// -1, 0 or 1 as a < b, a == b, a > b (leading zero limbs are ignored).
int Compare(const Limb* a, std::size_t na, const Limb* b, std::size_t nb);

// a += b. b must not point into a.
void AddInPlace(Magnitude& a, const Limb* b, std::size_t nb);
// a -= b for a >= b. b must not point into a.
void SubtractInPlace(Magnitude& a, const Limb* b, std::size_t nb);
// a := b - a for b >= a. b must not point into a.
void SubtractFromInPlace(Magnitude& a, const Limb* b, std::size_t nb);

// a *= m (m may be 0).
void MultiplySmallInPlace(Magnitude& a, Limb m);
// out := a * b; out must be neither input. Runs on 64-bit words
// (MultiplyWords), so long factors take the Karatsuba route.
void Multiply(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Magnitude& out);

// 64-bit words, least significant first: long products and the decimal
// printer's long division run on them (a quarter of the 32-bit limb steps).
using Word = uint64_t;
using Words = std::vector<Word>;

// Below this many words in the shorter factor the schoolbook product is used.
// Measured on x86-64: thresholds from 24 to 64 words time alike, while
// schoolbook alone takes 1.6 times as long at 128 words and 2.6 at 512.
inline constexpr std::size_t kKaratsubaWords = 32;
// a *= m on words (m may be 0).
void MultiplyWordInPlace(Words& a, Word m);
// out := a * b, trimmed; out must be neither input. Schoolbook for short
// factors, Karatsuba above kKaratsubaWords, so the cost grows as n^1.585
// instead of n^2; a much shorter factor is taken against slices of the longer.
void MultiplyWords(const Word* a, std::size_t na, const Word* b, std::size_t nb, Words& out);

// a := a div d, returns a mod d; d != 0.
Limb DivideSmallInPlace(Limb* a, std::size_t n, Limb d);
// quotient := a div b, remainder := a mod b; b trimmed and not zero; the
// outputs may not alias the inputs. Long division one quotient limb at a time
// with a normalised divisor (two-limb estimate, at most two corrections).
void DivMod(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Magnitude& quotient,
            Magnitude& remainder);

// The same long division on 64-bit words, as the decimal printer uses it:
// q := a div v, r := a mod v for trimmed a >= v and a trimmed v of at least
// two words.
void DivModWords(const Words& a, const Words& v, Words& q, Words& r);

// Decimal digits of a magnitude, without sign, "0" for zero. Splits the value
// at powers 10^(9*2^k) so that large values print in far less than the
// quadratic time of repeated division by 10^9; small parts use that division.
std::string ToDecimal(const Limb* a, std::size_t n);

// Positional digits in any base from 2 to 65536, most significant first:
// a magnitude from digit values (each below base), and the digit values of a
// magnitude without leading zeros (none for zero). Both work a whole limb's
// worth of digits per pass over the limbs.
Magnitude FromDigitValues(const std::vector<uint32_t>& digits, Limb base);
std::vector<uint32_t> ToDigitValues(Magnitude a, Limb base);

}  // namespace zelkor::limbs
