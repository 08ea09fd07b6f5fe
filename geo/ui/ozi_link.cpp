/*
 * Hands a position to a running map program: it finds the program's window, writes the shared file
 * and only then sends the message that makes the program read it.
 */
#include "geo/ui/ozi_link.h"

#include <filesystem>

#include "framework/file_error.h"
#include "geo/ozi_link_file.h"

namespace zelkor {

int OziMoveTo(HWND caller, double latitude, double longitude, const std::wstring& folder) {
  HWND ozi = FindWindowW(OziWindowClass, nullptr);
  if (!ozi) return kOziNotRunning;
  const std::u16string path16 = OziLinkFilePath(std::u16string(folder.begin(), folder.end()));
  const std::wstring path(path16.begin(), path16.end());
  try {
    WriteFileBytes(std::filesystem::path(path), OziLinkFileText(latitude, longitude));
  } catch (const FileException&) {
    return kOziFileFailed;
  }
  // A hung map program must not freeze this one: wait two seconds at most.
  DWORD_PTR answer = 0;
  // A zero return covers a timeout as well as a failed send; the shared file already holds the new
  // position then.
  if (!SendMessageTimeoutW(ozi, WM_OZI_MOVETO, reinterpret_cast<WPARAM>(caller), OziMoveToCode,
                           SMTO_ABORTIFHUNG | SMTO_NORMAL, OziMoveTimeoutMs, &answer)) {
    return kOziNotRunning;
  }
  SetForegroundWindow(ozi);
  return kOziMoved;
}

}  // namespace zelkor
