#pragma once
// TGC_ADFGX: the ADFGX/ADFGVX tool: plain text, mode, keyword or a square
// given as typed (with example and random squares), the crib, the
// transposition key and the cipher text; and the search for the
// transposition key of a cipher text whose beginning is known. The search
// runs in the window's thread, letting messages through about every 50 ms;
// the same button stops it, and closing the window stops it first.
#include <memory>
#include <optional>
#include <string>

#include "ciphers/adfgx.h"
#include "ciphers/ui/cipher_pane_window.h"
#include "framework/ui/typed_text_question.h"

namespace zelkor {

class TGC_ADFGX final : public TCipherPaneWindow {
 public:
  explicit TGC_ADFGX(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;

  void EncryptCommand(TMiniAppObject* sender = nullptr);
  void DecryptCommand(TMiniAppObject* sender = nullptr);
  void ExampleSquareCommand(TMiniAppObject* sender = nullptr);
  void RandomSquareCommand(TMiniAppObject* sender = nullptr);
  void SearchCommand(TMiniAppObject* sender = nullptr);
  void SaveValuesCommand(TMiniAppObject* sender = nullptr);
  void LoadValuesCommand(TMiniAppObject* sender = nullptr);
  bool Searching() const { return searching_; }
  // Where the key search stands; it resumes there on the next press.
  const TAdfgxKeySearch& KeySearch() const { return search_; }

  TMiniAppLabel* ModeLabel = nullptr;
  TMiniAppComboBox* ModeList = nullptr;
  TMiniAppLabel* KeywordLabel = nullptr;
  TMiniAppEdit* KeywordField = nullptr;
  TMiniAppLabel* SquareGivenLabel = nullptr;
  TMiniAppCheckBox* SquareGivenBox = nullptr;
  TMiniAppButton* ExampleButton = nullptr;
  TMiniAppButton* RandomButton = nullptr;
  TMiniAppButton* SearchButton = nullptr;
  TMiniAppLabel* StatusLabel = nullptr;
  TMiniAppEdit* SquareField = nullptr;
  TMiniAppEdit* CribField = nullptr;
  TMiniAppLabel* KeyLabel = nullptr;
  TMiniAppEdit* KeyField = nullptr;
  TMiniAppButton* DecryptButton = nullptr;
  TMiniAppButton* EncryptButton = nullptr;

 private:
  int32_t Mode();
  // Reads the fields into a setting and shows the square it used; nothing
  // after the box that refuses a field.
  std::optional<TAdfgxSetting> Setup();
  void ShowDecrypted(const TAdfgxSetting& setting);
  // The square made by make (for the mode) into the square field, as given,
  // the keyword emptied: after Yes to the question for each of the two
  // fields that holds typed text.
  void NewSquare(std::string (*make)(int32_t mode));
  // Shows what a key found gives: the trial square and the text it reads.
  void ShowFound(const std::string& cipher, const std::string& crib);
  bool CloseQuery(TMiniAppControl* sender);

  // The keyword and the square as the program last filled them: text
  // typed there is not replaced by an example or random square unasked.
  TProgramTexts programTexts_;
  TAdfgxKeySearch search_;
  bool searching_ = false;
  bool stopRequested_ = false;
  bool closePending_ = false;
};

std::unique_ptr<TMiniAppWindow> MakeADFGXDlg(TMiniAppWindow* owner);

}  // namespace zelkor
