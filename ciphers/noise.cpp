/*
 * Hides a marked text in random characters and searches such noise for it again. NoiseHide and
 * NoiseExtract both decode the key and walk it with TSteps from its first byte, so the distances
 * agree only if both use the same key. NoiseCorrelation needs no key: it takes the distance
 * between the first two characters of a word and tests whether the rest follows at that distance.
 * Both searches collect their lines in a TListing and stop once it is cut. Positions count from 1
 * throughout.
 */
#include "ciphers/noise.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/literal_text.h"

namespace zelkor {
namespace {

class TAlphabetSet {
 public:
  explicit TAlphabetSet(std::string_view alphabet) {
    // The cast matters where char is signed: a byte above 127 would otherwise give a negative
    // index.
    for (char c : alphabet) in_[static_cast<unsigned char>(c)] = true;
  }
  bool Has(char c) const { return in_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> in_{};
};

// False for an empty key too. TSteps::Next divides by the key's length, and the collecting loop in
// NoiseExtract would stay on one place for good if every step were 0.
bool HasStep(std::string_view key) {
  return std::any_of(key.begin(), key.end(), [](char c) { return c != 0; });
}

// The key's steps, cyclically from its first one.
class TSteps {
 public:
  // Holds a view, so the decoded key must outlive the steps.
  explicit TSteps(std::string_view key) : key_(key) {}
  int64_t Next() {
    const int64_t step = static_cast<unsigned char>(key_[at_]);
    at_ = (at_ + 1) % key_.size();
    return step;
  }
  void Restart() { at_ = 0; }

 private:
  std::string_view key_;
  size_t at_ = 0;
};

// Lines collected for a listing, cut off after kNoiseListingLines: one line
// more is refused and marks the listing as cut, which ends the search.
class TListing {
 public:
  bool Cut() const { return cut_; }
  void Add(std::string_view line) {
    // The mark is set by the first line refused, so a listing of exactly kNoiseListingLines lines
    // ends without "...".
    if (lines_ >= kNoiseListingLines) {
      cut_ = true;
      return;
    }
    text_.append(line).append("\r\n");
    ++lines_;
  }
  std::string Take() {
    if (cut_) text_ += "...\r\n";
    // A member is not moved implicitly on return. The text is handed over, so this is the last
    // call on a listing.
    return std::move(text_);
  }

 private:
  std::string text_;
  size_t lines_ = 0;
  bool cut_ = false;
};

}  // namespace

TNoiseResult NoiseHide(std::string_view text, std::string_view marker, std::string_view keyText,
                       std::string_view alphabet, TRandomService& random) {
  // With no characters blockSize would be 0 and the division below would fail.
  if (alphabet.empty()) return {TNoiseStatus::NoAlphabet, {}};
  const std::string key = DecodeLiteralText(keyText);
  if (!HasStep(key)) return {TNoiseStatus::NoStep, {}};
  const std::string marked = std::string(marker) + std::string(text) + std::string(marker);
  const TAlphabetSet inAlphabet(alphabet);

  TSteps steps(key);
  int64_t sum = 0;
  // Adds a step for every marked character, including those the placing loop skips, so sum is an
  // upper limit for the distance covered.
  for (size_t i = 0; i < marked.size(); ++i) sum += steps.Next();
  const int64_t m = static_cast<int64_t>(alphabet.size());
  const int64_t blockSize = m * m;
  // Rounds up: 26 characters give blocks of 676, so a sum of 700 needs (676 + 699) / 676 = 2
  // blocks.
  const int64_t blocks = (blockSize + sum - 1) / blockSize;
  // Centred in the blocks the steps need; positions count from 1.
  int64_t pos = std::max<int64_t>(1, (blocks * blockSize - sum) / 2);

  std::string result;
  std::string block(static_cast<size_t>(blockSize), '\0');
  std::vector<bool> placed(static_cast<size_t>(blockSize), false);
  bool blockUsed = false;
  const auto flush = [&] {
    for (size_t i = 0; i < block.size(); ++i) {
      // Places without a hidden character get a fresh draw, which also overwrites what the
      // previous block left there.
      if (!placed[i]) block[i] = alphabet[static_cast<size_t>(random.Below(alphabet.size()))];
    }
    result += block;
    std::fill(placed.begin(), placed.end(), false);
    blockUsed = false;
  };
  // Measuring the sum has advanced the steps, while NoiseExtract expects the first step after the
  // first marker character.
  steps.Restart();
  for (char c : marked) {
    if (!inAlphabet.Has(c)) continue;
    block[static_cast<size_t>(pos - 1)] = c;
    placed[static_cast<size_t>(pos - 1)] = true;
    blockUsed = true;
    pos += steps.Next();
    // A step can pass more than one block: each block passed is noise too.
    while (pos > blockSize) {
      flush();
      pos -= blockSize;
    }
  }
  // False when the last step ended exactly at a block's end or beyond it, so no block of pure
  // noise is added after the text.
  if (blockUsed) flush();
  return {TNoiseStatus::Done, result};
}

TNoiseResult NoiseExtract(std::string_view noise, std::string_view marker, std::string_view keyText,
                          std::string_view alphabet) {
  if (marker.empty()) return {TNoiseStatus::NoMarker, {}};
  const std::string key = DecodeLiteralText(keyText);
  if (!HasStep(key)) return {TNoiseStatus::NoStep, {}};
  const TAlphabetSet inAlphabet(alphabet);
  const int64_t length = static_cast<int64_t>(noise.size());
  const auto inside = [length](int64_t p) { return p >= 1 && p <= length; };
  const auto at = [&noise](int64_t p) { return noise[static_cast<size_t>(p - 1)]; };
  TListing listing;
  for (int direction : {-1, 1}) {
    for (int64_t i = 1; i <= length && !listing.Cut(); ++i) {
      if (at(i) != marker[0]) continue;
      // Each starting place begins the key anew. With the marker "XY", steps of 3 and X at 10,
      // forward reading expects Y at 13 and collects from 16.
      TSteps steps(key);
      int64_t p = i;
      bool follows = true;
      for (size_t j = 1; j < marker.size() && follows; ++j) {
        p += direction * steps.Next();
        follows = inside(p) && at(p) == marker[j];
      }
      if (!follows) continue;
      // The line ends where the closing marker begins; collecting past it
      // would be cut away again.
      std::string line;
      // Leaving the noise or meeting a character outside the alphabet also ends the line, which is
      // then listed without a closing marker.
      for (p += direction * steps.Next(); inside(p) && inAlphabet.Has(at(p)); p += direction * steps.Next()) {
        line += at(p);
        if (line.size() >= marker.size() && line.compare(line.size() - marker.size(), marker.size(), marker) == 0) {
          line.resize(line.size() - marker.size());
          break;
        }
      }
      listing.Add(line);
    }
  }
  return {TNoiseStatus::Done, listing.Take()};
}

TNoiseResult NoiseCorrelation(std::string_view noise, std::string_view word, std::string_view alphabet,
                              int32_t maxLine) {
  if (word.empty()) return {TNoiseStatus::NoMarker, {}};
  // The distance comes from the first two characters, so a single one gives none; the result is
  // Done with an empty text.
  if (word.size() < 2) return {};
  const TAlphabetSet inAlphabet(alphabet);
  const int64_t length = static_cast<int64_t>(noise.size());
  const auto at = [&noise](int64_t p) { return noise[static_cast<size_t>(p - 1)]; };
  // Where the word's second character stands, ascending.
  std::vector<int64_t> seconds;
  for (int64_t p = 1; p <= length; ++p) {
    if (at(p) == word[1]) seconds.push_back(p);
  }
  const int64_t n = static_cast<int64_t>(word.size());
  TListing listing;
  // Tests one pair: i is the place of the first character and e the signed distance to the second.
  // Both already match, so checking starts at k = 2.
  const auto tryDistance = [&](int64_t i, int64_t e) {
    for (int64_t k = 2; k < n; ++k) {
      const int64_t p = i + k * e;
      if (p < 1 || p > length || at(p) != word[static_cast<size_t>(k)]) return;
    }
    std::string line(word);
    for (int64_t p = i + n * e; static_cast<int64_t>(line.size()) < maxLine && p >= 1 && p <= length &&
                                inAlphabet.Has(at(p));
         p += e) {
      line += at(p);
    }
    // Drops a two-character word with no continuation, which any two matching places would
    // produce.
    if (line.size() >= 3) listing.Add(line + " " + std::to_string(e) + " " + std::to_string(i));
  };
  for (int direction : {-1, 1}) {
    for (int64_t i = 1; i <= length && !listing.Cut(); ++i) {
      if (at(i) != word[0]) continue;
      // Nearest first: outward from i.
      const auto split = std::upper_bound(seconds.begin(), seconds.end(), i);
      if (direction < 0) {
        for (auto it = std::make_reverse_iterator(split); it != seconds.rend() && !listing.Cut(); ++it) {
          // When the word starts with a doubled character, i itself is among the places; its
          // distance 0 would read the same character again and again.
          if (*it < i) tryDistance(i, *it - i);
        }
      } else {
        for (auto it = split; it != seconds.end() && !listing.Cut(); ++it) tryDistance(i, *it - i);
      }
    }
  }
  return {TNoiseStatus::Done, listing.Take()};
}

}  // namespace zelkor
