// The error boxes for a field whose typed text was refused, each naming the
// cause: the character that cannot be read and its position, a blank inside
// a number, a decimal comma, a fraction where a whole number is needed,
// minutes or seconds of 60, a number or sign a coordinate has no room for;
// for a text that reads, the field's range.
#pragma once

#include <string>
#include <string_view>

#include "framework/angle_field.h"
#include "framework/number_field.h"
#include "framework/ui/window.h"

namespace zelkor {

// A field's name in a message: its label's text without the closing colon.
std::u16string FieldNameOfLabel(std::u16string_view label);

// typed: the field's text as the user sees it (the character named is the
// one typed, also where Windows-1252 has none).
void FieldValueErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed,
                        TNumberDomain domain, TNumberForm form = TNumberForm::Decimal);
// The same for a text already in Windows-1252.
void FieldValueErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, std::string_view text,
                        TNumberDomain domain, TNumberForm form = TNumberForm::Decimal);
// A latitude, longitude or bearing field (ReadAngleField); a tool whose field
// allows less than the kind's range names its own domain.
void AngleFieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed,
                        TAngleField kind);
void AngleFieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed,
                        TAngleField kind, TNumberDomain domain);

// For a field read as a text of letters (a band letter, a locator, a tile
// key): when the typed text holds a character Windows-1252 cannot hold, the
// box of a number field's unreadable character, naming the field, the first
// such character as typed and its place, and true; else no box and false.
bool OutsideCp1252ErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed);

}  // namespace zelkor
