#include "ciphers/ui/noise_dlg.h"

#include <algorithm>

#include "ciphers/cipher_text.h"
#include "ciphers/noise.h"
#include "framework/system_random.h"
#include "framework/text_utils.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

constexpr int kMarkerFieldText = 721;
constexpr int kNoAlphabetText = 723;
constexpr int kNoStepText = 724;
constexpr int kNoMarkerText = 725;
constexpr int kMarkerLabelText = 382;
constexpr int kKeyLabelText = 383;
constexpr int kAlphabetLabelText = 384;

const std::string_view kAlphabets[] = {"0123456789", kAlphabetAZ, kAlphabetAZ09};

// The one-line fields take a file or the clipboard as one line.
std::string OneLine(std::string_view text, int32_t) { return LineBreaksToSpaces(text); }

// Each line grouped by five on its own, so that no group holds a line break.
std::string GroupLinesByFive(std::string_view text) {
  std::string out;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    out.append(GroupByFive(text.substr(start, end - start))).append("\r\n");
  }
  out += GroupByFive(text.substr(start));
  return out;
}

std::string Squeezed(const std::string& text) { return RemoveSpaces(RemoveLineBreaks(text)); }

}  // namespace

TGC_Rauschen::TGC_Rauschen(TMiniAppWindow* owner)
    : TThreePaneWindow(owner, {L"RauschenDlg", 381, L"Korrelation.html", kPaneMenuTexts64, true}) {
  BuildPaneMenu({167, kMarkerFieldText, 168});
  ComputeFirstLayout();
  HideButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(0)));
  ExtractButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(1)));
  AlphabetList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(2)));
  for (const wchar_t* item : {L"0-9", L"A-Z", L"A-Z0-9"}) AlphabetList->AddItem(item);
  AlphabetList->SetItemIndex(2);
  CorrelationButton = AddButton(new TMiniAppButton(this, ToolText(385), LayoutRect(3)));
  TextPane = AddPane(L"", LayoutRect(4));
  AddLabel(new TMiniAppLabel(this, ToolText(kMarkerLabelText), LayoutRect(5)));
  MarkerField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(6), false, false));
  AddLabel(new TMiniAppLabel(this, ToolText(kKeyLabelText), LayoutRect(7)));
  KeyField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(8), false, false));
  AddLabel(new TMiniAppLabel(this, ToolText(kAlphabetLabelText), LayoutRect(9)));
  AlphabetField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(10), false, false));
  NoisePane = AddPane(L"", LayoutRect(11));
  SetMenuPanes({TMenuPane{TextPane, 167, WordWrap}, TMenuPane{MarkerField, kMarkerFieldText, OneLine},
                TMenuPane{KeyField, 168, OneLine}});
  RememberValues({{TValueKind::Text, TextPane},
                  {TValueKind::Text, MarkerField},
                  {TValueKind::Text, KeyField},
                  {TValueKind::Text, AlphabetField},
                  {TValueKind::Text, NoisePane}});

  // Hide makes the noise at the bottom from the text at the top; Extract and
  // the correlation list read the noise into the top pane.
  HideButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_Rauschen::HideCommand>(this)));
  ExtractButton->SetOnCommand(FromPane(NoisePane, kBottomNoisePane, TMiniAppNotifyEvent::Of<&TGC_Rauschen::ExtractCommand>(this)));
  CorrelationButton->SetOnCommand(
      FromPane(NoisePane, kBottomNoisePane, TMiniAppNotifyEvent::Of<&TGC_Rauschen::CorrelationCommand>(this)));
  AlphabetList->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Rauschen::AlphabetChosen>(this));
  // The field holds what the commands use: the alphabet the list shows.
  AlphabetChosen(this);
}

void TGC_Rauschen::AfterLoadState() {
  TThreePaneWindow::AfterLoadState();
  if (AlphabetField->GetText().empty()) AlphabetChosen(this);
}

void TGC_Rauschen::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(12));
  ControlsPos->SetCount(12);
  const int h = TextExtent(L"H").cy;
  const int L = h + 5;
  const int W = width;
  // Labels and buttons as wide as their texts; the three buttons share a row
  // where it holds them, else the correlation button takes the next one.
  const int label = std::min(TextColumnWidth(this, {kMarkerLabelText, kKeyLabelText, kAlphabetLabelText}, 8, 4 * L), W / 2);
  const int b = std::min(TextColumnWidth(this, {18, 19, 385}, 8, 4 * L), (W - 12) / 2);
  const bool oneRow = 3 * b + 16 <= W;
  const int below = oneRow ? 0 : L + 4;
  const int m = (height - 5 * h - 57 - below) / 2;
  const int buttons = m + 4 * L + 24;
  const int chooser = std::max(W - 4 * L - 4, label + 8);
  const TControlRect rects[12] = {
      Box(W - 2 * b - 8, buttons, b, L),                                     // hide
      Box(W - b - 4, buttons, b, L),                                         // extract
      Box(chooser, m + 2 * L + 16, W - chooser - 4, 4 * L),                  // alphabet chooser
      Box(oneRow ? W - 3 * b - 12 : W - b - 4, buttons + below, b, L),      // correlation
      Box(4, 4, W - 8, m),                                                   // text
      Box(4, m + 8, label, L),                                               // marker label
      Box(label + 4, m + 8, W - label - 8, L),                               // marker
      Box(4, m + L + 12, label, L),                                          // key label
      Box(label + 4, m + L + 12, W - label - 8, L),                          // key
      Box(4, m + 2 * L + 16, label, L),                                      // alphabet label
      Box(4, m + 3 * L + 20, W - 8, L),                                      // alphabet
      Box(4, m + 5 * L + 28 + below, W - 8, m),                              // noise
  };
  for (int i = 0; i < 12; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

bool TGC_Rauschen::Succeeded(const TNoiseResult& result) {
  switch (result.status) {
    case TNoiseStatus::NoAlphabet:
      ErrorText(kNoAlphabetText);
      return false;
    case TNoiseStatus::NoStep:
      ErrorText(kNoStepText);
      return false;
    case TNoiseStatus::NoMarker:
      ErrorText(kNoMarkerText);
      return false;
    default:
      return true;
  }
}

// Each byte of the key is a step: a code beyond 255 is refused, not taken
// modulo 256, and so is a character with no byte (upper case does not change
// which codes are bytes). Marker, alphabet and the noise are read for what
// they are: a character Windows-1252 cannot hold, read as "?", would be a
// marker or alphabet character never typed, or a place in the noise that
// moves every step after it.
std::optional<TGC_Rauschen::TFields> TGC_Rauschen::ReadFields(bool withKey, bool withNoise) {
  TFields read;
  if (withKey) {
    if (!ReadLiteralBytes(KeyField, kKeyLabelText)) return std::nullopt;
    read.key = AnsiFromWide(KeyField->GetText());
  }
  const std::optional<std::string> marker = ReadText8(MarkerField, kMarkerLabelText);
  if (!marker) return std::nullopt;
  const std::optional<std::string> alphabet = ReadText8(AlphabetField, kAlphabetLabelText);
  if (!alphabet) return std::nullopt;
  read.marker = *marker;
  read.alphabet = *alphabet;
  if (withNoise) {
    const std::optional<std::string> noise = ReadText8(NoisePane);
    if (!noise) return std::nullopt;
    read.noise = Squeezed(*noise);
  }
  return read;
}

void TGC_Rauschen::HideCommand(TMiniAppObject*) {
  const std::optional<TFields> f = ReadFields(true, false);
  if (!f) return;
  const TNoiseResult noise = NoiseHide(UpperCaseGerman(Squeezed(Text8(TextPane))), UpperCaseGerman(f->marker),
                                       UpperCaseGerman(f->key), UpperCaseGerman(f->alphabet), SecureRandomService());
  if (Succeeded(noise)) SetText8(NoisePane, WordWrap(GroupByFive(noise.text), WrapWidth()));
}

void TGC_Rauschen::ExtractCommand(TMiniAppObject*) {
  const std::optional<TFields> f = ReadFields(true, true);
  if (!f) return;
  const TNoiseResult lines = NoiseExtract(UpperCaseGerman(f->noise), UpperCaseGerman(f->marker),
                                          UpperCaseGerman(f->key), UpperCaseGerman(f->alphabet));
  if (Succeeded(lines)) SetText8(TextPane, GroupLinesByFive(lines.text));
}

void TGC_Rauschen::CorrelationCommand(TMiniAppObject*) {
  const std::optional<TFields> f = ReadFields(false, true);
  if (!f) return;
  const TNoiseResult lines = NoiseCorrelation(f->noise, RemoveSpaces(f->marker), RemoveSpaces(f->alphabet), 100);
  if (Succeeded(lines)) SetText8(TextPane, lines.text);
}

void TGC_Rauschen::AlphabetChosen(TMiniAppObject*) {
  const int index = AlphabetList->GetItemIndex();
  if (index >= 0 && index < 3) SetText8(AlphabetField, std::string(kAlphabets[index]));
}

std::unique_ptr<TMiniAppWindow> MakeRauschenDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Rauschen>(owner); }

}  // namespace zelkor
