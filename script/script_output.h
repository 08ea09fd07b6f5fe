// The text a script run writes (ScriptOutput) and the number formats of WRITE
// and READ. Numbers are written and read with "." as the decimal separator,
// whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// Appends text to out, preceded by blanks up to width characters; a width of
// 0 or less appends it unchanged.
void ScriptWriteText(std::string& out, std::string_view text, int32_t width);
void ScriptWriteInt(std::string& out, int32_t value, int32_t width);
void ScriptWriteBool(std::string& out, bool flag, int32_t width);
// With a width or decimals above 0: rounded half to even at the decimals and
// formatted "%*.*f"; otherwise rounded at 7 decimals and formatted "%10.7f".
// Values too large to round through a 64-bit integer are formatted as they
// are; NaN and infinities are written "Nan", "+Inf", "-Inf". Negative
// decimals count as 0; more than MaxRealDecimals are cut to it.
void ScriptWriteReal(std::string& out, double value, int32_t width, int32_t decimals);
inline constexpr int32_t MaxRealDecimals = 132;

// READ texts. The real reader takes a coordinate when the trimmed text holds a
// blank or a degree sign, else a plain decimal number ("." only, no nan, inf or
// hex). Each returns false for a text it cannot convert.
bool ScriptReadValue(std::string_view text, double& value);
bool ScriptReadInteger(std::string_view text, int32_t& value);
bool ScriptReadBoolean(std::string_view text, bool& value);

}  // namespace zelkor
