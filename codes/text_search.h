// TTextSearch: every occurrence of a byte pattern in a stream of any length,
// reported hit by hit, with progress, without holding the stream in memory.
//
// A pattern without '?' is found with Boyer-Moore-Horspool over blocks of 4096
// bytes; each block after the first repeats the last (length - 1) bytes of the
// one before, and hits within one block never overlap. Which overlapping hits
// are reported therefore depends on the block borders, so the block size is
// part of the result. A pattern with '?' (any byte) tries every start position
// and reports overlapping hits. Comparison is byte for byte, case-sensitive.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

namespace zelkor {

class TTextSearch {
 public:
  // position: 1-based byte position of the hit's first byte. Setting cancel
  // ends the search.
  using FoundEvent = std::function<void(int64_t position, bool& cancel)>;
  using ProgressEvent = std::function<void(int32_t percent, bool& cancel)>;

  static constexpr int32_t kBlockSize = 4096;
  static constexpr int64_t kWildcardProgressStep = 500;

  virtual ~TTextSearch() = default;

  std::string Text;
  FoundEvent OnFound;
  ProgressEvent OnProgress;
  // Not owned; set before Search.
  std::istream* Stream = nullptr;

  // Runs one search over Stream for Text. An empty pattern finds nothing. The
  // skip-table search starts at the stream's beginning, the wildcard search
  // at its current position. Read errors throw std::ios_base::failure.
  void Search();

  void BuildSkipTable(const std::string& pattern);
  const std::array<int32_t, 256>& SkipTable() const { return skipTable_; }

 protected:
  // Every hit passes here; calls OnFound when it is set.
  virtual void DoFound(int64_t position, bool& cancel);

 private:
  void SearchHorspool();
  void SearchWildcard();
  bool Progress(int64_t position, int64_t size);

  std::string pattern_;
  std::array<int32_t, 256> skipTable_{};
};

// Percent of position in size, rounded half to even; 0 for an empty stream.
int32_t ProgressPercent(int64_t position, int64_t size);

}  // namespace zelkor
