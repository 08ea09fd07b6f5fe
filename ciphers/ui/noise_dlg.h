#pragma once
// TGC_Rauschen: a text hidden in random noise: the text pane, marker, key
// (literal notation) and alphabet fields with a chooser of three alphabets,
// and the noise pane; hide, extract, and the equidistant word listing.
#include <memory>
#include <optional>
#include <string>

#include "ciphers/ui/three_pane_window.h"

namespace zelkor {

class TGC_Rauschen final : public TThreePaneWindow {
 public:
  explicit TGC_Rauschen(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  // An alphabet field left empty gets the chosen alphabet again.
  void AfterLoadState() override;

  void HideCommand(TMiniAppObject* sender = nullptr);
  void ExtractCommand(TMiniAppObject* sender = nullptr);
  void CorrelationCommand(TMiniAppObject* sender = nullptr);
  void AlphabetChosen(TMiniAppObject* sender = nullptr);

  TMiniAppButton* HideButton = nullptr;
  TMiniAppButton* ExtractButton = nullptr;
  TMiniAppComboBox* AlphabetList = nullptr;
  TMiniAppButton* CorrelationButton = nullptr;
  TMiniAppEdit* TextPane = nullptr;
  TMiniAppEdit* MarkerField = nullptr;
  TMiniAppEdit* KeyField = nullptr;
  TMiniAppEdit* AlphabetField = nullptr;
  TMiniAppEdit* NoisePane = nullptr;

 private:
  // The result's text, or its reason in a box.
  bool Succeeded(const struct TNoiseResult& result);
  // What the commands read besides the text pane: key (literal notation),
  // marker, alphabet and the noise without blanks and line breaks.
  struct TFields {
    std::string key, marker, alphabet, noise;
  };
  // The fields a command reads, the key and the noise when asked for;
  // nothing after the box of the first that cannot be read.
  std::optional<TFields> ReadFields(bool withKey, bool withNoise);
};

std::unique_ptr<TMiniAppWindow> MakeRauschenDlg(TMiniAppWindow* owner);

}  // namespace zelkor
