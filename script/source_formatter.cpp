#include "script/source_formatter.h"

#include "script/script_scanner.h"
#include "script/source_format_parser.h"

namespace zelkor {

namespace {

struct TScannedSymbol {
  int symbol;
  std::string text;
  bool operator==(const TScannedSymbol&) const = default;
};

// The scanner reads up to the character before the text's end; the editor
// always hands it the source with a line end appended.
class TSymbolReader {
 public:
  explicit TSymbolReader(const std::string& source) : scanner_(source + "\r\n") { scanner_.Reset(); }

  TScannedSymbol Next() {
    const int symbol = scanner_.Insymbol();
    const TScriptSymbolPos& at = scanner_.Current();
    std::string text = scanner_.Source().substr(static_cast<std::size_t>(at.position - 1),
                                                static_cast<std::size_t>(at.length));
    if (symbol != SymString && symbol != SymChar)
      for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return {symbol, std::move(text)};
  }

 private:
  TScriptScanner scanner_;
};

}  // namespace

bool SameScriptSymbols(const std::string& a, const std::string& b) {
  TSymbolReader left(a), right(b);
  for (;;) {
    const TScannedSymbol x = left.Next();
    if (!(x == right.Next())) return false;
    if (x.symbol == SymEOF) return true;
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
