#include "codes/roman_numerals.h"

#include <limits>

namespace zelkor {

namespace {

struct RomanSymbol {
  const char* text;
  int32_t value;
};

// Entries 1 to 13 of each table; both conversions walk them from the top.
constexpr RomanSymbol kWriteSymbols[] = {
    {"I", 1},    {"IV", 4},   {"V", 5},    {"IX", 9},   {"X", 10},  {"XL", 40},  {"L", 50},
    {"XC", 90},  {"C", 100},  {"CD", 400}, {"D", 500},  {"CM", 900}, {"M", 1000},
};
constexpr RomanSymbol kReadTokens[] = {
    {"I", 1},    {"V", 5},    {"IV", 4},   {"X", 10},   {"IX", 9},  {"L", 50},   {"XL", 40},
    {"C", 100},  {"XC", 90},  {"D", 500},  {"CD", 400}, {"M", 1000}, {"CM", 900},
};
constexpr const char* kSubtractivePairs[] = {"IV", "IX", "XL", "XC", "CD", "CM"};

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Position in "IVXLCDM" counted from 1 (orders the letters by value), 0 for
// any other character.
int RomanLetterRank(char c) {
  switch (c) {
    case 'I': return 1;
    case 'V': return 2;
    case 'X': return 3;
    case 'L': return 4;
    case 'C': return 5;
    case 'D': return 6;
    case 'M': return 7;
    default: return 0;
  }
}

}  // namespace

std::string DecToRoman(int32_t n) {
  std::string text;
  if (n <= 0) return text;
  text.reserve(static_cast<std::size_t>(n / 1000) + 16);
  for (int i = 12; i >= 0; --i) {
    while (kWriteSymbols[i].value <= n) {
      n -= kWriteSymbols[i].value;
      text += kWriteSymbols[i].text;
    }
  }
  return text;
}

void CountRomanToken(std::string& text, int64_t& total, const std::string& token, int32_t value) {
  for (char& c : text) c = UpperAscii(c);
  if (token.empty()) return;
  int64_t count = 0;
  std::string rest;
  rest.reserve(text.size());
  if (token.size() == 1) {
    for (char c : text) {
      if (c == token[0]) {
        ++count;
      } else {
        rest.push_back(c);
      }
    }
  } else {
    // Removing the first occurrence again and again until none is left ends
    // in the same text, with the same count, as this one pass that removes a
    // pair as soon as its second letter meets its first (a two-letter token
    // of two different letters cannot overlap itself).
    for (char c : text) {
      if (c == token[1] && !rest.empty() && rest.back() == token[0]) {
        rest.pop_back();
        ++count;
      } else {
        rest.push_back(c);
      }
    }
  }
  text.swap(rest);
  total += count * value;
}

int32_t RomanToDec(const std::string& text) {
  std::string work = text;
  // At most about 1000 per character: no 64-bit overflow for any text.
  int64_t total = 0;
  for (int i = 12; i >= 0; --i) CountRomanToken(work, total, kReadTokens[i].text, kReadTokens[i].value);
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(total > kMax ? kMax : total);
}

bool IsSubtractivePair(const std::string& pair) {
  for (const char* p : kSubtractivePairs) {
    if (pair == p) return true;
  }
  return false;
}

namespace {

// CheckRoman, with the place (from 0) of the offending letters.
int FirstBrokenRule(const std::string& text, std::string& part, std::size_t& at) {
  std::string s = text;
  for (char& c : s) c = UpperAscii(c);
  part.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const int p = RomanLetterRank(s[i]);
    at = i;
    if (p == 0) {
      part = s.substr(i, 1);
      return rcNotRoman;
    }
    if (i == 0) continue;
    const int q = RomanLetterRank(s[i - 1]);
    if (q < p) {
      const std::string pair = s.substr(i - 1, 2);
      if (!IsSubtractivePair(pair)) {
        at = i - 1;
        part = pair;
        return rcBadPair;
      }
      if (i >= 2 && s[i - 2] == s[i - 1]) {
        at = i - 2;
        part = s.substr(i - 2, 3);
        return rcRepeatBeforePair;
      }
    } else if (q == p && s[i] != 'M' && i >= 3 && s[i - 2] == s[i] && s[i - 3] == s[i]) {
      // M has no larger numeral to take four of it: 4000 is written MMMM,
      // and every numeral DecToRoman writes must read back.
      at = i - 3;
      part = s.substr(i - 3, 4);
      return rcFourInARow;
    }
  }
  return rcOk;
}

}  // namespace

int CheckRoman(const std::string& text, std::string& part, std::size_t* place) {
  std::size_t at = 0;
  const int code = FirstBrokenRule(text, part, at);
  if (place) *place = code == rcOk ? 0 : at + 1;
  return code;
}

}  // namespace zelkor
