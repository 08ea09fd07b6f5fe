#pragma once
// TGC_Abalon: Kenny's code: the plain pane, three symbol fields, the table
// buttons, the code table as a picture in which a tap changes one symbol,
// the frequency solver and the word search, and the cipher pane.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ciphers/kenny.h"
#include "ciphers/ui/cipher_pane_window.h"
#include "framework/ui/gfx_bitmap.h"
#include "framework/ui/scroll_box.h"

namespace zelkor {

class TGC_Abalon final : public TCipherPaneWindow {
 public:
  explicit TGC_Abalon(TMiniAppWindow* owner);
  ~TGC_Abalon() override;
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 11; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void EncodeCommand(TMiniAppObject* sender = nullptr);
  void DecodeCommand(TMiniAppObject* sender = nullptr);
  void SolveCommand(TMiniAppObject* sender = nullptr);
  void SearchCommand(TMiniAppObject* sender = nullptr);
  // A tap on the table picture at x, y of the panel.
  void TableMouseDown(TMiniAppControl* sender, WPARAM keys, int x, int y);
  // Draws the table into the picture and the picture onto the panel.
  void DrawCodeTable();
  void PaintCodeTable(TMiniAppObject* sender = nullptr);

  const TKennyTable& Table() const { return table_; }
  int32_t SearchStart() const { return searchStart_; }
  // Where the cell of code index lies in the panel.
  RECT CellRect(int32_t index) const;

  TMiniAppEdit* SymbolFields[3] = {};
  TMiniAppEdit* SearchWordField = nullptr;
  TMiniAppButton* ClearButton = nullptr;
  TMiniAppButton* FromSymbolsButton = nullptr;
  TMiniAppButton* RandomButton = nullptr;
  TMiniAppCheckBox* NormaliseBox = nullptr;
  TMiniAppButton* LetterTableButton = nullptr;
  TMiniAppButton* SymbolTableButton = nullptr;
  TMiniAppButton* SolveButton = nullptr;
  TMiniAppButton* SearchButton = nullptr;
  TMiniAppButton* DecodeButton = nullptr;
  TMiniAppButton* EncodeButton = nullptr;
  TMiniAppScrollBox* TablePanel = nullptr;
  // The sound of a word search's outcome (tests listen in).
  std::function<void(bool found)> SearchSound;

 private:
  int TableHeight(int panelWidth);
  // What the code is read with: the symbols ("#" and the three) and the
  // cipher pane's text.
  struct TCode {
    std::string symbols, cipher;
  };
  // The symbols of the three fields; nothing after the box naming a
  // character that cannot be read, or quietly nothing.
  std::optional<std::string> ReadSymbols(bool quietly = false);
  // The symbols when they differ; otherwise nothing, after the error box.
  std::optional<std::string> DifferentSymbols();
  // Symbols and cipher text; nothing after the box of the first that cannot
  // be read.
  std::optional<TCode> ReadCode();
  // The cipher text decoded with the table into the plain pane.
  void ShowDecoded(const TCode& code);
  void SelectTable(const TKennyTable& table, std::string_view symbols);
  // After a table command: the picture again.
  void TableChanged();

  TKennyTable table_;
  int32_t searchStart_ = 1;
  std::unique_ptr<TBitmap> picture_;
  int cellWidth_ = 1, cellStride_ = 1, cellHeight_ = 1, columns_ = 1;
};

std::unique_ptr<TMiniAppWindow> MakeAbalonDlg(TMiniAppWindow* owner);

}  // namespace zelkor
