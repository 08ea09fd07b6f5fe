// The main window and its graphic tool menu: layout, page rendering, painting
// and the pen (mouse) handling.
#include "app/ui/main_dlg.h"

#include "app/ui/app_text.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// Splits rest at its first "|": the part before it is the line, rest keeps
// the part after it (empty when there is no bar).
std::wstring NextCaptionLine(std::wstring& rest) {
  size_t bar = rest.find(L'|');
  std::wstring line;
  if (bar == std::wstring::npos) {
    line.swap(rest);
  } else {
    line = rest.substr(0, bar);
    rest.erase(0, bar + 1);
  }
  return line;
}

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
  if (!loaded.error.empty()) ErrorBox(WideFromAnsi(loaded.error));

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
  const int cellHeight = (height - 16 - line) / rows_;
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

std::unique_ptr<TBitmap> TMainDlg::DrawMenuPage(int p) const {
  const int width = pageWidth_, height = pageHeight_;
  TBitmap logo;
  logo.LoadFromResource(L"BM_ZELKOR");
  TBitmap icon;
  const bool portrait = height > width;
  const int pageCount = static_cast<int>(pages_.size());
  auto page = std::make_unique<TBitmap>();
  page->SetSize(width, height);
  TCanvas& c = page->Canvas();
  c.Pen.Color = PageColor;
  c.Brush.Color = PageColor;
  c.Brush.Style = TBrushStyle::Solid;
  c.FillRect(RECT{0, 0, width, height});
  c.Font.Name = W(Settings.VariSpaceFont);
  c.Font.Color = RGB(255, 255, 255);
  c.Font.Size = 11;
  c.Brush.Style = TBrushStyle::Clear;

  c.DrawTransparent(width - logo.Width() - 4, height - logo.Height() - 4, logo, logo.Pixel(0, 0));
  c.WriteText(4, height - c.TextHeight(kProgramLabel) - 2, kProgramLabel);
  const std::wstring pageLabel = std::to_wstring(p + 1) + L"/" + std::to_wstring(pageCount);
  const SIZE labelSize = c.TextSize(pageLabel);
  c.WriteText(width - labelSize.cx - 2, height - labelSize.cy - 2, pageLabel);

  for (int s = 0, b = p * slots_; s < slots_ && b < buttons_.Count(); ++s, ++b) {
    const TButtonMenu& button = buttons_.GetItem(b);
    icon.LoadFromResource(button.bitmapName);
    c.DrawTransparent(button.left, button.top, icon, icon.Pixel(0, 0));
    std::wstring rest = button.caption;
    int y = button.bottom;
    bool first = true;
    do {
      std::wstring line = NextCaptionLine(rest);
      if (portrait || !first) {
        const SIZE size = c.TextSize(line);
        c.WriteText((button.left + button.right - size.cx) / 2, y, line);
        y += size.cy;
      }
      first = false;
    } while (!rest.empty());
  }
  return page;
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
