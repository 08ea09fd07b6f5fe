// An evaluation error as the calculator shows it: in the loaded language,
// or in English when the language files lack its text.
#pragma once

#include <string>

#include "science/calculate.h"

namespace zelkor {

// Windows-1252, as the calculator's result text.
std::string CalculateErrorText(const CalculateException& error);

}  // namespace zelkor
