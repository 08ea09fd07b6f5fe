// The pi tool's digit search (TTextSearch over a stream) and its search-text
// check on arbitrary patterns and files. Besides crashes, hangs and undefined
// behaviour it checks the search against a plain position-by-position search:
// every hit is a place where the pattern matches, in rising order; with "?"
// every such place is a hit; without, a place that is no hit overlaps a hit
// (hits within a block never overlap); a search cancelled at its k-th hit
// reports the same first k hits; the progress never falls and stays within
// 0..100. The search-text check names the first character that is no digit,
// "?" or ".", at its place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "codes/digit_files.h"
#include "codes/text_search.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace zelkor;

// The places (1-based) where the pattern matches, "?" standing for any byte.
std::vector<int64_t> PlainMatches(const std::string& text, const std::string& pattern) {
  std::vector<int64_t> matches;
  for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at) {
    bool match = true;
    for (std::size_t k = 0; k < pattern.size() && match; ++k) match = pattern[k] == '?' || pattern[k] == text[at + k];
    if (match) matches.push_back(static_cast<int64_t>(at) + 1);
  }
  return matches;
}

struct TRun {
  std::vector<int64_t> hits;
  std::vector<int32_t> percents;
};

TRun Search(const std::string& text, const std::string& pattern, std::size_t cancelAt) {
  TRun run;
  std::istringstream stream(text);
  TTextSearch search;
  search.Stream = &stream;
  search.Text = pattern;
  search.OnFound = [&](int64_t position, bool& cancel) {
    run.hits.push_back(position);
    cancel = run.hits.size() == cancelAt;
  };
  search.OnProgress = [&](int32_t percent, bool&) { run.percents.push_back(percent); };
  search.Search();
  return run;
}

// Bytes as the search sees them: from a small alphabet, so that hits are
// frequent, or as they are.
std::string Mapped(const uint8_t* data, std::size_t size, bool raw) {
  static constexpr char kAlphabet[] = "0123?.\r\n";
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!raw)
    for (char& c : text) c = kAlphabet[static_cast<uint8_t>(c) % 8];
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Byte 0: bit 7 bytes as they are, bits 0..2 the pattern's length less 1;
  // byte 1: how often the file's bytes repeat (so files cross the search's
  // 4096-byte blocks); byte 2: the hit a second search is cancelled at; then
  // the pattern and the file.
  if (size < 3) return 0;
  const bool raw = (data[0] & 0x80) != 0;
  const std::size_t length = (data[0] & 7u) + 1;
  const std::size_t repeats = data[1] % 64 + 1;
  const std::size_t cancelAt = data[2] % 32 + 1;
  data += 3;
  size -= 3;
  if (size < length) return 0;
  const std::string pattern = Mapped(data, length, raw);
  std::string text;
  const std::string piece = Mapped(data + length, size - length, raw);
  for (std::size_t i = 0; i < repeats && text.size() < 9000; ++i) text += piece;

  // The search-text check against a plain reading of its rule.
  std::u16string typed(pattern.begin(), pattern.end());
  for (char16_t& c : typed) c = static_cast<unsigned char>(c);
  const std::optional<TSearchTextFault> fault = FindSearchTextFault(typed);
  std::size_t firstOther = 0;
  while (firstOther < typed.size() &&
         ((typed[firstOther] >= u'0' && typed[firstOther] <= u'9') || typed[firstOther] == u'?' || typed[firstOther] == u'.'))
    ++firstOther;
  Check(fault.has_value() == (firstOther < typed.size()));
  if (fault) Check(fault->place == static_cast<int64_t>(firstOther) + 1 && fault->character == typed[firstOther]);

  const TRun run = Search(text, pattern, 0);
  const std::vector<int64_t> matches = PlainMatches(text, pattern);
  for (std::size_t i = 0; i < run.hits.size(); ++i) {
    const int64_t hit = run.hits[i];
    Check(hit >= 1 && hit + static_cast<int64_t>(length) - 1 <= static_cast<int64_t>(text.size()));
    if (i > 0) Check(hit > run.hits[i - 1]);
  }
  const bool wildcard = pattern.find('?') != std::string::npos;
  if (wildcard) {
    Check(run.hits == matches);
  } else {
    // Every hit is a match; a match that is no hit overlaps one.
    std::size_t h = 0;
    for (const int64_t match : matches) {
      while (h < run.hits.size() && run.hits[h] + static_cast<int64_t>(length) <= match) ++h;
      if (h < run.hits.size() && run.hits[h] == match) continue;
      const bool overlapsNext = h < run.hits.size() && run.hits[h] < match + static_cast<int64_t>(length);
      const bool overlapsPrevious = h > 0 && run.hits[h - 1] + static_cast<int64_t>(length) > match;
      Check(overlapsNext || overlapsPrevious);
    }
    std::size_t m = 0;
    for (const int64_t hit : run.hits) {
      while (m < matches.size() && matches[m] < hit) ++m;
      Check(m < matches.size() && matches[m] == hit);
    }
  }
  for (std::size_t i = 0; i < run.percents.size(); ++i) {
    Check(run.percents[i] >= 0 && run.percents[i] <= 100);
    if (i > 0) Check(run.percents[i] >= run.percents[i - 1]);
  }

  // Cancelled at a hit: the same hits up to it, and none after.
  const TRun cancelled = Search(text, pattern, cancelAt);
  const std::size_t expected = std::min(cancelAt, run.hits.size());
  Check(cancelled.hits.size() == expected);
  Check(std::equal(cancelled.hits.begin(), cancelled.hits.end(), run.hits.begin()));
  return 0;
}
