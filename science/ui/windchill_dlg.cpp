#include "science/ui/windchill_dlg.h"

#include <algorithm>

#include "framework/number_text.h"
#include "framework/settings.h"
#include "framework/ui/menus.h"
#include "geo/ui/tool_window_support.h"
#include "science/felt_temperature.h"
#include "science/value_text.h"

namespace zelkor {
namespace {

constexpr int kWindchillRectCount = 14;
constexpr COLORREF kHeadingColour = RGB(230, 230, 230);
// Air as weather knows it, in degrees Celsius; wind in km/h; humidity in percent.
constexpr TNumberDomain kAirTemperatureDomain{-100, 100};
constexpr TNumberDomain kWindDomain{0, 500};
constexpr TNumberDomain kHumidityDomain{0, 100};

}  // namespace

TGC_Windchill::TGC_Windchill(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(291));
  SetControlsPos(std::make_unique<TControlsPos>(kWindchillRectCount));
  CreateWnd(L"WindchillDlg", Settings.GlobalFontHeigth, true, false);
  TMiniAppMainMenu* menu = GetMainMenu();
  AddCloseItem(this, menu);
  AddMenuItem(this, menu, ToolText(135),
              TMiniAppNotifyEvent::Fn([](TMiniAppObject*) { ShowToolHelp(L"Windchill.html"); }));
  menu->CreateMenuBar();

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  // Both halves have the same shape: heading, two inputs, button and result.
  auto half = [&](int first, int textBase, Field a, Field b, Field result, TMiniAppButton*& button) {
    auto* heading = AddLabel(new TMiniAppLabel(this, ToolText(textBase), rect(first)));
    heading->SetAlignment(1);
    heading->SetBackColor(kHeadingColour);
    AddLabel(new TMiniAppLabel(this, ToolText(textBase + 1), rect(first + 1)));
    edits_[a] = AddEdit(new TMiniAppEdit(this, L"", rect(first + 2), false, false));
    AddLabel(new TMiniAppLabel(this, ToolText(textBase + 2), rect(first + 3)));
    edits_[b] = AddEdit(new TMiniAppEdit(this, L"", rect(first + 4), false, false));
    button = AddButton(new TMiniAppButton(this, ToolText(textBase + 3), rect(first + 5)));
    edits_[result] = AddEdit(new TMiniAppEdit(this, L"", rect(first + 6), false, false));
  };
  half(0, 273, ChillTemperature, Wind, ChillResult, chillButton_);
  half(7, 277, HeatTemperature, Humidity, HeatResult, heatButton_);
  chillButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Windchill::ComputeWindChill>(this));
  heatButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Windchill::ComputeHeatIndex>(this));
}

void TGC_Windchill::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kWindchillRectCount);
  const int t = TextExtent(L"H").cy;
  const int labelH = t + 1, fieldH = t + 5;
  const int c = (width - 12) / 2;
  // Labels take half the width, more where their texts need it.
  const int labelWidth =
      std::clamp(TextColumnWidth(this, {274, 275, 278, 279}, 4, c), c, std::max(c, width - 12 - 3 * fieldH));
  const int fieldWidth = width - 12 - labelWidth;
  auto& R = ControlsPos->Rects;
  int y = 6;
  for (int first : {0, 7}) {
    R[first] = RowRect(4, y, width - 8, labelH, width);
    for (int row = 0; row < 2; ++row) {
      const int previousLabel = row == 0 ? first : first + 1;
      const int below = R[previousLabel].bottom + 4;
      R[first + 1 + 2 * row] = RowRect(4, below + 2, labelWidth, labelH, width);
      R[first + 2 + 2 * row] = RowRect(labelWidth + 8, below, fieldWidth, fieldH, width);
    }
    const int below = R[first + 3].bottom + 4;
    R[first + 5] = RowRect(4, below, c, fieldH, width);
    R[first + 6] = RowRect(c + 8, below, c, fieldH, width);
    y = R[first + 6].bottom + 4 + 12;
  }
  if (Handle) UpdateScrollRange(height);
}

// An empty field counts as 0, written into the field; any other text must be a
// number (a stray letter or a decimal comma is refused), and a number
// outside the weather's range is refused (a negative wind has no wind chill),
// and the result goes with it.
std::optional<double> TGC_Windchill::ReadInput(Field field, int label, TNumberDomain domain, Field result) {
  const auto value = ReadNumberOrDefault(this, edits_[field], ToolText(label), domain, 0);
  if (!value) {
    edits_[result]->SetText(L"");
    edits_[result]->SetBackColor(GetSysColor(COLOR_WINDOW));
  }
  return value;
}

// Where the index is not defined yet the result is the air temperature, on
// white, with a note saying so instead of danger advice: a frostbite warning at
// 25 degrees or heat stroke at 0 would be answers to a question nobody asked.
// Far beyond its charts there is no felt value at all, only the note.
void TGC_Windchill::ShowFelt(Field result, const FeltTemperature& felt, const DangerBand& band, int below,
                             int beyond) {
  const bool shown = felt.range != FeltRange::Beyond;
  SetFieldText(edits_[result], shown ? FormatFixedShown(felt.value, 0) : std::string());
  edits_[result]->SetBackColor(felt.applies() ? band.colour : RGB(255, 255, 255));
  InfoBox(ToolText(felt.applies() ? band.text : shown ? below : beyond));
}

void TGC_Windchill::ComputeWindChill(TMiniAppObject*) {
  const auto t = ReadInput(ChillTemperature, 274, kAirTemperatureDomain, ChillResult);
  if (!t) return;
  const auto v = ReadInput(Wind, 275, kWindDomain, ChillResult);
  if (!v) return;
  try {
    const FeltTemperature felt = FeltWindChill(*t, *v);
    ShowFelt(ChillResult, felt, WindChillBand(felt.value), 1651, 1860);
  } catch (const NonFiniteResult&) {
    ErrorBox(ToolText(136));
  }
}

void TGC_Windchill::ComputeHeatIndex(TMiniAppObject*) {
  const auto t = ReadInput(HeatTemperature, 278, kAirTemperatureDomain, HeatResult);
  if (!t) return;
  const auto rh = ReadInput(Humidity, 279, kHumidityDomain, HeatResult);
  if (!rh) return;
  try {
    const FeltTemperature felt = FeltHeatIndex(*t, *rh);
    ShowFelt(HeatResult, felt, HeatIndexBand(felt.value), 1652, 1861);
  } catch (const NonFiniteResult&) {
    ErrorBox(ToolText(136));
  }
}

std::unique_ptr<TMiniAppWindow> MakeWindchillDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Windchill>(owner);
}

}  // namespace zelkor
