// Clipboard routines of the control base.
#include <cstring>

#include "framework/ui/control.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {

void CopyStringToClipboard(const std::wstring& text) {
  if (text.empty()) {
    ErrorBeep();
    return;
  }
  // The block is made first, so that a failed allocation leaves the clipboard
  // as it was.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return;
  }
  std::memcpy(p, text.c_str(), bytes);
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  CloseClipboard();
}

std::wstring GetClipboardFormatText(UINT format, HWND owner) {
  if (!IsClipboardFormatAvailable(format)) return {};
  if (!OpenClipboard(owner)) return {};
  std::wstring result;
  if (HANDLE data = GetClipboardData(format)) {
    if (const void* p = GlobalLock(data)) {
      // Read within the block only: what another program put there need not
      // end in a zero.
      const size_t size = GlobalSize(data);
      if (format == CF_UNICODETEXT) {
        const wchar_t* w = static_cast<const wchar_t*>(p);
        size_t n = 0, max = size / sizeof(wchar_t);
        while (n < max && w[n]) ++n;
        result.assign(w, n);
      } else {
        const char* c = static_cast<const char*>(p);
        size_t n = 0;
        while (n < size && c[n]) ++n;
        result = WideFromAnsi(std::string(c, n));
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return result;
}

std::wstring GetClipboardText(HWND owner) {
  // The wide form first: the system makes the 8-bit form from it, which would
  // lose every character outside the code page.
  std::wstring text = GetClipboardFormatText(CF_UNICODETEXT, owner);
  if (text.empty()) text = GetClipboardFormatText(CF_TEXT, owner);
  return text;
}

}  // namespace zelkor
