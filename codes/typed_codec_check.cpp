#include "codes/typed_codec_check.h"

#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"

namespace zelkor {
namespace {

// The check of the 8-bit text, unless a character outside Windows-1252 comes
// first: then that character, at its place, as one the code has no place
// for. A fault of a character at its very place (after the end mark, left
// over) keeps its kind: its message names the character as typed. A group
// too large from there is no group of digits at all.
template <class Check, class Fault>
Check FirstFaultOfTyped(std::u16string_view typed, Check (*check)(const std::string&), Fault foreign,
                        Fault group) {
  Check found = check(Utf16ToCp1252(typed));
  const auto outside = FirstCharOutsideCp1252(typed);
  if (!outside || (found.fault != Fault::kNone && found.position < outside->place)) return found;
  if (found.fault == Fault::kNone || found.position > outside->place || found.fault == group) {
    found.fault = foreign;
    found.position = outside->place;
  }
  return found;
}

}  // namespace

TBase64Check Base64CheckTyped(std::u16string_view typed) {
  return FirstFaultOfTyped(typed, Base64Check, TBase64Fault::kForeign, TBase64Fault::kNone);
}

TBase85Check Base85CheckTyped(std::u16string_view typed) {
  return FirstFaultOfTyped(typed, Base85Check, TBase85Fault::kForeign, TBase85Fault::kOverflow);
}

}  // namespace zelkor
