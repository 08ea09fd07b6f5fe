/*
 * Filters the text in one pass, keeping a plus wherever it stands, not only in front.
 */
#include "field/messaging/phone_number.h"

namespace zelkor {

std::u16string NormalizePhoneNumber(std::u16string_view text) {
  std::u16string number;
  for (char16_t c : text) {
    if (c == u'+' || (c >= u'0' && c <= u'9')) number += c;
  }
  return number;
}

}  // namespace zelkor
