// Drawing one page of the graphic tool menu: icons, their caption lines, the
// logo, the program label and the page number.

#include <algorithm>

#include "app/ui/main_dlg.h"
#include "framework/settings.h"
#include "app/ui/app_text.h"

namespace zelkor {
namespace {

constexpr int kCaptionFontMax = 11;
constexpr int kCaptionFontMin = 7;
// Below this height the logo would be a smudge; the page goes without it.
constexpr int kSmallestLogoHeight = 24;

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

// The caption lines a page shows for one button (landscape skips the first).
std::vector<std::wstring> CaptionLines(const std::wstring& caption, bool portrait) {
  std::vector<std::wstring> lines;
  std::wstring rest = caption;
  bool first = true;
  do {
    std::wstring line = NextCaptionLine(rest);
    if (portrait || !first) lines.push_back(std::move(line));
    first = false;
  } while (!rest.empty());
  return lines;
}

// The line shortened with an ellipsis until it fits; captions wider than a
// cell at the smallest font would otherwise run into their neighbours.
std::wstring FittedLine(TCanvas& c, const std::wstring& line, int width) {
  if (c.TextWidth(line) <= width) return line;
  std::wstring shown = line;
  while (shown.size() > 1) {
    shown.pop_back();
    if (c.TextWidth(shown + L"\u2026") <= width) break;
  }
  return shown + L"\u2026";
}

}  // namespace

int TMainDlg::CaptionFontSize(TCanvas& c) const {
  const bool portrait = pageHeight_ > pageWidth_;
  const int room = cellWidth_ - 4;
  int size = kCaptionFontMax;
  for (; size > kCaptionFontMin; --size) {
    c.Font.Size = size;
    bool fits = true;
    for (int b = 0; b < buttons_.Count() && fits; ++b)
      for (const std::wstring& line : CaptionLines(buttons_.GetItem(b).caption, portrait))
        if (c.TextWidth(line) > room) {
          fits = false;
          break;
        }
    if (fits) break;
  }
  c.Font.Size = size;
  return size;
}

std::unique_ptr<TBitmap> TMainDlg::DrawMenuPage(int p) const {
  const int width = pageWidth_, height = pageHeight_;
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
  c.Font.Size = kCaptionFontMax;
  c.Brush.Style = TBrushStyle::Clear;

  // Every page uses the same size: it is measured once per page size.
  if (captionFontSize_ == 0) captionFontSize_ = CaptionFontSize(c);
  c.Font.Size = captionFontSize_;
  TBitmap icon;
  int captionsBottom = 0;
  for (int s = 0, b = p * slots_; s < slots_ && b < buttons_.Count(); ++s, ++b) {
    const TButtonMenu& button = buttons_.GetItem(b);
    icon.LoadFromResource(button.bitmapName);
    c.DrawTransparent(button.left, button.top, icon, icon.Pixel(0, 0));
    int y = button.bottom;
    for (const std::wstring& line : CaptionLines(button.caption, portrait)) {
      const std::wstring shown = FittedLine(c, line, cellWidth_ - 4);
      const SIZE size = c.TextSize(shown);
      c.WriteText((button.left + button.right - size.cx) / 2, y, shown);
      y += size.cy;
    }
    captionsBottom = std::max(captionsBottom, y);
  }

  // The logo stands in the bottom-right corner, scaled down where the
  // captions above leave it less room than its own height; scaled down it
  // moves left of the page number.
  c.Font.Size = kCaptionFontMax;
  const std::wstring pageLabel = std::to_wstring(p + 1) + L"/" + std::to_wstring(pageCount);
  const SIZE labelSize = c.TextSize(pageLabel);
  TBitmap logo;
  logo.LoadFromResource(L"BM_ZELKOR");
  const int room = height - 4 - (captionsBottom + 2);
  const int logoHeight = std::min(logo.Height(), room);
  if (logoHeight >= kSmallestLogoHeight) {
    const int logoWidth = logo.Width() * logoHeight / logo.Height();
    const int right = logoHeight < logo.Height() ? width - labelSize.cx - 6 : width - 4;
    const RECT place{right - logoWidth, height - logoHeight - 4, right, height - 4};
    c.DrawTransparent(place, logo, logo.Pixel(0, 0));
  }

  c.WriteText(4, height - c.TextHeight(kProgramLabel) - 2, kProgramLabel);
  c.WriteText(width - labelSize.cx - 2, height - labelSize.cy - 2, pageLabel);
  return page;
}

}  // namespace zelkor
