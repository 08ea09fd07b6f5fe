/*
 * Guards commands that fill one edit field from another. FromFilledField lets a command run only
 * if its input field holds text, and runs it through KeepFieldsOnRefusal. That one copies the text
 * of the window's edit fields, calls the command and compares the count of error boxes before and
 * after. A changed count is taken as a refusal, and the copies are written back.
 */
#include "framework/ui/field_command.h"

#include <string_view>

#include "framework/language_message.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/field_refusal.h"
#include "framework/ui/message_box.h"
#include "framework/ui/text_conversion.h"

namespace zelkor {
namespace {

// "The field "%s" holds no text to work on: ..."
constexpr int kEmptyInputText = 2450;

std::wstring ClassOf(HWND h) {
  // A class name of 16 or more characters is cut to 15, which still cannot equal "Edit"; if the
  // call fails, the zeroed buffer gives an empty name.
  wchar_t name[16] = {};
  GetClassNameW(h, name, 16);
  return name;
}

std::wstring CommandTextOf(HWND h) {
  // One unit more than the length, for the terminator GetWindowTextW writes; the resize to the
  // count it returns drops that unit again.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Every edit field among the window's children, with its text.
std::vector<std::pair<HWND, std::wstring>> FieldTexts(HWND window) {
  std::vector<std::pair<HWND, std::wstring>> fields;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) -> BOOL {
        if (_wcsicmp(ClassOf(child).c_str(), L"Edit") == 0) {
          reinterpret_cast<std::vector<std::pair<HWND, std::wstring>>*>(found)->emplace_back(child, CommandTextOf(child));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&fields));
  return fields;
}

std::wstring WithoutColon(const std::wstring& label) {
  return WideFromU16(FieldNameOfLabel(U16FromWide(label)));
}

}  // namespace

TFieldName FieldNamed(int languageText) {
  return [languageText] { return WithoutColon(LanguageText(languageText)); };
}

// Holds the bare pointer, so the label must outlive the returned name.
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

void KeepFieldsOnRefusal(TMiniAppWindow* window, const std::function<void()>& command) {
  const std::vector<std::pair<HWND, std::wstring>> before = FieldTexts(window->Handle);
  const unsigned long long refusals = ErrorBoxesShown();
  command();
  if (ErrorBoxesShown() == refusals) return;
  for (const auto& [field, text] : before) {
    // The command may have destroyed a field, and setting an unchanged text would needlessly move
    // that field's caret to the start.
    if (IsWindow(field) && CommandTextOf(field) != text) SetWindowTextW(field, text.c_str());
  }
}

TMiniAppNotifyEvent KeepingFieldsOnRefusal(TMiniAppWindow* window, TMiniAppNotifyEvent command) {
  return TMiniAppNotifyEvent::Fn([window, command = std::move(command)](TMiniAppObject* sender) {
    KeepFieldsOnRefusal(window, [&] { command(sender); });
  });
}

TMiniAppNotifyEvent FromFilledField(TMiniAppWindow* window, TMiniAppControl* field, TFieldName name,
                                    TMiniAppNotifyEvent command) {
  return TMiniAppNotifyEvent::Fn([window, field, name = std::move(name), command](TMiniAppObject* sender) {
    if (InputFieldFilled(window, field, name)) KeepFieldsOnRefusal(window, [&] { command(sender); });
  });
}

}  // namespace zelkor
