#pragma once
// Whole-number fields of the tool windows, read like the number fields of
// tool_window.h: an empty field takes the tool's default, shown in the field;
// any other text must be a 32-bit whole number of the field's range (a stray
// letter, a fraction, an exponent or 99999999999 is refused, since no value
// can stand in for what the user meant), else the error box naming the field
// and the range. Blanks around the number are ignored.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/ui/control.h"
#include "framework/ui/window.h"

namespace zelkor {

// What a number below the range's low end gives: the tool's rule.
enum class TBelowLow {
  Refuse,  // the error box
  Raise,   // low, shown in the field
  Return,  // the number as it is, for the caller's own message
};

// What a text that is no number gives: the error box, or for the one field
// whose tool makes every text a value (the Caesar shift) the default, shown.
enum class TNotANumber { Refuse, Default };

std::optional<int32_t> ReadWholeNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                                const std::wstring& fieldName, int32_t fallback, int32_t low,
                                                int32_t high, TBelowLow belowLow,
                                                TNotANumber notANumber = TNotANumber::Refuse);

}  // namespace zelkor
