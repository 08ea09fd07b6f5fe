/*
 * Turns a refused field text into an error box that names the cause. The public functions bring
 * the typed text to UTF-16 and, for numbers and angles, have WhyNumberRefused or WhyAngleRefused
 * judge its bytes. The resulting cause and place go to RefusalBox together with the typed text.
 * There the cause selects the language text, and the place leads back to the character as it was
 * typed.
 */
#include "framework/ui/field_refusal.h"

#include <optional>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/text_encoding.h"
#include "framework/typed_8bit.h"
#include "framework/typed_field_text.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/tool_window.h"

namespace zelkor {
namespace {

enum : int {
  kDecimalCommaText = 1820,
  kCharacterText = 2000,
  kBlankText = 2001,
  kWholeNumberText = 2002,
  kSixtyText = 2003,
  kNoPlaceText = 2004,
};

// "1 to 90" in the words of the language.
std::u16string AllowedText(TNumberDomain domain) {
  constexpr int kRangeText = 1201, kAboveRangeText = 1202;
  return LanguageFormat(domain.aboveLow ? kAboveRangeText : kRangeText,
                        {ShortNumberText(domain.low), ShortNumberText(domain.high)});
}

void RefusalBox(TMiniAppWindow* window, const std::wstring& fieldName, std::u16string_view typed,
                TFieldRefusal refusal, TNumberDomain domain) {
  const std::u16string name = U16FromWide(fieldName);
  // The character as the user typed it (a no-break space reads as a blank
  // but is named as what it is).
  const std::u16string character = CharacterNameAt(TypedCharacterAt(typed, refusal.place), 0);
  // Places count from 0, the box counts from 1: a refusal at place 2 is shown as position 3.
  const int64_t position = static_cast<int64_t>(refusal.place) + 1;
  std::u16string box;
  // The arguments differ by cause and must keep the order the language text expects; a decimal
  // comma, for one, passes no character.
  switch (refusal.cause) {
    case TRefusalCause::Character: box = LanguageFormat(kCharacterText, {name, character, position}); break;
    case TRefusalCause::Blank: box = LanguageFormat(kBlankText, {name, character, position}); break;
    case TRefusalCause::DecimalComma: box = LanguageFormat(kDecimalCommaText, {name, position}); break;
    case TRefusalCause::WholeNumber: box = LanguageFormat(kWholeNumberText, {name, AllowedText(domain)}); break;
    case TRefusalCause::SixtyOrMore: box = LanguageFormat(kSixtyText, {name, position}); break;
    case TRefusalCause::NoPlace: box = LanguageFormat(kNoPlaceText, {name, character, position}); break;
    case TRefusalCause::None:
    case TRefusalCause::Domain:
      // A text that reads, refused for what its value means together with
      // other fields, is told the field's range too.
      FieldDomainErrorBox(window, fieldName, domain);
      // FieldDomainErrorBox has done the reporting; going on would open a second box with an empty
      // text.
      return;
  }
  window->ErrorBox(WideFromU16(box));
}

}  // namespace

// Takes off a single colon and only at the very end: "Width:" gives "Width", "Width::" gives
// "Width:", and "Width: " with a closing blank stays as it is.
std::u16string FieldNameOfLabel(std::u16string_view label) {
  if (!label.empty() && label.back() == u':') label.remove_suffix(1);
  return std::u16string(label);
}

void FieldValueErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed,
                        TNumberDomain domain, TNumberForm form) {
  const std::u16string text = U16FromWide(typed);
  RefusalBox(window, fieldName, text, WhyNumberRefused(FieldBytesFromTyped(text), domain, form), domain);
}

// Widens the text so that both overloads share one path to the box.
void FieldValueErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, std::string_view text,
                        TNumberDomain domain, TNumberForm form) {
  FieldValueErrorBox(window, fieldName, WideFromU16(Cp1252ToUtf16(text)), domain, form);
}

// The domain only words the range in the box; the cause is found from the kind alone. A text that
// reads well for its kind therefore still gets a box, with the caller's range in it.
void AngleFieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed,
                        TAngleField kind, TNumberDomain domain) {
  const std::u16string text = U16FromWide(typed);
  RefusalBox(window, fieldName, text, WhyAngleRefused(FieldBytesFromTyped(text), kind), domain);
}

void AngleFieldErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed,
                        TAngleField kind) {
  AngleFieldErrorBox(window, fieldName, typed, kind, AngleFieldDomain(kind));
}

bool OutsideCp1252ErrorBox(TMiniAppWindow* window, const std::wstring& fieldName, const std::wstring& typed) {
  const std::u16string text = U16FromWide(typed);
  const std::optional<TCharOutsideCp1252> outside = FirstCharOutsideCp1252(text);
  if (!outside) return false;
  // FirstCharOutsideCp1252 counts places from 1, RefusalBox from 0: the fourth character goes in
  // as 3 and is shown as 4 again. The domain can stay empty because the Character cause never
  // reads it.
  RefusalBox(window, fieldName, text, {TRefusalCause::Character, outside->place - 1}, {});
  return true;
}

}  // namespace zelkor
