// Multi-tap keypad code both ways: groups, blanks, letters without a key and
// runs longer than a key's letters.
#include "codes/keypad_code.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor {
namespace {

struct KeypadCase {
  std::string in, out;
};

TEST(KeypadCode, Encode) {
  const KeypadCase cases[] = {
      {"hallo welt", "44 2 555 555 666 9 33 555 8"},
      {"Hallo", "44 2 555 555 666"},
      {"Z\xFCrich", "9999 777 444 222 44"},  // ü has no key
      {"!A", " 2"},  // a group not at the first position gets its blank anyway
      {"A B", "2 22"},
      {"a\r\nb", "2 22"},
      {"PQRS TUV WXYZ", "7 77 777 7777 8 88 888 9 99 999 9999"},
      {"0123", ""},
      {"", ""},
      {"zebra", "9999 33 22 777 2"},  // both ends of the small letters
      {"`{@[", ""},                   // their neighbours and the capitals' have no key
  };
  for (const KeypadCase& c : cases) EXPECT_EQ(KeypadEncode(c.in), c.out) << c.in;
}

TEST(KeypadCode, Decode) {
  const KeypadCase cases[] = {
      {"44 2 555 555 666 9 33 555 8", "HALLOWELT"},
      {"4444", ""},  // longer than the key's letters
      {"0 1", ""},
      {"2 2", "AA"},
      {"22", "B"},
      {"2*2#22", "AAB"},
      {"77779999", "SZ"},
      {"44\r\n2", "HA"},
      {"", ""},
  };
  for (const KeypadCase& c : cases) EXPECT_EQ(KeypadDecode(c.in), c.out) << c.in;
}

TEST(KeypadCode, EveryLetterComesBack) {
  std::string alphabet;
  for (char c = 'A'; c <= 'Z'; ++c) alphabet.push_back(c);
  EXPECT_EQ(KeypadDecode(KeypadEncode(alphabet)), alphabet);
}

TEST(KeypadCode, FindKey) {
  const struct {
    char c;
    char key;
    int count;
  } cases[] = {{'A', '2', 1}, {'S', '7', 4}, {'Z', '9', 4}, {'a', '0', 0}, {'1', '0', 0}, {'\xC4', '0', 0}};
  for (const auto& c : cases) {
    const TKeyPress p = KeypadFindKey(KeypadLetters, c.c);
    EXPECT_EQ(p.Key, c.key) << c.c;
    EXPECT_EQ(p.Count, c.count) << c.c;
  }
}

}  // namespace
}  // namespace zelkor
