#include "geo/grid_domains.h"

#include <cstring>

#include "geo/utm.h"

namespace zelkor {

std::optional<char> UTMBandLetter(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 0 || std::strchr(UTMBandLetters, c) == nullptr) return std::nullopt;
  return c;
}

}  // namespace zelkor
