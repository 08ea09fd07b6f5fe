// "Format source" of the script editor: re-indents and re-spaces a script in
// one step and never changes what it means. The formatted text must scan to
// the same symbols as the original (comments aside); otherwise, and when the
// script nests too deep for the formatter, the text stays exactly as it was.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace zelkor {

// The largest script the editor formats. Formatting takes time in proportion
// to the script (up to a second or two at this size on a slow machine; the
// editor formats on a worker thread and can stop it) and memory of about
// three to four times its size. A larger script is left as it is, with a
// message naming this size.
inline constexpr std::size_t kMaxFormatSourceBytes = 1u << 20;

enum class TFormatOutcome {
  Formatted,           // `text` holds the formatted script
  TooDeep,             // more open blocks than the formatter keeps; text unchanged
  WouldChangeProgram,  // the layout would have changed a symbol; text unchanged
  Stopped,             // stopped on request before the end; text unchanged
};

struct TFormatResult {
  TFormatOutcome outcome = TFormatOutcome::Formatted;
  std::string text;
};

// Formats an 8-bit (Windows-1252) script with the editor's settings; every
// line of the result ends with CR LF. `stop`, when given, is looked at every
// few thousand lines, tokens and symbols; once set, formatting ends soon.
TFormatResult FormatScriptSource(const std::string& source, const std::atomic<bool>* stop = nullptr);

// True when both texts scan to the same symbols with the same texts (letter
// case counts only in strings and characters), comments and blanks aside.
bool SameScriptSymbols(const std::string& a, const std::string& b);

}  // namespace zelkor
