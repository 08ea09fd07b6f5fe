/*
 * Passes both browse requests to the framework's dialogs and returns their answers unchanged.
 */
#include "app/ui/setup_browse.h"

#include "framework/ui/dialogs.h"

namespace zelkor {

bool SetupChooseFolder(TMiniAppWindow* owner, const std::wstring& prompt, std::wstring& folder) {
  return SelectFolderDialog(owner, prompt, folder);
}

bool SetupChooseFile(TMiniAppWindow* owner, const std::wstring& prompt, const std::wstring& folder,
                     std::wstring& file) {
  // Length 18 keeps both embedded nulls; otherwise the text ends after 11 characters.
  static const std::wstring filter(L"All (*.CSV)\0*.CSV\0", 18);
  return OpenFileDialog(owner, filter, prompt, folder, file);
}

}  // namespace zelkor
