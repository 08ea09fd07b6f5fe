#pragma once
// Raised where a coordinate routine meets an invalid floating-point operation
// (an arccosine argument beyond 1, a division by zero, a non-finite result).
// C++ arithmetic yields NaN or infinity silently, so the routines check
// explicitly and raise this; callers report it as their own error (the script
// as a run-time error, the converter with its calculation-error message).

#include <stdexcept>
#include <string>

namespace zelkor {

class GeoMathError : public std::runtime_error {
 public:
  explicit GeoMathError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zelkor
