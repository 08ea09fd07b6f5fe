#include "script/source_formatter.h"

#include <string_view>

#include "script/script_scanner.h"
#include "script/source_format_parser.h"

namespace zelkor {

namespace {

// Reads a text's symbols with the script's own scanner. Words come as plain
// names: whether a word is reserved follows from its text, which is compared.
class TSymbolReader {
 public:
  // The scanner reads up to the character before the text's end, so `text`
  // must end with a line end that is not part of the script (the editor
  // always appends one).
  explicit TSymbolReader(std::string text) : scanner_(std::move(text)) {
    scanner_.SetKeywords(false);
    scanner_.Reset();
  }

  int Next() { return scanner_.Insymbol(); }
  std::string_view Text() const {
    const TScriptSymbolPos& at = scanner_.Current();
    return std::string_view(scanner_.Source()).substr(static_cast<std::size_t>(at.position - 1),
                                                      static_cast<std::size_t>(at.length));
  }
  std::string TakeText() { return scanner_.TakeSource(); }

 private:
  TScriptScanner scanner_;
};

// `text` with the line end the scanner needs after it, in room of just that
// size (appending to a copy would take room for twice the text).
std::string WithEndMark(std::string_view text) {
  std::string marked;
  marked.reserve(text.size() + 2);
  marked.append(text);
  marked += "\r\n";
  return marked;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Letter case counts only inside strings and characters.
bool SameText(int symbol, std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (symbol == SymString || symbol == SymChar) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

// False as soon as the symbols differ, or once `stop` is set.
bool SameSymbols(TSymbolReader& left, TSymbolReader& right, const std::atomic<bool>* stop = nullptr) {
  for (unsigned count = 1;; ++count) {
    const int symbol = left.Next();
    if (symbol != right.Next() || !SameText(symbol, left.Text(), right.Text())) return false;
    if (symbol == SymEOF) return true;
    if (count % 4096 == 0 && Stopped(stop)) return false;
  }
}

}  // namespace

bool SameScriptSymbols(const std::string& a, const std::string& b) {
  TSymbolReader left(WithEndMark(a)), right(WithEndMark(b));
  return SameSymbols(left, right);
}

TFormatResult FormatScriptSource(const std::string& source, const std::atomic<bool>* stop) {
  TDelforParser parser;  // its default settings are the editor's
  parser.stop = stop;
  parser.ViewText(source);  // `source` outlives the parser's use of it
  if (Stopped(stop)) return {TFormatOutcome::Stopped, source};
  if (!parser.Parse()) return {Stopped(stop) ? TFormatOutcome::Stopped : TFormatOutcome::TooDeep, source};
  if (Stopped(stop)) return {TFormatOutcome::Stopped, source};
  std::string formatted = parser.GetText();
  parser.Clear();  // the tokens are not needed for the check
  // The formatted text goes to the check and comes back, not copied; the
  // end mark the scanner needs is added for the check only (GetText leaves
  // room for it).
  formatted += "\r\n";
  TSymbolReader original(WithEndMark(source)), result(std::move(formatted));
  const bool same = SameSymbols(original, result, stop);
  formatted = result.TakeText();
  formatted.resize(formatted.size() - 2);
  if (Stopped(stop)) return {TFormatOutcome::Stopped, source};
  if (!same) return {TFormatOutcome::WouldChangeProgram, source};
  return {TFormatOutcome::Formatted, std::move(formatted)};
}

}  // namespace zelkor
