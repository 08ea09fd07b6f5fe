// A text hidden in random noise. The marked text (marker + text + marker) is
// placed at distances given by the key's steps (the key in literal notation:
// each byte one step, used cyclically) inside whole blocks of m x m random
// characters of an alphabet of m characters, centred in the blocks it needs.
// Extraction follows marker and steps from every place, both ways; the
// correlation listing finds a word written with equal distances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/random_service.h"

namespace zelkor {

enum class TNoiseStatus {
  Done,
  NoAlphabet,  // hiding needs at least one alphabet character
  NoStep,      // the key holds no step above 0
  NoMarker,    // extracting or listing needs a marker (word)
};

struct TNoiseResult {
  TNoiseStatus status = TNoiseStatus::Done;
  std::string text;
};

// Listings stop after this many lines; a last line "..." says that more
// would follow.
inline constexpr size_t kNoiseListingLines = 10000;

// The noise text (empty when no character of the marked text is in the
// alphabet). Characters outside the alphabet are left out and use no step; a
// step of 0 puts the next character on the same place. Steps longer than a
// block skip whole blocks of noise.
TNoiseResult NoiseHide(std::string_view text, std::string_view marker, std::string_view keyText,
                       std::string_view alphabet, TRandomService& random);

// Candidate lines, each ending in CR LF: first those found towards the start
// of the noise, then those found towards its end.
TNoiseResult NoiseExtract(std::string_view noise, std::string_view marker, std::string_view keyText,
                          std::string_view alphabet);

// "word+continuation distance start" lines (distance with its sign, start
// from 1), continuations of alphabet characters up to maxLine characters in
// all; negative distances first. Case-sensitive; a one-character word finds
// nothing.
TNoiseResult NoiseCorrelation(std::string_view noise, std::string_view word, std::string_view alphabet,
                              int32_t maxLine);

}  // namespace zelkor
