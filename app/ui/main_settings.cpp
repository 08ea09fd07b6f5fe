// The main window's part of the settings: reading and writing Zelkor.ini,
// the question on leaving, and the choice of a language.
#include <algorithm>

#include "app/ui/app_text.h"
#include "app/ui/main_dlg.h"
#include "app/ui/setup_dlg.h"
#include "framework/settings.h"
#include "framework/ui/handler_errors.h"

namespace zelkor {
namespace {

constexpr int kLanguageNextStartText = 1350;

}  // namespace

void TMainDlg::LoadSettings() {
  zelkor::LoadSettings(Settings, std::filesystem::path(settingsFile_));
  // Windows at a larger height would cut their labels at this screen size.
  const int32_t largest = LargestFontHeight(IsLargeScreen());
  for (int32_t* height : {&Settings.GlobalFontHeigth, &Settings.ScriptFontHeigth, &Settings.ListFontHeigth}) {
    *height = std::min(*height, largest);
  }
}

void TMainDlg::SaveSettings() { zelkor::SaveSettings(Settings, std::filesystem::path(settingsFile_)); }

bool TMainDlg::SaveSettingsAsk(TMiniAppControl*) {
  if (MessageBox(LText(13), MB_ICONQUESTION | MB_YESNO) != IDYES) return false;
  try {
    SaveSettings();
  } catch (...) {
    // The user asked to leave: say that the settings could not be stored,
    // then leave all the same (staying would leave no way out).
    ErrorBox(ErrorText(std::current_exception()));
  }
  return true;
}

void TMainDlg::ChooseLanguage(TMiniAppObject* sender) {
  auto* item = dynamic_cast<TMiniAppMenuItem*>(sender);
  if (!item) return;
  const auto& names = Lingua.LanguageNames();
  if (item->Tag < 0 || item->Tag >= static_cast<int32_t>(names.size())) return;
  Settings.CurrentLingua = names[item->Tag];
  SaveSettings();
  // The texts already on screen stay until the next start; the mark shows the
  // choice at once and the box says when it applies.
  for (TMiniAppMenuItem* language : languageItems_) language->SetChecked(language == item);
  InfoBox(LText(kLanguageNextStartText));
}

}  // namespace zelkor
