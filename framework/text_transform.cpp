/*
 * Rewrites text byte by byte: case, spelled-out words, XOR, shuffling, and forms fit for messages
 * and edit fields. The spelling routines each own a table of 256 entries and share one replacement
 * loop, and both shuffles share one template that differs only in its source of random numbers.
 * VisibleControls and WrappedVisibleBytesShown rely on the same test for control bytes, so the
 * second can work back from a shown length to output bytes without building the text.
 */
#include "framework/text_utils.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/random_service.h"
#include "framework/wrapped_output.h"

namespace zelkor {
namespace {

// Replaces bytes by words in one pass; the words hold none of the replaced
// bytes, so one pass gives what replacing one byte after the other would.
std::string ReplaceBytes(std::string_view text, const std::array<const char*, 256>& words) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The cast keeps bytes from 128 up, negative where char is signed, from indexing before the
    // table.
    const char* word = words[static_cast<unsigned char>(c)];
    if (word != nullptr) {
      out += word;
    } else {
      out += c;
    }
  }
  return out;
}

std::array<const char*, 256> Words(std::initializer_list<std::pair<unsigned char, const char*>> pairs) {
  // The braces set every entry to null, which ReplaceBytes reads as "keep this byte".
  std::array<const char*, 256> words{};
  for (const auto& [byte, word] : pairs) words[byte] = word;
  return words;
}

// Drawing one byte after the other from the rest, uniformly, is the same
// distribution as this Fisher-Yates shuffle, without the quadratic removals.
template <class Below>
std::string Shuffle(std::string_view text, Below&& below) {
  std::string out(text);
  // Written as i + 1 < size because size - 1 would wrap round for an empty text.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    // below(n) has to give 0 to n - 1. With 4 bytes and i = 1 it is asked for below(3), so j is 1
    // to 3 and a byte may stay where it is.
    size_t j = i + static_cast<size_t>(below(out.size() - i));
    std::swap(out[i], out[j]);
  }
  return out;
}

}  // namespace

std::string UpperCaseGerman(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    // The umlauts lie 32 above their capitals as a-z do: 0xE4 - 32 = 0xC4.
    if ((b >= 'a' && b <= 'z') || b == 0xE4 || b == 0xF6 || b == 0xFC) c = static_cast<char>(b - 32);
  }
  return out;
}

std::u16string UpperCaseGerman(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // The same numbers serve here, since these three umlauts have the same codes in Unicode as in
    // Windows-1252.
    if ((c >= u'a' && c <= u'z') || c == 0xE4 || c == 0xF6 || c == 0xFC) c = static_cast<char16_t>(c - 32);
  }
  return out;
}

std::string ReplaceUmlauts(std::string_view text) {
  static const auto words = Words({{0xC4, "AE"}, {0xE4, "ae"}, {0xD6, "OE"}, {0xF6, "oe"},
                                   {0xDC, "UE"}, {0xFC, "ue"}, {0xDF, "ss"}});
  return ReplaceBytes(text, words);
}

std::string SpellOutSymbols(std::string_view text) {
  // 0x80 is the euro sign in Windows-1252. The table is built on the first call and then kept.
  static const auto words = Words({{0x80, " euro "},
                                   {'$', " dollar "},
                                   {0xB0, " grad "},
                                   {'\'', " minute "},
                                   {'(', " klammer auf "},
                                   {')', " klammer zu "},
                                   {'.', " punkt "},
                                   {',', " komma "}});
  return ReplaceBytes(text, words);
}

std::string SpellOutDigits(std::string_view text) {
  static const auto words = Words({{'0', " null "},
                                   {'1', " eins "},
                                   {'2', " zwei "},
                                   {'3', " drei "},
                                   {'4', " vier "},
                                   {'5', " f\xFCnf "},
                                   {'6', " sechs "},
                                   {'7', " sieben "},
                                   {'8', " acht "},
                                   {'9', " neun "}});
  return ReplaceBytes(text, words);
}

std::string XorText(std::string_view text, std::string_view key) {
  std::string out(text);
  // Without this return the remainder below would divide by zero.
  if (key.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
  return out;
}

std::string ShuffleText(std::string_view text, std::mt19937_64& random) {
  return Shuffle(text, [&random](uint64_t bound) { return UniformBelow(random, bound); });
}

std::string ShuffleText(std::string_view text) {
  return Shuffle(text, [](uint64_t bound) { return RandomService().Below(bound); });
}

std::u16string QuoteOutsideText(std::u16string_view text, size_t limit) {
  if (text.size() <= limit) return std::u16string(text);
  size_t cut = limit;
  // A cut right after a high surrogate would leave half a pair, so it moves back and the quote is
  // one unit shorter than limit.
  if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
  return std::u16string(text.substr(0, cut)) + u"...";
}

namespace {

bool ShownAsCode(unsigned char code) { return (code < 32 && code != '\t') || code == 127; }

}  // namespace

std::string VisibleControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (ShownAsCode(code)) {
      out += '#';
      out += std::to_string(code);
    } else {
      out += c;
    }
  }
  return out;
}

// Turns a count of characters in the wrapped, visible text back into the count of output bytes
// shown in full.
std::size_t WrappedVisibleBytesShown(std::string_view output, int32_t width, std::size_t shown) {
  // HardWrap puts CR LF after every width characters; VisibleControls leaves
  // no line break of its own for it to turn into a blank.
  const size_t w = width < 1 ? 1 : static_cast<size_t>(width);
  // A full line takes w + 2 characters with its CR LF. With w = 10 and shown = 25, two full lines
  // give 20 and the remainder 1 makes 21; a remainder that reaches into the CR LF counts as w.
  const size_t visible = shown / (w + 2) * w + std::min(shown % (w + 2), w);
  size_t used = 0, bytes = 0;
  for (const char c : output) {
    const auto code = static_cast<unsigned char>(c);
    // Byte 10 is shown as "#10" and so uses 3 characters.
    used += ShownAsCode(code) ? 1 + std::to_string(code).size() : 1;
    // A byte whose code fits only in part is not counted.
    if (used > visible) break;
    ++bytes;
  }
  return bytes;
}

}  // namespace zelkor
