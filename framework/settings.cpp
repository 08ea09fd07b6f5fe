/*
 * Builds the start values of the program's settings, reads them from the ini file and writes them
 * back. StartSettings comes first, since LoadSettings takes AppDir from the same object for its
 * path defaults. LoadSettings replaces the other stored fields in place and returns the numbers it
 * could not take as they stood. SaveSettings writes the same keys, while AppDir, DataDir and
 * DialogIniFile are not stored.
 */
#include "framework/settings.h"

#include <algorithm>

#include "framework/ini_file.h"
#include "framework/number_text.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

// Every character is kept: a folder or a phone list named in Greek is still
// found after a restart, and so is one whose name holds an unpaired
// surrogate. The file stays Windows-1252 while everything fits.
std::u16string ReadText(const TIniFile& ini, const char* key, const std::u16string& default_value) {
  auto value = ini.ReadUtf16(kSettingsSection, key);
  // The default stands in only when the read gives no value; a value that is present but empty is
  // kept.
  return value ? *value : default_value;
}

void WriteText(TIniFile& ini, const char* key, const std::u16string& value) {
  ini.WriteUtf16(kSettingsSection, key, value);
}

std::filesystem::path AsPath(const std::u16string& text) { return std::filesystem::path(text); }

}  // namespace

// app_dir must end with a path separator, because the file names are appended to it directly.
TSettings StartSettings(const std::u16string& app_dir) {
  TSettings settings;
  settings.AppDir = app_dir;
  settings.DataDir = app_dir;
  settings.WorkDir = app_dir;
  settings.DialogIniFile = app_dir + u"Zelkor_dlg.ini";
  settings.OziPath = app_dir;
  settings.OziData = app_dir;
  settings.TelefonFileName = app_dir + u"telefon.csv";
  return settings;
}

std::filesystem::path SettingsFilePath(const TSettings& settings) {
  // DataDir decides the place, so changing it after StartSettings moves the settings file.
  return AsPath(settings.DataDir + u"Zelkor.ini");
}

std::vector<TStoredNumberReplaced> LoadSettings(TSettings& settings, const std::filesystem::path& file_name,
                                                int32_t font_height_max) {
  TIniFile ini(file_name);
  std::vector<TStoredNumberReplaced> replaced;
  // Every number key alike: the stored number set into low..high, told
  // when that is not the number stored (or no number is stored).
  const auto read_number = [&](const char* key, int32_t& value, int32_t low, int32_t high) {
    const std::optional<std::string> stored = ini.ReadUtf8(kSettingsSection, key);
    // A missing key leaves value as it was and is not reported.
    if (!stored) return;
    if (const std::optional<int32_t> within = ParseInt32Within(*stored, low, high)) value = *within;
    // With a range of 8..40 a stored "99" sets 40 and is reported, as ParseInt32 gives 99. "abc"
    // keeps the old value and is reported too, since an empty optional differs from every number.
    // "+012" sets 12 and is not reported.
    if (ParseInt32(*stored) != value) replaced.push_back({key, *stored, low, high, value});
  };
  // The caller's maximum is itself held within the fixed limits, so the range passed to
  // read_number never has its low end above its high end.
  const int32_t largest_height = std::clamp(font_height_max, kFontHeightMin, kFontHeightMax);
  settings.CurrentLingua = ReadText(ini, "CurrentLingua", u"germany");
  settings.OziPath = ReadText(ini, "OziPath", settings.AppDir);
  settings.OziData = ReadText(ini, "OziData", settings.AppDir);
  settings.VariSpaceFont = ReadText(ini, "VariSpaceFont", settings.VariSpaceFont);
  settings.MonoSpaceFont = ReadText(ini, "MonoSpaceFont", settings.MonoSpaceFont);
  read_number("GlobalFontHeigth", settings.GlobalFontHeigth, kFontHeightMin, largest_height);
  read_number("ScriptFontHeigth", settings.ScriptFontHeigth, kFontHeightMin, largest_height);
  read_number("ListFontHeigth", settings.ListFontHeigth, kFontHeightMin, largest_height);
  read_number("MenuChangeSpeed", settings.MenuChangeSpeed, kMenuChangeSpeedMin, kMenuChangeSpeedMax);
  settings.TelefonFileName = ReadText(ini, "TelefonFileName", settings.AppDir + u"telefon.csv");
  settings.WorkDir = ReadText(ini, "WorkDir", settings.AppDir);
  return replaced;
}

// The key names must match those in LoadSettings letter for letter, or a saved value is not found
// at the next start.
void SaveSettings(const TSettings& settings, const std::filesystem::path& file_name) {
  TIniFile ini(file_name);
  WriteText(ini, "CurrentLingua", settings.CurrentLingua);
  WriteText(ini, "OziPath", settings.OziPath);
  WriteText(ini, "OziData", settings.OziData);
  WriteText(ini, "VariSpaceFont", settings.VariSpaceFont);
  WriteText(ini, "MonoSpaceFont", settings.MonoSpaceFont);
  ini.WriteInteger(kSettingsSection, "GlobalFontHeigth", settings.GlobalFontHeigth);
  ini.WriteInteger(kSettingsSection, "ScriptFontHeigth", settings.ScriptFontHeigth);
  ini.WriteInteger(kSettingsSection, "ListFontHeigth", settings.ListFontHeigth);
  ini.WriteInteger(kSettingsSection, "MenuChangeSpeed", settings.MenuChangeSpeed);
  WriteText(ini, "TelefonFileName", settings.TelefonFileName);
  WriteText(ini, "WorkDir", settings.WorkDir);
  // Comes after the last write, so that the update covers every key.
  ini.UpdateFile();
}

}  // namespace zelkor
