/*
 * Overwrites the slots of this program's import table for six GDI creators and DeleteObject, so
 * that calls land in wrappers that forward to the original and keep a set of live handles.
 * WatchGdiObjects does the patching, and the size of the set is what LiveGdiObjects returns.
 * Objects made before the patching are missing from the set, and so are those other modules make
 * through their own imports. A leak test therefore installs the counters first and compares the
 * count before and after.
 */
#include "tests/framework/gdi_object_count.h"

#include <windows.h>

#include <cstring>
#include <mutex>
#include <set>

namespace zelkor {
namespace {

// Guards the set alone; the wrappers take it after the real GDI call has returned.
std::mutex liveLock;
std::set<HGDIOBJ>& Live() {
  static std::set<HGDIOBJ> live;
  return live;
}

// Passes the handle through so that a wrapper stays one expression. Null, the result of a failed
// creation, is not counted.
HGDIOBJ Made(HGDIOBJ object) {
  if (object) {
    std::lock_guard<std::mutex> hold(liveLock);
    Live().insert(object);
  }
  return object;
}

// The originals, taken from the import table before it is patched.
decltype(&CreateFontIndirectW) realCreateFontIndirectW;
decltype(&CreateSolidBrush) realCreateSolidBrush;
decltype(&CreatePen) realCreatePen;
decltype(&CreateRectRgnIndirect) realCreateRectRgnIndirect;
decltype(&CreateDIBSection) realCreateDIBSection;
decltype(&LoadImageW) realLoadImageW;
decltype(&DeleteObject) realDeleteObject;

HFONT WINAPI CountedCreateFontIndirectW(const LOGFONTW* font) {
  return static_cast<HFONT>(Made(realCreateFontIndirectW(font)));
}
HBRUSH WINAPI CountedCreateSolidBrush(COLORREF colour) { return static_cast<HBRUSH>(Made(realCreateSolidBrush(colour))); }
HPEN WINAPI CountedCreatePen(int style, int width, COLORREF colour) {
  return static_cast<HPEN>(Made(realCreatePen(style, width, colour)));
}
HRGN WINAPI CountedCreateRectRgnIndirect(const RECT* rect) {
  return static_cast<HRGN>(Made(realCreateRectRgnIndirect(rect)));
}
HBITMAP WINAPI CountedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset) {
  return static_cast<HBITMAP>(Made(realCreateDIBSection(dc, info, usage, bits, section, offset)));
}
HANDLE WINAPI CountedLoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  HANDLE image = realLoadImageW(instance, name, type, cx, cy, flags);
  if (type == IMAGE_BITMAP) Made(image);  // icons and cursors are not GDI objects
  return image;
}
// A handle leaves the set only once the system has deleted it, so a failed delete still counts as
// live. Erasing a handle that was never recorded changes nothing.
BOOL WINAPI CountedDeleteObject(HGDIOBJ object) {
  const BOOL deleted = realDeleteObject(object);
  if (deleted) {
    std::lock_guard<std::mutex> hold(liveLock);
    Live().erase(object);
  }
  return deleted;
}

// The functions differ in signature, so both addresses are kept untyped; `real` points at the
// variable that receives the original, which lets one loop fill them all.
struct THook {
  const char* name;
  void* counted;
  void** real;
};

// Replaces every import of a hooked function in this program's import table.
bool PatchImports(const THook* hooks, size_t count) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return false;
  size_t patched = 0;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    // The loader has overwritten FirstThunk with function addresses, so the names are read from
    // OriginalFirstThunk. Both arrays run in step: entry n of one names slot n of the other.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal carries no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
      for (size_t h = 0; h < count; ++h) {
        if (std::strcmp(name, hooks[h].name) != 0) continue;
        DWORD old = 0;
        if (!VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &old)) return false;
        // Saved before the slot changes, because the wrapper calls through it. Only the first
        // match is kept; further slots for the same function are just redirected.
        if (!*hooks[h].real) *hooks[h].real = reinterpret_cast<void*>(slots->u1.Function);
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(hooks[h].counted);
        VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), old, &old);
        ++patched;
      }
    }
  }
  return patched > 0;
}

}  // namespace

bool WatchGdiObjects() {
  // A static initialiser runs once, even with several threads calling, and its result is kept,
  // failure included.
  static const bool watching = [] {
    const THook hooks[] = {
        {"CreateFontIndirectW", reinterpret_cast<void*>(&CountedCreateFontIndirectW), reinterpret_cast<void**>(&realCreateFontIndirectW)},
        {"CreateSolidBrush", reinterpret_cast<void*>(&CountedCreateSolidBrush), reinterpret_cast<void**>(&realCreateSolidBrush)},
        {"CreatePen", reinterpret_cast<void*>(&CountedCreatePen), reinterpret_cast<void**>(&realCreatePen)},
        {"CreateRectRgnIndirect", reinterpret_cast<void*>(&CountedCreateRectRgnIndirect), reinterpret_cast<void**>(&realCreateRectRgnIndirect)},
        {"CreateDIBSection", reinterpret_cast<void*>(&CountedCreateDIBSection), reinterpret_cast<void**>(&realCreateDIBSection)},
        {"LoadImageW", reinterpret_cast<void*>(&CountedLoadImageW), reinterpret_cast<void**>(&realLoadImageW)},
        {"DeleteObject", reinterpret_cast<void*>(&CountedDeleteObject), reinterpret_cast<void**>(&realDeleteObject)},
    };
    // These three must have been found. The other originals may stay null: a function the program
    // does not import has no slot, so its wrapper is not reached that way.
    return PatchImports(hooks, std::size(hooks)) && realDeleteObject && realCreateFontIndirectW && realCreateSolidBrush;
  }();
  return watching;
}

std::size_t LiveGdiObjects() {
  std::lock_guard<std::mutex> hold(liveLock);
  return Live().size();
}

}  // namespace zelkor
