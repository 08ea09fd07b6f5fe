#pragma once
// TGC_Primzahl: prime questions answered from the prime table: which prime a
// number is, the n-th prime, a factorisation, gcd and lcm.
#include <memory>
#include <optional>

#include "codes/prime_table.h"
#include "framework/ui/edit.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Primzahl final : public TMiniAppWindow {
 public:
  // The edit fields in creation order, which is also the order of the
  // remembered values.
  enum Field { Number, Position, ToFactorize, FirstNumber, SecondNumber, Result, FieldCount };

  explicit TGC_Primzahl(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return FieldCount; }
  std::wstring GetValue(int index) override;
  void SetValue(int index, const std::wstring& text) override;

  void IndexClick(TMiniAppObject* sender);
  void NthPrimeClick(TMiniAppObject* sender);
  void FactorizeClick(TMiniAppObject* sender);
  void GcdClick(TMiniAppObject* sender);
  void LcmClick(TMiniAppObject* sender);

  TMiniAppEdit* Edit(Field f) const { return edits_[f]; }
  TMiniAppButton* Button(int row) const { return buttons_[row]; }
  TPrimzahl& Primes() { return *primes_; }

 private:
  void ShowResult(const std::wstring& text);
  // The number in the row's field: its default when the field holds no
  // number, raised to minimum, shown in the field; nothing after an error box.
  std::optional<int32_t> ReadRow(int row, int32_t fallback, int32_t minimum);
  // True with a prime table; otherwise the missing-file box and an empty
  // result field, which would otherwise hold an answer to other input.
  bool TableReady();
  void ShowMissingTable();

  TMiniAppEdit* edits_[FieldCount] = {};
  TMiniAppButton* buttons_[5] = {};
  int wrapWidth_ = 30;
  std::unique_ptr<TPrimzahl> primes_;
};

std::unique_ptr<TMiniAppWindow> MakePrimzahlDlg(TMiniAppWindow* owner);

}  // namespace zelkor
