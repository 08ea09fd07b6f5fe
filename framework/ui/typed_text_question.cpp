#include "framework/ui/typed_text_question.h"

#include "framework/language_message.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// "The field "%s" holds typed text that this command replaces. Replace it now?"
constexpr int kReplaceTypedText = 2455;

}  // namespace

void TProgramTexts::Put(TMiniAppControl* field, const std::wstring& text) {
  field->SetText(text);
  // As the field holds it: a field may keep a text otherwise than it was given.
  put_[field] = field->GetText();
}

bool TProgramTexts::HoldsTypedText(TMiniAppControl* field) const {
  if (!FieldHoldsText(field)) return false;
  const auto found = put_.find(field);
  return found == put_.end() || found->second != field->GetText();
}

bool MayReplaceTypedText(TMiniAppWindow* window, const TProgramTexts& texts,
                         std::initializer_list<TReplacedField> fields) {
  for (const TReplacedField& f : fields) {
    if (!texts.HoldsTypedText(f.field)) continue;
    const std::wstring question = WideFromU16(LanguageFormat(kReplaceTypedText, {U16FromWide(f.name())}));
    if (window->QuestionBox(question, false) != IDYES) {
      f.field->SetFocus();
      return false;
    }
  }
  return true;
}

}  // namespace zelkor
