/*
 * Reads a whole number in three steps: choose the default or parse the text, apply the rule for
 * values below low, then write the value back if the field shows something else. A refusal returns
 * before the write, leaving the typed text for correction.
 */
#include "framework/ui/whole_number_field.h"

#include <climits>

#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/tool_window.h"

namespace zelkor {

std::optional<int32_t> ReadWholeNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                                const std::wstring& fieldName, int32_t fallback, int32_t low,
                                                int32_t high, TBelowLow belowLow, TNotANumber notANumber) {
  const std::string text = NumberFieldText(field);
  const std::string_view typed = TrimControlAndBlank(text);
  int32_t value = fallback;
  const bool takesDefault =
      typed.empty() || (notANumber == TNotANumber::Default && !IsDecimalNumberText(typed));
  if (!takesDefault) {
    // Reading starts at INT32_MIN so that belowLow can decide: with low 1, a typed -5 is refused,
    // raised to 1 or returned as -5.
    const std::optional<int32_t> read = ReadIntegerField(text, INT32_MIN, high);
    if (!read || (*read < low && belowLow == TBelowLow::Refuse)) {
      FieldValueErrorBox(window, fieldName, field->GetText(), {static_cast<double>(low), static_cast<double>(high)},
                         TNumberForm::Whole);
      return std::nullopt;
    }
    value = *read;
  }
  // This also lifts a fallback below low.
  if (value < low && belowLow == TBelowLow::Raise) value = low;
  // A number typed with blanks around it stays as typed; a default or a
  // raised value is shown.
  const std::string used = FormatInteger(value);
  if (typed != used) SetFieldText(field, used);
  return value;
}

}  // namespace zelkor
