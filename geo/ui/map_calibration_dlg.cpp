/*
 * Ties pixels of a picture to latitudes and longitudes, point by point, and writes the result as a
 * map file. OpenImage picks the path and posts a message; LoadImage then decodes the picture and
 * restarts the session. session_ holds the points while the edits show the current one, so
 * stepping and writing hand it the typed texts first. writtenPoints_ and shownFields_ remember the
 * last settled state, and comparing with them decides whether unwritten work must be settled
 * before closing or changing the picture. offsetX_ and offsetY_ translate between picture pixels
 * and the view.
 */
#include "geo/ui/map_calibration_dlg.h"
#include "framework/language_message.h"

#include <exception>
#include <filesystem>

#include "framework/file_error_text.h"
#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/gfx_jpeg.h"
#include "framework/ui/menus.h"
#include "framework/ui/unsaved_work.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

// Messages of our own for what could not be done: the image or the map file
// named, and a write asked for before any image was opened.
constexpr int kImageNotLoadedText = 900;
constexpr int kMapNotWrittenText = 901;
constexpr int kNoImageText = 902;
constexpr int kUnwrittenPointsText = 605;

// Compares exactly, with no tolerance, and includes the values of points that are not set, so a
// change to either counts as unwritten work.
bool SamePoints(const TCalibrationPoints& a, const TCalibrationPoints& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const TCalibrationPoint &p = a[i], &q = b[i];
    if (p.set != q.set || p.x != q.x || p.y != q.y || p.latitude != q.latitude || p.longitude != q.longitude) {
      return false;
    }
  }
  return true;
}

// The search runs on the file name alone, so a dot in a folder name is not taken for an extension.
// The dot is kept: a.b.jpg gives .JPG, and a name without a dot gives an empty text.
std::wstring UpperExtension(const std::wstring& path) {
  const std::wstring name = FileNamePart(path);
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return {};
  std::wstring ext = name.substr(dot);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(towupper(c));
  return ext;
}

std::wstring Formatted(int text, const std::wstring& argument) {
  return WideFromU16(LanguageFormat(text, {U16FromWide(argument)}));
}

}  // namespace

TGC_OziCal::TGC_OziCal(TMiniAppWindow* owner) : TMiniAppWindow(owner, false) {
  SetCaptionText(ToolText(224));
  SetControlsPos(std::make_unique<TControlsPos>(12));
  CreateWnd(L"OziCalDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMenuPopup* popup = StartToolMenu(this, 1, L"Kalibrierung.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(225), TMiniAppNotifyEvent::Of<&TGC_OziCal::WriteMapCommand>(this));
  AddMenuItem(this, popup, ToolText(228), TMiniAppNotifyEvent::Of<&TGC_OziCal::OpenImage>(this));
  FinishToolMenu(this, popup);

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  // The numbers must match those ComputeLayout fills: 0 to 3 the labels, 4 to 6 the buttons, 7 to
  // 10 the edits, 11 the map view.
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  fileLabel_ = AddLabel(new TMiniAppLabel(this, L"", rect(0)));
  pointLabel_ = AddLabel(new TMiniAppLabel(this, L"1", rect(1)));
  AddLabel(new TMiniAppLabel(this, ToolText(121), rect(2)));
  AddLabel(new TMiniAppLabel(this, ToolText(122), rect(3)));
  deleteButton_ = AddButton(new TMiniAppButton(this, L"x", rect(4)));
  nextButton_ = AddButton(new TMiniAppButton(this, L">", rect(5)));
  prevButton_ = AddButton(new TMiniAppButton(this, L"<", rect(6)));
  deleteButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_OziCal::DeletePoint>(this));
  nextButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_OziCal::NextPoint>(this));
  prevButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_OziCal::PrevPoint>(this));
  latitude_ = AddEdit(new TMiniAppEdit(this, L"", rect(7), false, false));
  longitude_ = AddEdit(new TMiniAppEdit(this, L"", rect(8), false, false));
  row_ = AddEdit(new TMiniAppEdit(this, L"", rect(9), false, false));
  column_ = AddEdit(new TMiniAppEdit(this, L"", rect(10), false, false));
  mapView_ = AddScrollBox(new TMiniAppScrollBox(this, L"", rect(11),
                                                TMiniAppScrollBox::kHorizontalBar | TMiniAppScrollBox::kVerticalBar));
  mapView_->OnPaint = TMiniAppNotifyEvent::Of<&TGC_OziCal::MapPaint>(this);
  mapView_->OnHScroll = TMiniAppScrollEvent::Of<&TGC_OziCal::MapHScroll>(this);
  mapView_->OnVScroll = TMiniAppScrollEvent::Of<&TGC_OziCal::MapVScroll>(this);
  mapView_->OnMouseDown = TMiniAppMouseEvent::Of<&TGC_OziCal::MapMouseDown>(this);
  PaintChild = mapView_->Handle;
  bitmap_ = std::make_unique<TBitmap>();
  OnCloseQuery = TMiniAppCloseQueryEvent::Of<&TGC_OziCal::CloseQuery>(this);
  GuardsUnsavedWork = true;
}

TGC_OziCal::~TGC_OziCal() = default;

void TGC_OziCal::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(12);
  const int h = LayoutUnit(this);
  auto put = [&](int i, int left, int top, int w, int hh) { ControlsPos->Rects[i] = {left, top, left + w, top + hh}; };
  // The latitude and longitude labels as wide as their texts; the fields follow.
  const int l = TextColumnWidth(this, {121, 122}, 4, 3 * h);
  put(0, 4, 4, 7 * h, h);
  for (int k = 1; k <= 3; ++k) put(k, 4, k * (h + 4) + 4, l, h);
  // The buttons are placed from the right edge inwards, so on screen they read <, > and x. With
  // width 240 and h = 20 their left edges are 212 for x, 188 for > and 164 for <.
  for (int k = 0; k < 3; ++k) put(4 + k, width - 4 - (k + 1) * (h + 4), h + 8, h, h);
  for (int k = 0; k < 2; ++k) put(7 + k, l + 8, (k + 2) * (h + 4) + 5, 6 * h, h);
  for (int k = 0; k < 2; ++k) put(9 + k, l + 6 * h + 12, (k + 2) * (h + 4) + 5, 3 * h, h);
  // The map view takes what is left under the column field: with h = 20 that field ends at 97 and
  // the view starts at 101.
  const int t = ControlsPos->Rects[10].bottom + 4;
  put(11, 0, t, width, height - t);
  halfViewWidth_ = width / 2;
  halfViewHeight_ = (height - t) / 2;
}

bool TGC_OziCal::HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != WM_TOOLNOTIFY) return false;
  // OpenImage posts this message, so loading starts after the menu command has returned.
  LoadImage();
  result = 0;
  return true;
}

void TGC_OziCal::OpenImage(TMiniAppObject*) {
  // The length is given because the text holds nulls, at the first of which it would otherwise
  // end: 13 + 1 + 11 + 1 = 26. The string's own terminator adds the second closing null that a
  // Win32 filter list ends with.
  static const std::wstring filter(L"All (BMP,JPG)\0*.BMP;*.JPG\0", 26);
  // The folder of the last map, or before the first the program's data
  // folder (never the process's current one, which the user did not choose).
  const size_t cut = ImagePath.find_last_of(L"\\/");
  std::wstring folder = cut == std::wstring::npos ? L"" : ImagePath.substr(0, cut + 1);
  if (folder.empty()) folder = WideFromU16(Settings.DataDir);
  std::wstring name = FileNamePart(ImagePath);
  if (!OpenFileDialog(this, filter, ToolText(229), folder, name)) return;
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // The new image starts its points anew.
  if (!SettlePoints()) return;
  // The map file's third line holds the image's full path, which its other
  // readers (the map program) open.
  wchar_t full[MAX_PATH * 4] = {};
  // A return of 0 means failure, and one of at least the buffer size means the path did not fit;
  // both fall back to the name as the dialog gave it.
  const DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH * 4, full, nullptr);
  ImagePath = length > 0 && length < MAX_PATH * 4 ? std::wstring(full, length) : name;
  PostMessageW(Handle, WM_TOOLNOTIFY, 0, 0);
}

void TGC_OziCal::LoadImage() {
  // Decodes into a bitmap of its own, so bitmap_ is replaced only once loading has succeeded.
  auto loaded = std::make_unique<TBitmap>();
  try {
    if (UpperExtension(ImagePath) == L".BMP") {
      loaded->LoadFromFile(std::filesystem::path(ImagePath));
    } else {
      TJPEGImage jpeg;
      jpeg.LoadFromFile(std::filesystem::path(ImagePath));
      loaded->Assign(jpeg);
    }
  } catch (const std::exception&) {
    // The image shown so far, its path and its points stay, so that a map
    // file is still written for the image the points were placed on.
    const std::wstring failed = FileNamePart(ImagePath);
    // OpenImage has already set ImagePath to the new file. With no earlier picture it stays so,
    // but imageLoaded_ is still false and keeps a map file from being written for it.
    if (imageLoaded_) ImagePath = loadedPath_;
    ErrorBox(Formatted(kImageNotLoadedText, failed));
    return;
  }
  bitmap_ = std::move(loaded);
  imageLoaded_ = true;
  loadedPath_ = ImagePath;
  fileLabel_->SetText(FileNamePart(ImagePath));
  offsetX_ = offsetY_ = 0;
  imageWidth_ = bitmap_->Width();
  imageHeight_ = bitmap_->Height();
  centreX_ = imageWidth_ / 2;
  centreY_ = imageHeight_ / 2;
  UpdateScrollBars();
  // Restart comes before ShowPoint, which shows the session's current point, and MarkWritten comes
  // last, so the fresh session counts as nothing to save.
  session_.Restart();
  ShowPoint();
  MarkWritten();
}

void TGC_OziCal::UpdateScrollBars() {
  RECT client{};
  mapView_->GetClientRect(client);
  mapView_->SetHorzScroll({0, imageWidth_ < 0 ? 0 : imageWidth_, static_cast<int>(client.right - client.left) + 1, 0, 0});
  mapView_->SetVertScroll({0, imageHeight_ < 0 ? 0 : imageHeight_, static_cast<int>(client.bottom - client.top) + 1, 0, 0});
}

TPointFields TGC_OziCal::ReadPointFields() {
  return {NumberFieldText(latitude_), NumberFieldText(longitude_), NumberFieldText(row_), NumberFieldText(column_)};
}

void TGC_OziCal::ShowPoint() {
  pointLabel_->SetText(std::to_wstring(session_.Current + 1));
  const TPointFields f = session_.Fields();
  SetFieldText(latitude_, f.latitude);
  SetFieldText(longitude_, f.longitude);
  SetFieldText(row_, f.row);
  SetFieldText(column_, f.column);
  // Taken from the controls after they were filled, so that a later difference means typing the
  // session has not stored.
  shownFields_ = FieldTexts();
  PaintMap();
}

std::vector<std::wstring> TGC_OziCal::FieldTexts() {
  return {latitude_->GetText(), longitude_->GetText(), row_->GetText(), column_->GetText()};
}

// Work is unwritten in two ways: the stored points differ from those last written, or the edits
// differ from the texts ShowPoint or MarkWritten last recorded.
bool TGC_OziCal::Unwritten() {
  // Without an image no map file can be written: nothing would be kept.
  return imageLoaded_ && (!SamePoints(session_.Points, writtenPoints_) || FieldTexts() != shownFields_);
}

void TGC_OziCal::MarkWritten() {
  writtenPoints_ = session_.Points;
  shownFields_ = FieldTexts();
}

bool TGC_OziCal::SettlePoints() {
  return !Unwritten() || SettleUnsavedWork(*this, ToolText(kUnwrittenPointsText), [this] { return WriteMapFile(); });
}

bool TGC_OziCal::CloseQuery(TMiniAppControl*) { return SettlePoints(); }

// A refused field is named in the error box with what it allows; the point
// stays as it was.
void TGC_OziCal::FieldRefused() {
  const int labels[4] = {121, 122, 1203, 1204};
  // Field numbers follow the order of ReadPointFields: 0 latitude, 1 longitude, 2 row, 3 column. A
  // negative BadField is treated as the latitude, which keeps the index into labels valid.
  const int field = session_.BadField < 0 ? 0 : session_.BadField;
  if (field < 2) {
    const TAngleField kind = field == 0 ? TAngleField::Latitude : TAngleField::Longitude;
    AngleFieldErrorBox(this, ToolText(labels[field]), (field == 0 ? latitude_ : longitude_)->GetText(), kind);
  } else {
    FieldValueErrorBox(this, ToolText(labels[field]), (field == 2 ? row_ : column_)->GetText(),
                       {0, static_cast<double>(LargestPixel)}, TNumberForm::Whole);
  }
}

void TGC_OziCal::NextPoint(TMiniAppObject*) {
  // The typed texts go along with the step; when the session refuses them, neither the fields
  // shown nor the scroll position changes.
  if (!session_.Next(ReadPointFields())) {
    FieldRefused();
    return;
  }
  ShowPoint();
  ScrollToPoint();
}

void TGC_OziCal::PrevPoint(TMiniAppObject*) {
  if (!session_.Previous(ReadPointFields())) {
    FieldRefused();
    return;
  }
  ShowPoint();
  ScrollToPoint();
}

void TGC_OziCal::DeletePoint(TMiniAppObject*) {
  session_.Delete();
  ShowPoint();
}

void TGC_OziCal::ScrollToPoint() {
  const TCalibrationPoint& p = session_.Points[session_.Current];
  if (!p.set) return;
  TScrollValues h = mapView_->GetHorzScroll();
  h.position = p.x - halfViewWidth_;
  mapView_->SetHorzScroll(h);
  // Read back instead of reusing the value just set, because the scroll bar may limit it: p.x = 50
  // with a half width of 120 asks for -70.
  offsetX_ = mapView_->GetHorzScroll().position;
  TScrollValues v = mapView_->GetVertScroll();
  v.position = p.y - halfViewHeight_;
  mapView_->SetVertScroll(v);
  offsetY_ = mapView_->GetVertScroll().position;
  PostMessageW(Handle, WM_PAINT, 0, 0);
}

void TGC_OziCal::MapMouseDown(TMiniAppControl*, WPARAM, int x, int y) {
  // Adding the scroll offset turns a view position into a picture pixel: a click at 30 with
  // offsetX_ = 380 places the point at 410.
  session_.Place(static_cast<uint16_t>(x) + offsetX_, static_cast<uint16_t>(y) + offsetY_);
  ShowPoint();
}

void TGC_OziCal::MapHScroll(TMiniAppControl*, int delta) {
  offsetX_ += delta;
  // delta is a change, not a position: offsetX_ = 10 with delta = -25 would give -15 and is held
  // at 0.
  if (offsetX_ < 0) offsetX_ = 0;
  PostMessageW(Handle, WM_PAINT, 0, 0);
}

void TGC_OziCal::MapVScroll(TMiniAppControl*, int delta) {
  offsetY_ += delta;
  if (offsetY_ < 0) offsetY_ = 0;
  PostMessageW(Handle, WM_PAINT, 0, 0);
}

void TGC_OziCal::MapPaint(TMiniAppObject*) { PaintMap(); }

void TGC_OziCal::PaintMap() {
  if (!mapView_ || !mapView_->Handle) return;
  // Draws through GetDC and not through a paint message's own context, so ShowPoint can call it
  // directly.
  HDC dc = GetDC(mapView_->Handle);
  if (!dc) return;
  {
    // The inner block ends the canvas before ReleaseDC gives back the context it draws on.
    TCanvas canvas(dc);
    RECT c{};
    mapView_->GetClientRect(c);
    if (imageLoaded_) {
      const RECT source{c.left + offsetX_, c.top + offsetY_, c.right + offsetX_, c.bottom + offsetY_};
      canvas.CopyRect(c, bitmap_->Canvas(), source);
    } else {
      canvas.FillRect(c);
    }
    // Set before the marks are drawn, since their circles reach 18 pixels from the point and could
    // cross the view's edge.
    canvas.ClipTo(c);
    DrawPoints(canvas);
  }
  ReleaseDC(mapView_->Handle, dc);
}

void TGC_OziCal::DrawPoints(TCanvas& canvas) {
  canvas.Pen.Color = RGB(255, 0, 0);
  canvas.Font.Size = 16;
  canvas.Font.Color = RGB(255, 0, 0);
  for (size_t i = 0; i < CalibrationPointCount; ++i) {
    const TCalibrationPoint& p = session_.Points[i];
    if (p.set) DrawPointMark(canvas, static_cast<int>(i) + 1, p.x - offsetX_, p.y - offsetY_, p);
  }
}

void TGC_OziCal::DrawPointMark(TCanvas& canvas, int number, int x, int y, const TCalibrationPoint& point) {
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Pen.Width = 1;
  for (int r : {6, 12}) canvas.Ellipse(x - r, y - r, x + r, y + r);
  canvas.Pen.Width = 2;
  canvas.Ellipse(x - 18, y - 18, x + 18, y + 18);
  const std::wstring text = std::to_wstring(number);
  const SIZE size = canvas.TextSize(text);
  const TLabelPosition at = PointLabelPosition(x, y, point.x, point.y, centreX_, centreY_, size.cx, size.cy);
  canvas.WriteText(at.left, at.top, text);
}

void TGC_OziCal::WriteMapCommand(TMiniAppObject*) {
  // Without an image the file would be named ".map" and tie no picture.
  if (!imageLoaded_) {
    ErrorBox(ToolText(kNoImageText));
    return;
  }
  if (MessageBox(ToolText(226), MB_YESNO | MB_ICONQUESTION) == IDYES) WriteMapFile();
}

bool TGC_OziCal::WriteMapFile() {
  if (!imageLoaded_) {
    ErrorBox(ToolText(kNoImageText));
    return false;
  }
  // Stores the point still being edited, whose typed texts would otherwise be missing from the
  // file.
  if (!session_.Store(ReadPointFields())) {
    FieldRefused();
    return false;
  }
  // The map file is OziExplorer's 8-bit text: a picture path it cannot hold
  // is named before it is written with "?" in it.
  WarnCharsOutsideCp1252(this, ImagePath, kFileCharsText, nullptr);
  try {
    // The qualifier is needed: inside the class the bare name finds the member, which takes no
    // arguments.
    zelkor::WriteMapFile(U16FromWide(ImagePath), session_.Points, centreX_, centreY_, imageWidth_, imageHeight_);
  } catch (const std::exception& e) {
    // The cause as every file box words it: a folder gone with its card, a
    // file held open, a full card.
    const auto* file = dynamic_cast<const FileException*>(&e);
    // Other exceptions carry no file cause, so the box then names the map file alone.
    const std::u16string cause = file ? FileFaultText(*file) : std::u16string();
    const std::u16string map = MapFilePathOf(U16FromWide(ImagePath));
    ErrorBox(Formatted(kMapNotWrittenText, WideFromU16(map)) + (cause.empty() ? L"" : L" " + WideFromU16(cause)));
    return false;
  }
  // Reached only after a successful write, so a failed one leaves the points counting as
  // unwritten.
  MarkWritten();
  return true;
}

std::unique_ptr<TMiniAppWindow> MakeOziCalDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_OziCal>(owner); }

}  // namespace zelkor
