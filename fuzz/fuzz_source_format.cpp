// Formats arbitrary bytes as a script: no crash, no sanitizer report, and
// whenever the input (with CR LF line ends) scans without an invalid symbol, the layout itself (not
// only the safety check behind "Format source") keeps every symbol.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/script_scanner.h"
#include "script/source_format_parser.h"
#include "script/source_formatter.h"

using namespace zelkor;

namespace {

bool ScansCleanly(const std::string& source) {
  // The scanner takes NUL and chr(26) for the end of the text.
  if (source.find_first_of(std::string("\0\x1a", 2)) != std::string::npos) return false;
  TScriptScanner scanner(source + "\r\n");
  scanner.Reset();
  for (int symbol; (symbol = scanner.Insymbol()) != SymEOF;)
    if (symbol == SymInvalid) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 20000) return 0;
  const std::string source(reinterpret_cast<const char*>(data), size);
  const TFormatResult result = FormatScriptSource(source);
  if (result.outcome != TFormatOutcome::Formatted && result.text != source) std::abort();

  TDelforParser parser;
  parser.SetText(source);
  if (!parser.Parse()) return 0;
  const std::string formatted = parser.GetText();
  // Line ends are made CR LF first, which ends a string an LF alone ran past.
  const std::string normalised = NormaliseLineEnds(source);
  if (ScansCleanly(normalised) && !SameScriptSymbols(normalised, formatted)) std::abort();
  return 0;
}
