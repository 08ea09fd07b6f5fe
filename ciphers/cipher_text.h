// Small byte-string helpers the cipher engines share. Texts are Windows-1252
// byte strings; letter case here means the ASCII letters only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

inline constexpr std::string_view kAlphabetAZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kAlphabetAZ09 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
std::string AsciiUpperCase(std::string_view text);

// The characters from first to last in code order ("!" .. "~" for ROT47).
std::string CharacterRange(unsigned char first, unsigned char last);

// First position (from 0) of every byte in an alphabet, -1 where a byte is
// missing: one table look-up per character instead of a search.
class TFirstPositions {
 public:
  explicit TFirstPositions(std::string_view alphabet);
  int32_t operator[](char c) const { return positions_[static_cast<unsigned char>(c)]; }

 private:
  std::array<int32_t, 256> positions_;
};

// value mod n taken into 0 .. n - 1 (n > 0), also for a negative value.
inline int64_t FloorMod(int64_t value, int64_t n) {
  const int64_t r = value % n;
  return r < 0 ? r + n : r;
}

}  // namespace zelkor
