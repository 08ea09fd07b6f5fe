#include "ciphers/rc4.h"

#include <array>
#include <cstring>

#include "framework/text_utils.h"

namespace zelkor {
namespace {

struct TRc4State {
  std::array<uint8_t, 256> s;
  uint8_t i = 0, j = 0;

  ~TRc4State() {
    // Through a volatile pointer, so the wipe is not optimised away.
    volatile uint8_t* bytes = s.data();
    for (size_t k = 0; k < s.size(); ++k) bytes[k] = 0;
    volatile uint8_t* indices[] = {&i, &j};
    for (volatile uint8_t* b : indices) *b = 0;
  }
};

// Where a quoted run that starts at text[start] (a quote) ends: one past its
// closing quote, or the text's end when it is not closed. A doubled quote
// inside the run is a quote character.
size_t QuotedRunEnd(std::string_view text, size_t start, bool* closed = nullptr) {
  if (closed) *closed = false;
  size_t p = start + 1;
  while (p < text.size()) {
    if (text[p] != '\'') {
      ++p;
    } else if (p + 1 < text.size() && text[p + 1] == '\'') {
      p += 2;
    } else {
      if (closed) *closed = true;
      return p + 1;
    }
  }
  return p;
}

// A quoted run cut into runs of at most width bytes each (quotes included,
// at least one character each), separated by blanks.
std::string SplitQuotedRun(std::string_view run, size_t width) {
  bool closed = false;
  QuotedRunEnd(run, 0, &closed);
  const std::string_view inner = run.substr(1, run.size() - 1 - (closed ? 1 : 0));
  const size_t room = width > 2 ? width - 2 : 1;
  std::string out;
  std::string piece;
  const auto flush = [&] {
    if (piece.empty()) return;
    if (!out.empty()) out += ' ';
    out.append(1, '\'').append(piece).append(1, '\'');
    piece.clear();
  };
  for (size_t p = 0; p < inner.size();) {
    // A doubled quote stays together.
    const size_t unit = inner[p] == '\'' && p + 1 < inner.size() ? 2 : 1;
    if (!piece.empty() && piece.size() + unit > room) flush();
    piece.append(inner.substr(p, unit));
    p += unit;
  }
  if (!closed) {
    // An unclosed run reads to the end of the text: leave it unclosed.
    if (!out.empty()) out += ' ';
    out.append(1, '\'').append(piece);
    return out;
  }
  flush();
  return out.empty() ? std::string(run) : out;
}

}  // namespace

std::string Rc4Crypt(std::string_view data, std::string_view key) {
  TRc4State state;
  for (int k = 0; k < 256; ++k) state.s[k] = static_cast<uint8_t>(k);
  uint8_t j = 0;
  for (size_t n = 0; n < 256; ++n) {
    const uint8_t keyByte = key.empty() ? 0 : static_cast<uint8_t>(key[n % key.size()]);
    j = static_cast<uint8_t>(j + state.s[n] + keyByte);
    std::swap(state.s[n], state.s[j]);
  }
  std::string out(data);
  for (char& c : out) {
    state.i = static_cast<uint8_t>(state.i + 1);
    state.j = static_cast<uint8_t>(state.j + state.s[state.i]);
    std::swap(state.s[state.i], state.s[state.j]);
    c = static_cast<char>(c ^ state.s[static_cast<uint8_t>(state.s[state.i] + state.s[state.j])]);
  }
  return out;
}

std::string ByteCipherApply(int32_t method, std::string_view data, std::string_view key) {
  switch (method) {
    case 0:
      return Rc4Crypt(data, key);
    case 1:
      return XorText(data, key);
    default:
      return std::string(data);
  }
}

int32_t ByteCipherBase(int32_t formIndex) {
  static constexpr int32_t kBases[] = {2, 10, 16, 256, 26, 36};
  return formIndex >= 0 && formIndex < 6 ? kBases[formIndex] : 10;
}

std::string WrapLiteralText(std::string_view text, int32_t width) {
  const size_t w = width < 3 ? 3 : static_cast<size_t>(width);
  // Words: what stands between blanks (and line breaks) outside quotes; long
  // quoted runs are split first so that each piece fits a line.
  std::string prepared;
  prepared.reserve(text.size() + 16);
  for (size_t p = 0; p < text.size();) {
    if (text[p] == '\'') {
      const size_t end = QuotedRunEnd(text, p);
      const std::string_view run = text.substr(p, end - p);
      prepared += run.size() > w ? SplitQuotedRun(run, w) : std::string(run);
      p = end;
    } else {
      prepared += text[p++];
    }
  }
  std::string out;
  out.reserve(prepared.size() + prepared.size() / w * 2 + 2);
  size_t column = 0;
  size_t lastBlank = std::string::npos;  // in out, a blank outside quotes on this line
  for (size_t p = 0; p < prepared.size();) {
    const char c = prepared[p];
    if (c == '\r' && p + 1 < prepared.size() && prepared[p + 1] == '\n') {
      out += "\r\n";
      p += 2;
      column = 0;
      lastBlank = std::string::npos;
      continue;
    }
    const size_t end = c == '\'' ? QuotedRunEnd(prepared, p) : p + 1;
    if (c == ' ') lastBlank = out.size();
    out.append(prepared, p, end - p);
    column += end - p;
    p = end;
    // A blank never starts a break itself: a trailing blank stays put.
    if (c != ' ' && column > w && lastBlank != std::string::npos) {
      out.replace(lastBlank, 1, "\r\n");
      column = out.size() - (lastBlank + 2);
      lastBlank = std::string::npos;
    }
  }
  return out;
}

}  // namespace zelkor
