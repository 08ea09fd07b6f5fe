// Start-up of the program: the settings' start values and the lists of the
// installed font families.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zelkor {

// Face names of the installed font families (Windows-1252 text), in the
// order the system lists them; filled once at start-up.
inline std::vector<std::string> FixedPitchFonts;
inline std::vector<std::string> VariablePitchFonts;

// Fills both lists from the fonts of the device context; a family that
// reports both pitches is in both.
void FillFontLists(HDC dc);

// The wanted face name when one of the families has exactly that name (letter
// case counts); else the last family of the list; the wanted name when the
// list is empty.
std::u16string PickInstalledFont(const std::u16string& wanted, const std::vector<std::string>& families);

// Start values of every setting for the program's folder, the font names
// checked against the installed fonts.
void InitGlobalSettings();

// The folder of the program file, ending in "\".
std::u16string ProgramFolder();

}  // namespace zelkor
