// Drawing one page of the graphic tool menu: icons, their caption lines, the
// logo, the program label and the page number.

#include <algorithm>
#include <cstdint>

#include "app/ui/main_dlg.h"
#include "framework/settings.h"
#include "app/ui/app_text.h"

namespace zelkor {
namespace {

// The names' size at the default font height; a larger window font makes
// them larger where the cells hold them. Below the smallest size a name
// breaks inside its words.
constexpr int kCaptionFontMax = 11;
constexpr int kCaptionFontSmallest = 4;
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

// How wide the text stands on the page once drawn in the canvas's font. At
// the smallest sizes a glyph can be drawn wider than the font's advance says
// (the system draws a bitmap strike of the face there): the text is drawn on
// a scratch picture (kept, and grown, between measures) and its inked
// columns count too.
int DrawnWidth(TCanvas& c, const std::wstring& text, std::unique_ptr<TBitmap>& scratch) {
  const SIZE size = c.TextSize(text);
  if (text.empty() || size.cx <= 0 || size.cy <= 0) return size.cx;
  const int width = 2 * size.cx + 8, height = size.cy;
  if (!scratch || scratch->Width() < width || scratch->Height() < height) {
    const int oldWidth = scratch ? scratch->Width() : 0, oldHeight = scratch ? scratch->Height() : 0;
    scratch = std::make_unique<TBitmap>();
    scratch->SetSize(std::max(width, oldWidth), std::max(height, oldHeight));
  }
  TCanvas& s = scratch->Canvas();
  s.Brush.Color = RGB(0, 0, 0);
  s.Brush.Style = TBrushStyle::Solid;
  s.FillRect(RECT{0, 0, width, height});
  s.Font = c.Font;
  s.Font.Color = RGB(255, 255, 255);
  s.Brush.Style = TBrushStyle::Clear;
  s.WriteText(0, 0, text);
  const std::uint32_t* pixels = scratch->Pixels();
  int inked = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(scratch->Width());
    for (int x = width - 1; x >= inked; --x) {
      if (row[x] & 0xFFFFFFu) {
        inked = x + 1;
        break;
      }
    }
  }
  return std::max<int>(size.cx, inked);
}

// The pieces a caption line may break between: each ends before a blank or
// after a hyphen ("Wegpunkt-" "Projektion"); a piece after a blank starts
// with it.
std::vector<std::wstring> CaptionPieces(const std::wstring& line) {
  std::vector<std::wstring> pieces;
  std::wstring piece;
  for (const wchar_t ch : line) {
    if (ch == L' ' && !piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += ch;
    if (ch == L'-' && piece.size() > 1) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// The line in rows no wider than width: whole pieces where they fit, a blank
// dropped where a row breaks; a piece wider than the whole row is broken
// between characters (`broken` is set then).
std::vector<std::wstring> WrappedCaption(TCanvas& c, const std::wstring& line, int width, bool& broken,
                                         std::unique_ptr<TBitmap>& scratch) {
  std::vector<std::wstring> rows;
  std::wstring row;
  for (std::wstring piece : CaptionPieces(line)) {
    if (row.empty() && !piece.empty() && piece.front() == L' ') piece.erase(0, 1);
    if (DrawnWidth(c, row + piece, scratch) <= width) {
      row += piece;
      continue;
    }
    if (!row.empty()) rows.push_back(row);
    row.clear();
    if (!piece.empty() && piece.front() == L' ') piece.erase(0, 1);
    for (const wchar_t ch : piece) {
      if (!row.empty() && DrawnWidth(c, row + ch, scratch) > width) {
        broken = true;
        rows.push_back(row);
        row.clear();
      }
      row += ch;
    }
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

}  // namespace

// The caption's rows under its picture, in the canvas's font.
std::vector<std::wstring> TMainDlg::CaptionRows(TCanvas& c, int button, bool& broken) const {
  const bool portrait = pageHeight_ > pageWidth_;
  std::vector<std::wstring> rows;
  for (const std::wstring& line : CaptionLines(buttons_.GetItem(button).caption, portrait)) {
    for (std::wstring& row : WrappedCaption(c, line, cellWidth_ - 4, broken, inkScratch_)) {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The largest size, from the window's font height down, at which every name
// breaks only between words (or after a hyphen) and its rows stay inside the
// cell under the picture; the smallest size breaks inside words if it must.
int TMainDlg::CaptionFontSize(TCanvas& c) const {
  const int room = cellHeight_ - iconSize_;
  int size = std::max(kCaptionFontMax, static_cast<int>(Settings.GlobalFontHeigth));
  for (; size > kCaptionFontSmallest; --size) {
    c.Font.Size = size;
    bool fits = true;
    for (int b = 0; b < buttons_.Count() && fits; ++b) {
      bool broken = false;
      int height = 0;
      for (const std::wstring& row : CaptionRows(c, b, broken)) height += c.TextHeight(row.empty() ? L" " : row);
      fits = !broken && height <= room;
    }
    if (fits) break;
  }
  c.Font.Size = size;
  return size;
}

std::vector<std::wstring> TMainDlg::ShownCaption(int button) {
  TBitmap page;
  page.SetSize(std::max(1, pageWidth_), std::max(1, pageHeight_));
  TCanvas& c = page.Canvas();
  c.Font.Name = W(Settings.VariSpaceFont);
  if (captionFontSize_ == 0) captionFontSize_ = CaptionFontSize(c);
  c.Font.Size = captionFontSize_;
  bool broken = false;
  return CaptionRows(c, button, broken);
}

std::unique_ptr<TBitmap> TMainDlg::DrawMenuPage(int p) const {
  const int width = pageWidth_, height = pageHeight_;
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
    bool broken = false;
    for (const std::wstring& row : CaptionRows(c, b, broken)) {
      const SIZE size = c.TextSize(row.empty() ? L" " : row);
      c.WriteText((button.left + button.right - DrawnWidth(c, row, inkScratch_)) / 2, y, row);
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
