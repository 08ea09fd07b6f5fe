#include "ciphers/ui/enigma_dlg.h"

#include <algorithm>
#include <optional>

#include "ciphers/enigma.h"
#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/safe_format.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/text_utils.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// "The plugboard plugs each letter at most once."
constexpr int kPlugboardRepeatedText = 1404;

// The message of a set-up result beyond the six of the first texts.
int SetupErrorText(int32_t result) {
  switch (result) {
    case kEnigmaPlugboardNotLetter: return 701;
    case kEnigmaPlugboardRepeated: return kPlugboardRepeatedText;
    case kEnigmaNoRotor: return 1680;             // "needs a reflector, a rotor and the entry wheel"
    case kEnigmaNoReflector: return 1681;         // "the first wheel must be a reflector"
    case kEnigmaMisplacedReflector: return 1682;  // "a reflector only as the first wheel"
    case kEnigmaMisplacedEntryWheel: return 1920; // "the last wheel an entry wheel, and only the last"
    default: return result + 32;                  // texts 33 to 38 for 1 to 6
  }
}

// The labels of the set-up fields and of the separator field.
constexpr int kWheelsLabelText = 23;
constexpr int kRingsLabelText = 24;
constexpr int kPositionsLabelText = 25;
constexpr int kPlugboardLabelText = 26;
constexpr int kSeparatorLabelText = 455;

// "The field "%s" holds %s at character %d: wheels, rings and start positions are letters A to Z ..."
constexpr int kNotALetterInFieldText = 2023;
// "Unknown wheel %s at character %d: the wheel codes are A to V."
constexpr int kUnknownWheelAtText = 2024;

// The separator field without leading and trailing blanks and control characters.
std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

}  // namespace

TGC_enigma::TGC_enigma(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"EnigmaDlg", 22, L"Enigma.html", kPaneMenuTexts64}) {
  BuildMenu();
  ResetControlId();
  ComputeFirstLayout();
  auto field = [this](int text) {
    return AddEdit(new TMiniAppEdit(this, ToolText(text), LayoutRect(NextControlId()), false, false));
  };
  auto label = [this](const std::wstring& text) {
    return AddLabel(new TMiniAppLabel(this, text, LayoutRect(NextControlId())));
  };
  WheelsLabel = label(ToolText(kWheelsLabelText));
  WheelsField = field(27);
  RingsLabel = label(ToolText(kRingsLabelText));
  RingsField = field(28);
  PositionsLabel = label(ToolText(kPositionsLabelText));
  PositionsField = field(29);
  PlugboardLabel = label(ToolText(kPlugboardLabelText));
  PlugboardField = field(30);
  SeparatorLabel = label(ToolText(kSeparatorLabelText));
  SeparatorField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(NextControlId()), false, false));
  WindowLetters = label(L"");
  SetupButton = AddButton(new TMiniAppButton(this, ToolText(31), LayoutRect(NextControlId())));
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(32), LayoutRect(NextControlId())));
  TMiniAppEdit* input = AddPane(L"", LayoutRect(NextControlId()));
  TMiniAppEdit* output = AddPane(L"", LayoutRect(NextControlId()));
  SetPanes(input, output, output);
  RememberValues({{TValueKind::Text, WheelsField},
                  {TValueKind::Text, RingsField},
                  {TValueKind::Text, PositionsField},
                  {TValueKind::Text, PlugboardField},
                  {TValueKind::Text, input},
                  {TValueKind::Text, output},
                  {TValueKind::Text, WindowLetters},
                  {TValueKind::Text, SeparatorField}});

  SetupButton->SetOnCommand(KeepingFieldsOnRefusal(this, TMiniAppNotifyEvent::Of<&TGC_enigma::SetupCommand>(this)));
  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_enigma::EncryptCommand>(this)));
}

void TGC_enigma::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(15));
  ControlsPos->SetCount(15);
  const int row = TextExtent(L"H").cy + 5;
  const int W = width;
  auto cut = [&](int left, int top, int w, int h) {
    TControlRect r = Box(left, top, w, h);
    r.right = std::min(r.right, W - 4);
    return r;
  };
  // Each set-up field shows its longest text whole: five wheels, rings or
  // positions, and the plugboard's ten pairs, on a row of its own below its
  // label where it does not fit beside it. The labels are as wide as their
  // texts, the fields start after the widest.
  const int margins = 10;
  const int label = TextColumnWidth(
      this, {kWheelsLabelText, kRingsLabelText, kPositionsLabelText, kPlugboardLabelText, kSeparatorLabelText}, 4,
      3 * row);
  const int fieldLeft = std::max(4 * row, label + 8);
  const int shortWidth = std::max(3 * row, TextWidth(L"MMMMM") + margins);
  const TRowPlace plugboard =
      PlaceOnRow(TextWidth(L"AV BS CG DL FU HZ IN KM OW RX") + margins, fieldLeft, W - 4, 4);
  int rows = plugboard.beside ? 5 : 6;
  auto top = [&](int r) { return (row + 4) * r; };
  for (int i = 0; i < 3; ++i) {
    ControlsPos->Rects[2 * i] = cut(4, top(i) + 5, label, row);
    ControlsPos->Rects[2 * i + 1] = cut(fieldLeft, top(i) + 2, shortWidth, row);
  }
  ControlsPos->Rects[6] = cut(4, top(3) + 5, label, row);
  const int plugRow = plugboard.beside ? 3 : 4;
  ControlsPos->Rects[7] = cut(plugboard.left, top(plugRow) + 2, plugboard.width, row);
  ControlsPos->Rects[8] = cut(4, top(plugRow + 1) + 5, label, row);
  ControlsPos->Rects[9] = cut(fieldLeft, top(plugRow + 1) + 2, shortWidth, row);
  // The window letters and the two buttons beside the short fields, or on
  // rows of their own below them where the buttons' texts do not fit there.
  const int column = TextColumnWidth(this, {31, 32}, 8, 5 * row);
  const int right = fieldLeft + shortWidth + 8;
  if (right + column <= W - 4) {
    for (int i = 0; i < 3; ++i) ControlsPos->Rects[10 + i] = cut(right, top(i) + (i == 0 ? 5 : 2), column, row);
  } else {
    for (int i = 0; i < 3; ++i) ControlsPos->Rects[10 + i] = cut(4, top(rows + i) + (i == 0 ? 5 : 2), column, row);
    rows += 3;
  }
  // The panes share what is left below, each at least two rows high (the
  // window scrolls down to them).
  const int H = std::max(height, rows * (row + 4) + 12 + 4 * row);
  const int fh = (H - rows * (row + 4) - 12) / 2;
  ControlsPos->Rects[13] = cut(4, H - 2 * (fh + 4), W - 8, fh);
  ControlsPos->Rects[14] = cut(4, H - (fh + 4), W - 8, fh);
  FinishLayout(height);
}

// A refused character is named with its field and place, as the user sees
// it: a visible one quoted, a blank, tab or other invisible one in words or
// by its code. A visible character among the wheels is an unknown wheel.
void TGC_enigma::SetupError(int32_t result, std::size_t place) {
  const struct {
    int32_t result;
    TMiniAppEdit* field;
    int label;
  } fields[] = {{kEnigmaBadWheel, WheelsField, kWheelsLabelText},
                {kEnigmaBadRing, RingsField, kRingsLabelText},
                {kEnigmaBadPosition, PositionsField, kPositionsLabelText}};
  for (const auto& f : fields) {
    if (f.result != result || place == 0) continue;
    const std::u16string typed = U16FromWide(f.field->GetText());
    const std::optional<char32_t> character = CharacterAtPlace(typed, place);
    if (!character) break;
    const std::u16string named = CharacterName(*character);
    const auto at = static_cast<int64_t>(place);
    if (result == kEnigmaBadWheel && ShowsAsItself(*character)) {
      ErrorBox(WideFromU16(LanguageFormat(kUnknownWheelAtText, {named, at})));
      return;
    }
    ErrorBox(WideFromU16(LanguageFormat(kNotALetterInFieldText, {U16FromWide(FieldName(f.label)), named, at})));
    return;
  }
  ErrorText(SetupErrorText(result));
}

void TGC_enigma::SetupCommand(TMiniAppObject*) {
  // Each field is read for its letters: one Windows-1252 cannot hold stops
  // the set-up, named with its field, before any fault of the machine is.
  std::string texts[4];
  const struct {
    TMiniAppEdit* field;
    int label;
  } fields[] = {{WheelsField, kWheelsLabelText},
                {RingsField, kRingsLabelText},
                {PositionsField, kPositionsLabelText},
                {PlugboardField, kPlugboardLabelText}};
  for (int i = 0; i < 4; ++i) {
    const std::optional<std::string> text = ReadText8(fields[i].field, fields[i].label);
    if (!text) return;
    texts[i] = *text;
  }
  // The report replaces the lower pane: typed text there only after Yes.
  if (!MayReplaceTypedText(this, programTexts_, {{CipherPane(), FieldNamed(kBottomResultPane)}})) return;
  TEnigmaMachine& machine = EnigmaMachine();
  const int32_t result = machine.Setup(texts[0], texts[1], texts[2], texts[3]);
  if (result != kEnigmaOk) {
    SetupError(result, machine.FaultPlace());
    return;
  }
  SetText8(WindowLetters, machine.PositionsText());
  programTexts_.Put(CipherPane(), WideFromAnsi(machine.Report()));
}

void TGC_enigma::EncryptCommand(TMiniAppObject*) {
  TEnigmaMachine& machine = EnigmaMachine();
  // Without a set-up in this run the machine has no wheels: its "cipher"
  // would be the plain text itself.
  if (!machine.IsSetUp()) {
    ErrorText(700);
    return;
  }
  const std::optional<std::string> separatorText = ReadText8(SeparatorField, kSeparatorLabelText);
  if (!separatorText) return;
  const std::string separator = Trimmed(*separatorText);
  const std::string out = machine.EncryptText(Text8(PlainPane()), true);
  programTexts_.Put(CipherPane(), WideFromAnsi(separator.empty() ? WordWrap(out, WrapWidth())
                                                                 : SeparateAndWrap(out, separator[0], WrapWidth())));
  SetText8(WindowLetters, machine.PositionsText());
}

std::unique_ptr<TMiniAppWindow> MakeEnigmaDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_enigma>(owner); }

}  // namespace zelkor
