/*
 * Builds a window of seven blocks of edit fields, one block per coordinate notation, and carries
 * text between the edits and a converter model. One table, kCells, drives control creation, layout
 * and the field names in error boxes, so the index of an entry is also the index of its rectangle.
 * A convert button copies the texts into the model, has it convert from its own block and, on
 * success, writes the model's texts back. A refusal is reported in a box and the typed text stays.
 */
#include "geo/ui/coord_converter_dlg.h"
#include "framework/language_message.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "framework/safe_format.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/menus.h"
#include "framework/ui/text_conversion.h"
#include "framework/angle_field.h"
#include "framework/coord_text.h"
#include "framework/text_utils.h"
#include "geo/ui/ozi_link.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

// WideLabel is a block heading across the window and opens a new block; WideField is a full-width
// field under such a heading, without a label of its own.
enum class Cell { Label, WideLabel, Field, WideField, Button };
struct TCellDef {
  Cell kind;
  int value;  // label: text number; field: field index; button: block
  int row;
};

// The controls in creation order, row by row and left to right.
constexpr TCellDef kCells[] = {
    {Cell::WideLabel, 120, 0},  {Cell::Label, 121, 1},      {Cell::Field, cfLatitude, 1},
    {Cell::Label, 122, 2},      {Cell::Field, cfLongitude, 2}, {Cell::Button, 0, 2},
    {Cell::WideLabel, 123, 3},  {Cell::Label, 124, 4},      {Cell::Field, cfZone, 4},
    {Cell::Label, 125, 5},      {Cell::Field, cfBand, 5},   {Cell::Label, 126, 6},
    {Cell::Field, cfEasting, 6}, {Cell::Label, 127, 7},     {Cell::Field, cfNorthing, 7},
    {Cell::Button, 1, 7},       {Cell::WideLabel, 128, 8},  {Cell::Label, 129, 9},
    {Cell::Field, cfRight, 9},  {Cell::Label, 130, 10},     {Cell::Field, cfHigh, 10},
    {Cell::Button, 2, 10},      {Cell::WideLabel, 132, 11}, {Cell::Label, 133, 12},
    {Cell::Field, cfRDFirst, 12}, {Cell::Label, 134, 13},   {Cell::Field, cfRDSecond, 13},
    {Cell::Button, 3, 13},      {Cell::WideLabel, 376, 14}, {Cell::Label, 377, 15},
    {Cell::Field, cfSwissFirst, 15}, {Cell::Label, 378, 16}, {Cell::Field, cfSwissSecond, 16},
    {Cell::Button, 4, 16},      {Cell::WideLabel, 218, 17}, {Cell::WideField, cfQuadKey, 18},
    {Cell::Button, 5, 19},      {Cell::WideLabel, 332, 20}, {Cell::WideField, cfLocator, 21},
    {Cell::Button, 6, 22},
};
constexpr int kCellCount = sizeof kCells / sizeof kCells[0];
static_assert(kCellCount == 40);

}  // namespace

TGC_Koord::TGC_Koord(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(119));
  SetControlsPos(std::make_unique<TControlsPos>(kCellCount));
  CreateWnd(L"KoordDlg", Settings.GlobalFontHeigth, true, false);

  TMiniAppMenuPopup* popup = StartToolMenu(this, 0, L"Koordinaten.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(219), TMiniAppNotifyEvent::Of<&TGC_Koord::ShowWebMap>(this));
  AddMenuItem(this, popup, ToolText(220), TMiniAppNotifyEvent::Of<&TGC_Koord::ShowSatelliteTile>(this));
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(292), TMiniAppNotifyEvent::Of<&TGC_Koord::PasteCommand>(this));
  AddMenuItem(this, popup, ToolText(293), TMiniAppNotifyEvent::Of<&TGC_Koord::SendToOzi>(this));
  FinishToolMenu(this, popup);

  const SIZE client = ClientSize(this);
  // The rectangles must be filled before the loop below, which hands each control its rectangle at
  // creation.
  ComputeLayout(client.cx, client.cy);
  for (int i = 0; i < kCellCount; ++i) {
    const TCellDef& c = kCells[i];
    const TControlRect r = ControlsPos->GetRect(i);
    switch (c.kind) {
      case Cell::Label:
        AddLabel(new TMiniAppLabel(this, ToolText(c.value), r));
        break;
      // Counting the headings before this entry gives its block: 120 has none before it and gets
      // 0, 123 has one and gets 1.
      case Cell::WideLabel: {
        // Headings come in block order.
        const int block = static_cast<int>(std::count_if(kCells, &c, [](const TCellDef& d) { return d.kind == Cell::WideLabel; }));
        headingTexts_[block] = c.value;
        headings_[block] = AddLabel(new TMiniAppLabel(this, ToolText(c.value), r));
        break;
      }
      case Cell::Field:
      case Cell::WideField:
        edits_[c.value] = AddEdit(new TMiniAppEdit(this, L"", r, false, false));
        edits_[c.value]->ShowInputPanel = true;
        break;
      case Cell::Button: {
        const auto block = static_cast<TConverterBlock>(c.value);
        buttons_[c.value] = AddButton(new TMiniAppButton(this, ToolText(131), r));
        // block is captured by value because the button calls the lambda long after this local
        // variable is gone.
        buttons_[c.value]->SetOnCommand(TMiniAppNotifyEvent::Fn([this, block](TMiniAppObject*) { ConvertFrom(block); }));
        break;
      }
    }
  }
}

void TGC_Koord::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kCellCount);
  const int h = LayoutUnit(this);
  // Labels as wide as their longest text; fields and buttons follow them.
  const int labelWidth = TextColumnWidth(this, {121, 122, 124, 125, 126, 127, 129, 130, 133, 134, 377, 378}, 4, 3 * h);
  const int fieldLeft = 4 + labelWidth + 4;
  const int buttonWidth = TextColumnWidth(this, {131}, 12, 2 * h);
  // Beside the fields where there is room; on a narrow screen the fields give
  // way so that the buttons keep the right edge.
  const int buttonLeft = std::min(fieldLeft + 6 * h + 4, width - 4 - buttonWidth);
  // With h = 20, labelWidth = 60 and buttonWidth = 40, fieldLeft is 68. A width of 240 gives
  // buttonLeft = min(192, 196) = 192 and fields 120 wide; a width of 200 gives min(192, 156) = 156
  // and fields 84 wide.
  const int fieldWidth = buttonLeft - 4 - fieldLeft;
  for (int i = 0; i < kCellCount; ++i) {
    const TCellDef& c = kCells[i];
    const bool label = c.kind == Cell::Label || c.kind == Cell::WideLabel;
    // Rows are h + 4 apart, and labels start 3 lower than the fields and buttons of their row:
    // with h = 20, row 2 has its label at 53 and its field at 50.
    const int top = c.row * (h + 4) + (label ? 5 : 2);
    switch (c.kind) {
      case Cell::Label: ControlsPos->Rects[i] = RowRect(4, top, labelWidth, h, width); break;
      case Cell::Field: ControlsPos->Rects[i] = RowRect(fieldLeft, top, fieldWidth, h, width); break;
      case Cell::Button: ControlsPos->Rects[i] = RowRect(buttonLeft, top, buttonWidth, h, width); break;
      case Cell::WideLabel:
      case Cell::WideField: ControlsPos->Rects[i] = RowRect(4, top, width - 8, h, width); break;
    }
  }
  if (Handle) UpdateScrollRange(height);
}

std::wstring TGC_Koord::FieldName(int field) const {
  // The block's heading and the field's label: "X" alone would not say which grid.
  int heading = -1;
  // The last heading passed before the field's entry is the heading of its block, because the
  // table lists each block's heading first. For cfNorthing the walk passes 120 and 123 and stops
  // with 123.
  for (const TCellDef& c : kCells) {
    if (c.kind == Cell::WideLabel) heading = c.value;
    if ((c.kind == Cell::Field || c.kind == Cell::WideField) && c.value == field) break;
  }
  // A label belongs to the field directly after it in the table, so cfNorthing is paired with 127.
  // The two wide fields have no such label and fall through to the heading alone.
  for (int i = 0; i + 1 < kCellCount; ++i) {
    if (kCells[i].kind == Cell::Label && kCells[i + 1].kind == Cell::Field && kCells[i + 1].value == field) {
      return ToolText(heading) + L": " + ToolText(kCells[i].value);
    }
  }
  return ToolText(heading);
}

// Needed before Convert and PastePosition, because WriteFields later puts the model's text into
// each edit that differs and would undo typing the model has not seen.
void TGC_Koord::ReadFields() {
  for (int i = 0; i < ConverterFieldCount; ++i) model_.Fields[i] = NumberFieldText(edits_[i]);
}

void TGC_Koord::WriteFields() {
  for (int i = 0; i < ConverterFieldCount; ++i) {
    if (NumberFieldText(edits_[i]) != model_.Fields[i]) SetFieldText(edits_[i], model_.Fields[i]);
  }
  constexpr int kOutsideGridText = 1602;
  // Headings are rebuilt from headingTexts_ and not from the label's present text, so a note from
  // an earlier conversion disappears once the position is inside the grid again.
  for (int b = 0; b < 7; ++b) {
    std::wstring heading = ToolText(headingTexts_[b]);
    if (model_.IsOutsideGrid(static_cast<TConverterBlock>(b))) {
      // Where heading and note together are too long for the row (a narrow
      // screen), the note takes the heading's place: the block's place and
      // its field labels still name the grid.
      const std::wstring note = ToolText(kOutsideGridText);
      const std::wstring both = heading + L": " + note;
      RECT row{};
      ::GetClientRect(headings_[b]->Handle, &row);
      heading = headings_[b]->TextWidth(both) <= row.right ? both : note;
    }
    if (headings_[b]->GetText() != heading) headings_[b]->SetText(heading);
  }
}

// A finished conversion, or one that threw, writes the model back to the edits; the three refusals
// return before that, so the edits keep what was typed.
void TGC_Koord::ConvertFrom(TConverterBlock block) {
  ReadFields();
  TConvertResult result = TConvertResult::Done;
  try {
    result = model_.Convert(block);
  } catch (const std::exception&) {
    WriteFields();
    ErrorBox(ToolText(136));
    return;
  }
  if (result == TConvertResult::InvalidKeyOrLocator) {
    // A character Windows-1252 cannot hold is named, as in every other field.
    const int field = block == TConverterBlock::QuadKey ? cfQuadKey : cfLocator;
    if (!OutsideCp1252ErrorBox(this, FieldName(field), edits_[field]->GetText())) ErrorBox(ToolText(333));
    return;
  }
  if (result == TConvertResult::InvalidField) {
    FieldRefused(model_.BadField);
    return;
  }
  if (result == TConvertResult::Refused) {
    ErrorBox(WideFromAnsi(model_.Refusal));
    return;
  }
  WriteFields();
}

// The box names the field and what it allows: a range, or the band letters.
void TGC_Koord::FieldRefused(int field) {
  constexpr int kBandLettersText = 1380;
  const std::wstring typed = edits_[field]->GetText();
  // Three kinds of field in turn: the two angles, those with a numeric range from
  // ConverterFieldRange, and the rest, where a character outside the code page is reported first
  // and the allowed band letters otherwise.
  if (field == cfLatitude || field == cfLongitude) {
    AngleFieldErrorBox(this, FieldName(field), typed, field == cfLatitude ? TAngleField::Latitude : TAngleField::Longitude);
  } else if (const std::optional<TGridRange> range = ConverterFieldRange(field)) {
    FieldValueErrorBox(this, FieldName(field), typed, {range->low, range->high},
                       field == cfZone ? TNumberForm::Whole : TNumberForm::Decimal);
  } else if (!OutsideCp1252ErrorBox(this, FieldName(field), typed)) {
    FieldAllowedErrorBox(this, FieldName(field), ToolText(kBandLettersText));
  }
}

// Reads no edit: the link is built from the model as it stands, so text typed since the model last
// read the fields has no effect on it.
void TGC_Koord::ShowWebMap(TMiniAppObject*) { ShellOpen(WideFromAnsi(model_.WebMapLink())); }

void TGC_Koord::ShowSatelliteTile(TMiniAppObject*) {
  model_.Fields[cfQuadKey] = NumberFieldText(edits_[cfQuadKey]);
  ShellOpen(WideFromAnsi(model_.SatelliteTileLink()));
}

void TGC_Koord::PasteCommand(TMiniAppObject*) {
  const std::optional<std::u16string> text = PastedText(this);
  if (!text) return;
  ReadFields();
  TCoordinatePair pair;
  try {
    pair = model_.PastePosition(*text);
  } catch (const std::exception&) {
    WriteFields();
    ErrorBox(ToolText(136));
    return;
  }
  // A paste that was not read returns before WriteFields, so the edits keep their texts.
  if (!PastedPositionRead(this, *text, pair)) return;
  MessageBeep(0);
  WriteFields();
}

void TGC_Koord::SendToOzi(TMiniAppObject*) {
  // Both angles must be read before either reaches the model, so a refused longitude leaves the
  // model's latitude as it was too. Nothing is converted here, and the other blocks keep their
  // texts.
  const std::optional<double> lat = ReadAngleField(NumberFieldText(edits_[cfLatitude]), TAngleField::Latitude);
  if (!lat) return FieldRefused(cfLatitude);
  const std::optional<double> lon = ReadAngleField(NumberFieldText(edits_[cfLongitude]), TAngleField::Longitude);
  if (!lon) return FieldRefused(cfLongitude);
  model_.Latitude = *lat;
  model_.Longitude = *lon;
  const int result = OziMoveTo(Handle, model_.Latitude, model_.Longitude, WideFromU16(Settings.OziPath));
  if (result == kOziNotRunning) ErrorBox(ToolText(99));
  if (result == kOziFileFailed) ErrorBox(ToolText(100));
}

std::unique_ptr<TMiniAppWindow> MakeKoordDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Koord>(owner); }

}  // namespace zelkor
