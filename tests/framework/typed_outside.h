// A character Windows-1252 cannot hold, of a kind a user types (a Greek
// letter, an arrow, CJK, an emoji, a combining mark, a zero-width space, an
// em space, an ideographic space), put at a random place of a field's text;
// and the box a tool shows when it refuses one, from the loaded language.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

#include "framework/character_names.h"
#include "framework/language_message.h"
#include "framework/ui/engine_text.h"
#include "framework/ui/text_conversion.h"
#include "framework/unicode_text.h"

namespace zelkor::test {

struct TTypedOutside {
  std::wstring text;     // as typed
  char32_t code = 0;     // the character put in
  std::size_t place = 0; // its place, from 1 (a surrogate pair as one)
};

inline char32_t OutsideKind(std::mt19937& rng) {
  static constexpr char32_t kKinds[] = {0x03A9, 0x2192, 0x4E2D, 0x1F600, 0x0301, 0x200B, 0x2003, 0x3000};
  return kKinds[rng() % std::size(kKinds)];
}

// The character as a field holds it (a surrogate pair beyond U+FFFF).
inline std::wstring Typed(char32_t code) {
  std::u16string unit;
  AppendUtf16(unit, code);
  return WideFromU16(unit);
}

// `plain` holds only characters of Windows-1252 (one UTF-16 unit each); the
// character goes in before any of them or after the last.
inline TTypedOutside WithOutsideCharacter(const std::wstring& plain, std::mt19937& rng) {
  TTypedOutside typed;
  typed.code = OutsideKind(rng);
  const std::size_t index = rng() % (plain.size() + 1);
  typed.text = plain.substr(0, index) + Typed(typed.code) + plain.substr(index);
  typed.place = index + 1;
  return typed;
}

// The same with the character in place of one of `plain`'s (not empty), so
// that the text keeps its number of characters (a key as long as its text).
inline TTypedOutside WithOutsideCharacterInstead(const std::wstring& plain, std::mt19937& rng) {
  TTypedOutside typed;
  typed.code = OutsideKind(rng);
  const std::size_t index = rng() % plain.size();
  typed.text = plain.substr(0, index) + Typed(typed.code) + plain.substr(index + 1);
  typed.place = index + 1;
  return typed;
}

// The refusal of ReadableText for it, in the field of that name when given.
inline std::wstring UnreadableBox(const TTypedOutside& typed, const std::wstring& field = {}) {
  const std::u16string name = CharacterName(typed.code);
  const auto place = static_cast<int64_t>(typed.place);
  return WideFromU16(field.empty()
                         ? LanguageFormat(kUnreadableCharText, {name, place})
                         : LanguageFormat(kUnreadableCharInFieldText, {name, place, U16FromWide(field)}));
}

// The warning of a text pane that takes it as "?".
inline std::wstring BecomesQuestionMarkBox(const TTypedOutside& typed) {
  return WideFromU16(LanguageFormat(kEngineCharsText, {CharacterNameList(U16FromWide(Typed(typed.code)))}));
}

// The field selects the character: its index and its UTF-16 length.
inline ::testing::AssertionResult SelectsTheCharacter(TMiniAppControl* field, const TTypedOutside& typed) {
  const int start = field->GetSelStart(), length = field->GetSelLength();
  const int expected = typed.code > 0xFFFF ? 2 : 1;
  if (start == static_cast<int>(typed.place - 1) && length == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "selected " << length << " from " << start << ", not " << expected
                                       << " from " << typed.place - 1;
}

}  // namespace zelkor::test
