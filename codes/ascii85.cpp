#include "codes/ascii85.h"

#include <cstdint>
#include <string_view>

namespace zelkor {
namespace {

bool IsSkipped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

// The digits between the delimiters: white space before "<~" and after "~>"
// (a copied line's break) is passed over, as it is between the digits.
// offset: where the digits start in the text.
std::string_view Body(std::string_view text, std::size_t& offset) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsSkipped(text[begin])) ++begin;
  while (end > begin && IsSkipped(text[end - 1])) --end;
  std::string_view rest = text.substr(begin, end - begin);
  if (rest.starts_with("<~")) {
    rest.remove_prefix(2);
    begin += 2;
  }
  if (rest.ends_with("~>")) rest.remove_suffix(2);
  offset = begin;
  return rest;
}

void AppendDigits(std::string& out, uint32_t value, std::size_t count) {
  char digits[5];
  for (int i = 4; i >= 0; --i) {
    digits[i] = static_cast<char>(value % 85 + 33);
    value /= 85;
  }
  out.append(digits, count);
}

void AppendBytes(std::string& out, uint32_t value, std::size_t count) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  out.append(bytes, count);
}

// Unsigned arithmetic wraps modulo 2^32, which is the group value the
// decoding asks for whatever the characters are.
uint32_t GroupValue(const unsigned char* digits) {
  uint32_t value = 0;
  for (int i = 0; i < 5; ++i) value = value * 85u + (static_cast<uint32_t>(digits[i]) - 33u);
  return value;
}

}  // namespace

std::string Base85Encode(const std::string& text) {
  if (text.empty()) return {};
  std::string out = "<~";
  out.reserve(2 + (text.size() + 3) / 4 * 5 + 2);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const std::size_t n = text.size() - i < 4 ? text.size() - i : 4;
    uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      value = (value << 8) | (k < n ? static_cast<unsigned char>(text[i + k]) : 0u);
    }
    AppendDigits(out, value, n + 1);
  }
  out += "~>";
  return out;
}

std::string Base85Decode(const std::string& text) {
  std::size_t offset = 0;
  const std::string_view rest = Body(text, offset);
  std::string out;
  out.reserve(rest.size() / 5 * 4 + 4);
  unsigned char group[5];
  std::size_t filled = 0;
  for (char c : rest) {
    if (IsSkipped(c)) continue;
    group[filled++] = static_cast<unsigned char>(c);
    if (filled == 5) {
      AppendBytes(out, GroupValue(group), 4);
      filled = 0;
    }
  }
  if (filled >= 2) {
    for (std::size_t k = filled; k < 5; ++k) group[k] = 'u';
    AppendBytes(out, GroupValue(group), filled - 1);
  }
  return out;
}

TBase85Check Base85Check(const std::string& text) {
  std::size_t offset = 0;  // of rest in the text
  const std::string_view rest = Body(text, offset);
  std::uint64_t value = 0;
  std::size_t filled = 0, groupStart = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (IsSkipped(c)) continue;
    // An end mark before the end: what follows it is the fault, not the mark.
    if (c == '~' && i + 1 < rest.size() && rest[i + 1] == '>') {
      std::size_t after = offset + i + 2;
      while (after < text.size() && IsSkipped(text[after])) ++after;
      return {TBase85Fault::kAfterEnd, after + 1};
    }
    if (c < '!' || c > 'u') return {TBase85Fault::kForeign, offset + i + 1};
    if (filled == 0) groupStart = offset + i + 1;
    value = value * 85 + static_cast<std::uint64_t>(c - '!');
    if (++filled == 5) {
      if (value > 0xFFFFFFFFu) return {TBase85Fault::kOverflow, groupStart};
      value = 0;
      filled = 0;
    }
  }
  if (filled >= 2) {
    for (std::size_t k = filled; k < 5; ++k) value = value * 85 + 84;
    if (value > 0xFFFFFFFFu) return {TBase85Fault::kOverflow, groupStart};
  }
  return {};
}

}  // namespace zelkor
