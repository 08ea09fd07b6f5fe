/*
 * Takes up to four quoted fields from left to right, searching on behind each closing quote so
 * that it cannot open the next field: "Ann";"x" gives Ann, x and two empty fields.
 */
#include "field/messaging/phone_list_file.h"

namespace zelkor {

TPhoneEntry ReadPhoneEntry(std::string_view line) {
  TPhoneEntry entry;
  size_t p = 0;
  for (std::string& field : entry) {
    const size_t open = line.find('"', p);
    if (open == std::string_view::npos) break;
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) {
      field = std::string(line.substr(open + 1));
      break;
    }
    field = std::string(line.substr(open + 1, close - open - 1));
    p = close + 1;
  }
  return entry;
}

}  // namespace zelkor
