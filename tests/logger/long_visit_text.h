// A visit text long enough to go to the log book's side file.
#pragma once

#include <string>

#include "field/log_book/visit_log_file.h"
#include "framework/text_encoding.h"

namespace zelkor::test {

inline std::u16string LongText(int n) {
  std::u16string text = u"A long visit " + Cp1252ToUtf16(std::to_string(n)) + u":";
  while (text.size() < kLongTextLength + 20) text += u" the box was dry and the log had room.";
  return text;
}

}  // namespace zelkor::test
