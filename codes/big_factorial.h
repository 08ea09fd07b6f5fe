// n! as a big integer, the value BigFactorial (text_utils.h) prints.
#pragma once

#include <cstdint>

#include "codes/big_int.h"

namespace zelkor {

// 1 for every n below 2; no bound is checked here (BigFactorial checks it).
TBigInt FactorialProduct(int32_t n);

}  // namespace zelkor
