/*
 * Wraps the portable line breaker for use with GDI: the device context form lends it a text
 * measure, and the window form borrows the control's font for that.
 */
#include "framework/ui/box_shown_text.h"

#include "framework/box_text_lines.h"

namespace zelkor {

std::wstring BoxShownText(HDC dc, const std::wstring& text, int width) {
  const TTextWidth widthOf = [dc](std::u16string_view run) {
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(run.data()), static_cast<int>(run.size()), &size);
    return static_cast<int>(size.cx);
  };
  // wchar_t has 16 bits on Windows, so both copies keep each unit, surrogate halves included.
  const std::u16string shown = BoxShownText(std::u16string(text.begin(), text.end()), width, widthOf);
  return std::wstring(shown.begin(), shown.end());
}

std::wstring BoxShownText(HWND control, const std::wstring& text, int width) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  std::wstring shown = BoxShownText(dc, text, width);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return shown;
}

}  // namespace zelkor
