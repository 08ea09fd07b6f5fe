// The phone list ("telefon.csv"): 8-bit lines, the first a header that is
// never shown, every further line one entry of four fields, each between
// double quotes. What stands between the quoted fields is ignored and a field
// has no escape for a quote.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/file_error.h"

namespace zelkor {

// Field 1 the name, field 2 free text, field 3 the second number (the one a
// selection hands back), field 4 the first number.
using TPhoneEntry = std::array<std::string, 4>;

// The four quoted fields of a line; missing ones are empty. A field without
// its closing quote runs to the end of the line.
TPhoneEntry ReadPhoneEntry(std::string_view line);

// The list shows only the rows in view and keeps only its lines' places: an
// address book of several hundred thousand entries (about 100 bytes each)
// opens; a file far beyond that is no phone list and is refused with a
// message.
inline constexpr TFileCap kPhoneListCap{64u << 20, "phone list"};

}  // namespace zelkor
