/*
 * Turns a compile error number into a text in English or German. ScriptMessageText splits the
 * numbers into ranges, and within a table's range the distance from its first number is the index,
 * so the order of the entries is what ties a text to its number. The tables of one language are
 * bundled in a TMessageTables, and Tables picks the bundle for the messages and the listing words
 * alike. A lookup passed by the caller takes precedence over the built-in texts from
 * ErrNumberRange upwards.
 */
#include "script/script_messages.h"

#include <array>
#include <string_view>

#include "script/script_errors.h"
#include "script/script_symbols.h"

namespace zelkor {
namespace {

// Texts for 181..203, index n - 181. Equal neighbours belong to separate numbers: 183 and 184 both
// give "invalid Const", so dropping a duplicate would shift the texts after it. An entry too many
// does not compile, but a missing one does and leaves the last text empty.
constexpr std::array<std::string_view, 23> kSyntaxEnglish = {
    "not expected",          "invalid ParameterItem", "invalid Const",        "invalid Const",
    "invalid ArrayTyp",      "invalid Typ",           "invalid RealConst",    "invalid MultOp",
    "invalid Factor",        "invalid Factor",        "invalid AddOp",        "invalid RelOp",
    "invalid WriteExp",      "invalid WriteExp",      "invalid WriteArg",     "invalid Selector",
    "invalid StandardProc",  "invalid ForStat",       "invalid IfStat",       "invalid AssignCallStat",
    "invalid Statement",     "invalid ProcDecl",      "this symbol not expected in Block",
};

// Texts for 1100..1163, index n - 1100: 1121 gives " invalid number". Each begins with a blank,
// which ScriptMessageText passes on, unlike the syntax texts above.
constexpr std::array<std::string_view, 64> kSemanticEnglish = {
    " identifier not declared",
    " identifier declared twice",
    " identifier expected",
    " 'program' expected",
    " ')' expected",
    " ':' expected",
    " incorrect symbol",
    " identifier or 'var' expected",
    " 'of' expected",
    " '(' expected",
    " identifier, 'array' or 'record' expected",
    " '[' expected",
    " ']' expected",
    " '..' expected",
    " ';' expected",
    " function must be integer, real, boolean or char",
    " '=' expected",
    " expression must be boolean",
    " control var must be integer, char or boolean",
    " 'for' limits of wrong type",
    " no file 'input' in program heading",
    " invalid number",
    " '.' expected. check begin--ends",
    " 'case' expression must be integer,char or boolean",
    " illegal character",
    " '=' must precede constant or identifier",
    " array index of wrong type",
    " array bounds not valid",
    " array not declared",
    " type identifier expected",
    " undefined type",
    " record not declared",
    " operand must be of type boolean",
    " illegal type in arithmetic expression",
    " operand must be of type integer",
    " may not compare these types",
    " actual and formal params of different type",
    " variable expected",
    " string must contain chars",
    " incorrect number of params",
    " can only read integer, real, char",
    " can only write integer, real, char, boolean",
    " only applies to reals",
    " only applies to integers",
    " identifier is wrong kind",
    " assignment to identifier not allowed here",
    " types of variable and expression different",
    " case label of wrong type",
    " argument is of wrong type",
    " program too large for pascals",
    " constant begins with bad symbol",
    " ':=' expected",
    " 'then' expected",
    " 'until' expected",
    " 'do' expected",
    " 'to' expected",
    " 'begin' expected",
    " 'end' expected",
    " identifier, const, 'not' or '(' expected",
    " real expected",
    " integer expected",
    " char expected",
    " no number string",
    " string expected",
};

// This compiler's own checks, 1164..1166: untrusted scripts kept safe. The
// language file words them in its language (texts of the same numbers).
constexpr std::array<std::string_view, 3> kOwnMessages = {
    " number out of range", " nesting too deep", " type too large for the data stack",
};

// Table overflows 1171..1177, by table number 1..7.
constexpr std::array<std::string_view, 7> kTableEnglish = {
    " too many identifiers", " too many procedures and functions", " too many real constants",
    " too many arrays",      " nesting of routines too deep",      " program too large",
    " too many string characters",
};

// The same in German, texts in Windows-1252.
constexpr std::array<std::string_view, 23> kSyntaxGerman = {
    "nicht erwartet",
    "ung\xFCltiger Parameter",
    "ung\xFCltige Konstante",
    "ung\xFCltige Konstante",
    "ung\xFCltiger Feldtyp",
    "ung\xFCltiger Typ",
    "ung\xFCltige Realkonstante",
    "ung\xFCltiger Multiplikationsoperator",
    "ung\xFCltiger Faktor",
    "ung\xFCltiger Faktor",
    "ung\xFCltiger Additionsoperator",
    "ung\xFCltiger Vergleichsoperator",
    "ung\xFCltiger Ausgabeausdruck",
    "ung\xFCltiger Ausgabeausdruck",
    "ung\xFCltiges Ausgabeargument",
    "ung\xFCltiger Selektor",
    "ung\xFCltige Standardprozedur",
    "ung\xFCltige FOR-Anweisung",
    "ung\xFCltige IF-Anweisung",
    "ung\xFCltige Zuweisung oder ung\xFCltiger Aufruf",
    "ung\xFCltige Anweisung",
    "ung\xFCltige Prozedurvereinbarung",
    "dieses Symbol ist im Block nicht erwartet",
};

// Must stay in step with kSemanticEnglish entry for entry, as both are read with the same index.
// The literal for 1122 is split after \xFC because a hex escape takes in all hex digits that
// follow it, and the f and e of "fen" would become part of the character code.
constexpr std::array<std::string_view, 64> kSemanticGerman = {
    " Bezeichner nicht vereinbart",
    " Bezeichner doppelt vereinbart",
    " Bezeichner erwartet",
    " 'program' erwartet",
    " ')' erwartet",
    " ':' erwartet",
    " falsches Symbol",
    " Bezeichner oder 'var' erwartet",
    " 'of' erwartet",
    " '(' erwartet",
    " Bezeichner, 'array' oder 'record' erwartet",
    " '[' erwartet",
    " ']' erwartet",
    " '..' erwartet",
    " ';' erwartet",
    " Funktion muss integer, real, boolean oder char sein",
    " '=' erwartet",
    " Ausdruck muss boolean sein",
    " Laufvariable muss integer, char oder boolean sein",
    " Grenzen von 'for' vom falschen Typ",
    " keine Datei 'input' im Programmkopf",
    " ung\xFCltige Zahl",
    " '.' erwartet. begin und end pr\xFC" "fen",
    " Ausdruck von 'case' muss integer, char oder boolean sein",
    " unzul\xE4ssiges Zeichen",
    " vor Konstante oder Bezeichner muss '=' stehen",
    " Feldindex vom falschen Typ",
    " Feldgrenzen ung\xFCltig",
    " Feld nicht vereinbart",
    " Typbezeichner erwartet",
    " undefinierter Typ",
    " Record nicht vereinbart",
    " Operand muss vom Typ boolean sein",
    " unzul\xE4ssiger Typ in arithmetischem Ausdruck",
    " Operand muss vom Typ integer sein",
    " diese Typen sind nicht vergleichbar",
    " aktuelle und formale Parameter verschiedenen Typs",
    " Variable erwartet",
    " Zeichenkette muss Zeichen enthalten",
    " falsche Anzahl Parameter",
    " nur integer, real, char lesbar",
    " nur integer, real, char, boolean schreibbar",
    " nur f\xFCr real",
    " nur f\xFCr integer",
    " Bezeichner von falscher Art",
    " Zuweisung an Bezeichner hier nicht erlaubt",
    " Typen von Variable und Ausdruck verschieden",
    " case-Marke vom falschen Typ",
    " Argument vom falschen Typ",
    " Programm zu gro\xDF f\xFCr PASCALS",
    " Konstante beginnt mit falschem Symbol",
    " ':=' erwartet",
    " 'then' erwartet",
    " 'until' erwartet",
    " 'do' erwartet",
    " 'to' erwartet",
    " 'begin' erwartet",
    " 'end' erwartet",
    " Bezeichner, Konstante, 'not' oder '(' erwartet",
    " real erwartet",
    " integer erwartet",
    " char erwartet",
    " Zeichenkette ist keine Zahl",
    " Zeichenkette erwartet",
};

// Same order as kTableEnglish: table number 3 takes index 2, the real constants, in both
// languages.
constexpr std::array<std::string_view, 7> kTableGerman = {
    " zu viele Bezeichner",
    " zu viele Prozeduren und Funktionen",
    " zu viele Realkonstanten",
    " zu viele Felder",
    " Routinen zu tief geschachtelt",
    " Programm zu gro\xDF",
    " zu viele Zeichen in Zeichenketten",
};

// One language's texts under common names, so that ScriptMessageText needs no language test of its
// own. The tables are references to the constants above, which live as long as the program. The
// array sizes in the types keep a table of another length from compiling.
struct TMessageTables {
  const std::array<std::string_view, 23>& syntax;
  const std::array<std::string_view, 64>& semantic;
  const std::array<std::string_view, 7>& table;
  // Begins with a blank, as nothing else is put between it and the symbol's name or closing quote.
  std::string_view expected;       // after a symbol's name
  std::string_view notInPascals;   // message 204
  std::string_view error;          // before the number of an unknown message
  TScriptListingWords listing;
};

// Initialized by position, in the order of the struct's fields. Several neighbours are plain
// string views, so two swapped texts would still compile and show up only in the output.
const TMessageTables kEnglish{kSyntaxEnglish, kSemanticEnglish, kTableEnglish, " expected",
                              "this symbol not expected in PASCALS", "Error: ",
                              {"Listing:", "error", "errors", " Incorrect source"}};
// The words for one error and for several are the same, as the German noun does not change in the
// plural; both fields still need a value.
const TMessageTables kGerman{kSyntaxGerman, kSemanticGerman, kTableGerman, " erwartet",
                             "dieses Symbol ist in PASCALS nicht erwartet", "Fehler: ",
                             {"Programmliste:", "Fehler", "Fehler", " Fehlerhafter Quelltext"}};

// Any value other than German falls back to English. The result refers to a constant, so a caller
// may keep it.
const TMessageTables& Tables(TScriptLanguage language) {
  return language == TScriptLanguage::German ? kGerman : kEnglish;
}

}  // namespace

// The first range that fits returns, and a number in none of them reaches the last line. The
// lookup is asked before the built-in texts, but only from ErrNumberRange on, so the syntax and
// symbol messages cannot be replaced through it.
std::string ScriptMessageText(int32_t n, const TScriptMessageLookup& lookup, TScriptLanguage language) {
  const TMessageTables& t = Tables(language);
  // Symbols 0..6 appear with their bare name, those from 7 to 180 with the name in double quotes.
  if (n >= 0 && n <= 6) return std::string(ScriptSymbolName(n)) + std::string(t.expected);
  if (n >= 7 && n <= 180) return "\"" + std::string(ScriptSymbolName(n)) + "\"" + std::string(t.expected);
  // The index stays within 0..22, just the table's size; a wider range needs longer tables in both
  // languages.
  if (n >= 181 && n <= 203) return std::string(t.syntax[n - 181]);
  if (n == 204) return std::string(t.notInPascals);
  // An empty function object tests false and is skipped, since calling it would throw. A lookup
  // that returns no value falls through to the built-in text below.
  if (n >= ErrNumberRange && lookup) {
    if (auto own = lookup(n)) return *own;
  }
  // 1100 reaches index 0 and 1163 index 63, the last entry.
  if (n >= 1100 && n <= 1163) return std::string(t.semantic[n - 1100]);
  // These have no German table: without a text from the lookup, German output gets the English
  // words.
  if (n >= ErrNumberRange && n <= ErrTypeTooLarge) return std::string(kOwnMessages[n - ErrNumberRange]);
  // The number is the base plus the table number 1..7, so one more is taken off to get the index
  // 0..6.
  if (n >= ErrTableOverflowBase + 1 && n <= ErrTableOverflowBase + 7)
    return std::string(t.table[n - ErrTableOverflowBase - 1]);
  // Numbers outside the ranges, negative ones included, are shown as they are: 500 gives "Error:
  // 500", in German "Fehler: 500".
  return std::string(t.error) + std::to_string(n);
}

const TScriptListingWords& ScriptListingWords(TScriptLanguage language) { return Tables(language).listing; }

}  // namespace zelkor
