// A drawing surface on a device context, with the pen, brush and font that
// its drawing operations use. Set the properties, then draw: the canvas
// creates the matching GDI objects when an operation needs them, selects them
// into the context, and on destruction puts the context's own objects back
// and deletes its own.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "framework/ui/gfx_gdi.h"

namespace zelkor {

class TBitmap;

struct TPen {
  COLORREF Color = RGB(0, 0, 0);
  int Width = 1;
  bool operator==(const TPen&) const = default;
};

enum class TBrushStyle {
  Solid,
  Clear,  // hollow shapes, transparent text background
};

struct TBrush {
  COLORREF Color = RGB(255, 255, 255);
  TBrushStyle Style = TBrushStyle::Solid;
  bool operator==(const TBrush&) const = default;
};

struct TFont {
  std::wstring Name = L"Tahoma";
  int Size = 8;  // points
  COLORREF Color = RGB(0, 0, 0);
  bool Bold = false;
  bool operator==(const TFont&) const = default;
};

class TCanvas {
 public:
  // The context stays the caller's; the canvas only borrows it.
  explicit TCanvas(HDC dc);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  HDC Handle() const { return dc_; }

  // Fills with the brush only (no outline); a clear brush fills nothing.
  void FillRect(const RECT& rect);
  // Outlined with the pen and filled with the brush; right and bottom are
  // exclusive, as in GDI.
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);

  // Text in the font and its colour, top-left at (x, y); the background is the
  // brush colour, or left as it is with a clear brush.
  void WriteText(int x, int y, std::wstring_view text);
  SIZE TextSize(std::wstring_view text);
  int TextWidth(std::wstring_view text) { return TextSize(text).cx; }
  int TextHeight(std::wstring_view text) { return TextSize(text).cy; }

  // Copies source_rect of another canvas onto dest_rect, stretched when the
  // sizes differ.
  void CopyRect(const RECT& dest_rect, const TCanvas& source, const RECT& source_rect);
  void Draw(int x, int y, const TBitmap& bitmap);
  void StretchDraw(const RECT& dest_rect, const TBitmap& bitmap);
  // Draws the bitmap leaving out every pixel of the colour `transparent`.
  void DrawTransparent(int x, int y, const TBitmap& bitmap, COLORREF transparent);
  // The same, stretched into dest_rect.
  void DrawTransparent(const RECT& dest_rect, const TBitmap& bitmap, COLORREF transparent);

  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
  void SetPixel(int x, int y, COLORREF color) { ::SetPixelV(dc_, x, y, color); }

  // Limits drawing to rect until the canvas goes or ClipTo is called again.
  void ClipTo(const RECT& rect);

 private:
  void UsePen();
  void UseBrush();
  void UseFont();

  HDC dc_;
  // The context's own objects, selected back at the end.
  HGDIOBJ original_pen_ = nullptr;
  HGDIOBJ original_brush_ = nullptr;
  HGDIOBJ original_font_ = nullptr;
  bool clipped_ = false;
  // What is selected now, and the settings it was made from.
  GdiObject<HPEN> pen_;
  GdiObject<HBRUSH> brush_;  // empty for a clear brush (a stock object is selected)
  GdiObject<HFONT> font_;
  TPen pen_made_;
  TBrush brush_made_;
  TFont font_made_;
  bool has_pen_ = false;
  bool has_brush_ = false;
  bool has_font_ = false;
};

}  // namespace zelkor
