#include "app/ui/setup_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/ui/app_text.h"
#include "app/ui/setup_browse.h"
#include "app/ui/startup.h"
#include "framework/language_message.h"
#include "framework/settings.h"
#include "framework/number_field.h"
#include "framework/number_text.h"
#include "framework/text_encoding.h"
#include "framework/typed_field_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/file_chooser.h"
#include "framework/ui/input_panel.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

// The largest font height at each screen size; a window too narrow for its
// controls at a large font scrolls sideways over a wider canvas.
constexpr int32_t kLargestFontHeightLarge = 24;
constexpr int32_t kLargestFontHeightSmall = 16;
constexpr int kFontRangeText = 2031;
constexpr int kNumberRewrittenText = 2078;
constexpr int kPathRefusedText = 2151;
constexpr int kSetupControls = 25;

void FillFontBox(TMiniAppComboBox* box, const std::vector<std::string>& families, const std::u16string& current) {
  for (const std::string& f : families) box->AddItem(W(Cp1252ToUtf16(f)));
  int found = box->FindItem(W(current), -1);
  box->SetItemIndex(found < 0 ? 0 : found);
}

}  // namespace

std::wstring WithFolderDelimiter(const std::wstring& folder) {
  if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder;
  return folder + L'\\';
}

int32_t LargestFontHeight(bool largeScreen) { return largeScreen ? kLargestFontHeightLarge : kLargestFontHeightSmall; }

TSetupNumber ReadSetupNumber(const std::wstring& text, int32_t fallback, int32_t low, int32_t high) {
  const std::string whole = FieldBytesFromTyped(U(text));
  const std::string_view typed = TrimControlAndBlank(whole);
  if (typed.empty()) return {fallback, TSetupNumber::Rewritten};
  if (!IsWholeNumberText(typed)) return {0, TSetupNumber::Refused};
  const std::optional<int32_t> v = ReadIntegerField(typed, -high, high);
  if (!v || std::abs(*v) < low) return {0, TSetupNumber::Refused};
  return {std::abs(*v), *v < 0 ? TSetupNumber::Rewritten : TSetupNumber::Taken};
}

TGC_Setup::TGC_Setup(TMiniAppWindow* owner) : TMiniAppWindow(owner, true) {
  SetCaptionText(LText(102));
  SetControlsPos(std::make_unique<TControlsPos>(kSetupControls));
  CreateWnd(L"SetupDlg", Settings.GlobalFontHeigth, true, false);
  RECT client{};
  if (Handle) ::GetClientRect(Handle, &client);
  ComputeLayout(client.right, client.bottom);
  ResetControlId();
  auto rect = [this] { return ControlsPos->GetRect(NextControlId()); };

  const int folderLabels[4] = {114, 103, 104, 217};
  const std::wstring folderValues[4] = {W(Settings.WorkDir), WithFolderDelimiter(W(Settings.OziPath)),
                                        WithFolderDelimiter(W(Settings.OziData)), W(Settings.TelefonFileName)};
  for (int k = 0; k < 4; ++k) {
    // A setting that is no full path (a hand-edited Zelkor.ini) is read
    // from the program's folder, as the program has always read it.
    const TChosenPath shown = ResolveTypedPath(W(Settings.AppDir), folderValues[k],
                                               k < 3 ? TChosenKind::kFolder : TChosenKind::kFile);
    shownFolders_[k] = shown.fault == TChosenPath::kTaken ? WideFromU16(shown.path) : W(Settings.AppDir);
    if (k == 3) shownFolders_[k] = shownFolders_[k].substr(0, shownFolders_[k].find_last_of(L'\\') + 1);
    openedWith_[k] = folderValues[k];
    labels_[k] = AddLabel(new TMiniAppLabel(this, LText(folderLabels[k]), rect()));
    edits_[k] = AddEdit(new TMiniAppEdit(this, folderValues[k], rect(), false, false));
    edits_[k]->ShowInputPanel = true;
    browse_[k] = AddButton(new TMiniAppButton(this, LText(108), rect()));
  }
  for (int k = 0; k < 3; ++k) {
    browse_[k]->SetOnCommand(TMiniAppNotifyEvent::Fn([this, k](TMiniAppObject*) { BrowseFolder(k); }));
  }
  browse_[3]->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Setup::BrowsePhoneList>(this));

  const int numberLabels[4] = {116, 117, 118, 156};
  const int32_t numbers[4] = {Settings.GlobalFontHeigth, Settings.ScriptFontHeigth, Settings.ListFontHeigth,
                              Settings.MenuChangeSpeed};
  for (int k = 0; k < 4; ++k) {
    labels_[4 + k] = AddLabel(new TMiniAppLabel(this, LText(numberLabels[k]), rect()));
    edits_[4 + k] = AddEdit(new TMiniAppEdit(this, std::to_wstring(numbers[k]), rect(), false, false));
    edits_[4 + k]->ShowInputPanel = true;
  }

  labels_[8] = AddLabel(new TMiniAppLabel(this, LText(804), rect()));
  variFont_ = AddComboBox(new TMiniAppComboBox(this, rect()));
  FillFontBox(variFont_, VariablePitchFonts, Settings.VariSpaceFont);
  variFont_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Setup::VariableFontChanged>(this));
  labels_[9] = AddLabel(new TMiniAppLabel(this, LText(805), rect()));
  monoFont_ = AddComboBox(new TMiniAppComboBox(this, rect()));
  FillFontBox(monoFont_, FixedPitchFonts, Settings.MonoSpaceFont);
  monoFont_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Setup::FixedFontChanged>(this));

  rangeLabel_ = AddLabel(new TMiniAppLabel(this, FontRangeText(), rect()));

  TMiniAppMainMenu* menu = GetMainMenu();
  cancelItem_ = AddMenuItem(this, menu, LText(95), TMiniAppNotifyEvent::Of<&TGC_Setup::CancelCommand>(this));
  acceptItem_ = AddMenuItem(this, menu, LText(96), TMiniAppNotifyEvent::Of<&TGC_Setup::AcceptCommand>(this));
  menu->CreateMenuBar();
}

std::wstring TGC_Setup::FontRangeText() {
  return WideFromU16(LanguageMessage(kFontRangeText, u"Font heights: %d to %d", {kFontHeightMin,
                                                                                 LargestFontHeight(IsLargeScreen())}));
}

// Rows follow the font: a label too wide to stand beside its field gets a
// row of its own above it, and the window scrolls to what lies below. Each
// row is as high as its tallest control (a closed drop-down list stands
// taller than an edit field) and rows keep a gap between them.
void TGC_Setup::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  const int r = LayoutUnit(this);
  constexpr int kGap = 4;
  // A label stands this much lower than the field beside it, so that their
  // texts meet; never more than the gap, or it would reach into the next row.
  const int d = std::min(r / 5, kGap);
  ControlsPos->SetCount(kSetupControls);
  auto put = [&](int index, int left, int top, int w, int h) {
    int right = left + w;
    if (right > width - 4) right = width - 4;
    ControlsPos->Rects[index] = {left, top, right, top + h};
  };
  int top = 4 - d;  // the top of the row's fields
  auto label = [&](int index, int w) { put(index, 4, top + d, w, r); };
  auto nextRow = [&](int rowHeight) { top += rowHeight + kGap; };
  int n = 0;
  // The browse buttons show their whole text.
  const int browse = std::max(r, TextWidth(LText(108)) + 8);
  for (int k = 0; k < 4; ++k) {
    label(n++, width - 8);
    nextRow(r);
    put(n++, 4, top, width - browse - 12, r);
    put(n++, width - browse - 4, top, browse, r);
    nextRow(r);
  }
  // The number fields hold a few digits; the range of the heights heads them.
  const int field = std::max(3 * r, TextWidth(L"0000") + 12);
  label(kSetupControls - 1, width - 8);
  nextRow(r);
  const int numberLabels[4] = {116, 117, 118, 156};
  for (int k = 0; k < 4; ++k) {
    const int need = TextWidth(LText(numberLabels[k])) + 8;
    const bool beside = 4 + need + 8 + field <= width - 4;
    label(n++, beside ? width - field - 12 : width - 8);
    if (!beside) nextRow(r);
    put(n++, width - field - 4, top, field, r);
    nextRow(r);
  }
  // Font names are long: each box gets the full width under its label. The
  // box's rectangle is the height of its open list; closed it is as high as
  // the system draws it for the font.
  TMiniAppComboBox* boxes[2] = {variFont_, monoFont_};
  for (TMiniAppComboBox* box : boxes) {
    label(n++, width - 8);
    nextRow(r);
    put(n++, 4, top, width - 8, 4 * r);
    nextRow(std::max(r, box ? box->ClosedHeight() : 0));
  }
  if (Handle) UpdateScrollRange(height, top);
}

// The folders and the phone list typed, read as the choosers read a typed
// path: relative to the folder the field showed, from a drive's current
// folder, a device name or a character no path holds refused in a box that
// names the field and the cause (the dialog then stays open); so is a
// folder typed that is a file, or that is not there. An emptied folder field
// is the root of its folder's drive; an emptied phone list stays empty.
bool TGC_Setup::ReadPathFields(std::u16string (&paths)[4]) {
  for (int k = 0; k < 4; ++k) {
    const std::wstring text = edits_[k]->GetText();
    if (k == 3 && text.empty()) continue;
    const TChosenPath chosen = ResolveTypedPath(shownFolders_[k], text.empty() ? L"\\" : text,
                                                k < 3 ? TChosenKind::kFolder : TChosenKind::kFile);
    const bool onlyTheDiskLacksIt = chosen.fault == TChosenPath::kFolderMissing && text == openedWith_[k];
    if (chosen.fault != TChosenPath::kTaken && !onlyTheDiskLacksIt) {
      const std::u16string label = FieldNameOfLabel(U16FromWide(labels_[k]->GetText()));
      ErrorBox(WideFromU16(LanguageFormat(kPathRefusedText, {label, U16FromWide(ChosenPathRefusal(chosen))})));
      ::SetFocus(edits_[k]->Handle);
      return false;
    }
    paths[k] = chosen.path;
  }
  return true;
}

// The path fields are read first, then the number fields: one refused keeps
// the dialog open with its error box, one rewritten (an empty field, a
// negative number) keeps it open showing the value that a second accept
// takes. Nothing is stored until every field is taken.
void TGC_Setup::AcceptCommand(TMiniAppObject*) {
  std::u16string paths[4];
  if (!ReadPathFields(paths)) return;
  const int32_t fallbacks[4] = {Settings.GlobalFontHeigth, Settings.ScriptFontHeigth, Settings.ListFontHeigth, 8};
  int32_t numbers[4] = {};
  std::u16string said;
  for (int k = 0; k < 4; ++k) {
    const int32_t low = k < 3 ? kFontHeightMin : kMenuChangeSpeedMin;
    const int32_t high = k < 3 ? LargestFontHeight(IsLargeScreen()) : kMenuChangeSpeedMax;
    const TSetupNumber n = ReadSetupNumber(edits_[4 + k]->GetText(), fallbacks[k], low, high);
    if (n.kind == TSetupNumber::Refused) {
      FieldValueErrorBox(this, labels_[4 + k]->GetText(), edits_[4 + k]->GetText(),
                         {static_cast<double>(low), static_cast<double>(high)}, TNumberForm::Whole);
      return;
    }
    if (n.kind == TSetupNumber::Rewritten) {
      const std::u16string label = FieldNameOfLabel(U16FromWide(labels_[4 + k]->GetText()));
      if (!said.empty()) said += u"\r\n";
      said += LanguageFormat(kNumberRewrittenText, {label, U16FromWide(edits_[4 + k]->GetText()), n.value});
      edits_[4 + k]->SetText(std::to_wstring(n.value));
    }
    numbers[k] = n.value;
  }
  // What was typed and what is taken instead, said before a second accept
  // keeps it.
  if (!said.empty()) {
    InfoBox(WideFromU16(said));
    return;
  }
  Settings.WorkDir = paths[0];
  Settings.OziPath = paths[1];
  Settings.OziData = paths[2];
  Settings.TelefonFileName = paths[3];
  Settings.GlobalFontHeigth = numbers[0];
  Settings.ScriptFontHeigth = numbers[1];
  Settings.ListFontHeigth = numbers[2];
  Settings.MenuChangeSpeed = numbers[3];
  PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TGC_Setup::CancelCommand(TMiniAppObject*) { PostMessageW(Handle, WM_CLOSE, 0, 0); }

void TGC_Setup::BrowseFolder(int row) {
  static const int prompts[3] = {114, 103, 104};
  std::u16string* globals[3] = {&Settings.WorkDir, &Settings.OziPath, &Settings.OziData};
  std::wstring folder = W(*globals[row]);
  if (!SetupChooseFolder(this, LText(prompts[row]), folder)) return;
  // Stored at once, as a folder the file choosers can put a name behind.
  folder = WithFolderDelimiter(folder);
  *globals[row] = U(folder);
  edits_[row]->SetText(folder);
}

void TGC_Setup::BrowsePhoneList(TMiniAppObject*) {
  // The chooser starts in the folder of the file the field names.
  const std::wstring typed = edits_[3]->GetText();
  const TChosenPath named = ResolveTypedPath(shownFolders_[3], typed);
  const std::wstring text =
      named.fault == TChosenPath::kTaken && !typed.empty() ? WideFromU16(named.path) : shownFolders_[3];
  const size_t cut = text.find_last_of(L"\\/:");
  std::wstring folder = cut == std::wstring::npos ? L"" : text.substr(0, cut + 1);
  std::wstring name = cut == std::wstring::npos ? text : text.substr(cut + 1);
  std::wstring chosen = name;
  if (!SetupChooseFile(this, LText(217), folder, chosen)) return;
  const DWORD attributes = GetFileAttributesW(chosen.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) edits_[3]->SetText(chosen);
}

void TGC_Setup::VariableFontChanged(TMiniAppObject*) { Settings.VariSpaceFont = U(variFont_->GetText()); }

void TGC_Setup::FixedFontChanged(TMiniAppObject*) { Settings.MonoSpaceFont = U(monoFont_->GetText()); }

std::unique_ptr<TMiniAppWindow> MakeSetupDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Setup>(owner); }

}  // namespace zelkor
