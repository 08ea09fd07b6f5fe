// A text as the key presses of a phone keypad, multi-tap style ("44" for H),
// and back. Only the capital letters A-Z have keys; whatever else a text
// holds is dropped when encoding and ignored when decoding.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelkor {

// The letters on the keys "0" to "9", in the order of their presses.
using TKeypadTable = std::array<std::string_view, 10>;
extern const TKeypadTable KeypadLetters;

struct TKeyPress {
  char Key = '0';
  int Count = 0;  // 0: the character is on no key
};

// The first key from "0" to "9" whose letters hold the character (exact,
// case-sensitive) and the character's 1-based place there; key "0" and count
// 0 when no key has it.
TKeyPress KeypadFindKey(const TKeypadTable& table, char c);

// CR LF as a blank and a-z as A-Z, then every letter with a key as its key
// pressed count times, with one blank before every group not at the first
// position of the text: "Hallo" is "44 2 555 555 666", "!A" is " 2".
std::string KeypadEncodeText(const TKeypadTable& table, std::string_view text);
// Every run of one key character, as long as the key has letters, gives the
// letter at the run's length ("444" is I); any other run gives nothing, so
// "2 2" is "AA" and "22" is "B".
std::string KeypadDecodeText(const TKeypadTable& table, std::string_view keys);

std::string KeypadEncode(std::string_view text);
std::string KeypadDecode(std::string_view keys);

}  // namespace zelkor
