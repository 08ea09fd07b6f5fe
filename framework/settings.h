// The program's settings: folders, the phone list, fonts and the tool menu's
// page speed, one process-wide instance. Eleven of them live in "Zelkor.ini",
// section "Main"; the folders of the program itself are never stored.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelkor {

struct TSettings {
  std::u16string AppDir;         // folder of the program file, ends in the path delimiter
  std::u16string DataDir;        // folder of Zelkor.ini and Zelkor_dlg.ini (= AppDir)
  std::u16string WorkDir;        // start folder of the load and save dialogs ("WorkDir")
  std::u16string DialogIniFile;  // DataDir + "Zelkor_dlg.ini"
  std::u16string OziPath;
  std::u16string OziData;
  std::u16string TelefonFileName;
  std::u16string MonoSpaceFont = u"Courier New";
  std::u16string VariSpaceFont = u"Tahoma";
  int32_t GlobalFontHeigth = 8;
  int32_t ScriptFontHeigth = 8;
  int32_t ListFontHeigth = 8;
  int32_t MenuChangeSpeed = 8;  // pixels per animation step; 0: no animation
  // The name of the language file (without ".lng"); the main window uses it,
  // the settings file stores it.
  std::u16string CurrentLingua = u"germany";
  // Latitude and longitude text last shown by the position page.
  std::array<std::u16string, 2> LastPositionText;
};

// The ranges the settings dialog enforces, applied to Zelkor.ini's values as
// they are loaded too (a hand-edited file must not give a font of -2147483648
// or a page swipe that never ends): a number below the range is taken as its
// low end, one above as its high end.
inline constexpr int32_t kFontHeightMin = 5, kFontHeightMax = 72;
inline constexpr int32_t kMenuChangeSpeedMin = 0, kMenuChangeSpeedMax = 1000;

inline constexpr char kSettingsFileName[] = "Zelkor.ini";
inline constexpr char kDialogIniFileName[] = "Zelkor_dlg.ini";
inline constexpr char kSettingsSection[] = "Main";

// The one instance of the process.
inline TSettings Settings;

// Start values for a program in app_dir (which ends in the path delimiter).
// Checking the font names against the installed fonts is the caller's part.
TSettings StartSettings(const std::u16string& app_dir);

std::filesystem::path SettingsFilePath(const TSettings& settings);

// A number stored in Zelkor.ini that is not used as it stands: its key, the
// text stored, the range taken and the value used instead.
struct TStoredNumberReplaced {
  std::string key;
  std::string stored;
  int32_t low, high, used;
};

// Reads the eleven keys into settings, defaults as the program has always had
// them: "germany", AppDir for both OziExplorer folders and the working
// folder, AppDir + "telefon.csv", and the current value for the fonts and
// numbers. Texts keep every character; files written in Windows-1252 read as
// they always did. A missing file gives the defaults. Returns every stored
// number that is not used as it stands, once per key: one below its range
// is used as the range's low end and one above it (a font height above
// font_height_max too, the most the screen shows) as its high end, whatever
// its number of digits; any other text leaves the current value. Throws
// FileException when the file exists but cannot be read.
std::vector<TStoredNumberReplaced> LoadSettings(TSettings& settings, const std::filesystem::path& file_name,
                                                int32_t font_height_max = kFontHeightMax);

// Writes the eleven keys in their fixed order (the ten the program has always
// written, then "WorkDir"), keeping any other content of the file. The file
// stays Windows-1252 while every text fits, else it is written in UTF-8
// (ini_file.h). Throws FileException.
void SaveSettings(const TSettings& settings, const std::filesystem::path& file_name);

}  // namespace zelkor
