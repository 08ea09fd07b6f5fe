// Commands that make the text of one field from the text of another (encode
// the upper field into the lower one, decode it back): run while their input
// field holds nothing, their result would be that of an empty input, and it
// would replace what the user typed into the other fields. Such a command is
// bound through FromFilledField: pressed with its input field empty, it names
// that field in a box, puts the focus there and changes no field.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/control.h"
#include "framework/ui/window.h"

namespace zelkor {

// The name a box gives an input field, asked when the box is shown (the
// language may have changed since the window was made).
using TFieldName = std::function<std::wstring()>;
// A field named by a language text: the text without a label's colon.
TFieldName FieldNamed(int languageText);
// A field named by its label: the label's text as it stands then.
TFieldName FieldLabelled(TMiniAppControl* label);

// True when the field holds a character other than blanks (no-break ones
// too), tabs and line breaks.
bool FieldHoldsText(TMiniAppControl* field);
// True when the input field holds text; otherwise the box (language text
// 2450) naming the field, the focus in it, and false.
bool InputFieldFilled(TMiniAppWindow* window, TMiniAppControl* field, const TFieldName& name);
// Runs the command; when it refused (showed an error box naming the cause),
// every text field of the window gets back the text it held before, so a
// refusal leaves the fields byte for byte as they were, whatever the command
// wrote on its way (a default shown in its field, an emptied result).
void KeepFieldsOnRefusal(TMiniAppWindow* window, const std::function<void()>& command);
TMiniAppNotifyEvent KeepingFieldsOnRefusal(TMiniAppWindow* window, TMiniAppNotifyEvent command);
// The command, run only while its input field holds text, its fields kept
// when it refuses.
TMiniAppNotifyEvent FromFilledField(TMiniAppWindow* window, TMiniAppControl* field, TFieldName name,
                                    TMiniAppNotifyEvent command);

// The names of the text fields that have no label of their own, by where
// they stand in the window.
enum TPaneName : int {
  kTopTextPane = 2451,       // "Text (top)"
  kBottomResultPane = 2452,  // "Result (bottom)"
  kBottomCodePane = 2453,    // "Code (bottom)"
  kBottomNoisePane = 2454,   // "Noise (bottom)"
};

}  // namespace zelkor
