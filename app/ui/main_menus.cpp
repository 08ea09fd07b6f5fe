// The main window's menus, the registration of every tool, tool launching and
// the window's own commands.
#include "app/ui/app_text.h"
#include "app/ui/main_dlg.h"
#include "field/ui/gps_binding.h"
#include "field/ui/sms_dlg.h"
#include "framework/settings.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/tool_modal.h"

namespace zelkor {

TServiceCheckFn& ServiceAvailable() {
  static TServiceCheckFn fn = [](TToolNeed need) {
    return need == TToolNeed::Nothing || (need == TToolNeed::Gps && GPSAvailable()) ||
           (need == TToolNeed::TextMessages && TextMessagesAvailable());
  };
  return fn;
}

void TMainDlg::BuildMenus() {
  TMiniAppMainMenu* menu = GetMainMenu();
  exitItem_ = AddMenuItem(this, menu, LText(4), TMiniAppNotifyEvent::Of<&TMainDlg::ExitCommand>(this));
  mainPopup_ = menu->AddPopup(LText(0));
  helpItem_ = AddMenuItem(this, mainPopup_, LText(135), TMiniAppNotifyEvent::Of<&TMainDlg::ShowHelp>(this));
  versionItem_ =
      AddMenuItem(this, mainPopup_, LText(420), TMiniAppNotifyEvent::Of<&TMainDlg::ShowVersionPage>(this));
  settingsPopup_ = mainPopup_->AddPopup(LText(9));
  mainPopup_->AddSeparator();
  const int categoryTexts[5] = {71, 70, 330, 209, 331};
  for (int i = 0; i < 5; ++i) categories_[i] = mainPopup_->AddPopup(LText(categoryTexts[i]));
  mainPopup_->AddSeparator();

  languagePopup_ = settingsPopup_->AddPopup(LText(10));
  const auto& names = Lingua.LanguageNames();
  for (size_t i = 0; i < names.size(); ++i) {
    TMiniAppMenuItem* item =
        AddMenuItem(this, languagePopup_, W(names[i]), TMiniAppNotifyEvent::Of<&TMainDlg::ChooseLanguage>(this));
    item->Tag = static_cast<int32_t>(i);
    if (names[i] == Settings.CurrentLingua) item->SetChecked(true);
    languageItems_.push_back(item);
  }
}

void TMainDlg::AddTool(const std::wstring& caption, const std::wstring& bitmapName,
                       const TMiniAppNotifyEvent& launcher, TMiniAppMenuPopup* popup) {
  buttons_.AddTool(caption, bitmapName, launcher);
  if (popup) toolItems_.push_back(AddMenuItem(this, popup, TextAfterBar(caption), launcher));
}

void TMainDlg::RegisterTools() {
  RECT r{};
  if (Handle) ::GetClientRect(Handle, &r);
  ComputeLayout(r.right, r.bottom);
  const std::wstring suffix = IsLargeScreen() ? L"_2" : L"";
  for (const TToolRow& row : ToolTable()) {
    TMiniAppNotifyEvent launcher;
    if (row.action == TToolAction::Help) {
      launcher = TMiniAppNotifyEvent::Of<&TMainDlg::ShowHelp>(this);
    } else if (row.action == TToolAction::Close) {
      launcher = TMiniAppNotifyEvent::Of<&TMainDlg::CloseCommand>(this);
    } else if (!row.factory) {
      launcher = TMiniAppNotifyEvent::Of<&TMainDlg::NotAvailable>(this);
    } else {
      // The service a tool needs (GPS driver, text messages) is looked for
      // when the tool is started: its library is not loaded at every start
      // of the program.
      launcher = TMiniAppNotifyEvent::Fn([this, factory = row.factory, need = row.need](TMiniAppObject* sender) {
        if (ServiceAvailable()(need)) {
          RunTool(factory);
        } else {
          NotAvailable(sender);
        }
      });
    }
    TMiniAppMenuPopup* popup = nullptr;
    switch (row.popup) {
      case TToolPopup::Main: popup = mainPopup_; break;
      case TToolPopup::Category1: popup = categories_[0]; break;
      case TToolPopup::Category2: popup = categories_[1]; break;
      case TToolPopup::Category3: popup = categories_[2]; break;
      case TToolPopup::Category4: popup = categories_[3]; break;
      case TToolPopup::Category5: popup = categories_[4]; break;
      case TToolPopup::Settings: popup = settingsPopup_; break;
      case TToolPopup::None: break;
    }
    AddTool(LText(row.text), L"BM_" + row.base + suffix, launcher, popup);
  }
  OnCloseQuery = TMiniAppCloseQueryEvent::Of<&TMainDlg::SaveSettingsAsk>(this);
  GetMainMenu()->CreateMenuBar();
  // The menu bar takes room from the client area: the slots follow it, so
  // that the buttons are where their pictures are drawn.
  if (Handle) ::GetClientRect(Handle, &r);
  if (r.right != clientWidth_ || r.bottom != clientHeight_) MakeLayout(r.right, r.bottom);
  BuildPages(r.right, r.bottom);
}

void TMainDlg::RunTool(const TToolFactory& factory) {
  TToolWindowPtr<TMiniAppWindow> w;
  try {
    w.reset(factory(this).release());
  } catch (...) {
    // A tool that cannot be made is reported; the program goes on.
    ErrorBox(ErrorText(std::current_exception()));
    return;
  }
  if (w) ShowToolModal(*w);
}

void TMainDlg::NotAvailable(TMiniAppObject*) { MessageBox(LText(478), MB_ICONEXCLAMATION); }

void TMainDlg::ShowHelp(TMiniAppObject*) { ShellOpen(W(Settings.AppDir) + L"help\\index_ce.html"); }

// The program has no web site: its version page ships with the help pages.
void TMainDlg::ShowVersionPage(TMiniAppObject*) { ShellOpen(W(Settings.AppDir) + L"help\\Version.html"); }

void TMainDlg::CloseCommand(TMiniAppObject*) {
  if (Handle) PostMessageW(Handle, WM_CLOSE, 0, 0);
}

}  // namespace zelkor
