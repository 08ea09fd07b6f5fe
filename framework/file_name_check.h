// The one check for a file name built from outside text (a script's file-name
// argument, a cache code from a GPX or field-notes file): it must name an
// ordinary file. Windows opens a device, not a file, for its reserved names
// in any folder, so such a name would read from or write to a serial port or
// the printer; and a name with an unpaired surrogate has no form on Linux.
#pragma once

#include <string_view>

namespace zelkor {

// True for CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 (also with the
// superscript digits 1-3, which Windows takes the same way), in any case,
// with or without an extension and with blanks before it ("nul.txt",
// "Com1 .csv", "LPT1."), and for the console names CONIN$ and CONOUT$ the
// same way ("CONIN$.txt").
bool IsDeviceName(std::u16string_view file_name);

// True when the text holds half of a surrogate pair without its other half
// (such a text has no form in UTF-8).
bool HasUnpairedSurrogate(std::u16string_view text);

// False for a device name, an empty name and a name holding an unpaired
// surrogate. Only the file name itself, without its folder.
bool NamesOrdinaryFile(std::u16string_view file_name);

}  // namespace zelkor
