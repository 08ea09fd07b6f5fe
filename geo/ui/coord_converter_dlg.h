#pragma once
// TGC_Koord: the coordinate converter window. One position in seven
// notations, each block with a convert button of its own; web map and
// satellite-tile links, paste from the clipboard, hand-off to OziExplorer CE.
// The conversions themselves are TCoordConverter's.
#include <memory>

#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "geo/coord_converter.h"

namespace zelkor {

class TGC_Koord final : public TMiniAppWindow {
 public:
  explicit TGC_Koord(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return ConverterFieldCount; }
  std::wstring GetValue(int index) override { return edits_[index]->GetText(); }
  void SetValue(int index, const std::wstring& text) override { edits_[index]->SetText(text); }

  void ConvertFrom(TConverterBlock block);
  void ShowWebMap(TMiniAppObject* sender);
  void ShowSatelliteTile(TMiniAppObject* sender);
  void PasteCommand(TMiniAppObject* sender);
  void SendToOzi(TMiniAppObject* sender);

  TMiniAppEdit* Edit(int field) const { return edits_[field]; }
  TMiniAppButton* ConvertButton(TConverterBlock block) const { return buttons_[static_cast<int>(block)]; }
  TMiniAppLabel* Heading(TConverterBlock block) const { return headings_[static_cast<int>(block)]; }
  const TCoordConverter& Model() const { return model_; }

 private:
  // The name an error box gives a field: its block's heading and its label.
  std::wstring FieldName(int field) const;
  void FieldRefused(int field);
  void ReadFields();
  void WriteFields();

  TCoordConverter model_;
  TMiniAppEdit* edits_[ConverterFieldCount] = {};
  TMiniAppButton* buttons_[7] = {};
  // Each block's heading, and its text; a block whose grid has no value at
  // the position says so after it.
  TMiniAppLabel* headings_[7] = {};
  int headingTexts_[7] = {};
};

std::unique_ptr<TMiniAppWindow> MakeKoordDlg(TMiniAppWindow* owner);

}  // namespace zelkor
