#pragma once
// TGC_Locator: the GPS position page. Shows the receiver's live values row by
// row (each row only when the record marks it valid), averages latitude,
// longitude and HDOP with their population deviations while the GPS is on,
// and copies, saves or hands on the averaged position. When the page closes
// the averaged texts stay behind for the other tools (LastPositionText).
#include <memory>
#include <string>

#include "field/longitude_mean.h"
#include "field/running_variance.h"
#include "field/ui/gps_device.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Locator final : public TMiniAppWindow {
 public:
  enum { RowCount = 13, AverageRowCount = 3 };
  // The averages, each with its spread, on rows of their own below the readings.
  enum Average { MeanLatitude, LatitudeDeviation, MeanLongitude, LongitudeDeviation, MeanHdop, HdopDeviation, AverageCount };

  // driver and waitMs: as TGPSDevice takes them (tests give a fake driver).
  explicit TGC_Locator(TMiniAppWindow* owner, const TGpsDriver& driver = GPSDriver(), DWORD waitMs = 2000);
  ~TGC_Locator() override;

  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 2; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void GPSOn(TMiniAppObject* sender);
  void GPSOff(TMiniAppObject* sender);
  void CopyPosition(TMiniAppObject* sender);
  void CopyAsScript(TMiniAppObject* sender);
  void SendPositionBySMS(TMiniAppObject* sender);
  void SaveAsText(TMiniAppObject* sender);
  // The page as its text file holds it (Windows-1252, CR LF).
  std::string PageText();
  // The text file written to the name, its extension made ".txt".
  void WritePage(const std::wstring& fileName);

  TMiniAppLabel* RowValue(int row) const { return values_[row]; }
  TMiniAppLabel* AverageLabel(Average a) const { return averages_[a]; }
  TMiniAppLabel* MessageCountLabel() const { return messageCount_; }
  TMiniAppLabel* PositionCountLabel() const { return positionCount_; }
  TMiniAppLabel* StatusLine() const { return status_; }
  TMiniAppButton* OnButton() const { return onButton_; }
  TMiniAppButton* OffButton() const { return offButton_; }
  TGPSDevice& Device() { return *device_; }

 private:
  void ShowPosition(const GPS_POSITION& p);
  void SetAverage(Average a, const std::wstring& text);
  void Count(int32_t& counter, TMiniAppLabel* label);

  TMiniAppButton* onButton_ = nullptr;
  TMiniAppButton* offButton_ = nullptr;
  TMiniAppLabel* captions_[RowCount] = {};
  TMiniAppLabel* values_[RowCount] = {};
  TMiniAppLabel* averages_[AverageCount] = {};
  TMiniAppLabel* messageCount_ = nullptr;
  TMiniAppLabel* positionCount_ = nullptr;
  TMiniAppLabel* status_ = nullptr;
  int32_t messages_ = 0;
  int32_t positions_ = 0;
  // The unreadable source is told once per switching on, not at every retry.
  bool sourceFailureTold_ = false;
  std::unique_ptr<TGPSDevice> device_;
  TVarianz latitude_, hdop_;
  TLongitudeMean longitude_;  // on the circle: fixes either side of the date line
  // The mean texts as last shown, kept for LastPositionText at closing.
  std::wstring meanLatitude_ = L"#", meanLongitude_ = L"#";
};

std::unique_ptr<TMiniAppWindow> MakeLocatorDlg(TMiniAppWindow* owner);

// Hands the averaged position (latitude CR LF longitude, 8-bit text) to the
// text-message window over owner.
void SendPositionAsTextMessage(TMiniAppWindow* owner, const std::string& text);

}  // namespace zelkor
