// The rows of the tool-table walk for the cipher and code tools: their
// number, byte, alphabet and digit fields. Text panes take any text and are
// set through presets instead. Edit numbers count the window's edit fields in
// creation order. Two row sets, so that each part of the walk stays short.
#include "tests/app/hostile_input_rows.h"

#include "codes/ui/roman_dlg.h"

namespace zelkor::test {
namespace {

constexpr TNotation kCodeNotANumber = TNotation::NotANumber;

// Whole numbers that are no 32-bit integers or no whole numbers at all.
const std::vector<std::wstring> kNoWholeNumber = {L"2147483648", L"1.5"};

std::vector<std::wstring> With(std::vector<std::wstring> values, const std::vector<std::wstring>& more) {
  values.insert(values.end(), more.begin(), more.end());
  return values;
}

}  // namespace

const std::vector<THostileTool>& CodeHostileInputRows() {
  const std::wstring hex(4096, L'F');
  const std::wstring digitsOfAFullField(4096, L'9');
  static const std::vector<THostileTool> rows = {
      // Number bases, decimal to the system: decimal, digits; the number.
      // Whole numbers convert exactly at any length a field holds.
      {L"BASIS", 920, {},
       {{0, L"255",
         // A paste of 100,000 digits leaves the 4096 the field holds.
         {L"1e400", L"99999999999", L"9007199254740993", L"18446744073709551616", L"10.9", digitsOfAFullField,
          std::wstring(100000, L'9')},
         {L"-5", L"1,5", L"0x10", L"1e5000", L"12abc"}, {2}},
        {1, L"0..9A..F", {L"abc", L"-1", L"01"}, {L"..9", L"9..0", L"0..90", L"7"}, {2}, kCodeNotANumber}}},
      // ... and back: a character that is no digit counts as 0 with a
      // warning; an empty number, and a decimal longer than its field
      // holds, are refused.
      {L"BASIS", 921, {},
       {{2, L"FF", {L"abc", L"1e400", L"nan", L"99999999999", L"-1", L"0"}, {L"", hex}, {0}, kCodeNotANumber},
        {1, L"0..9A..F", {L"abc", L"-1", L"01"}, {L"..9", L"7"}, {0}, kCodeNotANumber}}},
      // Roman numerals: the decimal number (empty: 1, shown), 1 to
      // 4000000 (one "M" per thousand in a field of 4096 characters).
      {L"ROMAN", 0, [](TMiniAppWindow& w) { dynamic_cast<TGC_Roman&>(w).ToRomanClick(nullptr); },
       {{1, L"1994", {L"1", L"4000000"}, With(kNoWholeNumber, {L"0", L"-7", L"4000001"}), {0}}}},
      // Pi: position and count (empty: 1 and as many as shown; both
      // moved into the file and shown; a count of 0 shows no digits).
      {L"PI", 372, {},
       {{0, L"1", {L"1", L"5"}, {L"0", L"2147483648"}, {3}}, {1, L"10", {L"1", L"100"}, {L"2147483648"}, {3}}}},
      // Primes: each command's numbers (empty: the command's default,
      // raised to its minimum, shown).
      {L"Primzahl", 422, {}, {{0, L"7", {L"2", L"2147483647"}, kNoWholeNumber, {5}}}},
      {L"Primzahl", 427, {}, {{1, L"3", {L"1", L"10000001"}, kNoWholeNumber, {5}}}},
      {L"Primzahl", 423, {}, {{2, L"360", {L"1", L"2147483647"}, kNoWholeNumber, {5}}}},
      {L"Primzahl", 424, {},
       {{3, L"12", {L"1", L"2147483647"}, kNoWholeNumber, {5}}, {4, L"18", {L"1", L"2147483647"}, kNoWholeNumber, {5}}}},
      {L"Primzahl", 425, {},
       {{3, L"4", {L"1", L"2147483647"}, kNoWholeNumber, {5}}, {4, L"6", {L"1", L"2147483647"}, kNoWholeNumber, {5}}}},
      // Letter values: the first letter's value (empty: 1, shown).
      {L"ALPHA", 18, {}, {{0, L"1", {L"-1", L"0", L"100"}, kNoWholeNumber, {3}}},
       0, {{1, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {2, L"GEOCACHE"}}},
      // ... and back from the values to the letters; a value that names no
      // letter is left out, so the values hold one for a first value of 100.
      {L"ALPHA", 19, {}, {{0, L"1", {L"-1", L"0", L"100"}, kNoWholeNumber, {2}}},
       0, {{1, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {3, L"7 5 15 3 1 3 8 5 107"}}},
      // Data Matrix: the module size in pixels (empty: 2, shown); the
      // picture is no edit field.
      {L"DATAMATRIX", 436, {}, {{1, L"2", {L"", L"1", L"20"}, With(kNoWholeNumber, {L"0", L"21"}), {}}},
       0, {{0, L"GEOCACHE"}}},
  };
  return rows;
}

const std::vector<THostileTool>& CipherHostileInputRows() {
  static const std::vector<THostileTool> rows = {
      // Caesar: the shift (no number: 16, a negative one its absolute value,
      // both shown); plain text preset.
      {L"ROT13", 18, {},
       {{1, L"3", {L"0", L"36", L"2147483647", L"-2147483648"}, With(kNoWholeNumber, {L"0x10"}), {4},
         TNotation::AnyText}},
       0, {{0, L"GEOCACHE"}}},
      // Affine: the additive key (empty: 1, which no multiplier passes
      // with); the multiplier list has no choice, so it counts 1.
      {L"AFFINE", 18, {}, {{1, L"5", {L"2", L"36"}, With(kNoWholeNumber, {L"37", L"1", L"0"}), {3}}},
       0, {{0, L"GEOCACHE"}}},
      // Rail fence: the rails (empty: 5, shown).
      {L"Latten", 18, {}, {{0, L"3", {L"1", L"2147483647"}, With(kNoWholeNumber, {L"0"}), {2}}},
       0, {{1, L"GEOCACHE"}}},
      // Chaocipher: the two alphabets; a repeated character, an empty one and
      // one of another length than the other are refused.
      {L"CHAO", 18, {},
       {{1, L"KDRMWQZAFXJTOYHBLUVGCNSEIP", {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {L"AAB"}, {3}, kCodeNotANumber},
        {2, L"GSYEPVLCZKUAHRIWDMTOBXJNQF", {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {L"AAB"}, {3}, kCodeNotANumber}},
       0, {{0, L"WISSENSCHAFT"}}},
      // RC4/XOR: the key in byte notation; a code that is no byte, and no key
      // for XOR, are refused.
      {L"RONSCODE", 18, {},
       {{1, L"'key'", {L"255", L"$FF", L"%101", L"#0"}, {L"256", L"$1FF", L"999", L"-5"}, {2}, kCodeNotANumber}},
       0, {{0, L"'geocache'"}}},
      // One-time pad: the number of A (empty: 1, shown).
      {L"ONETIMEPAD", 18, {}, {{3, L"1", {L"-1", L"0", L"2147483647"}, kNoWholeNumber, {2}}},
       0, {{0, L"GEOCACHE"}, {1, L"QWERTZUI"}}},
      // Noise: the steps in byte notation.
      {L"RAUSCHEN", 18, {}, {{2, L"3 5", {L"1", L"255", L"$FF", L"'AB'"}, {L"256", L"$1FF", L"-5"}, {4}, kCodeNotANumber}},
       0, {{0, L"GEOCACHE"}, {1, L"XX"}, {3, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}}},
      // Vigenere (alphabet A-Z): the key; one without a letter has no shift
      // and is refused; other characters of the key are dropped.
      {L"VIGENERE", 18, {},
       {{0, L"LEMON", {L"abc", L"1e400", L"nan", L"z", L"a1"}, {L"1234", L"\u00c4\u00d6", L"- +"}, {2}, kCodeNotANumber}},
       0, {{1, L"attack at dawn"}}},
      // Enigma set-up: wheel order, rings (letters, one per wheel; the start
      // positions are read like the rings) and plugboard (letter pairs, no
      // letter twice); the report, into an empty lower pane (text typed
      // there would first be asked for).
      {L"ENIGMA", 31, {},
       {{0, L"KBCDA", {L"kbcda", L"LBCDA"}, {L"KBCDW", L"KBCD1"}, {6}, kCodeNotANumber},
        {1, L"AAAAA", {L"zzzzz", L"ABULA"}, {L"AAAA", L"AA1AA"}, {6}, kCodeNotANumber},
        {3, L"AVBS", {L"", L"AB CD", L"abcd"}, {L"ABAC", L"AA", L"A1"}, {6}, kCodeNotANumber}},
       0, {{2, L"AAAAA"}, {6, L""}}},
      // Kenny, a table from symbols: each field gives its first character
      // (empty: "#"); the three must differ, also in case.
      {L"KENNY", 472, {},
       {{1, L"M", {L"", L"abc", L"1e400", L"nan", L"99999999999", L"-1", std::wstring(100000, L'9'), L"#"},
         {L"P", L"f", L"Fx"}, {}, kCodeNotANumber}},
       0, {{2, L"P"}, {3, L"F"}}},
      // Word grid, decoded: the longest word (empty: 0, whole words, shown;
      // 0 or less keeps the words whole).
      {L"SCHIFFEVERSENKEN", 19, {},
       {{2, L"0", {L"", L"-1", L"3", L"2147483647"}, kNoWholeNumber, {0}}},
       0, {{3, L"Hund,Katze Maus,Katze"}}},
  };
  return rows;
}

}  // namespace zelkor::test
