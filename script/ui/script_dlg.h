#pragma once
// TGC_script: the script editor. The source in an upper pane, the output or
// the error listing in a lower one; scripts are ".inp" files with their last
// result (".res") and READ inputs (".val") beside them. A run compiles and
// runs on the window's thread and keeps the window answering: Esc, the run
// button or closing the window stops it. A command that puts another file in
// the script's place (open, save as, new, values loaded from a file, save and
// close) stops a run first and does its work once the run has ended, so that
// a run's output and READ values always go with the script that ran.
// Format source works on a worker thread, the editor read-only meanwhile, so
// the window answers whatever the script's size; its menu command reads Stop
// until the formatted text is in. A result whose source is no longer the
// editor's text (another script was opened, a snippet went in) is dropped.
// A script that differs from the one last opened or saved (a new one with
// any text too) is never dropped without a question: closing the window in
// any way, New, Open and values that name another script ask whether to save
// it first; the close button with a file set saves it without asking.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codes/ui/background_run.h"
#include "framework/ui/edit.h"
#include "framework/ui/menus.h"
#include "framework/ui/standard_controls.h"
#include "framework/ui/window.h"
#include "script/code_snippets.h"
#include "script/host/script_host.h"
#include "script/source_formatter.h"

namespace zelkor {

class TGC_script final : public TMiniAppWindow {
 public:
  explicit TGC_script(TMiniAppWindow* owner);
  void ComputeLayout(int width, int height) override;
  int GetValueCount() override { return 1; }
  std::wstring GetValue(int) override { return scriptFile_; }
  // Before the window shows, the path of the script that DoShow loads. Once
  // shown (values loaded from a file), AfterLoadState opens that script.
  void SetValue(int, const std::wstring& text) override;
  void AfterLoadState() override;

  void Run(TMiniAppObject* sender = nullptr);
  void OpenScript(TMiniAppObject* sender = nullptr);
  void SaveScript(TMiniAppObject* sender = nullptr);
  void NewScript(TMiniAppObject* sender = nullptr);
  void CloseAndSave(TMiniAppObject* sender = nullptr);
  void SendToOzi(TMiniAppObject* sender = nullptr);
  void PastePosition(TMiniAppObject* sender = nullptr);
  void InsertStoredPosition(TMiniAppObject* sender = nullptr);
  // Starts formatting the script, or stops the formatting that runs.
  void FormatSource(TMiniAppObject* sender = nullptr);
  void InsertSnippet(TMiniAppObject* sender);
  void ShowHelp(TMiniAppObject* sender = nullptr);

  // The script with its ".res" and ".val" companions.
  void LoadCompanionFiles(const std::wstring& path);
  void SaveResults(const std::wstring& path);
  void SaveValues(const std::wstring& path);
  // Whether a save writes the ".val" file: values to keep, or one to empty.
  bool ValuesFileWanted(const std::wstring& path) const;

  TMiniAppLabel* FileLabel() const { return fileLabel_; }
  TMiniAppButton* RunButton() const { return runButton_; }
  TMiniAppButton* OpenButton() const { return openButton_; }
  TMiniAppButton* SaveButton() const { return saveButton_; }
  TMiniAppButton* MapButton() const { return mapButton_; }
  TMiniAppButton* CloseButton() const { return closeButton_; }
  TMiniAppEdit* Editor() const { return editor_; }
  TMiniAppEdit* ResultPane() const { return resultPane_; }
  const std::vector<TMiniAppMenuItem*>& SnippetItems() const { return snippetItems_; }
  TMiniAppMenuItem* FormatItem() const { return formatItem_; }
  TMiniAppMenuItem* NewItem() const { return newItem_; }
  TMiniAppMenuItem* CloseItem() const { return closeItem_; }
  TMiniAppMenuItem* PastePositionItem() const { return pastePositionItem_; }
  TMiniAppMenuItem* StoredPositionItem() const { return storedPositionItem_; }
  const std::wstring& ScriptFile() const { return scriptFile_; }
  // The editor's script differs from the one last opened or saved.
  bool Unsaved() const;
  TScriptHost& Host() { return host_; }
  bool Running() const { return running_; }
  bool Formatting() const { return formatRun_.Running(); }
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void LoadSnippets();
  void CreateMenus();
  void CreateControls();
  void DoShow(TMiniAppObject* sender);
  TMiniAppEdit* AddScriptPane(const TControlRect& r);
  void ShowFileName();
  // The editor's text from now on is the script as opened or saved.
  void MarkSaved();
  // Before the script leaves the editor: true when it may go (unchanged,
  // saved, or let go), false when the user stays with it.
  bool SettleScript();
  // Yes to the question: saves under the script's file, or under a name
  // asked for when it has none; false when nothing was saved.
  bool SaveForLeaving();
  // S: the save chooser, then the script and its companions under the name
  // chosen; false when nothing was saved.
  bool SaveWithChooser();
  bool CloseQuery(TMiniAppControl* sender);
  // Between instructions of a run: the window's messages; Esc stops the run.
  bool PollDuringRun();
  // While a run goes on: stops it and keeps the command for its end (true);
  // false when no run goes on and the caller goes ahead.
  bool AfterTheRun(std::function<void()> command);
  // Opens the script at the path with its companions, a changed script
  // asked about first; a path that names no file keeps the current script
  // and asks nothing.
  void SwitchScript(const std::wstring& path);
  void InsertPosition(const std::string& latitude, const std::string& longitude);
  // The worker's end: the formatted text into the editor, or the box that
  // says why not.
  void FormattingEnded();
  // Ends the formatting where it is; the editor keeps its text.
  void StopFormatting();
  void ShowFormatting(bool on);

  TMiniAppLabel* fileLabel_ = nullptr;
  TMiniAppButton* runButton_ = nullptr;
  TMiniAppButton* openButton_ = nullptr;
  TMiniAppButton* saveButton_ = nullptr;
  TMiniAppButton* mapButton_ = nullptr;
  TMiniAppButton* closeButton_ = nullptr;
  TMiniAppEdit* editor_ = nullptr;
  TMiniAppEdit* resultPane_ = nullptr;
  TMiniAppMenuItem* closeItem_ = nullptr;
  TMiniAppMenuItem* newItem_ = nullptr;
  TMiniAppMenuItem* pastePositionItem_ = nullptr;
  TMiniAppMenuItem* storedPositionItem_ = nullptr;
  TMiniAppMenuItem* formatItem_ = nullptr;
  std::vector<TMiniAppMenuItem*> snippetItems_;
  std::wstring scriptFile_;
  std::wstring savedText_;
  TCodeSchnipselList snippets_;
  TScriptHost host_;
  bool running_ = false;
  bool shown_ = false;
  std::wstring loadedFile_;
  std::function<void()> afterRun_;
  std::atomic<bool> stopRequested_{false};
  unsigned long long lastPoll_ = 0;
  // Shared with the formatting worker while it runs (declared before it, so
  // that it ends before they go).
  std::string formatSource_;
  TFormatResult formatResult_;
  TBackgroundRun formatRun_;
};

std::unique_ptr<TMiniAppWindow> MakeScriptDlg(TMiniAppWindow* owner);

}  // namespace zelkor
