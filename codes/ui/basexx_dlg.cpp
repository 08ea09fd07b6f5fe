#include "codes/ui/two_pane_code_tools.h"

#include <iterator>
#include <string>

#include "codes/ascii85.h"
#include "codes/base64.h"
#include "codes/flipp_code.h"

namespace zelkor {
namespace {

using TTransform = std::string (*)(const std::string&);

// By the list's index: Base64, Base85, Flipp (its own inverse).
struct TCodec {
  TTransform encode, decode;
};
constexpr TCodec kCodecs[] = {{Base64Encode, Base64Decode}, {Base85Encode, Base85Decode}, {FlippLines, FlippLines}};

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

void TGC_BaseXX::DecodeClick(TMiniAppObject*) {
  if (const TCodec* codec = ChosenCodec(Method())) SetFieldText(Upper(), codec->decode(FieldText(Lower())));
}

std::unique_ptr<TMiniAppWindow> MakeBaseXXDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_BaseXX>(owner); }

}  // namespace zelkor
