#include "codes/ui/two_pane_code_tools.h"
#include "framework/ui/engine_text.h"
#include "framework/language_message.h"

#include "codes/num2asc.h"
#include "framework/character_names.h"
#include "framework/random_service.h"
#include "framework/lingua.h"
#include "framework/safe_format.h"
#include "framework/text_encoding.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

// The result, or the message of what went wrong, as the field shows it.
std::string ResultText(const TNum2AscResult& result) {
  switch (result.status) {
    case n2aTooManyPlaces: return Utf16ToCp1252(Lingua.GetText(549));
    case n2aLetterTooOften:
      return Utf16ToCp1252(LanguageFormat(550, {CharacterNameOfByte(static_cast<unsigned char>(result.letter))}));
    default: return result.text;
  }
}

// "Please choose a range first."
constexpr int kNoRangeText = 1256;

}  // namespace

TGC_Num2Asc::TGC_Num2Asc(TMiniAppWindow* owner)
    : TTwoPaneCodeWindow(owner, {548, L"Num2AscDlg", L"Num2Asc.html", 551, {L"[ 0..9]", L"[0..9]", L"[1..9]"}, -1}) {}

// Without a chosen range the engine has no rule and would answer with an
// empty text that looks like a result.
bool TGC_Num2Asc::RangeChosen() {
  if (Method()->GetItemIndex() >= 0) return true;
  ErrorBox(ToolText(kNoRangeText));
  return false;
}

void TGC_Num2Asc::EncodeClick(TMiniAppObject*) {
  if (!RangeChosen()) return;
  const std::optional<std::string> number = ReadableText(Upper());
  if (!number) return;
  const TNum2AscResult result = Num2AscEncode(*number, Method()->GetItemIndex(), RandomService());
  SetFieldText(Lower(), HardWrap(ResultText(result), WrapWidth()));
}

void TGC_Num2Asc::DecodeClick(TMiniAppObject*) {
  if (!RangeChosen()) return;
  const std::optional<std::string> letters = ReadableText(Lower());
  if (!letters) return;
  const TNum2AscResult result = Num2AscDecode(*letters, Method()->GetItemIndex());
  SetFieldText(Upper(), HardWrap(ResultText(result), WrapWidth()));
}

std::unique_ptr<TMiniAppWindow> MakeNum2AscDlg(TMiniAppWindow* owner) { return std::make_unique<TGC_Num2Asc>(owner); }

}  // namespace zelkor
