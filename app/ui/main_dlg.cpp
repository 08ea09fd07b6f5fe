// The main window and its graphic tool menu: layout, page rendering, painting
// and the pen (mouse) handling.
#include "app/ui/main_dlg.h"

#include "app/ui/app_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/file_error_text.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// Mouse coordinates arrive as the low and high words of the message; with
// the mouse captured they are negative left of and above the window.
int Signed(int coordinate) { return static_cast<int16_t>(static_cast<uint16_t>(coordinate)); }

}  // namespace

TMainDlg::TMainDlg(TMiniAppWindow* owner)
    : TMiniAppWindow(owner), buttons_((SetControlsPos(std::make_unique<TControlsPos>(9)), ControlsPos.get())) {
  ready_ = false;
  SetCaption(L"Zelkor");
  Settings.DialogIniFile = Settings.DataDir + u"Zelkor_dlg.ini";
  settingsFile_ = W(Settings.DataDir) + L"Zelkor.ini";
  LoadSettings();
  Transparent = true;
  CreateWnd(L"ZelkorClassName", Settings.GlobalFontHeigth, true, false);

  // A language file that is missing or unreadable gives way to another one
  // (or to no texts at all), with a message; the user can then pick one.
  TLanguageLoadResult loaded = LoadLanguage(Lingua, std::filesystem::path(W(Settings.AppDir)), Settings.CurrentLingua);
  if (loaded.failure) ErrorBox(WideFromU16(FileErrorText(*loaded.failure)));
  ReportReplacedNumbers();

  BuildMenus();
  RegisterTools();
  ready_ = true;
  OnPaint = TMiniAppNotifyEvent::Of<&TMainDlg::PaintMenu>(this);
  OnMouseDown = TMiniAppMouseEvent::Of<&TMainDlg::PenDown>(this);
  OnMouseUp = TMiniAppMouseEvent::Of<&TMainDlg::PenUp>(this);
  OnMouseMove = TMiniAppMouseEvent::Of<&TMainDlg::PenMove>(this);
  if (Handle) InvalidateRect(Handle, nullptr, FALSE);
}

TMainDlg::~TMainDlg() {
  if (MainDlg == this) MainDlg = nullptr;
  OnPaint = nullptr;
  OnMouseDown = OnMouseUp = OnMouseMove = nullptr;
  DestroyHandle();
}

void TMainDlg::ComputeLayout(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  const int icon = IsLargeScreen() ? 96 : 48;
  const int line = TextExtent(L"H").cy + 5;
  columns_ = 3;
  rows_ = 3;
  slots_ = columns_ * rows_;
  ControlsPos->SetCount(slots_);
  const int cellWidth = (width - 16) / columns_;
  cellWidth_ = cellWidth;
  const int cellHeight = (height - 16 - line) / rows_;
  cellHeight_ = cellHeight;
  iconSize_ = icon;
  const int x0 = (cellWidth - icon + (width - columns_ * cellWidth)) / 2;
  const int y0 = (height - line - rows_ * cellHeight) / 2;
  for (int i = 0; i < slots_; ++i) {
    const int left = x0 + (i % columns_) * cellWidth;
    const int top = y0 + (i / columns_) * cellHeight;
    ControlsPos->Rects[i] = {left, top, left + icon, top + icon};
  }
}

void TMainDlg::MakeLayout(int width, int height) {
  ComputeLayout(width, height);
  for (int i = 0; i < buttons_.Count(); ++i) buttons_.UpdateRect(i);
}

void TMainDlg::Resize(int width, int height) {
  if (!ready_ || (width == clientWidth_ && height == clientHeight_)) return;
  MakeLayout(width, height);
  BuildPages(width, height);
  if (Handle) InvalidateRect(Handle, nullptr, FALSE);
}

// Pages are drawn when first shown (start-up draws one, not all six); a new
// client size forgets them.
void TMainDlg::BuildPages(int width, int height) {
  pages_.clear();
  captionFontSize_ = 0;
  pageWidth_ = width;
  pageHeight_ = height;
  if (width <= 0 || height <= 0) return;
  pages_.resize(static_cast<size_t>(std::max(1, (buttons_.Count() + slots_ - 1) / slots_)));
}

const TBitmap& TMainDlg::Page(int p) {
  std::unique_ptr<TBitmap>& page = pages_.at(static_cast<size_t>(p));
  if (!page) page = DrawMenuPage(p);
  return *page;
}

void TMainDlg::DrawPage(HDC dc, int page, int x) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return;
  const TBitmap& bitmap = Page(page);
  BitBlt(dc, x, 0, bitmap.Width(), bitmap.Height(), bitmap.Dc(), 0, 0, SRCCOPY);
}

void TMainDlg::PaintMenu(TMiniAppObject*) {
  if (!Handle) return;
  HDC dc = GetDC(Handle);
  if (!dc) return;
  DrawPage(dc, buttons_.CurrentPage(), 0);
  ReleaseDC(Handle, dc);
}

void TMainDlg::DrawSlide(int page, int dx) {
  if (!Handle) return;
  HDC dc = GetDC(Handle);
  if (!dc) return;
  const int count = static_cast<int>(pages_.size());
  if (dx == 0) {
    DrawPage(dc, page, 0);
  } else if (dx < 0) {
    DrawPage(dc, page, dx);
    DrawPage(dc, page + 1 < count ? page + 1 : 0, dx + pageWidth_ - 2);
  } else {
    DrawPage(dc, page, dx);
    DrawPage(dc, page > 0 ? page - 1 : count - 1, dx - pageWidth_ + 2);
  }
  ReleaseDC(Handle, dc);
}

void TMainDlg::PenDown(TMiniAppControl*, WPARAM, int x, int y) {
  x = Signed(x);
  y = Signed(y);
  pressed_ = HitTest(x, y);
  downX_ = x;
  downY_ = y;
  penDown_ = true;
  // A drag that leaves the window must still end here.
  SetCapture(Handle);
}

void TMainDlg::PenMove(TMiniAppControl*, WPARAM keys, int x, int) {
  if (!penDown_ || !(keys & MK_LBUTTON)) return;
  DrawSlide(buttons_.CurrentPage(), Signed(x) - downX_);
}

void TMainDlg::PenUp(TMiniAppControl*, WPARAM, int x, int y) {
  if (!penDown_) return;
  penDown_ = false;
  ReleaseCapture();
  x = Signed(x);
  y = Signed(y);
  const int c = HitTest(x, y);
  if (c == pressed_ && c != -1) {
    pressed_ = -1;
    TMiniAppNotifyEvent launcher = buttons_.GetItem(c).launcher;
    if (launcher) launcher(this);
    return;
  }
  int dx = x - downX_;
  const int speed = Settings.MenuChangeSpeed;
  const int page = buttons_.CurrentPage();
  SlideSteps = 0;
  if (dx < -50) {
    if (speed > 0) {
      while (dx > -pageWidth_) {
        DrawSlide(page, dx);
        ++SlideSteps;
        if (SlidePauseMs > 0) Sleep(SlidePauseMs);
        dx -= speed;
      }
    }
    buttons_.PageForward();
  } else if (dx > 50) {
    if (speed > 0) {
      while (dx < pageWidth_) {
        DrawSlide(page, dx);
        ++SlideSteps;
        if (SlidePauseMs > 0) Sleep(SlidePauseMs);
        dx += speed;
      }
    }
    buttons_.PageBack();
  }
  if (Handle) InvalidateRect(Handle, nullptr, FALSE);
}

bool TMainDlg::HandleMessage(UINT message, WPARAM, LPARAM lParam, LRESULT&) {
  // The capture went elsewhere (another window took it): the drag ends
  // without a tap or a page change.
  if (message == WM_CAPTURECHANGED && penDown_ && reinterpret_cast<HWND>(lParam) != Handle) {
    penDown_ = false;
    pressed_ = -1;
    InvalidateRect(Handle, nullptr, FALSE);
  }
  return false;
}

}  // namespace zelkor
