// A command that fills fields with a text of its own (an example, a random
// value, a report) is meant to replace what they hold; but a field may hold
// text the user typed, and that must not go without a word. TProgramTexts
// remembers what the program itself last put into each such field: a field
// whose text differs from it (and holds more than blanks) holds typed text,
// and the command asks first, naming the field; No keeps every field.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "framework/ui/control.h"
#include "framework/ui/field_command.h"
#include "framework/ui/window.h"

namespace zelkor {

class TProgramTexts {
 public:
  // The text into the field, remembered as the program's own.
  void Put(TMiniAppControl* field, const std::wstring& text);
  // True when the field holds text other than what the program last put there.
  bool HoldsTypedText(TMiniAppControl* field) const;

 private:
  std::map<TMiniAppControl*, std::wstring> put_;
};

struct TReplacedField {
  TMiniAppControl* field;
  TFieldName name;
};

// True when the command may replace the fields' texts: none holds typed
// text, or the user answered Yes to the question naming each field that
// does (language text 2455). A No ends the questions with false.
bool MayReplaceTypedText(TMiniAppWindow* window, const TProgramTexts& texts,
                         std::initializer_list<TReplacedField> fields);

}  // namespace zelkor
