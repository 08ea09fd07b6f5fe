// Why a text typed into a number or coordinate field was refused, so that
// the error box can name it: a character and its place, or the value's
// range when the text itself reads.
#pragma once

#include <cstddef>

namespace zelkor {

enum class TRefusalCause {
  None,              // the text is taken
  Character,         // the character at `place` cannot be read
  Blank,             // a blank inside a number, at `place`
  DecimalComma,      // "1,5" where the point belongs, the comma at `place`
  WholeNumber,       // a fraction, exponent or decimal comma in a whole-number field
  SixtyOrMore,       // minutes or seconds of 60 and more, the number starting at `place`
  NoPlace,           // a number or sign a coordinate has no room for, at `place`
  Domain,            // no number, or a value outside the field's range
};

struct TFieldRefusal {
  TRefusalCause cause = TRefusalCause::None;
  size_t place = 0;  // 0-based, in the field's bytes (one per character typed)
  bool operator==(const TFieldRefusal&) const = default;
};

}  // namespace zelkor
