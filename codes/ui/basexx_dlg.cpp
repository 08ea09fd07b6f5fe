#include "codes/ui/two_pane_code_tools.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "codes/flipp_code.h"
#include "codes/shown_bytes.h"
#include "codes/typed_codec_check.h"
#include "codes/ui/code_tool_support.h"
#include "framework/character_names.h"
#include "framework/text_encoding.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

using TTransform = std::string (*)(const std::string&);
// The message on a coded text as typed that the decoder could only guess at;
// empty when it reads the text exactly.
using TFaultCheck = std::wstring (*)(std::u16string_view);

constexpr int kBase64FaultText = 1684;    // character %d (%s)
constexpr int kBase85ForeignText = 1685;  // character %d (%s)
constexpr int kBase85OverflowText = 1686; // group from character %d
constexpr int kBase64LoneRestText = 1890; // character %d (%s) left over
constexpr int kBase85AfterEndText = 2022; // character %d (%s) after "~>"

// The character typed at a place from 1, as a message names it: also one
// that Windows-1252 cannot hold.
std::u16string CharacterAt(std::u16string_view typed, std::size_t place) {
  return CharacterName(CharacterAtPlace(typed, place).value_or(0));
}

std::wstring Base64Fault(std::u16string_view typed) {
  const TBase64Check check = Base64CheckTyped(typed);
  switch (check.fault) {
    case TBase64Fault::kForeign:
      return FormatToolText(kBase64FaultText, {check.position, CharacterAt(typed, check.position)});
    case TBase64Fault::kLoneRest:
      return FormatToolText(kBase64LoneRestText, {check.position, CharacterAt(typed, check.position)});
    default: return {};
  }
}

std::wstring Base85Fault(std::u16string_view typed) {
  const TBase85Check check = Base85CheckTyped(typed);
  switch (check.fault) {
    case TBase85Fault::kForeign:
      return FormatToolText(kBase85ForeignText, {check.position, CharacterAt(typed, check.position)});
    case TBase85Fault::kOverflow: return FormatToolText(kBase85OverflowText, {check.position});
    case TBase85Fault::kAfterEnd:
      return FormatToolText(kBase85AfterEndText, {check.position, CharacterAt(typed, check.position)});
    default: return {};
  }
}

// By the list's index: Base64, Base85, Flipp. The two byte codes show what
// they decode with every byte visible (shown_bytes.h); Encode takes those
// bytes again while the upper field still shows them unchanged, and any
// other text as typed. Flipp (its own inverse, no check) reverses the text
// as typed, every character kept.
struct TCodec {
  TTransform encode, decode;
  TFaultCheck check;
};
constexpr TCodec kCodecs[] = {{Base64Encode, Base64Decode, Base64Fault},
                              {Base85Encode, Base85Decode, Base85Fault},
                              {nullptr, nullptr, nullptr}};

// The codec of the list's index; none without a selection.
const TCodec* ChosenCodec(TMiniAppComboBox* list) {
  const int item = list->GetItemIndex();
  return item >= 0 && item < static_cast<int>(std::size(kCodecs)) ? &kCodecs[item] : nullptr;
}

// Flipp: the other field gets the field's text reversed.
void Flipp(TMiniAppEdit* from, TMiniAppEdit* to) {
  to->SetText(WideFromU16(FlippLines(U16FromWide(from->GetText()))));
}

}  // namespace

TGC_BaseXX::TGC_BaseXX(TMiniAppWindow* owner)
    : TTwoPaneCodeWindow(owner, {575, L"BaseXXDlg", L"BaseXX.html", 576, {L"Base64", L"Base85", L"Flipp"}, 0}) {}

// A character Windows-1252 has no byte for is encoded as "?", as the help
// says, after the box that names it (FieldText).
void TGC_BaseXX::EncodeClick(TMiniAppObject*) {
  const TCodec* codec = ChosenCodec(Method());
  if (!codec) return;
  if (!codec->encode) {
    Flipp(Upper(), Lower());
    return;
  }
  SetFieldText(Lower(), codec->encode(decoded_.Read(FieldText(Upper()))));
}

// A character the code has no place for, one outside Windows-1252 among
// them, is named as typed with its place; the upper field keeps its text.
void TGC_BaseXX::DecodeClick(TMiniAppObject*) {
  const TCodec* codec = ChosenCodec(Method());
  if (!codec) return;
  if (!codec->decode) {
    decoded_.Forget();
    Flipp(Lower(), Upper());
    return;
  }
  const std::u16string typed = U16FromWide(Lower()->GetText());
  if (const std::wstring fault = codec->check(typed); !fault.empty()) {
    ErrorBox(fault);
    return;
  }
  // The check let through only characters Windows-1252 holds.
  std::string plain = codec->decode(Utf16ToCp1252(typed));
  SetFieldText(Upper(), ShowBytes(plain));
  decoded_.Keep(std::move(plain), FieldText(Upper()));
}

std::unique_ptr<TMiniAppWindow> MakeBaseXXDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_BaseXX>(owner); }

}  // namespace zelkor
