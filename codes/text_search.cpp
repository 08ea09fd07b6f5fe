#include "codes/text_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zelkor {
namespace {

// Bytes of the stream by absolute position, read in large chunks: the search
// asks for rising positions, so each stream byte is read once and the block
// and start-position logic costs no system calls of its own.
class ReadWindow {
 public:
  ReadWindow(std::istream& stream, int64_t size, int64_t minimum)
      : stream_(stream), size_(size), buffer_(std::max<int64_t>(kChunk, 2 * minimum)) {}

  // The bytes from `from` on, at least min(count, size - from) of them.
  const unsigned char* Get(int64_t from, int64_t count) {
    count = std::min(count, size_ - from);
    if (from >= start_ && from + count <= start_ + length_) return buffer_.data() + (from - start_);
    int64_t keep = 0;
    if (from >= start_ && from < start_ + length_) {
      keep = start_ + length_ - from;
      std::memmove(buffer_.data(), buffer_.data() + (from - start_), keep);
    } else {
      stream_.clear();
      stream_.seekg(from);
    }
    start_ = from;
    length_ = keep;
    while (length_ < count) {
      stream_.read(reinterpret_cast<char*>(buffer_.data() + length_), buffer_.size() - length_);
      const std::streamsize got = stream_.gcount();
      if (got <= 0) throw std::ios_base::failure("The file ended before its size was read");
      length_ += got;
    }
    return buffer_.data();
  }

 private:
  static constexpr int64_t kChunk = 1 << 20;
  std::istream& stream_;
  int64_t size_;
  std::vector<unsigned char> buffer_;
  int64_t start_ = 0;
  int64_t length_ = 0;
};

int64_t StreamSize(std::istream& stream) {
  stream.clear();
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  if (size < 0) throw std::ios_base::failure("The stream has no size");
  return size;
}

}  // namespace

int32_t ProgressPercent(int64_t position, int64_t size) {
  if (size <= 0) return 0;
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(position) / static_cast<double>(size) * 100.0));
}

void TTextSearch::Search() {
  if (Text.empty() || !Stream) return;
  if (Text.find('?') != std::string::npos) {
    SearchWildcard();
  } else {
    BuildSkipTable(Text);
    SearchHorspool();
  }
}

void TTextSearch::BuildSkipTable(const std::string& pattern) {
  pattern_ = pattern;
  const int32_t length = static_cast<int32_t>(pattern.size());
  skipTable_.fill(length);
  // The last byte keeps its own shift: a mismatch under it moves by the
  // distance to its previous occurrence, or by the whole length.
  for (int32_t j = 0; j + 1 < length; ++j) skipTable_[static_cast<unsigned char>(pattern[j])] = length - 1 - j;
}

void TTextSearch::DoFound(int64_t position, bool& cancel) {
  if (OnFound) OnFound(position, cancel);
}

bool TTextSearch::Progress(int64_t position, int64_t size) {
  bool cancel = false;
  if (OnProgress) OnProgress(ProgressPercent(position, size), cancel);
  return cancel;
}

void TTextSearch::SearchHorspool() {
  const int64_t length = static_cast<int64_t>(pattern_.size());
  const int64_t size = StreamSize(*Stream);
  // A pattern longer than a block would never fit one; such blocks hold two
  // pattern lengths so the search still moves forward.
  const int64_t blockSize = length <= kBlockSize ? kBlockSize : 2 * length;
  ReadWindow window(*Stream, size, blockSize);
  const unsigned char* pattern = reinterpret_cast<const unsigned char*>(pattern_.data());
  const unsigned char last = pattern[length - 1];
  bool cancel = false;
  int64_t start = 0;
  while (start < size) {
    if (OnProgress && Progress(start, size)) return;
    const int64_t n = std::min(blockSize, size - start);
    const unsigned char* block = window.Get(start, n);
    int64_t k = length - 1;  // block index under the pattern's last byte
    while (k < n) {
      const unsigned char c = block[k];
      if (c == last && std::memcmp(block + k - (length - 1), pattern, length - 1) == 0) {
        DoFound(start + k - length + 2, cancel);
        if (cancel) return;
        k += length;
      } else {
        k += skipTable_[c];
      }
    }
    const int64_t end = start + n;
    if (end >= size) break;
    start = end - (length - 1);
  }
}

void TTextSearch::SearchWildcard() {
  const int64_t length = static_cast<int64_t>(Text.size());
  const std::streamoff from = Stream->tellg();
  const int64_t size = StreamSize(*Stream);
  ReadWindow window(*Stream, size, length);
  const unsigned char* pattern = reinterpret_cast<const unsigned char*>(Text.data());
  bool cancel = false;
  for (int64_t offset = std::max<int64_t>(from, 0); offset < size; ++offset) {
    const int64_t position = offset + 1;
    if (position % kWildcardProgressStep == 0 && Progress(position, size)) return;
    if (size - offset < length) continue;  // too close to the end to hold a hit
    const unsigned char* bytes = window.Get(offset, length);
    int64_t i = 0;
    while (i < length && (pattern[i] == '?' || pattern[i] == bytes[i])) ++i;
    if (i == length) {
      DoFound(position, cancel);
      if (cancel) return;
    }
  }
}

}  // namespace zelkor
