#pragma once
// TGC_Latten: the rail fence tool: plain pane, the number of rails, cipher
// pane; both directions hard-wrap their result to the pane width.
#include <memory>

#include "ciphers/ui/cipher_pane_window.h"

namespace zelkor {

class TGC_Latten final : public TCipherPaneWindow {
 public:
  explicit TGC_Latten(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncodeCommand(TMiniAppObject* sender = nullptr);
  void DecodeCommand(TMiniAppObject* sender = nullptr);

  TMiniAppButton* DecodeButton = nullptr;
  TMiniAppButton* EncodeButton = nullptr;
  TMiniAppLabel* RailsLabel = nullptr;
  TMiniAppEdit* RailsField = nullptr;

 private:
  // The rails field as a number (5 when it is none); false, after a message,
  // for a number below 1.
  bool ReadRails(int32_t& rails);
};

std::unique_ptr<TMiniAppWindow> MakeLattenDlg(TMiniAppWindow* owner);

}  // namespace zelkor
