#include "geo/ui/ozi_link.h"

#include <filesystem>
#include <fstream>

#include "geo/ozi_link_file.h"

namespace zelkor {

int OziMoveTo(HWND caller, double latitude, double longitude, const std::wstring& folder) {
  HWND ozi = FindWindowW(OziWindowClass, nullptr);
  if (!ozi) return kOziNotRunning;
  const std::u16string path16 = OziLinkFilePath(std::u16string(folder.begin(), folder.end()));
  const std::wstring path(path16.begin(), path16.end());
  {
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    const std::string text = OziLinkFileText(latitude, longitude);
    if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush()) {
      return kOziFileFailed;
    }
  }
  // A hung map program must not freeze this one: wait two seconds at most.
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(ozi, WM_OZI_MOVETO, reinterpret_cast<WPARAM>(caller), OziMoveToCode,
                           SMTO_ABORTIFHUNG | SMTO_NORMAL, OziMoveTimeoutMs, &answer)) {
    return kOziNotRunning;
  }
  SetForegroundWindow(ozi);
  return kOziMoved;
}

}  // namespace zelkor
