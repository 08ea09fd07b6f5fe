// The main window's part of the settings: reading and writing Zelkor.ini,
// the question on leaving, and the choice of a language.
#include <algorithm>

#include "app/ui/app_text.h"
#include "app/ui/main_dlg.h"
#include "app/ui/setup_dlg.h"
#include "framework/language_message.h"
#include "framework/settings.h"
#include "framework/unicode_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/handler_errors.h"

namespace zelkor {
namespace {

constexpr int kLanguageNextStartText = 1350;
constexpr int kStoredNumberReplacedText = 2030;

}  // namespace

void TMainDlg::LoadSettings() {
  // Windows at a larger height would cut their texts at this screen size:
  // the largest one is used, and the user is told once the texts are loaded.
  replacedNumbers_ = zelkor::LoadSettings(Settings, std::filesystem::path(settingsFile_),
                                          LargestFontHeight(IsLargeScreen()));
}

void TMainDlg::ReportReplacedNumbers() {
  if (replacedNumbers_.empty()) return;
  std::u16string text;
  for (const TStoredNumberReplaced& number : replacedNumbers_) {
    if (!text.empty()) text += u"\r\n";
    text += LanguageMessage(kStoredNumberReplacedText,
                            u"Zelkor.ini holds %s=%s, which is no whole number from %d to %d; Zelkor uses %d.",
                            {number.key, Utf8ToUtf16(number.stored), number.low, number.high, number.used});
  }
  WarningBox(WideFromU16(text));
  replacedNumbers_.clear();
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
