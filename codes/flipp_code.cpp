#include "codes/flipp_code.h"

namespace zelkor {

std::string FlippCode(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

std::string FlippLines(const std::string& text) {
  std::string out = FlippCode(text);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '\n' && out[i + 1] == '\r') {
      out[i] = '\r';
      out[i + 1] = '\n';
      ++i;
    }
  }
  return out;
}

}  // namespace zelkor
