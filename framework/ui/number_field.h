#pragma once
// Whole numbers typed into a tool's fields. A field either holds a number the
// command can use or the user is told: nothing is computed from a value the
// user did not type.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/ui/control.h"
#include "framework/ui/window.h"

namespace zelkor {

// The error box for a field that must hold a whole number from minimum to
// maximum, naming the field and the range ("up to maximum" for a minimum of
// INT32_MIN: a field with no lower bound of its own).
void WholeNumberErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, int64_t minimum, int64_t maximum);

// The field's value when it is a whole number from minimum to maximum;
// otherwise the error box above and nothing.
std::optional<int32_t> ReadWholeNumberField(TMiniAppWindow* window, TMiniAppControl* field,
                                            const std::wstring& fieldName, int32_t minimum, int32_t maximum);

// For a field whose tool uses a default when it holds no number at all (empty,
// letters): that default, written into the field so that the user sees what
// was computed with. A text that has the form of a number but is no whole
// number up to maximum (a fraction, 99999999999, 1e400) is refused with the
// error box, since no value can stand in for what the user meant. A number
// below minimum is raised to it and shown when raiseToMinimum is set, and
// otherwise comes back as it is, for the caller's own message.
std::optional<int32_t> ReadWholeNumberOrDefault(TMiniAppWindow* window, TMiniAppControl* field,
                                                const std::wstring& fieldName, int32_t fallback, int32_t minimum,
                                                int32_t maximum, bool raiseToMinimum);

}  // namespace zelkor
