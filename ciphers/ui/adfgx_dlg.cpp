/*
 * Runs a window that encrypts, decrypts and searches for keys in the ADFGX and ADFGVX ciphers.
 * Setup gathers the mode, the keyword or square and the key into one setting, which both
 * directions use before they write the wrapped result to the other pane. The key search works in
 * short slices inside its own button handler and handles window messages between them, so other
 * handlers can run while it is still on the stack. For that time searching_ holds back the cipher
 * and square commands, while stopRequested_ and closePending_ carry a request to stop or close
 * back to the loop.
 */
#include "ciphers/ui/adfgx_dlg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"
#include "framework/ui/window_helpers.h"
#include "framework/ui/window_state.h"

namespace zelkor {
namespace {

// How long the search runs between two looks at the window's messages.
constexpr std::chrono::milliseconds kSearchSlice(50);
// Candidates between two looks at the clock.
constexpr uint64_t kCandidatesPerClockCheck = 4096;
// "Square": the square field's name in a message.
constexpr int kSquareFieldText = 2456;

}  // namespace

TGC_ADFGX::TGC_ADFGX(TMiniAppWindow* owner)
    : TCipherPaneWindow(owner, {L"ADFGXDlg", 230, L"ADFGX.html", kPaneMenuTexts64}) {
  search_.Reset();
  BuildMenu([this](TMiniAppMenuPopup* popup) {
    AddMenuItem(this, popup, ToolText(237), TMiniAppNotifyEvent::Of<&TGC_ADFGX::SaveValuesCommand>(this));
    AddMenuItem(this, popup, ToolText(238), TMiniAppNotifyEvent::Of<&TGC_ADFGX::LoadValuesCommand>(this));
    popup->AddSeparator();
  });
  // The numbers given to LayoutRect below are the rectangle indexes that ComputeLayout fills, so a
  // new control needs its place in both.
  ComputeFirstLayout();
  TMiniAppEdit* plain = AddPane(L"", LayoutRect(0));
  ModeLabel = AddLabel(new TMiniAppLabel(this, ToolText(231), LayoutRect(1)));
  ModeList = AddComboBox(new TMiniAppComboBox(this, LayoutRect(2)));
  ModeList->AddItem(L"ADFGX");
  ModeList->AddItem(L"ADFGVX");
  // Starts on ADFGVX, the same mode that Mode falls back to when nothing is selected.
  ModeList->SetItemIndex(1);
  KeywordLabel = AddLabel(new TMiniAppLabel(this, ToolText(232), LayoutRect(3)));
  KeywordField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(4), false, false));
  SquareGivenLabel = AddLabel(new TMiniAppLabel(this, ToolText(233), LayoutRect(5)));
  SquareGivenBox = AddCheckBox(new TMiniAppCheckBox(this, L"", LayoutRect(6)));
  ExampleButton = AddButton(new TMiniAppButton(this, ToolText(236), LayoutRect(7)));
  RandomButton = AddButton(new TMiniAppButton(this, ToolText(235), LayoutRect(8)));
  SearchButton = AddButton(new TMiniAppButton(this, ToolText(347), LayoutRect(9)));
  StatusLabel = AddLabel(new TMiniAppLabel(this, L"", LayoutRect(10)));
  SquareField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(11), false, true));
  CribField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(12), false, true));
  KeyLabel = AddLabel(new TMiniAppLabel(this, ToolText(234), LayoutRect(13)));
  KeyField = AddEdit(new TMiniAppEdit(this, L"", LayoutRect(14), false, false));
  DecryptButton = AddButton(new TMiniAppButton(this, ToolText(19), LayoutRect(15)));
  EncryptButton = AddButton(new TMiniAppButton(this, ToolText(18), LayoutRect(16)));
  TMiniAppEdit* cipher = AddPane(L"", LayoutRect(17));
  SetPanes(plain, cipher, cipher);
  RememberValues({{TValueKind::Text, plain},
                  {TValueKind::Text, KeywordField},
                  {TValueKind::Text, KeyField},
                  {TValueKind::Text, cipher},
                  {TValueKind::Text, SquareField},
                  {TValueKind::ListIndex, ModeList},
                  {TValueKind::Check, SquareGivenBox},
                  {TValueKind::Text, CribField}});

  EncryptButton->SetOnCommand(FromPlainPane(TMiniAppNotifyEvent::Of<&TGC_ADFGX::EncryptCommand>(this)));
  DecryptButton->SetOnCommand(FromCipherPane(TMiniAppNotifyEvent::Of<&TGC_ADFGX::DecryptCommand>(this)));
  ExampleButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_ADFGX::ExampleSquareCommand>(this));
  RandomButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_ADFGX::RandomSquareCommand>(this));
  SearchButton->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_ADFGX::SearchCommand>(this));
  OnCloseQuery = TMiniAppCloseQueryEvent::Of<&TGC_ADFGX::CloseQuery>(this);
}

// Most rectangles hang from the bottom of an earlier one through below(), so each must be set
// before it is used. That is why r[10] comes after r[12].
void TGC_ADFGX::ComputeLayout(int width, int height) {
  if (!ControlsPos) SetControlsPos(std::make_unique<TControlsPos>(18));
  ControlsPos->SetCount(18);
  const SIZE H = TextExtent(L"H");
  const int w = H.cx, h = H.cy, W = width;
  // The label column shows the longest of its texts whole.
  const int row = h + 5, lw = TextColumnWidth(this, {231, 232, 233, 234}, 4, 4 * row), tall = 10 * (h + 3) + 13;
  const int sqh = 6 * (h + 3) + 13, sqw = 6 * (w + 3) + 13;
  const int x1 = lw + 4, x2 = x1 + sqw + 4;
  TControlRect* r = ControlsPos->Rects.data();
  auto below = [&](int k) { return r[k].bottom + 4; };
  r[0] = Box(4, 4, W - 8, tall);
  r[1] = Box(4, below(0) + 3, lw, row);
  // This box is four rows tall, so the keyword row below is measured from the label r[1] instead;
  // measured from the box it would start far lower.
  r[2] = Box(x1, below(0), sqw + 2 * row, 4 * row);
  r[3] = Box(4, below(1) + 6, lw, row);
  r[4] = Box(x1, below(1) + 3, W - lw - 8, row);
  r[5] = Box(4, below(4) + 3, lw, row);
  r[6] = Box(4, below(5), lw, row);
  // The three buttons left of the square show their whole texts.
  const int bw = std::min(lw, TextColumnWidth(this, {236, 235, 347}, 8, 3 * row));
  r[7] = Box(4, below(6), bw, row);
  r[8] = Box(4, below(7), bw, row);
  r[9] = Box(4, below(8), bw, row);
  r[11] = Box(x1, below(4), sqw, sqh);
  // One row less than the square, which leaves space for the status label underneath.
  r[12] = Box(x2, below(4), W - 4 - x2, sqh - row - 4);
  // Rows grow faster than the squares' cells with the font: what follows
  // starts below whichever column ends lower.
  r[10] = Box(x2, std::max(below(8), below(12)), 3 * row, row);
  // Three columns end here: the buttons, the status label and the square. The key row starts below
  // the lowest of them.
  const int next = std::max({below(9), below(10), below(11)});
  r[13] = Box(4, next + 3, lw, row);
  r[14] = Box(x1, next, W - lw - 8, row);
  const int b = PairButtonWidth(this, {18, 19}, lw, W);
  r[15] = Box(W / 2 + 4, below(14), b, row);
  r[16] = Box(W / 2 - b - 4, below(14), b, row);
  r[17] = Box(4, below(15), W - 8, tall);
  FinishLayout(height);
}

int32_t TGC_ADFGX::Mode() {
  // The index follows the order in which the constructor added the items: 0 is ADFGX, 1 is ADFGVX.
  const int index = ModeList->GetItemIndex();
  return index < 0 ? 1 : index;
}

// The keyword (or the square given instead), the transposition key, the
// cipher text and the crib are read for what they mean: as "?", a character
// they cannot hold would be a letter of a key, a cell of the square or a
// digit of a pair the user never typed.
std::optional<TAdfgxSetting> TGC_ADFGX::Setup() {
  const bool squareGiven = SquareGivenBox->GetChecked();
  std::string keyword, square;
  // Only the source in use is read, so an unreadable character in the other field does not stop
  // the command. A failed read returns before any field has been changed.
  if (squareGiven) {
    const std::optional<std::string> given = ReadableText(SquareField);
    if (!given) return std::nullopt;
    square = *given;
  } else {
    const std::optional<std::string> typed = ReadableText(KeywordField, ToolText(232));
    if (!typed) return std::nullopt;
    keyword = UpperCaseGerman(*typed);
  }
  const std::optional<std::string> key = ReadableText(KeyField, ToolText(234));
  if (!key) return std::nullopt;
  const TAdfgxSetting setting = AdfgxSetup(Mode(), keyword, squareGiven, square, UpperCaseGerman(*key));
  // On the keyword path square went into AdfgxSetup empty, and what it holds afterwards is shown.
  // It goes through programTexts_, which NewSquare later hands to MayReplaceTypedText.
  programTexts_.Put(SquareField, WideFromAnsi(square));
  return setting;
}

void TGC_ADFGX::ShowDecrypted(const TAdfgxSetting& setting) {
  const std::optional<std::string> cipher = ReadableText(CipherPane());
  // If the cipher text cannot be read, the plain pane keeps its old content.
  if (cipher) SetText8(PlainPane(), WordWrap(GroupByFive(AdfgxDecrypt(setting, *cipher)), WrapWidth()));
}

void TGC_ADFGX::EncryptCommand(TMiniAppObject*) {
  // The button can be pressed while the search handles messages. The key field then holds a trial
  // key and the square box is ticked by the search, so the setting would not be the user's.
  if (searching_) return;
  if (const std::optional<TAdfgxSetting> setting = Setup()) {
    SetText8(CipherPane(), WordWrap(AdfgxEncrypt(*setting, Text8(PlainPane())), WrapWidth()));
  }
}

void TGC_ADFGX::DecryptCommand(TMiniAppObject*) {
  if (searching_) return;
  if (const std::optional<TAdfgxSetting> setting = Setup()) ShowDecrypted(*setting);
}

// Shared by the example and random buttons, which differ only in the function that makes the
// square for the current mode. If the user declines to lose typed text, nothing is changed.
void TGC_ADFGX::NewSquare(std::string (*make)(int32_t mode)) {
  if (searching_) return;
  if (!MayReplaceTypedText(this, programTexts_,
                           {{KeywordField, FieldNamed(232)}, {SquareField, FieldNamed(kSquareFieldText)}})) {
    return;
  }
  search_.Reset();
  programTexts_.Put(KeywordField, L"");
  // Without the tick Setup would read the keyword field, which was just emptied, and pass over the
  // new square.
  SquareGivenBox->SetChecked(true);
  programTexts_.Put(SquareField, WideFromAnsi(make(Mode())));
}

void TGC_ADFGX::ExampleSquareCommand(TMiniAppObject*) { NewSquare(&AdfgxSampleSquare); }

void TGC_ADFGX::RandomSquareCommand(TMiniAppObject*) { NewSquare(&AdfgxRandomSquare); }

void TGC_ADFGX::ShowFound(const std::string& cipher, const std::string& crib) {
  // The key and the square must both be in their fields before the Setup call at the end, which
  // reads them back from there. It also relies on SearchCommand having ticked the square box.
  SetText8(KeyField, search_.Key());
  std::string unused;
  // No keyword and an empty square are enough here: this setting serves to undo the transposition,
  // and the square is then worked out from the pairs and the crib.
  const TAdfgxSetting trialSetting = AdfgxSetup(Mode(), "", true, unused, search_.Key());
  bool ok = false;
  programTexts_.Put(SquareField,
                    WideFromAnsi(AdfgxTrialDecrypt(trialSetting, AdfgxUntranspose(trialSetting, cipher), crib, ok)));
  // The trial square, "." where the crib fixed no cell, is now the given square.
  if (const std::optional<TAdfgxSetting> setting = Setup()) ShowDecrypted(*setting);
}

void TGC_ADFGX::SearchCommand(TMiniAppObject*) {
  // A second press arrives from ProcessMessages inside the first call's loop. It only leaves the
  // request and returns, so that the outer call can finish and clean up.
  if (searching_) {
    stopRequested_ = true;
    return;
  }
  // The search is made on the lower pane's cipher text; the same button stops it.
  if (!InputFieldFilled(this, CipherPane(), FieldNamed(kBottomResultPane))) return;
  const std::optional<std::string> typedCipher = ReadableText(CipherPane());
  if (!typedCipher) return;
  const std::optional<std::string> typedCrib = ReadableText(CribField);
  if (!typedCrib) return;
  // Set only after the input checks, as their early returns would otherwise leave the window
  // locked in the searching state.
  searching_ = true;
  stopRequested_ = false;
  const int32_t mode = Mode();
  const std::string cipher = AdfgxNormalise(*typedCipher);
  const std::string crib = AdfgxPlainFilter(mode, *typedCrib);
  search_.SetTexts(mode, cipher, crib);
  // What the user typed comes back unless a key is found.
  const std::wstring typedKey = KeyField->GetText();
  const std::wstring typedKeyword = KeywordField->GetText();
  const bool typedSquareGiven = SquareGivenBox->GetChecked();
  // The search yields a square and not a keyword, so the fields are set up for a given square
  // before it starts.
  programTexts_.Put(KeywordField, L"");
  SquareGivenBox->SetChecked(true);

  using Clock = std::chrono::steady_clock;
  // Still Running after the loop means that it was stopped or the program is quitting, even if no
  // candidate was tried.
  TAdfgxKeySearch::TResult result = TAdfgxKeySearch::TResult::Running;
  while (!stopRequested_ && !QuitPending()) {
    char status[32];
    // The shown length is capped, so the status cannot count past the last length.
    std::snprintf(status, sizeof status, "%d/%d", std::min<int>(search_.KeyLength(), TAdfgxKeySearch::kLastLength),
                  TAdfgxKeySearch::kLastLength);
    SetText8(StatusLabel, status);
    const Clock::time_point until = Clock::now() + kSearchSlice;
    // At least one batch runs per slice, and the clock is read only between batches, so a slice
    // can overrun by up to one batch.
    do {
      result = search_.Run(kCandidatesPerClockCheck);
    } while (result == TAdfgxKeySearch::TResult::Running && Clock::now() < until);
    // Leaves before messages are handled again, so a stop request cannot come between finding a
    // key and showing it.
    if (result != TAdfgxKeySearch::TResult::Running) break;
    // Shows progress by overwriting the user's key, which is why typedKey was saved beforehand.
    SetText8(KeyField, search_.Key());
    // Lets the window repaint and delivers a press of the button or a close, which the loop
    // condition checks before the next slice.
    ProcessMessages();
  }

  if (result == TAdfgxKeySearch::TResult::Found) {
    ShowFound(cipher, crib);
    StatusLabel->SetText(ToolText(1469));
  } else {
    StatusLabel->SetText(ToolText(result == TAdfgxKeySearch::TResult::Exhausted ? 1470 : 1471));
    // The square field is not restored, because an unsuccessful search never writes to it.
    KeyField->SetText(typedKey);
    KeywordField->SetText(typedKeyword);
    SquareGivenBox->SetChecked(typedSquareGiven);
  }
  searching_ = false;
  // Posted and not sent, so the window closes only after this handler has returned. CloseQuery is
  // then asked again, finds searching_ false and agrees.
  if (closePending_) PostMessageW(Handle, WM_CLOSE, 0, 0);
}

bool TGC_ADFGX::CloseQuery(TMiniAppControl*) {
  if (!searching_) return true;
  // The search loop is further up the stack: it ends first, then closes.
  stopRequested_ = true;
  // Refusing now keeps the window and its fields alive for the loop that still uses them;
  // SearchCommand repeats the close at its end.
  closePending_ = true;
  return false;
}

void TGC_ADFGX::SaveValuesCommand(TMiniAppObject*) {
  std::wstring file;
  // Any result other than the two handled below, such as a cancelled dialog, saves nothing and
  // shows no message.
  const int result = SaveFileDialog(this, DialogIOFilter(), ToolText(237), WideFromU16(Settings.WorkDir), file);
  if (result == kSaveEmptyName) {
    ErrorText(207);
  } else if (result == kSaveAccepted) {
    // LoadValuesCommand passes the same ClassName, so the two calls must stay in step.
    SaveState(*this, file, ClassName());
  }
}

void TGC_ADFGX::LoadValuesCommand(TMiniAppObject*) {
  std::wstring file;
  if (OpenFileDialog(this, DialogIOFilter(), ToolText(238), WideFromU16(Settings.WorkDir), file))
    LoadState(*this, file, ClassName());
}

std::unique_ptr<TMiniAppWindow> MakeADFGXDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_ADFGX>(owner); }

}  // namespace zelkor
