#include "app/ui/startup.h"

#include <algorithm>

#include "framework/settings.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

template <BYTE PitchBit>
int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM list) noexcept {
  try {
    // A desktop lists a family once per character set, and vertical ("@")
    // variants of East Asian families, which cannot write a line of text,
    // and printer fonts, which cannot draw on the screen; the device lists
    // each family of its screen once.
    const bool printerOnly = (type & DEVICE_FONTTYPE) && !(type & TRUETYPE_FONTTYPE);
    if ((font->lfPitchAndFamily & PitchBit) && font->lfFaceName[0] != L'@' && !printerOnly) {
      std::u16string face;
      for (int i = 0; i < LF_FACESIZE - 1 && font->lfFaceName[i]; ++i) face += char16_t(font->lfFaceName[i]);
      auto* names = reinterpret_cast<std::vector<std::string>*>(list);
      std::string name = Utf16ToCp1252(face);
      if (std::find(names->begin(), names->end(), name) == names->end()) names->push_back(std::move(name));
    }
  } catch (...) {
    // Out of memory while listing fonts: the list stays shorter.
  }
  return 1;
}

}  // namespace

void FillFontLists(HDC dc) {
  FixedPitchFonts.clear();
  VariablePitchFonts.clear();
  EnumFontFamiliesW(dc, nullptr, &AddFamily<FIXED_PITCH>, reinterpret_cast<LPARAM>(&FixedPitchFonts));
  EnumFontFamiliesW(dc, nullptr, &AddFamily<VARIABLE_PITCH>, reinterpret_cast<LPARAM>(&VariablePitchFonts));
}

std::u16string PickInstalledFont(const std::u16string& wanted, const std::vector<std::string>& families) {
  for (const std::string& f : families) {
    if (Cp1252ToUtf16(f) == wanted) return wanted;
  }
  return families.empty() ? wanted : Cp1252ToUtf16(families.back());
}

std::u16string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  size_t slash = path.find_last_of(L"\\/");
  path.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return std::u16string(path.begin(), path.end());
}

void InitGlobalSettings() {
  Settings = StartSettings(ProgramFolder());
  HDC dc = GetDC(nullptr);
  struct Release {
    HDC dc;
    ~Release() { ReleaseDC(nullptr, dc); }
  } release{dc};
  FillFontLists(dc);
  Settings.MonoSpaceFont = PickInstalledFont(Settings.MonoSpaceFont, FixedPitchFonts);
  Settings.VariSpaceFont = PickInstalledFont(Settings.VariSpaceFont, VariablePitchFonts);
}

}  // namespace zelkor
