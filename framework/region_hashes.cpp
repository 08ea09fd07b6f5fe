#include "framework/region_hashes.h"

#include <algorithm>
#include <cstring>

namespace zelkor {
namespace {

constexpr uint64_t kOdd = 0x9E3779B97F4A7C15u;

// One step of a lane: for a given word a one-to-one map of the lane (the
// factor is odd), so that a region differing in one word from another
// always hashes differently.
uint64_t Step(uint64_t lane, uint64_t word) {
  const uint64_t x = (lane ^ word) * kOdd;
  return (x << 31) | (x >> 33);
}

}  // namespace

void TRegionHashes::Mix(const unsigned char* block) {
  // Four lanes side by side: the multiplications of one block do not wait
  // for each other.
  for (int k = 0; k < 4; ++k) {
    uint64_t word;
    std::memcpy(&word, block + 8 * k, 8);
    lanes_[k] = Step(lanes_[k], word);
  }
}

void TRegionHashes::EndRegion(size_t length) {
  uint64_t hash = Step(0, length);
  for (uint64_t& lane : lanes_) {
    hash = Step(hash, lane);
    lane = 0;
  }
  hashes_.push_back(hash);
  inRegion_ = 0;
}

void TRegionHashes::Add(const char* piece, size_t size) {
  const auto* p = reinterpret_cast<const unsigned char*>(piece);
  while (size > 0) {
    // A block split between pieces is gathered first.
    if (pendingSize_ > 0 || size < kBlock) {
      const size_t take = std::min(kBlock - pendingSize_, size);
      std::memcpy(pending_ + pendingSize_, p, take);
      pendingSize_ += take;
      p += take;
      size -= take;
      if (pendingSize_ < kBlock) continue;
      Mix(pending_);
      pendingSize_ = 0;
      inRegion_ += kBlock;
    } else {
      // Whole blocks up to the region's end (a whole number of blocks).
      const size_t blocks = std::min(size, kRegionBytes - inRegion_) / kBlock;
      for (size_t b = 0; b < blocks; ++b) Mix(p + b * kBlock);
      p += blocks * kBlock;
      size -= blocks * kBlock;
      inRegion_ += blocks * kBlock;
    }
    if (inRegion_ == kRegionBytes) EndRegion(kRegionBytes);
  }
}

void TRegionHashes::Finish() {
  if (inRegion_ == 0 && pendingSize_ == 0) return;
  const size_t length = inRegion_ + pendingSize_;
  if (pendingSize_ > 0) {
    // Zeros after the last bytes: the length, mixed in, tells them apart
    // from zeros of the text.
    std::memset(pending_ + pendingSize_, 0, kBlock - pendingSize_);
    Mix(pending_);
    pendingSize_ = 0;
  }
  EndRegion(length);
}

uint64_t TRegionHashes::Of(std::string_view region) {
  TRegionHashes one;
  one.Add(region.data(), region.size());
  one.Finish();
  return one.size() > 0 ? one[0] : 0;
}

}  // namespace zelkor
