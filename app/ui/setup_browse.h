// The choosers behind the settings dialog's browse buttons.
#pragma once

#include <string>

namespace zelkor {

class TMiniAppWindow;

// A folder; true when one was chosen (folder then holds it).
bool SetupChooseFolder(TMiniAppWindow* owner, const std::wstring& prompt, std::wstring& folder);
// A phone list (*.CSV) starting in folder with name proposed; true when
// accepted (file then holds the full path).
bool SetupChooseFile(TMiniAppWindow* owner, const std::wstring& prompt, const std::wstring& folder,
                     std::wstring& file);

}  // namespace zelkor
