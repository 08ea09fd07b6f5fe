#include "codes/ui/two_pane_code_tools.h"

#include <iterator>
#include <string>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/flipp_code.h"
#include "codes/ui/code_tool_support.h"

namespace zelkor {
namespace {

using TTransform = std::string (*)(const std::string&);
// The message on a coded text the decoder could only guess at; empty when it
// reads the text exactly.
using TFaultCheck = std::wstring (*)(const std::string&);

constexpr int kBase64FaultText = 1684;    // character %d ("%s")
constexpr int kBase85ForeignText = 1685;  // character %d ("%s")
constexpr int kBase85OverflowText = 1686; // group from character %d

std::wstring Base64Fault(const std::string& coded) {
  const std::size_t at = Base64FirstFault(coded);
  return at == 0 ? std::wstring() : FormatToolText(kBase64FaultText, {at, coded.substr(at - 1, 1)});
}

std::wstring Base85Fault(const std::string& coded) {
  const TBase85Check check = Base85Check(coded);
  switch (check.fault) {
    case TBase85Fault::kForeign:
      return FormatToolText(kBase85ForeignText, {check.position, coded.substr(check.position - 1, 1)});
    case TBase85Fault::kOverflow: return FormatToolText(kBase85OverflowText, {check.position});
    default: return {};
  }
}

std::wstring NoFault(const std::string&) { return {}; }

// By the list's index: Base64, Base85, Flipp (its own inverse).
struct TCodec {
  TTransform encode, decode;
  TFaultCheck check;
};
constexpr TCodec kCodecs[] = {
    {Base64Encode, Base64Decode, Base64Fault}, {Base85Encode, Base85Decode, Base85Fault}, {FlippLines, FlippLines, NoFault}};

// The codec of the list's index; none without a selection.
const TCodec* ChosenCodec(TMiniAppComboBox* list) {
  const int item = list->GetItemIndex();
  return item >= 0 && item < static_cast<int>(std::size(kCodecs)) ? &kCodecs[item] : nullptr;
}

}  // namespace

TGC_BaseXX::TGC_BaseXX(TMiniAppWindow* owner)
    : TTwoPaneCodeWindow(owner, {575, L"BaseXXDlg", L"BaseXX.html", 576, {L"Base64", L"Base85", L"Flipp"}, 0}) {}

void TGC_BaseXX::EncodeClick(TMiniAppObject*) {
  if (const TCodec* codec = ChosenCodec(Method())) SetFieldText(Lower(), codec->encode(FieldText(Upper())));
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
  SetFieldText(Upper(), codec->decode(coded));
}

std::unique_ptr<TMiniAppWindow> MakeBaseXXDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_BaseXX>(owner); }

}  // namespace zelkor
