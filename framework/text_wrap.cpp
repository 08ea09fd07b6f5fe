/*
 * Wraps, groups and filters 8-bit text. The wrapping routines first turn or drop CR LF through
 * ReplaceCrLf, so the only line breaks they add are their own. WordWrap is a TWordWrapper given
 * the whole text at once, which keeps wrapping in parts and wrapping in one go on the same code;
 * SeparateAndWrap prepares its text and ends in WordWrap.
 */
#include "framework/text_utils.h"

namespace zelkor {
namespace {

std::string ReplaceCrLf(std::string_view text, std::string_view by) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the pair counts; a CR or LF alone is copied like any other byte.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += by;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Group(std::string_view text, size_t size) {
  std::string out;
  for (size_t i = 0; i < text.size(); i += size) {
    if (i > 0) out += ' ';
    out += text.substr(i, size);
  }
  return out;
}

}  // namespace

std::string RemoveLineBreaks(std::string_view text) { return ReplaceCrLf(text, ""); }

std::string LineBreaksToSpaces(std::string_view text) { return ReplaceCrLf(text, " "); }

std::string RemoveSpaces(std::string_view text) {
  std::string out(text);
  std::erase(out, ' ');
  return out;
}

std::string KeepChars(std::string_view text, std::string_view allowed) {
  bool keep[256] = {};
  for (char c : allowed) keep[static_cast<unsigned char>(c)] = true;
  std::string out;
  for (char c : text) {
    if (keep[static_cast<unsigned char>(c)]) out += c;
  }
  return out;
}

std::string CollapseSpaces(std::string_view text, int32_t n) {
  size_t limit = n < 0 ? 0 : static_cast<size_t>(n);
  std::string out;
  out.reserve(text.size());
  size_t run = 0;
  for (char c : text) {
    if (c == ' ') {
      // run counts on past the limit, so the rest of a long run is dropped until another byte
      // resets it.
      if (run++ < limit) out += c;
    } else {
      run = 0;
      out += c;
    }
  }
  return out;
}

std::string GroupByFive(std::string_view text) { return Group(text, 5); }

std::string GroupByFour(std::string_view text) { return Group(text, 4); }

TWordWrapper::TWordWrapper(int32_t width) : width_(width < 1 ? 1 : static_cast<size_t>(width)) {}

std::string TWordWrapper::Lines(bool final) {
  std::string out;
  size_t start = 0;  // the text still to wrap is rest_[start...]
  // A rest of exactly width_ bytes is not cut yet, as later text may still follow it.
  while (rest_.size() - start > width_) {
    // The last blank within the first width bytes, else the first one after
    // them, else (only at the end, when no more text can bring one) one past
    // the end.
    size_t cut = std::string::npos;
    // p stays one above the place it tests, so the unsigned count can stop at start. With width 3,
    // "ab cd" is cut at index 2 and gives "ab" and "cd".
    for (size_t p = start + width_; p > start; --p) {
      if (rest_[p - 1] == ' ') {
        cut = p - 1;
        break;
      }
    }
    // A word longer than the width runs on to its next blank: "abcd ef" at width 3 gives "abcd"
    // first.
    if (cut == std::string::npos) cut = rest_.find(' ', start + width_);
    if (cut == std::string::npos) {
      // The word may go on in the next part, so it waits in rest_.
      if (!final) break;
      cut = rest_.size();
    }
    out.append(rest_, start, cut - start).append("\r\n");
    // Held at the end of rest_, since a start beyond it would make the size left wrap round to a
    // huge number.
    start = cut + 1 < rest_.size() ? cut + 1 : rest_.size();
  }
  rest_.erase(0, start);
  return out;
}

std::string TWordWrapper::Add(std::string_view text) {
  rest_.append(text);
  return Lines(false);
}

std::string TWordWrapper::Finish() {
  std::string out = Lines(true);
  out += rest_;
  rest_.clear();
  return out;
}

std::string WordWrap(std::string_view text, int32_t width) {
  // CR LF to blanks, then pairs of blanks to one blank in one left-to-right pass.
  std::string joined = LineBreaksToSpaces(text);
  std::string rest;
  rest.reserve(joined.size());
  for (size_t i = 0; i < joined.size(); ++i) {
    rest += joined[i];
    // Skipping the second blank of a pair without looking further is what turns three blanks into
    // two.
    if (joined[i] == ' ' && i + 1 < joined.size() && joined[i + 1] == ' ') ++i;
  }
  TWordWrapper wrapper(width);
  std::string out = wrapper.Add(rest);
  return out + wrapper.Finish();
}

std::string HardWrap(std::string_view text, int32_t width) {
  size_t w = width < 1 ? 1 : static_cast<size_t>(width);
  std::string rest = LineBreaksToSpaces(text);
  std::string out;
  size_t start = 0;
  // Strictly greater, so 20 bytes at width 10 get one CR LF between the halves and none at the
  // end.
  while (rest.size() - start > w) {
    out.append(rest, start, w).append("\r\n");
    start += w;
  }
  out.append(rest, start, std::string::npos);
  return out;
}

std::string SeparateAndWrap(std::string_view text, char separator, int32_t width) {
  std::string compact = RemoveSpaces(RemoveLineBreaks(text));
  std::string spaced;
  for (char c : compact) {
    if (c == separator) {
      spaced.append(" ").append(1, c).append(" ");
    } else {
      spaced += c;
    }
  }
  // Neighbouring separators leave two blanks between them: "a;;b" becomes "a ;  ; b", then "a ; ;
  // b".
  return WordWrap(CollapseSpaces(spaced, 1), width);
}

}  // namespace zelkor
