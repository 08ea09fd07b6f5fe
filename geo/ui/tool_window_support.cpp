#include "geo/ui/tool_window_support.h"
#include "framework/language_message.h"

#include "ciphers/coordinate_pair_finder.h"
#include "framework/coord_text.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/window_helpers.h"

namespace zelkor {

void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  AddDialogIO(window, popup);
  AddWGS84Type(window, popup);
  window->GetMainMenu()->CreateMenuBar();
}

bool ClipboardPosition(TMiniAppWindow* window, double& latitude, double& longitude) {
  const std::wstring text = GetClipboardText(window->Handle);
  if (text.empty()) {
    window->ErrorBox(ToolText(295));
    return false;
  }
  const std::u16string text16(text.begin(), text.end());
  if (!FindCoordinatePair(text16, CoordinatePairPattern, latitude, longitude)) {
    window->ErrorBox(WideFromU16(LanguageFormat(294, {QuoteOutsideText(text16)})));
    return false;
  }
  return true;
}

bool PasteCoordinates(TMiniAppWindow* window, TMiniAppEdit* latitude, TMiniAppEdit* longitude) {
  double lat = 0, lon = 0;
  if (!ClipboardPosition(window, lat, lon)) return false;
  MessageBeep(0);
  SetFieldText(latitude, FormatLatitude(lat, true));
  SetFieldText(longitude, FormatLongitude(lon, true));
  return true;
}

}  // namespace zelkor
