/*
 * Draws on a borrowed device context through GDI objects that are made only when a drawing call
 * needs them. The shape and text methods first call UsePen, UseBrush or UseFont, which compare the
 * public settings with a copy of those last used and do nothing when they match. Otherwise the new
 * object is selected before the old one is deleted, because a selected object must not be deleted.
 * The bitmap and canvas copies bypass these settings and go straight from context to context.
 */
#include "framework/ui/gfx_canvas.h"

#include <algorithm>

#include "framework/ui/dialogs_text.h"
#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/gfx_error.h"

namespace zelkor {

TCanvas::TCanvas(HDC dc) : dc_(dc) {}

// This body runs before the members that own the pen, brush and font are destroyed, so the context
// must still exist when the canvas goes.
TCanvas::~TCanvas() {
  // Our objects must leave the context before they are deleted.
  if (original_pen_) SelectObject(dc_, original_pen_);
  if (original_brush_) SelectObject(dc_, original_brush_);
  if (original_font_) SelectObject(dc_, original_font_);
  if (clipped_) SelectClipRgn(dc_, nullptr);
}

// If creation fails, the exception leaves the old pen selected and the remembered settings
// untouched, so the next call tries again.
void TCanvas::UsePen() {
  if (has_pen_ && pen_made_ == Pen) return;
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, std::max(Pen.Width, 0), Pen.Color));
  if (!pen) throw GraphicsException(SystemFailureText(1476, u"Cannot create a pen: %s"));
  HGDIOBJ previous = SelectObject(dc_, pen.Get());
  // Only the first object displaced is the context's own; later ones are pens made here.
  if (!original_pen_) original_pen_ = previous;
  pen_ = std::move(pen);  // the old pen is out of the context now
  pen_made_ = Pen;
  has_pen_ = true;
}

void TCanvas::UseBrush() {
  if (has_brush_ && brush_made_ == Brush) return;
  GdiObject<HBRUSH> brush;
  // A clear brush selects this stock object and leaves the local owner empty. Moving that empty
  // owner into brush_ below deletes an earlier solid brush, while the stock object is never owned.
  HGDIOBJ object = GetStockObject(NULL_BRUSH);
  if (Brush.Style == TBrushStyle::Solid) {
    brush.Reset(CreateSolidBrush(Brush.Color));
    if (!brush) throw GraphicsException(SystemFailureText(1477, u"Cannot create a brush: %s"));
    object = brush.Get();
  }
  HGDIOBJ previous = SelectObject(dc_, object);
  if (!original_brush_) original_brush_ = previous;
  brush_ = std::move(brush);
  brush_made_ = Brush;
  has_brush_ = true;
}

void TCanvas::UseFont() {
  // Text colour belongs to the context and not to the font object, so it is set even when the font
  // can be reused.
  SetTextColor(dc_, Font.Color);
  if (has_font_ && font_made_ == Font) return;
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading. At 96 dots per inch,
  // 8 points give 8 * 96 / 72 = 10.67, rounded to -11.
  lf.lfHeight = -MulDiv(Font.Size, GetDeviceCaps(dc_, LOGPIXELSY), 72);
  lf.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  // Copies at most 31 characters and no terminator; the zeroed structure supplies it.
  Font.Name.copy(lf.lfFaceName, LF_FACESIZE - 1);
  GdiObject<HFONT> font(CreateFontIndirectW(&lf));
  if (!font) {
    throw GraphicsException(LanguageMessageText(1478, u"Cannot create the font \"%s\"", {U16FromWide(Font.Name)}));
  }
  HGDIOBJ previous = SelectObject(dc_, font.Get());
  if (!original_font_) original_font_ = previous;
  font_ = std::move(font);
  font_made_ = Font;
  has_font_ = true;
}

void TCanvas::FillRect(const RECT& rect) {
  // Must return before the fill, since brush_ holds no handle for a clear brush.
  if (Brush.Style == TBrushStyle::Clear) return;
  UseBrush();
  ::FillRect(dc_, &rect, brush_.Get());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  UsePen();
  UseBrush();
  ::Rectangle(dc_, left, top, right, bottom);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  UsePen();
  UseBrush();
  ::Ellipse(dc_, left, top, right, bottom);
}

void TCanvas::WriteText(int x, int y, std::wstring_view text) {
  UseFont();
  if (Brush.Style == TBrushStyle::Clear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, Brush.Color);
  }
  ::TextOutW(dc_, x, y, text.data(), int(text.size()));
}

// Selects the current font first, so the measure matches what WriteText would draw with the same
// settings.
SIZE TCanvas::TextSize(std::wstring_view text) {
  UseFont();
  SIZE size{};
  GetTextExtentPoint32W(dc_, text.data(), int(text.size()), &size);
  return size;
}

void TCanvas::CopyRect(const RECT& dest_rect, const TCanvas& source, const RECT& source_rect) {
  const int dw = dest_rect.right - dest_rect.left, dh = dest_rect.bottom - dest_rect.top;
  const int sw = source_rect.right - source_rect.left, sh = source_rect.bottom - source_rect.top;
  if (dw == sw && dh == sh) {
    BitBlt(dc_, dest_rect.left, dest_rect.top, dw, dh, source.dc_, source_rect.left, source_rect.top, SRCCOPY);
  } else {
    // This mode drops surplus rows and columns when shrinking instead of combining them, so no new
    // colours arise.
    SetStretchBltMode(dc_, COLORONCOLOR);
    StretchBlt(dc_, dest_rect.left, dest_rect.top, dw, dh, source.dc_, source_rect.left, source_rect.top, sw, sh,
               SRCCOPY);
  }
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  BitBlt(dc_, x, y, bitmap.Width(), bitmap.Height(), bitmap.Dc(), 0, 0, SRCCOPY);
}

void TCanvas::StretchDraw(const RECT& dest_rect, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  SetStretchBltMode(dc_, COLORONCOLOR);
  StretchBlt(dc_, dest_rect.left, dest_rect.top, dest_rect.right - dest_rect.left, dest_rect.bottom - dest_rect.top,
             bitmap.Dc(), 0, 0, bitmap.Width(), bitmap.Height(), SRCCOPY);
}

// The key is a COLORREF, with red in the low byte, unlike the bitmap's 0x00RRGGBB pixels: pure red
// is 0x0000FF here but 0xFF0000 in memory.
void TCanvas::DrawTransparent(int x, int y, const TBitmap& bitmap, COLORREF transparent) {
  if (bitmap.Empty()) return;
  TransparentBlt(dc_, x, y, bitmap.Width(), bitmap.Height(), bitmap.Dc(), 0, 0, bitmap.Width(), bitmap.Height(),
                 transparent);
}

void TCanvas::DrawTransparent(const RECT& dest_rect, const TBitmap& bitmap, COLORREF transparent) {
  if (bitmap.Empty()) return;
  // No blending: a mixed pixel would no longer match the transparent colour
  // and leave a fringe.
  const int oldMode = SetStretchBltMode(dc_, COLORONCOLOR);
  TransparentBlt(dc_, dest_rect.left, dest_rect.top, dest_rect.right - dest_rect.left,
                 dest_rect.bottom - dest_rect.top, bitmap.Dc(), 0, 0, bitmap.Width(), bitmap.Height(), transparent);
  SetStretchBltMode(dc_, oldMode);
}

void TCanvas::ClipTo(const RECT& rect) {
  // The context keeps a copy of the region; ours goes at once.
  GdiObject<HRGN> region(CreateRectRgnIndirect(&rect));
  if (!region) throw GraphicsException(SystemFailureText(1479, u"Cannot create a clipping region: %s"));
  // Replaces an earlier clip region instead of intersecting with it, and takes device coordinates.
  SelectClipRgn(dc_, region.Get());
  clipped_ = true;
}

}  // namespace zelkor
