/*
 * Both directions clean the text first and limit the rail count the same way, so they agree on
 * every rail's length. Encoding reads the text in strides of n, and decoding works out how long
 * each rail was and writes its characters back at those strides.
 */
#include "ciphers/rail_fence.h"

#include <algorithm>

#include "framework/text_utils.h"

namespace zelkor {
namespace {

// The rails that can hold a character: at least 1, at most the text length.
size_t UsefulRails(int32_t rails, size_t length) {
  return std::clamp<size_t>(rails < 1 ? 1 : static_cast<size_t>(rails), 1, std::max<size_t>(length, 1));
}

}  // namespace

std::string RailFenceClean(std::string_view text) {
  return RemoveLineBreaks(RemoveSpaces(UpperCaseGerman(text)));
}

std::string LattenzaunEncode(std::string_view text, int32_t rails) {
  const std::string t = RailFenceClean(text);
  const size_t n = UsefulRails(rails, t.size());
  std::string out;
  out.reserve(t.size());
  for (size_t r = 0; r < n; ++r)
    for (size_t i = r; i < t.size(); i += n) out += t[i];
  return out;
}

std::string LattenzaunDecode(std::string_view text, int32_t rails) {
  const std::string t = RailFenceClean(text);
  const size_t n = UsefulRails(rails, t.size());
  const size_t length = t.size();
  // Seven characters on 3 rails give per 3 and longRails 1, so the rails hold 3, 2 and 2.
  const size_t longRails = length % n == 0 ? n : length % n;
  const size_t per = (length + n - 1) / n;
  std::string out(length, ' ');
  size_t at = 0;
  for (size_t r = 0; r < n; ++r) {
    const size_t railLength = r < longRails ? per : per - 1;
    for (size_t j = 0; j < railLength; ++j) out[j * n + r] = t[at++];
  }
  return out;
}

}  // namespace zelkor
