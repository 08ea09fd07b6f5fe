#include "framework/text_lines.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelkor {
namespace {

// Where the next CR or LF at or after i lies in p[0, n); n when there is
// none. Sixteen bytes are looked at in one step where the processor offers
// that (every x86-64 one does), else eight at a time are skipped when none
// of them is below 14, which every line end is. The index of a large file
// spends its time here.
size_t NextLineEndFrom(const char* p, size_t i, size_t n) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    if (ends != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(ends)));
  }
#else
  constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    if (((v - kOnes * 14) & ~v & kHighs) != 0) break;
  }
#endif
  while (i < n && p[i] != '\n' && p[i] != '\r') ++i;
  return i;
}

}  // namespace

void TLineIndex::Reserve(size_t size) { starts_.reserve(std::min<size_t>(size, UINT32_MAX) / 64 + 1); }

void TLineIndex::Add(const char* p, size_t n) {
  if (n > UINT32_MAX - offset_) throw std::length_error("text too large for its line index");
  const size_t offset = offset_;
  offset_ += n;
  size_t i = 0;
  if (afterCr_ && n > 0) {
    afterCr_ = false;
    if (p[0] == '\n') {
      i = 1;
      start_ = offset + 1;
      lastEnd_ = start_;
    }
  }
  while (i < n) {
    i = NextLineEndFrom(p, i, n);
    if (i == n) break;
    const char c = p[i];
    starts_.push_back(static_cast<uint32_t>(start_));
    if (c == '\r' && i + 1 == n) afterCr_ = true;
    i += c == '\r' && i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
    start_ = offset + i;
    lastEnd_ = start_;
  }
}

void TLineIndex::Finish() {
  if (start_ < offset_) {
    starts_.push_back(static_cast<uint32_t>(start_));
    lastEnd_ = offset_;
  }
}

std::string_view WithoutLineEnd(std::string_view span) {
  // "\r\n" is always one line end, so a line's text never ends in CR or LF.
  if (span.size() >= 2 && span.substr(span.size() - 2) == "\r\n") return span.substr(0, span.size() - 2);
  if (!span.empty() && (span.back() == '\r' || span.back() == '\n')) span.remove_suffix(1);
  return span;
}

}  // namespace zelkor
