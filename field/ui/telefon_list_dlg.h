#pragma once
// TGC_Telefonlist: the phone list. Shows the entries of the phone-list file
// (Settings.TelefonFileName) and calls the first or second number of the
// selected entry through the dialling library, or sends it a text message.
// In selection mode (from the text-message window) it only hands back the
// selected entry.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "field/messaging/phone_list_file.h"
#include "field/ui/telefon.h"
#include "framework/file_lines.h"
#include "framework/ui/list_view.h"
#include "framework/ui/window.h"

namespace zelkor {

class TGC_Telefonlist final : public TMiniAppWindow {
 public:
  explicit TGC_Telefonlist(TMiniAppWindow* owner) : TGC_Telefonlist(owner, false) {}
  // The phone list in selection mode when selection is true.
  TGC_Telefonlist(TMiniAppWindow* owner, bool selection);
  void ComputeLayout(int width, int height) override;

  // Fills the list from the file's lines (the header line is never shown).
  void LoadList();
  void DialFirst(TMiniAppObject* sender);
  void DialSecond(TMiniAppObject* sender);
  void SendMessageToSecond(TMiniAppObject* sender);
  void Select(TMiniAppObject* sender);

  // The entry of the selected row; false when no row is selected.
  bool SelectedEntry(TPhoneEntry& entry);
  // The entry the call entries dial: the selected row, else the list's last
  // entry (the one read last); false for an empty list.
  bool CurrentEntry(TPhoneEntry& entry);
  // The entry the user chose with select (valid after a modal result of 0).
  const TPhoneEntry& ChosenEntry() const { return chosen_; }
  TMiniAppListview* List() const { return list_; }
  bool CallsAvailable() const { return telefon_->Available(); }

 private:
  // The text of a cell of the list, read from the entry's line when the list shows it.
  std::wstring CellText(int row, int column);
  // Asks "call <name> at <which number>?" and, on yes, has the number dialled.
  void Dial(int numberText, int field);

  // The entry of the file's line, read when asked; none past the file's end.
  std::optional<TPhoneEntry> EntryOfLine(size_t line);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  TFileLines lines_;  // the file's lines, the header first
  TPhoneEntry chosen_;
  int cachedRow_ = -1;  // the row whose entry cachedEntry_ holds
  TPhoneEntry cachedEntry_;
  bool selection_ = false;
  std::unique_ptr<TTelefon> telefon_;
  TMiniAppListview* list_ = nullptr;
};

std::unique_ptr<TMiniAppWindow> MakeTelefonlistDlg(TMiniAppWindow* owner);

}  // namespace zelkor
