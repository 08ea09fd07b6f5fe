/*
 * Builds a window of five input rows, each a field with a button, above one result field that the
 * answers share. A click reads its number or numbers through ReadRow, which yields nothing when
 * there is no usable value, and the handler then stops. The prime lookups next need the table held
 * by primes_, while gcd, lcm and the factorising of 1 do without it. Answers pass through
 * ShowResult, which wraps them to the width measured once in the constructor.
 */
#include "codes/ui/prime_dlg.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "codes/ui/code_tool_support.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/whole_number_field.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

// The button of each input row, in row order.
constexpr int kButtonText[5] = {422, 427, 423, 424, 425};
// "1 has no prime factors."
constexpr int kNoPrimeFactorsText = 1257;
// "%d: the prime table does not reach far enough to factorise it."
constexpr int kTableTooShortText = 1258;

}  // namespace

TGC_Primzahl::TGC_Primzahl(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(ToolText(421));
  SetControlsPos(std::make_unique<TControlsPos>(11));
  CreateWnd(L"OnePrimzahlDlg", Settings.GlobalFontHeigth, true, false);
  FinishPlainToolMenu(this, StartToolMenu(this, 0, L"Primzahl.html"));

  const SIZE client = ClientSize(this);
  ComputeLayout(client.cx, client.cy);
  // Paired by index with kButtonText and the rows: a change of order in one place alone would put
  // a caption on the wrong action.
  const TMiniAppNotifyEvent handlers[5] = {
      TMiniAppNotifyEvent::Of<&TGC_Primzahl::IndexClick>(this),
      TMiniAppNotifyEvent::Of<&TGC_Primzahl::NthPrimeClick>(this),
      TMiniAppNotifyEvent::Of<&TGC_Primzahl::FactorizeClick>(this),
      TMiniAppNotifyEvent::Of<&TGC_Primzahl::GcdClick>(this),
      TMiniAppNotifyEvent::Of<&TGC_Primzahl::LcmClick>(this),
  };
  for (int row = 0; row < 5; ++row) {
    edits_[row] = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(2 * row), false, false));
    buttons_[row] = AddButton(new TMiniAppButton(this, ToolText(kButtonText[row]), ControlsPos->GetRect(2 * row + 1)));
    buttons_[row]->SetOnCommand(handlers[row]);
  }
  edits_[Result] = AddEdit(new TMiniAppEdit(this, L"", ControlsPos->GetRect(10), false, true));
  // Can be measured only once the result field exists; ShowResult wraps every answer to it.
  wrapWidth_ = edits_[Result]->CharsPerLine();
  if (Handle) UpdateScrollRange(client.cy);

  const std::filesystem::path appDir(WideFromU16(Settings.AppDir));
  primes_ = std::make_unique<TPrimzahl>(appDir);
  // Without a table every answer but gcd and lcm would be "beyond the table":
  // say which file is missing instead of leaving the user to guess.
  if (!primes_->HasTable()) ShowMissingTable();
}

// Even rectangles are fields, odd ones their buttons, and 10 is the result. The 12 is three gaps
// of 4: left, between and right. With b = 20 and buttons 100 wide, a width of 300 gives fields of
// min(120, 188) = 120, a width of 200 gives 88, and a width of 130 gives the floor of 40, so the
// row then runs past the right edge.
void TGC_Primzahl::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(11);
  const int b = LayoutUnit(this);
  const int buttonWidth = TextColumnWidth(this, {422, 427, 423, 424, 425}, 12, 4 * b);
  // Fields 6b wide where the screen allows, so a ten-digit number shows whole.
  const int fieldWidth = std::max(2 * b, std::min(6 * b, width - 12 - buttonWidth));
  for (int row = 0; row < 5; ++row) {
    const int y = 4 + row * (b + 4);
    ControlsPos->Rects[2 * row] = {4, y, 4 + fieldWidth, y + b};
    ControlsPos->Rects[2 * row + 1] = {fieldWidth + 8, y, fieldWidth + 8 + buttonWidth, y + b};
  }
  const int top = 4 + 5 * (b + 4);
  ControlsPos->Rects[10] = {4, top, width - 4, top + 5 * b};
  if (Handle) UpdateScrollRange(height);
}

// An index outside the fields gives an empty text here and is ignored by SetValue.
std::wstring TGC_Primzahl::GetValue(int index) {
  return index >= 0 && index < FieldCount ? edits_[index]->GetText() : std::wstring();
}

void TGC_Primzahl::SetValue(int index, const std::wstring& text) {
  if (index >= 0 && index < FieldCount) edits_[index]->SetText(text);
}

void TGC_Primzahl::ShowResult(const std::wstring& text) {
  SetFieldText(edits_[Result], WordWrap(AnsiFromWide(text), wrapWidth_));
}

// The row picks both the field and the caption passed along with it. An empty return means the
// caller must stop, leaving the result field as it was.
std::optional<int32_t> TGC_Primzahl::ReadRow(int row, int32_t fallback, int32_t minimum) {
  return ReadWholeNumberOrDefault(this, edits_[row], ToolText(kButtonText[row]), fallback, minimum, INT32_MAX, TBelowLow::Raise);
}

// Clears the result as well, so an earlier answer does not stay beside a question that could not
// be answered.
bool TGC_Primzahl::TableReady() {
  if (primes_->HasTable()) return true;
  ShowMissingTable();
  edits_[Result]->SetText(L"");
  return false;
}

void TGC_Primzahl::ShowMissingTable() {
  const std::filesystem::path appDir(WideFromU16(Settings.AppDir));
  ErrorBox(FormatToolText(kMissingFileText, {U16FromWide((appDir / kLargePrimeTableName).wstring())}));
}

void TGC_Primzahl::IndexClick(TMiniAppObject*) {
  const std::optional<int32_t> n = ReadRow(Number, 2, 2);
  if (!n || !TableReady()) return;
  // The table's largest prime is looked up like every other.
  if (*n > primes_->LargestPrime()) {
    ShowResult(ToolText(426));
    return;
  }
  // IndexOf counts from zero and is negative for a number that is not in the table, so index 3 is
  // shown as 4. The cast widens before the 1 is added.
  const int32_t index = primes_->IndexOf(*n);
  ShowResult(index >= 0 ? FormatToolText(428, {*n, static_cast<int64_t>(index) + 1}) : ToolText(429));
}

void TGC_Primzahl::NthPrimeClick(TMiniAppObject*) {
  const std::optional<int32_t> n = ReadRow(Position, 1, 1);
  if (!n || !TableReady()) return;
  // Positions are typed from 1 but stored from 0: 1 reads Prime(0), and a position equal to
  // Count() reads the last entry. The comparison comes first, so Prime is not asked beyond the
  // table.
  ShowResult(*n <= primes_->Count() ? FormatToolText(430, {*n, primes_->Prime(*n - 1)}) : ToolText(426));
}

void TGC_Primzahl::FactorizeClick(TMiniAppObject*) {
  const std::optional<int32_t> n = ReadRow(ToFactorize, 1, 1);
  if (!n) return;
  // 1 has no prime factors: "1 = " with an empty list would read as a fault.
  if (*n == 1) {
    ShowResult(ToolText(kNoPrimeFactorsText));
    return;
  }
  if (!TableReady()) return;
  // Asked before Factorize, so a number the table cannot settle gets a message instead of a factor
  // list.
  if (!primes_->Covers(*n)) {
    ShowResult(FormatToolText(kTableTooShortText, {*n}));
    return;
  }
  ShowResult(FormatToolText(431, {*n, primes_->Factorize(*n)}));
}

// Euclid needs no table; both fields show the numbers used.
void TGC_Primzahl::GcdClick(TMiniAppObject*) {
  const std::optional<int32_t> a = ReadRow(FirstNumber, 1, 1);
  // The second field is read only after the first gave a number, so testing b alone covers both.
  const std::optional<int32_t> b = a ? ReadRow(SecondNumber, 1, 1) : std::nullopt;
  if (b) ShowResult(FormatToolText(432, {*a, *b, TPrimzahl::Gcd(*a, *b)}));
}

void TGC_Primzahl::LcmClick(TMiniAppObject*) {
  const std::optional<int32_t> a = ReadRow(FirstNumber, 1, 1);
  const std::optional<int32_t> b = a ? ReadRow(SecondNumber, 1, 1) : std::nullopt;
  if (b) ShowResult(FormatToolText(433, {*a, *b, TPrimzahl::Lcm(*a, *b)}));
}

std::unique_ptr<TMiniAppWindow> MakePrimzahlDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Primzahl>(owner); }

}  // namespace zelkor
