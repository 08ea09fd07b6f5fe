#include "codes/ui/two_pane_code_tools.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/flipp_code.h"
#include "codes/shown_bytes.h"
#include "codes/ui/code_tool_support.h"
#include "framework/character_names.h"

namespace zelkor {
namespace {

using TTransform = std::string (*)(const std::string&);
// The message on a coded text the decoder could only guess at; empty when it
// reads the text exactly.
using TFaultCheck = std::wstring (*)(const std::string&);

constexpr int kBase64FaultText = 1684;    // character %d (%s)
constexpr int kBase85ForeignText = 1685;  // character %d (%s)
constexpr int kBase85OverflowText = 1686; // group from character %d
constexpr int kBase64LoneRestText = 1890; // character %d (%s) left over
constexpr int kBase85AfterEndText = 2022; // character %d (%s) after "~>"

// The character at a place from 1, as a message names it.
std::u16string CharacterAt(const std::string& coded, std::size_t place) {
  return CharacterNameOfByte(static_cast<unsigned char>(coded[place - 1]));
}

std::wstring Base64Fault(const std::string& coded) {
  const TBase64Check check = Base64Check(coded);
  switch (check.fault) {
    case TBase64Fault::kForeign:
      return FormatToolText(kBase64FaultText, {check.position, CharacterAt(coded, check.position)});
    case TBase64Fault::kLoneRest:
      return FormatToolText(kBase64LoneRestText, {check.position, CharacterAt(coded, check.position)});
    default: return {};
  }
}

std::wstring Base85Fault(const std::string& coded) {
  const TBase85Check check = Base85Check(coded);
  switch (check.fault) {
    case TBase85Fault::kForeign:
      return FormatToolText(kBase85ForeignText, {check.position, CharacterAt(coded, check.position)});
    case TBase85Fault::kOverflow: return FormatToolText(kBase85OverflowText, {check.position});
    case TBase85Fault::kAfterEnd:
      return FormatToolText(kBase85AfterEndText, {check.position, CharacterAt(coded, check.position)});
    default: return {};
  }
}

std::wstring NoFault(const std::string&) { return {}; }

// By the list's index: Base64, Base85, Flipp (its own inverse). The two
// byte codes show what they decode with every byte visible (shown_bytes.h);
// Encode takes those bytes again while the upper field still shows them
// unchanged, and any other text as typed.
struct TCodec {
  TTransform encode, decode;
  TFaultCheck check;
  bool showsBytes;
};
constexpr TCodec kCodecs[] = {{Base64Encode, Base64Decode, Base64Fault, true},
                              {Base85Encode, Base85Decode, Base85Fault, true},
                              {FlippLines, FlippLines, NoFault, false}};

// The codec of the list's index; none without a selection.
const TCodec* ChosenCodec(TMiniAppComboBox* list) {
  const int item = list->GetItemIndex();
  return item >= 0 && item < static_cast<int>(std::size(kCodecs)) ? &kCodecs[item] : nullptr;
}

}  // namespace

TGC_BaseXX::TGC_BaseXX(TMiniAppWindow* owner)
    : TTwoPaneCodeWindow(owner, {575, L"BaseXXDlg", L"BaseXX.html", 576, {L"Base64", L"Base85", L"Flipp"}, 0}) {}

void TGC_BaseXX::EncodeClick(TMiniAppObject*) {
  const TCodec* codec = ChosenCodec(Method());
  if (!codec) return;
  const std::string typed = FieldText(Upper());
  SetFieldText(Lower(), codec->encode(codec->showsBytes ? decoded_.Read(typed) : typed));
}

// A character the code has no place for is named with its place; the upper
// field keeps its text.
void TGC_BaseXX::DecodeClick(TMiniAppObject*) {
  const TCodec* codec = ChosenCodec(Method());
  if (!codec) return;
  const std::string coded = FieldText(Lower());
  if (const std::wstring fault = codec->check(coded); !fault.empty()) {
    ErrorBox(fault);
    return;
  }
  std::string plain = codec->decode(coded);
  if (!codec->showsBytes) {
    decoded_.Forget();
    SetFieldText(Upper(), plain);
    return;
  }
  SetFieldText(Upper(), ShowBytes(plain));
  decoded_.Keep(std::move(plain), FieldText(Upper()));
}

std::unique_ptr<TMiniAppWindow> MakeBaseXXDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_BaseXX>(owner); }

}  // namespace zelkor
