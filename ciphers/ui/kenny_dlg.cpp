#include "ciphers/ui/kenny_dlg.h"

#include <algorithm>

#include "framework/number_text.h"
#include "framework/random_service.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/typed_8bit.h"
#include "framework/ui/gfx_canvas.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// "The three symbols must differ ..."
constexpr int kEqualSymbolsText = 1405;
// "Symbols:", the label before the three symbol fields.
constexpr int kSymbolsLabelText = 468;

}  // namespace


TGC_Abalon::TGC_Abalon(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"AbalonDlg", 467, L"KennysCode.html", kPaneMenuTexts64, true}) {
  BuildMenu();
  ComputeFirstLayout();
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(0));
  AddLabel(new TMiniAppLabel(this, ToolText(kSymbolsLabelText), LayoutRect(1)));
  for (int i = 0; i < 3; ++i) SymbolFields[i] = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(2 + i), false, false));
  SearchWordField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(5), false, false));
  ClearButton = AddButton(new TMiniAppButton(this, ToolText(469), LayoutRect(6)));
  FromSymbolsButton = AddButton(new TMiniAppButton(this, ToolText(472), LayoutRect(7)));
  RandomButton = AddButton(new TMiniAppButton(this, ToolText(475), LayoutRect(8)));
  NormaliseBox = AddCheckBox(new TMiniAppCheckBox(this, ToolText(476), LayoutRect(9)));
  LetterTableButton = AddButton(new TMiniAppButton(this, ToolText(471), LayoutRect(10)));
  SymbolTableButton = AddButton(new TMiniAppButton(this, ToolText(473), LayoutRect(11)));
  SolveButton = AddButton(new TMiniAppButton(this, ToolText(470), LayoutRect(12)));
  SearchButton = AddButton(new TMiniAppButton(this, ToolText(474), LayoutRect(13)));
  DecodeButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(14)));
  EncodeButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(15)));
  TablePanel = AddScrollBox(new TMiniAppScrollBox(this, L"", LayoutRect(16), 0));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(17));
  SetPanes(plain, cipher, plain);

  picture_ = std::make_unique<TBitmap>();
  SearchSound = [](bool found) { found ? Beep() : ErrorBeep(); };
  TablePanel->OnPaint = TMiniAppNotifyEvent::Of<&TGC_Abalon::PaintCodeTable>(this);
  TablePanel->OnMouseDown = TMiniAppMouseEvent::Of<&TGC_Abalon::TableMouseDown>(this);
  PaintChild = TablePanel->Handle;
  OnShow = TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) { DrawCodeTable(); });

  EncodeButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_Abalon::EncodeCommand>(this)));
  DecodeButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Abalon::DecodeCommand>(this)));
  SolveButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Abalon::SolveCommand>(this)));
  SearchButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_Abalon::SearchCommand>(this)));
  ClearButton->SetOnCommand(TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
    KennyClear(table_);
    searchStart_ = 1;
    TableChanged();
  }));
  FromSymbolsButton->SetOnCommand(TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
    const std::optional<std::string> symbols = DifferentSymbols();
    if (!symbols) return;
    KennyBuildFromSymbols(table_, *symbols);
    TableChanged();
  }));
  RandomButton->SetOnCommand(TMiniAppNotifyEvent::Fn([this](TMiniAppObject*) {
    const std::optional<std::string> symbols = DifferentSymbols();
    if (!symbols) return;
    KennyShuffle(table_, *symbols, RandomService());
    TableChanged();
  }));
  LetterTableButton->SetOnCommand(TMiniAppNotifyEvent::Fn(
      [this](TMiniAppObject*) { SelectTable(KennyLetterTable(), kKennyLetterSymbols); }));
  SymbolTableButton->SetOnCommand(TMiniAppNotifyEvent::Fn(
      [this](TMiniAppObject*) { SelectTable(KennySymbolTable(), kKennySymbolSymbols); }));

  SelectTable(KennyLetterTable(), kKennyLetterSymbols);
}

TGC_Abalon::~TGC_Abalon() = default;

namespace {

// The table picture's font; the cells are "A=MMM" wide, a blank apart.
void UseTableFont(TCanvas& canvas) {
  canvas.Font.Name = WideFromU16(Settings.MonoSpaceFont);
  canvas.Font.Size = TMiniAppWindow::IsLargeScreen() ? 13 : 8;
  canvas.Font.Color = RGB(0, 0, 0);
}

// The most entries a table has: A to Z and the blank.
constexpr int kMostEntries = 27;

}  // namespace

// The height the table panel needs to show every entry in as many columns
// as fit its width.
int TGC_Abalon::TableHeight(int panelWidth) {
  HDC dc = GetDC(Handle);
  SIZE cell{}, gap{};
  {
    TCanvas canvas(dc);
    UseTableFont(canvas);
    cell = canvas.TextSize(L"A=MMM");
    gap = canvas.TextSize(L" ");
  }
  ReleaseDC(Handle, dc);
  const int stride = cell.cx + 2 + gap.cx;
  const int columns = std::max<int>(1, (panelWidth - 2 + gap.cx) / stride);
  const int rows = (kMostEntries + columns - 1) / columns;
  return rows * (cell.cy + 2) + 4;
}

void TGC_Abalon::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(18));
  ControlsPos->SetCount(18);
  const int h = TextExtent(L"W").cy + (IsLargeScreen() ? 4 : 2);
  const int W = width;
  // The table panel shows all its rows; the two panes share what is left
  // but keep a few lines each, the window scrolling where the screen is short.
  const int table = TableHeight(W - 12);  // inside the panel's border
  const int pane = std::max(4 * h, (height - 4 * h - 36 - table) / 2);
  // Four buttons side by side must fit a narrow screen: their unit of width
  // shrinks below the row height there.
  const int u = std::min(h, std::max(1, (W - 24) / 16));
  const int top1 = pane + h + 12;
  const int top2 = pane + 2 * h + 16;
  const TControlRect rects[18] = {
      Box(4, 4, W - 8, pane),                        // plain pane
      Box(4, pane + 11, 5 * u, h),                   // symbols label
      Box(5 * u + 4, pane + 8, h, h),                // symbols
      Box(5 * u + h + 8, pane + 8, h, h),
      Box(5 * u + 2 * h + 12, pane + 8, h, h),
      Box(5 * u + 3 * h + 16, pane + 8, W - 5 * u - 3 * h - 20, h),  // search word
      Box(4, top1, 4 * u, h),                        // clear
      Box(4 * u + 8, top1, 4 * u, h),                // from symbols
      Box(8 * u + 12, top1, 4 * u, h),               // random
      Box(12 * u + 16, top1, 4 * u, h),              // normalise
      Box(4, top2, 4 * u, h),                        // letter table
      Box(4 * u + 8, top2, 4 * u, h),                // symbol table
      Box(8 * u + 12, top2, 4 * u, h),               // solve
      Box(12 * u + 16, top2, 4 * u, h),              // search
      Box(4, pane + 3 * h + 20, 8 * u, h),           // decode
      Box(8 * u + 8, pane + 3 * h + 20, 8 * u, h),   // encode
      Box(4, pane + 4 * h + 24, W - 8, table),       // table panel
      Box(4, pane + 4 * h + 28 + table, W - 8, pane),  // cipher pane
  };
  for (int i = 0; i < 18; ++i) ControlsPos->Rects[i] = rects[i];
  FinishLayout(height);
}

// The symbols are what the code is read with: a character Windows-1252
// cannot hold in one of their fields would be read as the symbol "?".
// Restored values are read quietly and give nothing on such a character.
std::optional<std::string> TGC_Abalon::ReadSymbols(bool quietly) {
  std::string typed[3];
  for (int i = 0; i < 3; ++i) {
    std::optional<std::string> read;
    if (!quietly) {
      read = ReadText8(SymbolFields[i], kSymbolsLabelText);
    } else if (const std::wstring text = SymbolFields[i]->GetText(); !FirstCharOutsideCp1252(U16FromWide(text))) {
      read = AnsiFromWide(text);
    }
    if (!read) return std::nullopt;
    typed[i] = *read;
  }
  return KennySymbols(typed[0], typed[1], typed[2]);
}

// A table built from two equal symbols would give two letters one code, and
// decoding would read both as the first (two empty fields are two "#").
// Decoding upper-cases the text, so "x" and "X" are one symbol too.
std::optional<std::string> TGC_Abalon::DifferentSymbols() {
  const std::optional<std::string> symbols = ReadSymbols();
  if (!symbols) return std::nullopt;
  const std::string upper = UpperCaseGerman(*symbols);
  if (upper[1] != upper[2] && upper[1] != upper[3] && upper[2] != upper[3]) return symbols;
  ErrorText(kEqualSymbolsText);
  return std::nullopt;
}

// The cipher pane is read for its triplets of symbols, like the symbols.
std::optional<TGC_Abalon::TCode> TGC_Abalon::ReadCode() {
  const std::optional<std::string> symbols = ReadSymbols();
  if (!symbols) return std::nullopt;
  const std::optional<std::string> cipher = ReadText8(CipherPane());
  if (!cipher) return std::nullopt;
  return TCode{*symbols, *cipher};
}

void TGC_Abalon::SelectTable(const TKennyTable& table, std::string_view symbols) {
  table_ = table;
  for (int i = 0; i < 3; ++i) SetText8(SymbolFields[i], std::string(1, symbols[i]));
  TableChanged();
}

void TGC_Abalon::TableChanged() { DrawCodeTable(); }

void TGC_Abalon::EncodeCommand(TMiniAppObject*) {
  const std::string code = KennyEncode(table_, Text8(PlainPane()), NormaliseBox->GetChecked());
  // The symbol table's lines hold whole triplets.
  SetText8(CipherPane(), table_.symbolTable ? HardWrap(code, std::max(1, WrapWidth() / 3) * 3)
                                            : WordWrap(code, WrapWidth()));
}

void TGC_Abalon::ShowDecoded(const TCode& code) {
  SetText8(PlainPane(), WordWrap(GroupByFive(KennyDecode(table_, code.cipher, code.symbols)), WrapWidth()));
}

void TGC_Abalon::DecodeCommand(TMiniAppObject*) {
  if (const std::optional<TCode> code = ReadCode()) ShowDecoded(*code);
}

void TGC_Abalon::SolveCommand(TMiniAppObject*) {
  const std::optional<TCode> code = ReadCode();
  if (!code) return;
  KennySolveByFrequency(table_, code->cipher, code->symbols);
  DrawCodeTable();
  ShowDecoded(*code);
}

void TGC_Abalon::SearchCommand(TMiniAppObject*) {
  const std::optional<TCode> code = ReadCode();
  if (!code) return;
  const std::optional<std::string> word = ReadText8(SearchWordField);
  if (!word) return;
  const bool found = KennySearchWord(table_, code->cipher, code->symbols, *word, searchStart_);
  if (found) {
    DrawCodeTable();
    ShowDecoded(*code);
  }
  if (SearchSound) SearchSound(found);
}

RECT TGC_Abalon::CellRect(int32_t index) const {
  const int left = 2 + index % columns_ * cellStride_;
  const int top = 2 + index / columns_ * cellHeight_;
  return {left, top, left + cellWidth_, top + cellHeight_};
}

void TGC_Abalon::DrawCodeTable() {
  if (!TablePanel || !TablePanel->Handle) return;
  RECT client{};
  TablePanel->GetClientRect(client);
  const int width = std::max<int>(1, client.right - client.left);
  const int height = std::max<int>(1, client.bottom - client.top);
  picture_->SetSize(width, height);
  TCanvas& canvas = picture_->Canvas();
  canvas.Brush.Color = RGB(255, 255, 255);
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Pen.Color = RGB(255, 255, 255);
  canvas.FillRect(RECT{0, 0, width, height});
  UseTableFont(canvas);
  const SIZE cell = canvas.TextSize(L"A=MMM");
  cellWidth_ = std::max<int>(1, cell.cx + 2);
  cellHeight_ = std::max<int>(1, cell.cy + 2);
  // A blank between the columns keeps one entry from running into the next.
  const int gap = canvas.TextSize(L" ").cx;
  cellStride_ = cellWidth_ + gap;
  // A panel narrower than one cell still shows one column.
  columns_ = std::max(1, (width - 2 + gap) / cellStride_);
  canvas.Brush.Style = TBrushStyle::Clear;
  for (int32_t i = 0; i < table_.count; ++i) {
    const RECT r = CellRect(i);
    const std::string text = std::string(1, table_.letters[i]) + "=" + table_.codes[i];
    canvas.WriteText(r.left, r.top, WideFromAnsi(text));
  }
  PaintCodeTable();
}

void TGC_Abalon::PaintCodeTable(TMiniAppObject*) {
  if (!TablePanel || !TablePanel->Handle || picture_->Empty()) return;
  HDC dc = GetDC(TablePanel->Handle);
  if (!dc) return;
  {
    TCanvas canvas(dc);
    canvas.Draw(0, 0, *picture_);
  }
  ReleaseDC(TablePanel->Handle, dc);
}

void TGC_Abalon::TableMouseDown(TMiniAppControl*, WPARAM, int x, int y) {
  if (x < 2 || y < 2) return;
  const int column = (x - 2) / cellStride_;
  const int32_t index = (y - 2) / cellHeight_ * columns_ + column;
  if (column >= columns_ || index >= table_.count) return;
  const int within = x - 2 - column * cellStride_;
  if (within >= cellWidth_) return;  // the gap between two columns
  // The symbol under the pen: the cell text "A=MMM" has five characters.
  const int k = 5 * within / cellWidth_ - 1;
  if (k < 1 || k > 3) return;
  std::string& triplet = table_.codes[index];
  if (triplet.size() < static_cast<size_t>(k)) return;
  // The tap moves on to the next symbol and decodes again: both read the
  // fields, and a field that cannot be read leaves the table as it was.
  const std::optional<TCode> code = ReadCode();
  if (!code) return;
  triplet[k - 1] = KennyNextSymbol(triplet[k - 1], code->symbols);
  DrawCodeTable();
  // Without a code in the lower pane the tap only edits the table: an empty
  // decode would replace the upper pane's text.
  if (FieldHoldsText(CipherPane())) ShowDecoded(*code);
}

std::wstring TGC_Abalon::GetValue(int index) {
  switch (index) {
    case 0: return PlainPane()->GetText();
    case 1: case 2: case 3: return SymbolFields[index - 1]->GetText();
    case 4: return SearchWordField->GetText();
    case 5: return CipherPane()->GetText();
    case 6: return WideFromAnsi(KennyCodesText(table_));
    case 7: return table_.symbolTable ? L"TRUE" : L"FALSE";
    case 8: return std::to_wstring(table_.count);
    case 9: return WideFromAnsi(table_.letters + ".");  // the point keeps a final blank
    case 10: return NormaliseBox->GetChecked() ? L"TRUE" : L"FALSE";
    default: return {};
  }
}

void TGC_Abalon::SetValue(int index, const std::wstring& text) {
  switch (index) {
    case 0: PlainPane()->SetText(text); return;
    case 1: case 2: case 3: SymbolFields[index - 1]->SetText(text); return;
    case 4: SearchWordField->SetText(text); return;
    case 5: CipherPane()->SetText(text); return;
    case 6: KennySetCodesText(table_, AnsiFromWide(text)); break;
    case 7: table_.symbolTable = text == L"TRUE"; break;
    case 8: table_.count = ParseInt32(AnsiFromWide(text)).value_or(0); break;
    case 9: {
      const std::string letters = AnsiFromWide(text);
      table_.letters = letters.empty() ? letters : letters.substr(0, letters.size() - 1);
      break;
    }
    case 10: NormaliseBox->SetChecked(text == L"TRUE"); return;
    default: return;
  }
  // Values from a file may not fit together; values remembered before the
  // blank's code was stored get it back where the other codes tell it.
  KennyRepair(table_);
  if (const std::optional<std::string> symbols = ReadSymbols(true)) KennyCompleteBlankCode(table_, *symbols);
  DrawCodeTable();
}

std::unique_ptr<TMiniAppWindow> MakeAbalonDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Abalon>(owner); }

}  // namespace zelkor
