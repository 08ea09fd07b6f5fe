// A window's remembered values in an ini file: the window's value protocol
// (GetValueCount, GetValue, SetValue, AfterLoadState) on top of the portable
// dialog-state format ("I0", "I1"... under the window's section, CR LF stored
// as "|"). The file is opened and closed within each call.
#pragma once

#include <string>

namespace zelkor {

class TMiniAppWindow;

// Stores every value of the window; ".ini" is appended to a file name whose
// extension is not ".ini" in any letter case. Throws FileException when the
// file cannot be written.
void SaveState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section);

// Restores every value in rising order (a missing key keeps the value's own
// text), then AfterLoadState. The file name is taken as given. Throws
// FileException when the file exists but cannot be read; then no value has
// been set.
void LoadState(TMiniAppWindow& window, const std::wstring& fileName, const std::wstring& section);

}  // namespace zelkor
