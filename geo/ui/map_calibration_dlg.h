#pragma once
// TGC_OziCal: calibrates a scanned map for OziExplorer. The user loads a BMP
// or JPEG image, taps up to 30 points on it, types each point's latitude and
// longitude, and writes an OziExplorer ".map" file next to the image. The
// image is shown one image pixel per screen pixel in a scrolling view.
// Points placed or typed and not yet written are never dropped without a
// question: closing the window in any way, and another image, ask whether
// to write the map file first.
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/edit.h"
#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/scroll_box.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "geo/calibration_session.h"

namespace zelkor {

// Posted to a tool window to run work after a modal dialog has gone.
inline constexpr UINT WM_TOOLNOTIFY = WM_USER + 1;

class TGC_OziCal final : public TMiniAppWindow {
 public:
  explicit TGC_OziCal(TMiniAppWindow* owner);
  ~TGC_OziCal() override;
  void ComputeLayout(int width, int height) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  void OpenImage(TMiniAppObject* sender);
  // Loads the image at ImagePath; an image that cannot be read leaves the
  // window as it was and says so.
  void LoadImage();
  void NextPoint(TMiniAppObject* sender);
  void PrevPoint(TMiniAppObject* sender);
  void DeletePoint(TMiniAppObject* sender);
  void WriteMapCommand(TMiniAppObject* sender);
  // Stores the current point and writes the map file; no file without an
  // image, and a file that cannot be written is reported (false then).
  bool WriteMapFile();
  // Points placed, moved or typed on the image shown since the map file was
  // last written or the image loaded.
  bool Unwritten();

  std::wstring ImagePath;
  const TCalibrationSession& Session() const { return session_; }
  bool ImageLoaded() const { return imageLoaded_; }
  int OffsetX() const { return offsetX_; }
  int OffsetY() const { return offsetY_; }
  TMiniAppEdit* LatitudeField() const { return latitude_; }
  TMiniAppEdit* LongitudeField() const { return longitude_; }
  TMiniAppEdit* RowField() const { return row_; }
  TMiniAppEdit* ColumnField() const { return column_; }
  TMiniAppLabel* PointLabel() const { return pointLabel_; }
  TMiniAppLabel* FileLabel() const { return fileLabel_; }
  TMiniAppButton* DeleteButton() const { return deleteButton_; }
  TMiniAppButton* NextButton() const { return nextButton_; }
  TMiniAppButton* PrevButton() const { return prevButton_; }
  TMiniAppScrollBox* MapView() const { return mapView_; }

 private:
  void FieldRefused();
  // The fields' texts as they stand.
  std::vector<std::wstring> FieldTexts();
  // The points as they are now count as written.
  void MarkWritten();
  // Before the points go: true when they may (written, or let go), false when
  // the user stays with them.
  bool SettlePoints();
  bool CloseQuery(TMiniAppControl* sender);
  TPointFields ReadPointFields();
  void ShowPoint();
  void ScrollToPoint();
  void UpdateScrollBars();
  void MapMouseDown(TMiniAppControl* sender, WPARAM keys, int x, int y);
  void MapHScroll(TMiniAppControl* sender, int delta);
  void MapVScroll(TMiniAppControl* sender, int delta);
  void MapPaint(TMiniAppObject* sender);
  void PaintMap();
  void DrawPoints(TCanvas& canvas);
  void DrawPointMark(TCanvas& canvas, int number, int x, int y, const TCalibrationPoint& point);

  TCalibrationSession session_;
  TCalibrationPoints writtenPoints_{};
  std::vector<std::wstring> shownFields_;
  TMiniAppLabel* fileLabel_ = nullptr;
  TMiniAppLabel* pointLabel_ = nullptr;
  TMiniAppButton* deleteButton_ = nullptr;
  TMiniAppButton* nextButton_ = nullptr;
  TMiniAppButton* prevButton_ = nullptr;
  TMiniAppEdit* latitude_ = nullptr;
  TMiniAppEdit* longitude_ = nullptr;
  TMiniAppEdit* row_ = nullptr;
  TMiniAppEdit* column_ = nullptr;
  TMiniAppScrollBox* mapView_ = nullptr;
  bool imageLoaded_ = false;
  std::wstring loadedPath_;  // the image shown
  std::unique_ptr<TBitmap> bitmap_;
  int centreX_ = 0, centreY_ = 0;
  int halfViewWidth_ = 0, halfViewHeight_ = 0;
  int imageWidth_ = 0, imageHeight_ = 0;
  int offsetX_ = 0, offsetY_ = 0;
};

std::unique_ptr<TMiniAppWindow> MakeOziCalDlg(TMiniAppWindow* owner);

}  // namespace zelkor
