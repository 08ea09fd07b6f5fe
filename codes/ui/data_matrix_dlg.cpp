/*
 * Makes a Data Matrix symbol from typed text, shows it in a scrollable view, and saves or loads
 * the picture as BMP or JPEG. GenerateClick takes the text through encoding, size choice, padding,
 * error correction and painting in one reusable symbol object, then copies the result into the
 * window's bitmap. Loading replaces that same bitmap, so saving writes whichever picture came
 * last. The chosen file name is kept between commands: it gives the next chooser its folder and
 * name, and it carries the name to the posted message that does the loading.
 */
#include "codes/ui/data_matrix_dlg.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codes/ui/code_tool_support.h"
#include "framework/settings.h"
#include "framework/text_utils.h"
#include "framework/ui/dialogs.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/gfx_jpeg.h"
#include "framework/ui/handler_errors.h"
#include "framework/ui/text_conversion.h"
#include "framework/ui/whole_number_field.h"
#include "geo/ui/tool_window_support.h"

namespace zelkor {
namespace {

constexpr COLORREF kBackground = RGB(76, 96, 169);
constexpr int kRectCount = 8;
constexpr int kDefaultModulePixels = 2;

constexpr int kModuleSizeName = 1400;  // the module size field in an error box
constexpr int kTooMuchDataText = 761;   // needs %d, the largest holds %d
constexpr int kSizeTooSmallText = 762;  // needs %d, the chosen %s holds %d
constexpr int kNoPictureText = 763;
constexpr int kHeldAsCapitalsText = 1687;  // %s the encodation, %s what a reader gets
// How much of the text a reader gets back that message quotes.
constexpr std::size_t kQuotedCharacters = 60;
constexpr int kFileChooserText = 229;

const std::wstring& PictureFilter() {
  // The length 33 counts 13 + 1 + 18 + 1 characters, keeping the inner nulls; the string's
  // terminator adds the closing one.
  static const std::wstring filter(L"All (BMP,JPG)\0*.bmp;*.jpg;*.jpeg\0", 33);
  return filter;
}

// Ignores case, so "a.bmp" and "a.BMP" both count. Any other name, also one without an extension,
// is handled as JPEG by SavePicture and LoadPicture.
bool IsBmpName(const std::wstring& fileName) {
  const std::wstring extension = std::filesystem::path(fileName).extension().wstring();
  return UpperCaseGerman(AnsiFromWide(extension)) == ".BMP";
}

void CopySymbol(const TSymbolPicture& symbol, TBitmap& picture) {
  // Sizing comes first, so that the pixel memory fits the symbol. One running index serves both
  // sides: Black must hold its rows in the bitmap's order, without gaps, and no more than Width *
  // Height entries.
  picture.SetSize(symbol.Width, symbol.Height);
  std::uint32_t* pixels = picture.MutablePixels();
  for (std::size_t i = 0; i < symbol.Black.size(); ++i) pixels[i] = symbol.Black[i] ? 0x000000u : 0xFFFFFFu;
}

// The size list: the tightest size ("Auto") first, then every symbol size.
std::vector<std::wstring> SizeItems() {
  // This first item shifts the sizes by one: list item 1 is size index 0, which GenerateClick
  // undoes by subtracting 1.
  std::vector<std::wstring> items{ToolText(440)};
  for (int i = 0; i < TDataMatrix::SizeCount; ++i) items.push_back(WideFromAnsi(TDataMatrix::SizeText(i)));
  return items;
}

std::vector<std::wstring> EncodationItems() {
  std::vector<std::wstring> items;
  // No item is put in front here, so the list index is itself the encodation number that
  // EncodeText and EncodationName take.
  for (int i = 0; i < TDataMatrix::EncodationCount; ++i) items.push_back(WideFromAnsi(TDataMatrix::EncodationName(i)));
  return items;
}

}  // namespace

TGC_Datamatrix::TGC_Datamatrix(TMiniAppWindow* owner) : TMiniAppWindow(owner, false) {
  SetCaptionText(ToolText(434));
  SetControlsPos(std::make_unique<TControlsPos>(kRectCount));
  CreateWnd(L"DataMatrixDlg", Settings.GlobalFontHeigth, true, false);

  TMiniAppMenuPopup* popup = StartToolMenu(this, 1, L"DataMatrix.html");
  popup->AddSeparator();
  AddMenuItem(this, popup, ToolText(442), TMiniAppNotifyEvent::Of<&TGC_Datamatrix::SavePictureClick>(this));
  AddMenuItem(this, popup, ToolText(441), TMiniAppNotifyEvent::Of<&TGC_Datamatrix::OpenPictureClick>(this));
  FinishToolMenu(this, popup);

  const SIZE client = ClientSize(this);
  // Must run before the controls are made, as they take their rectangles from this list.
  ComputeLayout(client.cx, client.cy);
  const auto rect = [this](int i) { return ControlsPos->GetRect(i); };
  textField_ = AddEdit(new TMiniAppEdit(this, L"", rect(0), false, true));
  AddLabel(new TMiniAppLabel(this, ToolText(435), rect(1)));
  moduleField_ = AddEdit(new TMiniAppEdit(this, L"", rect(2), false, false));
  sizeBox_ = AddComboBox(new TMiniAppComboBox(this, rect(3)));
  for (const std::wstring& item : SizeItems()) sizeBox_->AddItem(item);
  sizeBox_->SetItemIndex(0);
  encodationBox_ = AddComboBox(new TMiniAppComboBox(this, rect(4)));
  for (const std::wstring& item : EncodationItems()) encodationBox_->AddItem(item);
  encodationBox_->SetItemIndex(0);
  sayingButton_ = AddButton(new TMiniAppButton(this, ToolText(437), rect(5)));
  generateButton_ = AddButton(new TMiniAppButton(this, ToolText(436), rect(6)));
  view_ = AddScrollBox(new TMiniAppScrollBox(this, L"", rect(7),
                                             TMiniAppScrollBox::kHorizontalBar | TMiniAppScrollBox::kVerticalBar));
  pictureView_ = AddPictureView(this, view_, kBackground, 0);
  PaintChild = view_->Handle;

  sayingButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Datamatrix::SayingClick>(this));
  generateButton_->SetOnCommand(TMiniAppNotifyEvent::Of<&TGC_Datamatrix::GenerateClick>(this));

  // The bitmap starts empty, which SavePictureClick uses to tell that there is nothing to save
  // yet.
  picture_ = std::make_unique<TBitmap>();
  symbol_ = std::make_unique<TDataMatrix>();
}

TGC_Datamatrix::~TGC_Datamatrix() = default;

void TGC_Datamatrix::ComputeLayout(int width, int height) {
  if (!ControlsPos) return;
  ControlsPos->SetCount(kRectCount);
  const int b = LayoutUnit(this);
  auto& r = ControlsPos->Rects;
  const auto box = [](int left, int top, int w, int h) { return TControlRect{left, top, left + w, top + h}; };
  // With b = 20 the text field covers 4 to 84, the row of fields starts at 88, the buttons at 112
  // and the picture view at 136.
  r[0] = box(4, 4, width - 8, 4 * b);
  // The caption as wide as its text and the module field beside it, wide
  // enough for a few digits: neither covers the other.
  const int captionWidth = TextColumnWidth(this, {435}, 2, b);
  const int fieldWidth = std::max(b, TextWidth(L"0000") + 8);
  const int fieldLeft = captionWidth + 8;
  const int sizeLeft = fieldLeft + fieldWidth + 4;
  r[1] = box(4, 4 * b + 11, captionWidth, b);
  r[2] = box(fieldLeft, 4 * b + 8, fieldWidth, b);
  // Both lists show their longest items whole; the encodation box takes
  // more of the row where there is room.
  const int sizeWidth = ListColumnWidth(this, SizeItems(), 4 * b);
  r[3] = box(sizeLeft, 4 * b + 8, sizeWidth, 5 * b);
  const int encodationLeft = sizeLeft + sizeWidth + 4;
  const int encodationWidth = ListColumnWidth(this, EncodationItems(), 4 * b);
  // The list gets at least the width of its longest item, and up to 6 * b where the row has room.
  // With b = 20, 146 free and 90 needed it becomes 120; with only 70 free it stays 90 and runs
  // past the edge.
  r[4] = box(encodationLeft, 4 * b + 8, std::max(encodationWidth, std::min(6 * b, width - encodationLeft - 4)), 5 * b);
  r[5] = box(width / 2 - 5 * b - 2, 5 * b + 12, 5 * b, b);
  r[6] = box(width / 2 + 2, 5 * b + 12, 5 * b, b);
  // A window lower than the rows above gives a height of 0, not a negative one.
  r[7] = box(0, 6 * b + 16, width, std::max(0, height - 6 * b - 16));
}

// Only the text and the module size are values of this window; the two list choices are not among
// them.
std::wstring TGC_Datamatrix::GetValue(int index) {
  if (index == 0) return textField_->GetText();
  if (index == 1) return moduleField_->GetText();
  return {};
}

void TGC_Datamatrix::SetValue(int index, const std::wstring& text) {
  if (index == 0) textField_->SetText(text);
  if (index == 1) moduleField_->SetText(text);
}

void TGC_Datamatrix::GenerateClick(TMiniAppObject*) {
  // Letters or nothing mean the usual size, shown in the field; a number
  // outside the range (or no whole number) is refused, since it would ask for
  // a useless or enormous picture.
  const std::optional<int32_t> modulePixels = ReadWholeNumberOrDefault(
      this, moduleField_, ToolText(kModuleSizeName), kDefaultModulePixels, kMinModulePixels, kMaxModulePixels,
      TBelowLow::Refuse);
  if (!modulePixels) return;
  TDataMatrix& dm = *symbol_;
  // The symbol object is reused, so what the last run left in it has to go before new text is
  // encoded.
  dm.Clear();
  const std::string text = FieldText(textField_);
  dm.EncodeText(encodationBox_->GetItemIndex(), text);
  const int count = dm.NeededCapacity();
  const int sizeItem = sizeBox_->GetItemIndex();
  // Covers "Auto" (0) and a list without a selection (negative). ChooseSize answers below zero
  // when no size can hold the count.
  if (sizeItem <= 0) {
    if (dm.ChooseSize(count) < 0) {
      ErrorBox(FormatToolText(kTooMuchDataText, {count, kMaxDataCodeWords}));
      return;
    }
  } else {
    dm.SizeIndex = sizeItem - 1;
    // A symbol cut to the chosen size would carry only part of the text.
    if (count > TDataMatrix::DataCapacity(dm.SizeIndex)) {
      ErrorBox(FormatToolText(kSizeTooSmallText,
                              {count, dm.CurrentSizeText(), TDataMatrix::DataCapacity(dm.SizeIndex)}));
      return;
    }
  }
  // The order matters: padding fills the data up to the chosen size, and error correction is
  // computed over the padded data. The modules are placed from both, and painting needs the
  // finished modules. The returns above come before the bitmap is touched, so a refused text
  // leaves the previous picture in view.
  dm.AddPadding();
  dm.AddErrorCorrection();
  dm.BuildMatrix();
  dm.FillModules();
  dm.Paint(*modulePixels);
  CopySymbol(dm.Bitmap(), *picture_);
  sizeText_ = WideFromAnsi(dm.CurrentSizeText());
  pictureView_->SetCaption(sizeText_);
  pictureShown_ = true;
  pictureView_->Show(picture_.get());
  // X12 and EDIFACT have no small letters: the symbol is made as chosen, and
  // says that a reader gets capitals.
  if (dm.HeldText() != text) {
    std::string held = dm.HeldText();
    // Held text of 75 characters is quoted as its first 60 and three dots; one of exactly 60 is
    // shown whole.
    if (held.size() > kQuotedCharacters) held = held.substr(0, kQuotedCharacters) + "...";
    WarningBox(FormatToolText(kHeldAsCapitalsText, {TDataMatrix::EncodationName(encodationBox_->GetItemIndex()), held}));
  }
}

void TGC_Datamatrix::SayingClick(TMiniAppObject*) { WarningBox(L"Eile mit Weile"); }

std::wstring TGC_Datamatrix::StartFolder() const {
  // Before the first save or open: the work folder, as in the other tools.
  if (pictureFile_.empty()) return WideFromU16(Settings.WorkDir);
  // Either kind of slash ends the folder, and the slash stays: "C:\pics\a.bmp" gives "C:\pics\". A
  // name without a folder gives an empty string.
  const std::wstring::size_type slash = pictureFile_.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : pictureFile_.substr(0, slash + 1);
}

std::wstring TGC_Datamatrix::ProposedName() const {
  const std::wstring::size_type slash = pictureFile_.find_last_of(L"\\/");
  return slash == std::wstring::npos ? pictureFile_ : pictureFile_.substr(slash + 1);
}

void TGC_Datamatrix::SavePictureClick(TMiniAppObject*) {
  if (picture_->Empty()) {
    ErrorBox(ToolText(kNoPictureText));
    return;
  }
  std::wstring file = ProposedName();
  if (SaveFileDialog(this, PictureFilter(), ToolText(kFileChooserText), StartFolder(), file) != kSaveAccepted) return;
  // Kept before the file is written, so even after a failed save the next chooser starts at this
  // folder and name.
  pictureFile_ = file;
  SavePicture(file);
}

// The name's extension alone picks the format. A failure is reported here and returned as false,
// so no standard exception from writing reaches the caller.
bool TGC_Datamatrix::SavePicture(const std::wstring& fileName) {
  try {
    if (IsBmpName(fileName)) {
      picture_->SaveToFile(std::filesystem::path(fileName));
    } else {
      TJPEGImage jpeg;
      jpeg.Assign(*picture_);
      jpeg.SaveToFile(std::filesystem::path(fileName));
    }
    return true;
  } catch (const std::exception&) {
    ErrorBox(ErrorText(std::current_exception()));
    return false;
  }
}

void TGC_Datamatrix::OpenPictureClick(TMiniAppObject*) {
  std::wstring file;
  if (!OpenFileDialog(this, PictureFilter(), ToolText(kFileChooserText), StartFolder(), file)) return;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  // A name that does not exist or is a folder ends the command silently, with the remembered file
  // unchanged.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  pictureFile_ = file;
  // Loading waits until this command has returned and the message is handled. The message carries
  // no name; LoadPicture reads it from pictureFile_, which therefore has to be set first.
  PostMessageW(Handle, WM_DATAMATRIX_LOAD, 0, 0);
}

bool TGC_Datamatrix::HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  // False leaves every other message to the usual handling.
  if (message != WM_DATAMATRIX_LOAD) return false;
  LoadPicture();
  result = 0;
  return true;
}

void TGC_Datamatrix::LoadPicture() {
  try {
    if (IsBmpName(pictureFile_)) {
      picture_->LoadFromFile(std::filesystem::path(pictureFile_));
    } else {
      // The JPEG is decoded into an object of its own, and the window's bitmap is replaced only
      // once that has worked.
      TJPEGImage jpeg;
      jpeg.LoadFromFile(std::filesystem::path(pictureFile_));
      picture_->Assign(jpeg);
    }
  } catch (const std::exception&) {
    // The loaders leave the picture as it was.
    ErrorBox(ErrorText(std::current_exception()));
    return;
  }
  pictureShown_ = true;
  pictureView_->Show(picture_.get());
}

std::unique_ptr<TMiniAppWindow> MakeDatamatrixDlg(TMiniAppWindow* owner) {
  return std::make_unique<TGC_Datamatrix>(owner);
}

}  // namespace zelkor
