#include "field/ui/locator_dlg.h"
#include "framework/language_message.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "framework/coord_text.h"
#include "framework/lingua.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "field/nmea_replay.h"
#include "field/position_source.h"

namespace zelkor {
namespace {

// Rectangles in the order the controls are made (the framework moves the
// controls to them by that order): 0-1 the buttons, 2-27 the rows' captions
// and values, 28-33 the averages and their spreads, 34-36 the average rows'
// captions, 37 the message count, 38 the position count, 39 the status line.
constexpr int kLocatorRectCount = 40;
constexpr int kFirstRowRect = 2;
constexpr int kFirstAverageRect = 28;
constexpr int kFirstAverageCaption = 34;
constexpr int kMessageCountRect = 37;
constexpr int kPositionCountRect = 38;
constexpr int kStatusRect = 39;
constexpr int kSourceFailedText = 1301;
// "The GPS source %s holds no NMEA sentence. ..."
constexpr int kSourceHoldsNoSentenceText = 1951;
// "The GPS source %s is a replay log of %s bytes, more than the %s bytes ..."
// and, for one whose size is not known, "... goes on beyond the %s bytes ..."
constexpr int kSourceTooLargeText = 2111, kSourceBeyondCapText = 2112;
constexpr int kWaitFailedText = 1468;  // status line when waiting for the receiver failed
constexpr COLORREF kValueColour = RGB(230, 230, 230);
constexpr int kFirstRowText = 186;
constexpr int kFirstAverageText = 203;  // "Ø Breite", "Ø Länge", "Ø HDOP"

std::u16string Digits(std::uintmax_t n) {
  std::u16string digits;
  for (const char c : std::to_string(n)) digits += static_cast<char16_t>(c);
  return digits;
}

// Why the driver's receiver stays off, as the driver says it in the device
// state's prefix (gps_records.h), for the source of that name.
std::u16string SourceOffMessage(std::u16string_view reason, const std::u16string& name) {
  if (reason == kGpsSourceHoldsNoSentence) return LanguageFormat(kSourceHoldsNoSentenceText, {name});
  const std::u16string_view too_large = kGpsSourceTooLarge;
  if (!reason.starts_with(too_large)) return LanguageFormat(kSourceFailedText, {name});
  const std::u16string_view size = reason.substr(too_large.size());
  if (size.empty()) return LanguageFormat(kSourceBeyondCapText, {name, Digits(kMaxReplayFileBytes)});
  return LanguageFormat(kSourceTooLargeText, {name, std::u16string(size), Digits(kMaxReplayFileBytes)});
}

std::wstring Fixed(double v, int decimals) { return WideFromAnsi(FormatFixed(v, decimals)); }

std::wstring Deviation(double v, int decimals) { return L"+-" + Fixed(v, decimals); }

std::wstring Padded(const std::wstring& caption) {
  std::wstring s = caption.substr(0, 9);
  s.resize(10, L' ');
  return s;
}

}  // namespace

TGC_Locator::TGC_Locator(TMiniAppWindow* owner, const TGpsDriver& driver, DWORD waitMs)
    : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(183));
  SetControlsPos(std::make_unique<TControlsPos>(kLocatorRectCount));
  CreateWnd(L"LocatorDlg", Settings.GlobalFontHeigth, true, false);
  // A notification about once a second must not re-activate the window each
  // time: on a desktop that pulls the focus from other programs.
  ActivateOnToolNotify = false;

  TMiniAppMainMenu* menu = GetMainMenu();
  auto close = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); });
  AddMenuItem(this, menu, ToolText(4), close);
  TMiniAppMenuPopup* popup = menu->AddPopup(ToolText(0));
  AddMenuItem(this, popup, ToolText(4), close);
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(200), TMiniAppNotifyEvent::Of<&TGC_Locator::CopyPosition>(this));
  AddMenuItem(this, popup, ToolText(201), TMiniAppNotifyEvent::Of<&TGC_Locator::CopyAsScript>(this));
  AddMenuItem(this, popup, ToolText(216), TMiniAppNotifyEvent::Of<&TGC_Locator::SendPositionBySMS>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(202), TMiniAppNotifyEvent::Of<&TGC_Locator::SaveAsText>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(135), TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Locator.html"); }));
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  onButton_ = AddButton(new TMiniAppButton(this, ToolText(184), rect(0)));
  offButton_ = AddButton(new TMiniAppButton(this, ToolText(185), rect(1)));
  onButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Locator::GPSOn>(this));
  offButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Locator::GPSOff>(this));
  for (int row = 0; row < RowCount; ++row) {
    captions_[row] = AddLabel(new TMiniAppLabel(this, ToolText(kFirstRowText + row), rect(kFirstRowRect + 2 * row)));
    values_[row] = AddLabel(new TMiniAppLabel(this, L"#", rect(kFirstRowRect + 1 + 2 * row)));
    values_[row]->SetBackColor(kValueColour);
  }
  for (int a = 0; a < AverageCount; ++a) {
    averages_[a] = AddLabel(new TMiniAppLabel(this, L"#", rect(kFirstAverageRect + a)));
    averages_[a]->SetBackColor(kValueColour);
  }
  for (int r = 0; r < AverageRowCount; ++r) {
    AddLabel(new TMiniAppLabel(this, ToolText(kFirstAverageText + r), rect(kFirstAverageCaption + r)));
  }
  messageCount_ = AddLabel(new TMiniAppLabel(this, L"", rect(kMessageCountRect)));
  positionCount_ = AddLabel(new TMiniAppLabel(this, L"", rect(kPositionCountRect)));
  status_ = AddLabel(new TMiniAppLabel(this, L"", rect(kStatusRect)));

  device_ = std::make_unique<TGPSDevice>(driver, waitMs);
  device_->TargetWindow = Handle;
  device_->Message = WM_GPSNOTIFY;
}

TGC_Locator::~TGC_Locator() {
  // Nothing averaged leaves no position behind (a "#" would pass for one).
  Settings.LastPositionText[0] = meanLatitude_ == L"#" ? u"" : U16FromWide(meanLatitude_);
  Settings.LastPositionText[1] = meanLongitude_ == L"#" ? u"" : U16FromWide(meanLongitude_);
  device_->Close();
}

void TGC_Locator::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kLocatorRectCount);
  const int h = TextExtent(L"H").cy + 4;
  // A value column shows a latitude in its widest form whole; on a canvas too
  // narrow for it the page scrolls sideways rather than cut the position.
  const int w = TextExtent(L"N 049\u00C2\u00B0 22.2222").cx + 1;
  // The caption column fits every caption (the averages' are the longest).
  int l = 3 * w / 8;
  for (int i = 0; i < RowCount; ++i) l = std::max(l, TextWidth(ToolText(kFirstRowText + i)) + 4);
  for (int r = 0; r < AverageRowCount; ++r) l = std::max(l, TextWidth(ToolText(kFirstAverageText + r)) + 4);
  const int button = TextColumnWidth(this, {184, 185}, 8, 4 * h);
  const int count = 2 * h;
  auto& R = ControlsPos->Rects;
  auto put = [&R](int i, int left, int top, int cw, int ch) { R[i] = {left, top, left + cw, top + ch}; };
  // The buttons in the middle of the top row, a count in each corner; where
  // the counts do not fit beside the buttons they take a row below them.
  const int onLeft = width / 2 - button - 4;
  const bool countsBeside = onLeft >= count + 6 && width / 2 + button + 4 <= width - count - 2;
  const int shift = countsBeside ? 0 : h + 2;
  put(0, std::max(2, onLeft), 2, button, h);
  put(1, std::max(2, onLeft) + button + 4, 2, button, h);
  put(kMessageCountRect, 2, 2 + shift, count, h);
  put(kPositionCountRect, std::max(count + 6, width - count - 2), 2 + shift, count, h);
  for (int row = 0; row < RowCount; ++row) {
    put(kFirstRowRect + 2 * row, 2, shift + (row + 1) * h + 4, l, h);
    put(kFirstRowRect + 1 + 2 * row, l + 4, shift + (row + 1) * h + 4, w, h);
  }
  // Below the readings, after a gap: each average, its spread beside it, or
  // under it where the canvas is too narrow for both.
  const bool spreadBeside = l + 2 * w + 10 <= width;
  const int averageRows = spreadBeside ? 1 : 2;
  for (int r = 0; r < AverageRowCount; ++r) {
    const int top = shift + (RowCount + 1 + averageRows * r) * h + 8;
    put(kFirstAverageCaption + r, 2, top, l, h);
    put(kFirstAverageRect + 2 * r, l + 4, top, w, h);
    if (spreadBeside) {
      put(kFirstAverageRect + 1 + 2 * r, l + w + 6, top, w, h);
    } else {
      put(kFirstAverageRect + 1 + 2 * r, l + 4, top + h, w, h);
    }
  }
  put(kStatusRect, 2, shift + (RowCount + 1 + averageRows * AverageRowCount) * h + 12, std::max(width - 8, l + w),
      2 * h);
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Locator::GetValue(int index) {
  if (index == 0) return meanLatitude_;
  if (index == 1) return meanLongitude_;
  return {};
}

void TGC_Locator::SetValue(int index, const std::wstring& text) {
  if (index == 0) SetAverage(MeanLatitude, text);
  if (index == 1) SetAverage(MeanLongitude, text);
}

void TGC_Locator::SetAverage(Average a, const std::wstring& text) {
  averages_[a]->SetText(text);
  if (a == MeanLatitude) meanLatitude_ = text;
  if (a == MeanLongitude) meanLongitude_ = text;
}

void TGC_Locator::Count(int32_t& counter, TMiniAppLabel* label) {
  ++counter;
  label->SetText(std::to_wstring(counter));
}

bool TGC_Locator::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_GPSNOTIFY) return false;
  // The records are read as copies under the device's lock, never in place
  // while the reader thread may be filling them.
  switch (wParam) {
    case gePosition: ShowPosition(device_->Position()); break;
    case gePositionError: status_->SetText(std::to_wstring(device_->PositionError())); break;
    case geDeviceState: {
      const GPS_DEVICE d = device_->DeviceState();
      std::wstring name;
      for (int i = 0; i < 64 && d.szGPSFriendlyName[i]; ++i) name += static_cast<wchar_t>(d.szGPSFriendlyName[i]);
      status_->SetText(GPSServiceStateName(d.dwServiceState) + L" " + GPSServiceStateName(d.dwDeviceState) + L" " +
                       name);
      // The driver runs but its receiver stays off: the port or the replay
      // file named in its settings cannot be read, or the file holds no
      // NMEA at all.
      if (d.dwServiceState == kGpsStateOn && d.dwDeviceState == kGpsStateOff && !sourceFailureTold_) {
        sourceFailureTold_ = true;
        const std::u16string_view prefix(d.szGPSDriverPrefix, std::size(d.szGPSDriverPrefix));
        WarningBox(WideFromU16(SourceOffMessage(prefix.substr(0, prefix.find(u'\0')), U16FromWide(name))));
      }
      break;
    }
    case geDeviceStateError: status_->SetText(std::to_wstring(device_->DeviceStateError())); break;
    case geTimeout: break;
    case geWaitFailed:
      status_->SetText(ToolText(kWaitFailedText));
      MessageBeep(MB_ICONHAND);
      break;
    default: break;
  }
  if (wParam != geTimeout) Count(messages_, messageCount_);
  result = 1;
  return true;
}

void TGC_Locator::ShowPosition(const GPS_POSITION& p) {
  const uint32_t valid = p.dwValidFields;
  if (valid & kGpsValidLatitude) {
    values_[0]->SetText(WideFromAnsi(FormatLatitude(p.dblLatitude, true)));
    latitude_.Add(p.dblLatitude);
    SetAverage(MeanLatitude, WideFromAnsi(FormatLatitude(latitude_.Mean, true)));
    SetAverage(LatitudeDeviation, Deviation(latitude_.Deviation * 60, 6));
  }
  if (valid & kGpsValidLongitude) {
    values_[1]->SetText(WideFromAnsi(FormatLongitude(p.dblLongitude, true)));
    longitude_.Add(p.dblLongitude);
    SetAverage(MeanLongitude, WideFromAnsi(FormatLongitude(longitude_.Mean(), true)));
    SetAverage(LongitudeDeviation, Deviation(longitude_.Deviation() * 60, 6));
    Count(positions_, positionCount_);
  }
  const struct {
    uint32_t bit;
    int row;
    double value;
  } decimals[] = {
      {kGpsValidSpeed, 2, p.flSpeed},
      {kGpsValidHeading, 3, p.flHeading},
      {kGpsValidMagneticVariation, 4, p.dblMagneticVariation},
      {kGpsValidAltitudeSeaLevel, 5, p.flAltitudeWRTSeaLevel},
      {kGpsValidAltitudeEllipsoid, 6, p.flAltitudeWRTEllipsoid},
      {kGpsValidPdop, 7, p.flPositionDilutionOfPrecision},
  };
  for (const auto& d : decimals) {
    if (valid & d.bit) values_[d.row]->SetText(Fixed(d.value, 2));
  }
  if (valid & kGpsValidHdop) {
    const double h = p.flHorizontalDilutionOfPrecision;
    values_[8]->SetText(Fixed(h, 2));
    hdop_.Add(h);
    SetAverage(MeanHdop, Fixed(hdop_.Mean, 2));
    SetAverage(HdopDeviation, Deviation(hdop_.Deviation, 3));
  }
  if (valid & kGpsValidVdop) values_[9]->SetText(Fixed(p.flVerticalDilutionOfPrecision, 2));
  if (valid & kGpsValidSatelliteCount) values_[10]->SetText(std::to_wstring(p.dwSatelliteCount));
  if (valid & kGpsValidSatellitesUsedPrns) values_[11]->SetText(std::to_wstring(p.dwSatelliteCount));
  if (valid & kGpsValidSatellitesInView) values_[12]->SetText(std::to_wstring(p.dwSatellitesInView));
}

void TGC_Locator::GPSOn(TMiniAppObject*) {
  for (TMiniAppLabel* v : values_) v->SetText(L"#");
  for (int a = 0; a < AverageCount; ++a) SetAverage(static_cast<Average>(a), L"#");
  messages_ = positions_ = 0;
  messageCount_->SetText(L"0");
  positionCount_->SetText(L"0");
  latitude_.Clear();
  longitude_.Clear();
  hdop_.Clear();
  sourceFailureTold_ = false;
  if (!device_->Open()) ErrorBox(ToolText(199));
}

void TGC_Locator::GPSOff(TMiniAppObject*) {
  device_->Close();
  status_->SetText(L"");
}

void TGC_Locator::CopyPosition(TMiniAppObject*) { CopyStringToClipboard(meanLatitude_ + L" " + meanLongitude_); }

void TGC_Locator::CopyAsScript(TMiniAppObject*) {
  CopyStringToClipboard(WideFromAnsi(PositionAssignments(AnsiFromWide(meanLatitude_), AnsiFromWide(meanLongitude_))));
}

void TGC_Locator::SendPositionBySMS(TMiniAppObject*) {
  SendPositionAsTextMessage(this, AnsiFromWide(meanLatitude_ + L"\r\n" + meanLongitude_));
}

std::string TGC_Locator::PageText() {
  std::wstring text;
  for (int row = 0; row < RowCount; ++row) text += Padded(captions_[row]->GetText()) + values_[row]->GetText() + L"\r\n";
  text += L"\r\n\r\n";
  text += Padded(ToolText(203)) + averages_[MeanLatitude]->GetText() + L" " + averages_[LatitudeDeviation]->GetText() +
          L"\r\n";
  text += Padded(ToolText(204)) + averages_[MeanLongitude]->GetText() + L" " +
          averages_[LongitudeDeviation]->GetText() + L"\r\n";
  text += Padded(ToolText(205)) + averages_[MeanHdop]->GetText() + L" " + averages_[HdopDeviation]->GetText() + L"\r\n";
  text += Padded(ToolText(206)) + positionCount_->GetText() + L"\r\n";
  return AnsiFromWide(text);
}

void TGC_Locator::WritePage(const std::wstring& fileName) {
  std::filesystem::path path(fileName);
  path.replace_extension(L".txt");
  SaveTextFile(path, PageText());
}

void TGC_Locator::SaveAsText(TMiniAppObject*) {
  std::wstring file;
  const int result = SaveFileDialog(this, std::wstring(L"All (*.txt)\0*.txt\0", 18), ToolText(48),
                                    WideFromU16(Settings.WorkDir), file);
  if (result == kSaveCancelled) return;
  if (result == kSaveEmptyName || file.empty()) {
    ErrorBox(ToolText(207));
    return;
  }
  try {
    WritePage(file);
  } catch (const std::exception&) {
    ErrorBox(ErrorText(std::current_exception()));
  }
}

std::unique_ptr<TMiniAppWindow> MakeLocatorDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Locator>(owner); }

}  // namespace zelkor
