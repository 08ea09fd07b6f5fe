/*
 * Gives the coordinate tool windows a shared ending for their menu and a shared way to take a
 * position from the clipboard. PasteCoordinates asks ClipboardPosition, which gets the text
 * through PastedText, reads a pair from it and lets PastedPositionRead judge the result. The step
 * that refuses shows the error box itself and returns failure, so the callers above it just give
 * up without a second message.
 */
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

// Call it last: the menu bar is created here, once the window's own items are in the popup.
void FinishToolMenu(TMiniAppWindow* window, TMiniAppMenuPopup* popup) {
  AddDialogIO(window, popup);
  AddWGS84Type(window, popup);
  window->GetMainMenu()->CreateMenuBar();
}

namespace {

// The texts of a refusal, each naming what was found and what of it could not
// be read.
constexpr int32_t kTextSignAndLetter = 2340;
constexpr int32_t kTextLooseSign = 2341;
constexpr int32_t kTextStrayLetter = 2342;
constexpr int32_t kTextStrayMark = 2343;
constexpr int32_t kTextBeyondSixty = 2344;
constexpr int32_t kTextLatitudeRange = 2345;
constexpr int32_t kTextLongitudeRange = 2346;
constexpr int32_t kTextSeveralReadings = 2347;
constexpr int32_t kTextGridPair = 2348;
constexpr int32_t kTextUnread = 2349;
constexpr int32_t kTextInvalidSentence = 2350;

// LongitudeRange and None share the text after the switch, so a value is returned on each path.
int32_t RefusalText(TPairDoubt doubt) {
  switch (doubt) {
    case TPairDoubt::SignAndLetter: return kTextSignAndLetter;
    case TPairDoubt::LooseSign: return kTextLooseSign;
    case TPairDoubt::StrayLetter: return kTextStrayLetter;
    case TPairDoubt::StrayMark: return kTextStrayMark;
    case TPairDoubt::BeyondSixty: return kTextBeyondSixty;
    case TPairDoubt::LatitudeRange: return kTextLatitudeRange;
    case TPairDoubt::SeveralReadings: return kTextSeveralReadings;
    case TPairDoubt::GridPair: return kTextGridPair;
    case TPairDoubt::Unread: return kTextUnread;
    case TPairDoubt::InvalidSentence: return kTextInvalidSentence;
    case TPairDoubt::LongitudeRange:
    case TPairDoubt::None: break;
  }
  return kTextLongitudeRange;
}

// A part of the pasted text quoted on one line of the box.
std::u16string QuotedPart(std::u16string_view text, std::size_t begin, std::size_t end) {
  // The end lies one past the part: 5 and 9 quote the four characters 5 to 8. Line breaks and
  // tabs, which would split the line in the box, then become blanks.
  std::u16string part = QuoteOutsideText(text.substr(begin, end - begin));
  for (char16_t& c : part) {
    if (c == u'\r' || c == u'\n' || c == u'\t' || c == u'\f' || c == u'\v') c = u' ';
  }
  return part;
}

}  // namespace

std::optional<std::u16string> PastedText(TMiniAppWindow* window) {
  const std::wstring text = GetClipboardText(window->Handle);
  if (text.empty()) {
    window->ErrorBox(ToolText(295));
    return std::nullopt;
  }
  // Wide text as it came: U+2212, the minus of many web pages, stays a minus.
  return std::u16string(text.begin(), text.end());
}

bool PastedPositionRead(TMiniAppWindow* window, std::u16string_view text, const TCoordinatePair& pair) {
  switch (pair.reading) {
    case TPairReading::Found:
      return true;
    case TPairReading::NotFound:
      window->ErrorBox(WideFromU16(LanguageFormat(294, {QuoteOutsideText(text)})));
      return false;
    case TPairReading::Refused:
      break;
  }
  // Both ranges of the pair are positions in text, so text must be the very one the pair was read
  // from.
  window->ErrorBox(WideFromU16(LanguageFormat(
      RefusalText(pair.doubt),
      {QuotedPart(text, pair.begin, pair.end), QuotedPart(text, pair.doubtBegin, pair.doubtEnd)})));
  return false;
}

bool ClipboardPosition(TMiniAppWindow* window, double& latitude, double& longitude) {
  const std::optional<std::u16string> text = PastedText(window);
  if (!text) return false;
  const TCoordinatePair pair = ReadCoordinatePair(*text);
  // The caller's latitude and longitude are set only after this check, so a refused paste leaves
  // them alone.
  if (!PastedPositionRead(window, *text, pair)) return false;
  latitude = pair.latitude;
  longitude = pair.longitude;
  return true;
}

bool PasteCoordinates(TMiniAppWindow* window, TMiniAppEdit* latitude, TMiniAppEdit* longitude) {
  double lat = 0, lon = 0;
  // Beep and fields wait until nothing can be refused any more, so a refusal never leaves one
  // field new and the other old.
  if (!ClipboardPosition(window, lat, lon)) return false;
  MessageBeep(0);
  SetFieldText(latitude, FormatLatitude(lat, true));
  SetFieldText(longitude, FormatLongitude(lon, true));
  return true;
}

}  // namespace zelkor
