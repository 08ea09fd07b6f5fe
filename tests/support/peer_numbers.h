// Numbers on the text lines that go to a peer tool and come back from it:
// written in fixed notation and read again, both in the classic locale
// whatever the program's own, so that "." is the decimal point both ways.
#pragma once

#include <locale>
#include <sstream>
#include <string>

namespace zelkor::test_support {

// Ten decimals by default: 1e-10 degrees are some 10 micrometres.
inline std::string Fixed(double v, int decimals = 10) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s.precision(decimals);
  s << std::fixed << v;
  return s.str();
}

inline std::istringstream Reader(const std::string& line) {
  std::istringstream in(line);
  in.imbue(std::locale::classic());
  return in;
}

}  // namespace zelkor::test_support
