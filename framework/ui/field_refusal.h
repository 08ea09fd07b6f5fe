// The error box for a field whose typed text was refused.
#pragma once

#include <string>
#include <string_view>

#include "framework/number_field.h"
#include "framework/ui/window.h"

namespace zelkor {

// A number written with a decimal comma gets the box that says so (text
// 1820); any other refused text the box naming the field's domain
// (FieldDomainErrorBox).
void FieldValueErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, std::string_view text,
                        TNumberDomain domain);

}  // namespace zelkor
