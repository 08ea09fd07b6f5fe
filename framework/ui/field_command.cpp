#include "framework/ui/field_command.h"

#include <string_view>

#include "framework/language_message.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// "The field "%s" holds no text to work on: ..."
constexpr int kEmptyInputText = 2450;

std::wstring WithoutColon(const std::wstring& label) {
  return WideFromU16(FieldNameOfLabel(U16FromWide(label)));
}

}  // namespace

TFieldName FieldNamed(int languageText) {
  return [languageText] { return WithoutColon(LanguageText(languageText)); };
}

TFieldName FieldLabelled(TMiniAppControl* label) {
  return [label] { return WithoutColon(label->GetText()); };
}

bool FieldHoldsText(TMiniAppControl* field) {
  return field->GetText().find_first_not_of(L" \u00A0\t\r\n") != std::wstring::npos;
}

bool InputFieldFilled(TMiniAppWindow* window, TMiniAppControl* field, const TFieldName& name) {
  if (FieldHoldsText(field)) return true;
  window->ErrorBox(WideFromU16(LanguageFormat(kEmptyInputText, {U16FromWide(name())})));
  field->SetFocus();
  return false;
}

TMiniAppNotifyEvent FromFilledField(TMiniAppWindow* window, TMiniAppControl* field, TFieldName name,
                                    TMiniAppNotifyEvent command) {
  return TMiniAppNotifyEvent::Fn([window, field, name = std::move(name), command](TMiniAppObject* sender) {
    if (InputFieldFilled(window, field, name)) command(sender);
  });
}

}  // namespace zelkor
