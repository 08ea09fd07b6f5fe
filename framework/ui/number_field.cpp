/*
 * Turns the text of an input field into a whole number, or shows an error box and returns nothing.
 * Both readers parse through ParseInt32 and share one error box. The strict reader refuses
 * whatever does not parse or lies outside the range; the lenient one first separates text that is
 * no number, which gets the fallback, from a number that cannot be used.
 */
#include "framework/ui/number_field.h"

#include <climits>

#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// "Invalid value in the field "%s": allowed are whole numbers from %d to %d."
constexpr int kWholeNumberRangeText = 1250;
// "... allowed are whole numbers up to %d."
constexpr int kWholeNumberUpToText = 1251;

// Blanks around a number are allowed, as ParseInt32 allows them.
bool HasNumberForm(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return false;
  // begin was found, so a last non-blank exists too and the + 1 cannot wrap. For " 12 " begin is 1
  // and end is 3, which leaves "12".
  const size_t end = text.find_last_not_of(" \t") + 1;
  return IsDecimalNumberText(std::string_view(text).substr(begin, end - begin));
}

}  // namespace

void WholeNumberErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, int64_t minimum, int64_t maximum) {
  const std::u16string name = U16FromWide(fieldName);
  window->ErrorBox(WideFromU16(minimum == INT32_MIN
                                   ? FormatText(Lingua.GetText(kWholeNumberUpToText), {name, maximum})
                                   : FormatText(Lingua.GetText(kWholeNumberRangeText), {name, minimum, maximum})));
}

std::optional<int32_t> ReadWholeNumberField(TMiniAppWindow* window, TMiniAppControl* field,
                                            const std::wstring& fieldName, int32_t minimum, int32_t maximum) {
  const std::optional<int32_t> value = ParseInt32(AnsiFromWide(field->GetText()));
  if (value && *value >= minimum && *value <= maximum) return value;
  WholeNumberErrorBox(window, fieldName, minimum, maximum);
  return std::nullopt;
}

std::optional<int32_t> ReadWholeNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                                const std::wstring& fieldName, int32_t fallback, int32_t minimum,
                                                int32_t maximum, bool raiseToMinimum) {
  const std::string text = AnsiFromWide(field->GetText());
  std::optional<int32_t> value = ParseInt32(text);
  if (!value) {
    // ParseInt32 fails for letters and for 99999999999 alike; only the form of the text tells them
    // apart.
    if (HasNumberForm(text)) {
      WholeNumberErrorBox(window, fieldName, minimum, maximum);
      return std::nullopt;
    }
    value = fallback;
  }
  // The fallback runs through the same limits as a typed number.
  if (*value > maximum) {
    WholeNumberErrorBox(window, fieldName, minimum, maximum);
    return std::nullopt;
  }
  if (*value < minimum && raiseToMinimum) value = minimum;
  const std::wstring used = std::to_wstring(*value);
  // Writes only when the text differs, so " 7 " becomes "7" while "7" is left untouched.
  if (field->GetText() != used) field->SetText(used);
  return value;
}

}  // namespace zelkor
