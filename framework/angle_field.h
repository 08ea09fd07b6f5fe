// Strict reading of a latitude, longitude or bearing typed into a field: the
// text must be one of the notations ParseCoordinate reads (decimal degrees,
// degrees and minutes, degrees minutes seconds, with or without marks and
// hemisphere letter, in capitals or small letters) and nothing else, and the
// value must lie in its domain. The minute and second marks may be the
// typographic ones of Windows-1252 as well.
// Letters, "nan", "inf", stray characters, more than three numbers, minutes or
// seconds of 60 and more, or a second sign are refused instead of being read
// over, so that no tool computes from a position the user did not mean.
#pragma once

#include <optional>
#include <string_view>

#include "framework/number_field.h"

namespace zelkor {

enum class TAngleField {
  Latitude,   // -90..90, hemisphere letter N or S
  Longitude,  // -180..180, hemisphere letter E, W or O (German east)
  Bearing,    // -360..360, no hemisphere letter
};

// The value in decimal degrees, or nothing for an empty or unreadable text or
// a value outside the field's domain. Windows-1252 text.
std::optional<double> ReadAngleField(std::string_view text, TAngleField kind);
// Why ReadAngleField refuses the text; TRefusalCause::None when it takes it.
TFieldRefusal WhyAngleRefused(std::string_view text, TAngleField kind);
// The values the field allows, for the error box that names them.
TNumberDomain AngleFieldDomain(TAngleField kind);

}  // namespace zelkor
