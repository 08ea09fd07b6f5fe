#include "framework/ui/whole_number_field.h"

#include <climits>

#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/ui/tool_window.h"

namespace zelkor {

std::optional<int32_t> ReadWholeNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                                const std::wstring& fieldName, int32_t fallback, int32_t low,
                                                int32_t high, TBelowLow belowLow) {
  const std::string text = FieldText(field);
  int32_t value = fallback;
  if (IsDecimalNumberText(TrimControlAndBlank(text))) {
    const std::optional<int32_t> read = ReadIntegerField(text, INT32_MIN, high);
    if (!read || (*read < low && belowLow == TBelowLow::Refuse)) {
      FieldDomainErrorBox(window, fieldName, {static_cast<double>(low), static_cast<double>(high)});
      return std::nullopt;
    }
    value = *read;
  }
  if (value < low && belowLow == TBelowLow::Raise) value = low;
  const std::string used = FormatInteger(value);
  if (text != used) SetFieldText(field, used);
  return value;
}

}  // namespace zelkor
