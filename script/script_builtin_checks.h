// What a built-in does when it cannot give a meaningful result: an argument
// outside the domain where the result means something, or a routine that
// fails or gives no finite number. The run stops with a report naming the
// built-in ("Error in WGS84TOUTM: longitude outside -180 ... 180"), so no
// NaN, infinity or made-up zone ever reaches a script's variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geo/grid_domains.h"
#include "script/script_failure_text.h"

namespace zelkor {

[[noreturn]] void BuiltinFailure(int32_t opcode, std::string_view reason);

// value must lie in range; what names the argument in the report (a symbol,
// or a name the language files word).
void CheckBuiltinArgument(int32_t opcode, double value, TGridRange range, std::string_view what);
void CheckBuiltinArgument(int32_t opcode, double value, TGridRange range, TScriptArgument what);
void CheckBuiltinPosition(int32_t opcode, double latitude, double longitude);
// An integer argument from first to last.
void CheckBuiltinInteger(int32_t opcode, int32_t value, int32_t first, int32_t last, TScriptArgument what);

// The value itself when finite.
double CheckBuiltinResult(int32_t opcode, double value);

}  // namespace zelkor
