#pragma once
// Doubles turn NaN or infinite silently where a bad operation should have
// failed; the engines check their results with Checked and report such a
// result as NonFiniteResult, which the tools show as "cannot compute".
#include <stdexcept>

namespace zelkor {

class NonFiniteResult : public std::runtime_error {
 public:
  NonFiniteResult() : std::runtime_error("the computation has no finite result") {}
};

// Throws NonFiniteResult when x is NaN or infinite, else returns it.
double Checked(double x);

}  // namespace zelkor
