// Where a character stands in a script's source, in the words a script's
// messages use: its line and its column, both from 1. Lines end at CR LF, CR
// or LF, as the listing counts them; a column counts characters, a
// surrogate pair as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelkor {

struct TSourcePlace {
  int64_t line = 1;
  int64_t column = 1;
  bool operator==(const TSourcePlace&) const = default;
};

// The line and column of the character at `place` (from 1, a surrogate pair
// as one character) of the source.
TSourcePlace SourcePlaceOf(std::u16string_view source, std::size_t place);

}  // namespace zelkor
