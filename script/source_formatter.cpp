#include "script/source_formatter.h"

#include <string_view>

#include "script/script_scanner.h"
#include "script/source_format_parser.h"

namespace zelkor {

namespace {

// The scanner reads up to the character before the text's end; the editor
// always hands it the source with a line end appended.
class TSymbolReader {
 public:
  explicit TSymbolReader(const std::string& source) : scanner_(source + "\r\n") { scanner_.Reset(); }

  int Next() { return scanner_.Insymbol(); }
  std::string_view Text() const {
    const TScriptSymbolPos& at = scanner_.Current();
    return std::string_view(scanner_.Source()).substr(static_cast<std::size_t>(at.position - 1),
                                                      static_cast<std::size_t>(at.length));
  }

 private:
  TScriptScanner scanner_;
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Letter case counts only inside strings and characters.
bool SameText(int symbol, std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (symbol == SymString || symbol == SymChar) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

bool SameScriptSymbols(const std::string& a, const std::string& b) {
  TSymbolReader left(a), right(b);
  for (;;) {
    const int symbol = left.Next();
    if (symbol != right.Next() || !SameText(symbol, left.Text(), right.Text())) return false;
    if (symbol == SymEOF) return true;
  }
}

TFormatResult FormatScriptSource(const std::string& source) {
  TDelforParser parser;  // its default settings are the editor's
  parser.SetText(source);
  if (!parser.Parse()) return {TFormatOutcome::TooDeep, source};
  std::string formatted = parser.GetText();
  if (!SameScriptSymbols(source, formatted)) return {TFormatOutcome::WouldChangeProgram, source};
  return {TFormatOutcome::Formatted, std::move(formatted)};
}

}  // namespace zelkor
