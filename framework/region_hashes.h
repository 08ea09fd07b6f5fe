// TRegionHashes: a 64-bit hash of each region of kRegionBytes of a text,
// found in one pass over its pieces (as a file is read in chunks). A reader
// that keeps only the places of a file's lines tells with it, reading one
// region again, whether the region still holds the bytes it indexed: a file
// rewritten at the same size with its time stamp kept shows no other sign.
// Not for adversaries: a check for changes, eight bytes per region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zelkor {

class TRegionHashes {
 public:
  static constexpr size_t kRegionBytes = 64 * 1024;

  // The text's next piece, of any size.
  void Add(const char* piece, size_t size);
  // After the last piece: the last region may be shorter.
  void Finish();

  size_t size() const { return hashes_.size(); }
  uint64_t operator[](size_t region) const { return hashes_[region]; }

  // The hash that Add and Finish give a region holding these bytes (at most
  // kRegionBytes).
  static uint64_t Of(std::string_view region);

 private:
  static constexpr size_t kBlock = 32;  // four words, one for each lane
  void Mix(const unsigned char* block);
  void EndRegion(size_t length);

  std::vector<uint64_t> hashes_;
  uint64_t lanes_[4] = {};
  size_t inRegion_ = 0;  // the whole blocks of the current region mixed
  unsigned char pending_[kBlock] = {};
  size_t pendingSize_ = 0;
};

}  // namespace zelkor
