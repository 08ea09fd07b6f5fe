/*
 * Maps symbol numbers to their spellings and upper-case words back to symbol numbers. One array,
 * indexed by symbol number, serves both directions, so its order must match TScriptSymbol exactly:
 * an entry out of place changes the recognised word and the printed name together. The word lookup
 * works on a sorted extract of that array, built on the first call and kept for the rest of the
 * run.
 */
#include "script/script_symbols.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelkor {

namespace {

// Spelling by symbol number; built-in names included.
constexpr std::array<std::string_view, ScriptSymbolCount> kNames = {
    "EOF", "ident", "IntNum", "RealNum1", "RealNum2", "string", "buch",
    "PROGRAM", "(", ",", ")", ".", ":", ";", "BEGIN", "END", ":=",
    "IF", "THEN", "ELSE", "REPEAT", "UNTIL", "WHILE", "DO", "FOR", "TO", "DOWNTO",
    "READ", "READLN", "WRITE", "WRITELN", "HALT",
    // 32..103: statement built-ins
    "KREUZPEILUNG", "LEMOINEPUNKT", "NAPOLEONPUNKT", "FEUERBACHPUNKT", "SPIEKERPUNKT",
    "GERGONNEPUNKT", "XYLEMOINEPUNKT", "XYNAPOLEONPUNKT", "XYFEUERBACHPUNKT", "XYSPIEKERPUNKT",
    "XYGERGONNEPUNKT", "LOT", "SPIEGEL", "XYLOT", "XYSPIEGEL", "SCHWERPUNKT",
    "HOEHENSCHNITTPUNKT", "INNENKREIS", "UMKREIS", "FEUERBACHKREIS", "ANKREISE", "XYANKREISE",
    "XYSCHWERPUNKT", "XYHOEHENSCHNITTPUNKT", "XYINNENKREIS", "XYUMKREIS", "XYFEUERBACHKREIS",
    "HALBEWINKELPUNKTE", "HOEHENPUNKTE", "HALBESTEITENPUNKTE", "SYMMEDIANPUNKTE",
    "XYHALBEWINKELPUNKTE", "XYHOEHENPUNKTE", "XYHALBESTEITENPUNKTE", "XYSYMMEDIANPUNKTE",
    "MAKEPROJECTION", "MIDPOINTANGLE", "MAX3POINT", "XYMAX3POINT", "ORTHODROME", "CIRCUMCIRCLE",
    "XYCIRCUMCIRCLE", "CLEARUTMXZONE", "SETUTMXZONE", "WGS84TOUTM", "UTMTOWGS84", "CLEARGKZONE",
    "SETGKZONE", "WGS84TOGK", "GKTOWGS84", "WGS84TORD", "RDTOWGS84", "WGS84TOCH", "CHTOWGS84",
    "WGS84TOXYZ", "XYZTOWGS84", "SPHERETOXYZ", "XYZTOSPHERE", "OZIMOVE", "WPTSCLEAR", "WPTSADD",
    "WPTSPERMU", "WPTSCENTER", "WPTSAREA", "WPTSSAVEOZI", "WPTSSAVECSV", "WPTSSAVEGGPX",
    "WPTSTRANSFEREOZI", "WPTSLOADOZI", "WPTSLOADCSV", "WPTSLOADGGPX", "WPTSLOADNMEA",
    "[", "]", "+", "-", "NOT",
    // 109..158: function and text built-ins
    "XYKREUZSTRECKEN", "KREUZSTRECKEN", "BOGENSCHNITT", "XYBOGENSCHNITT", "KREISLINIE",
    "XYKREISLINIE", "CALCPROJECTION", "DISTANCE", "XYDISTANCE", "GMMMM", "MKZ", "ROMANTODEC",
    "BASISTODEZIMAL", "AS", "AL", "SUMAL", "TORAD", "TODEG", "RANDOM", "ROUND", "TRUNC", "FRAC",
    "ABS", "SQR", "SIN", "COS", "TAN", "EXP", "LN", "SQRT", "POWER", "ARCTAN", "ARCSIN", "ARCCOS",
    "ARCTAN2", "WPTSLAT", "WPTSLON", "WPTSCOUNT", "WGS84SUM", "QSUM", "IQSUM", "AQS", "IAQS",
    "WGS84", "WPTSNAME", "DECTOROMAN", "FAC", "DEZIMALTOBASIS", "ISPOCKETPC", "ISWINDOWSPC",
    "=", "<>", "<", "<=", ">", ">=", "OR", "DIV", "MOD", "AND", "/", "*", "^",
    "PROCEDURE", "FUNCTION", "VAR", "..", "OF", "ARRAY", "RECORD", "CONST", "TYPE",
    "",
};

// The text is a view into the literals of kNames, so sorting moves no characters and the views
// stay valid.
struct TKeyword {
  std::string_view text;
  int symbol;
};

// Tells words from punctuation by the first character; the empty test must come first, since s[0]
// is read after it.
constexpr bool IsWord(std::string_view s) { return !s.empty() && s[0] >= 'A' && s[0] <= 'Z'; }

// The reserved words sorted by spelling, for a binary search.
const std::vector<TKeyword>& Keywords() {
  static const std::vector<TKeyword> table = [] {
    std::vector<TKeyword> t;
    // Starts at SymProgram because class names such as "EOF" also begin with a capital letter;
    // from 0, a script identifier spelled EOF would be delivered as SymEOF.
    for (int s = SymProgram; s < SymInvalid; ++s)
      if (IsWord(kNames[s])) t.push_back({kNames[s], s});
    std::sort(t.begin(), t.end(), [](const TKeyword& a, const TKeyword& b) { return a.text < b.text; });
    return t;
  }();
  return table;
}

}  // namespace

// The text must already be upper-case: "begin" sorts behind every entry and comes back as
// SymIdent.
int ScriptKeywordSymbol(std::string_view upperText) {
  const auto& table = Keywords();
  auto it = std::lower_bound(table.begin(), table.end(), upperText,
                             [](const TKeyword& k, std::string_view t) { return k.text < t; });
  // lower_bound gives only the first entry not less than the text, so equality must still be
  // checked: "BEG" lands on "BEGIN" and yields SymIdent, while "BEGIN" yields 14.
  return (it != table.end() && it->text == upperText) ? it->symbol : SymIdent;
}

// Numbers outside 0 to 181 give an empty view instead of reading past the array, so callers need
// no range check.
std::string_view ScriptSymbolName(int symbol) {
  return (symbol >= 0 && symbol < ScriptSymbolCount) ? kNames[symbol] : std::string_view();
}

}  // namespace zelkor
