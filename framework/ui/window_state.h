// A window's remembered values in an ini file: the window's value protocol
// (GetValueCount, GetValue, SetValue, AfterLoadState) on top of the portable
// dialog-state format ("I0", "I1"... under the window's section, CR LF stored
// as "|"). The file is opened and closed within each call.
#pragma once

#include <cstddef>
#include <string>

namespace zelkor {

class TMiniAppWindow;

// The longest text (in characters) a tool remembers between its openings in
// Zelkor_dlg.ini. A longer one would hold up the next opening for seconds:
// the window keeps it in full until it closes, and then forgets it.
inline constexpr size_t kLongestRememberedValue = 250000;
// No limit, for values the user saves to a file of his own.
inline constexpr size_t kAnyValueLength = static_cast<size_t>(-1);

// Stores every value of the window; ".ini" is appended to a file name whose
// extension is not ".ini" in any letter case. A value longer than
// longestValue is stored empty; returns how many were. Throws FileException
// when the file cannot be written.
int SaveState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section,
               size_t longestValue = kAnyValueLength);

// Restores every value in rising order (a missing key, and a value longer
// than longestValue, keep the value's own text), then AfterLoadState. The file
// name is taken as given. Throws FileException when the file exists but
// cannot be read; then no value has been set.
void LoadState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section,
               size_t longestValue = kAnyValueLength);

}  // namespace zelkor
