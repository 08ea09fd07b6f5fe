/*
 * Gives a token its reserved kind from its word kind and text, and changes the letter case of text
 * in place. ClassifyToken is the entry for whole tokens: it hands symbols to SymbolKind and words
 * to ReservedWordKind, and tells conditional directives apart by their prefix. Word lookups read a
 * constant table through a first-letter index built from it at compile time, so there is nothing
 * to set up and calls may come in any order. Letter handling covers ASCII only; other bytes pass
 * through unchanged.
 */
#include "script/source_format_tokens.h"

#include <array>

namespace zelkor {

namespace {

// `word` must be lower case and at least two characters long, because lookups lower only the
// searched text and turn away shorter words.
struct TReservedWord {
  const char* word;
  TReservedKind kind;
};

// Sorted byte-wise: ReservedWordKind searches it by halving.
constexpr std::array<TReservedWord, 104> kReservedWords = {{
    {"absolute", rkAbsolute}, {"abstract", rkDirective}, {"and", rkWordOperator},
    {"array", rkKeyword}, {"as", rkWordOperator}, {"asm", rkAsm}, {"assembler", rkDirective},
    {"automated", rkVisibility}, {"begin", rkBegin}, {"case", rkCase}, {"cdecl", rkDirective},
    {"class", rkClass}, {"const", rkDeclSection}, {"constructor", rkRoutine},
    {"contains", rkUses}, {"default", rkDefault}, {"destructor", rkRoutine},
    {"dispid", rkDirective}, {"dispinterface", rkInterface}, {"div", rkWordOperator},
    {"do", rkDo}, {"downto", rkWordOperator}, {"dynamic", rkDirective}, {"else", rkElse},
    {"end", rkEnd}, {"except", rkHandler}, {"export", rkDirective}, {"exports", rkUses},
    {"external", rkForward}, {"far", rkDirective}, {"file", rkKeyword},
    {"finalization", rkUnitSection}, {"finally", rkHandler}, {"for", rkLoop},
    {"forward", rkForward}, {"function", rkRoutine}, {"goto", rkKeyword}, {"if", rkIf},
    {"implementation", rkImplementation}, {"implements", rkDirective}, {"in", rkWordOperator},
    {"index", rkDirective}, {"inherited", rkKeyword}, {"initialization", rkUnitSection},
    {"inline", rkInline}, {"interface", rkInterface}, {"is", rkWordOperator},
    {"label", rkDeclSection}, {"library", rkModule}, {"message", rkDirective},
    {"mod", rkWordOperator}, {"name", rkDirective}, {"near", rkDirective}, {"nil", rkKeyword},
    {"nodefault", rkDirective}, {"not", rkWordOperator}, {"object", rkClass}, {"of", rkOf},
    {"on", rkOn}, {"or", rkWordOperator}, {"out", rkKeyword}, {"overload", rkDirective},
    {"override", rkDirective}, {"packed", rkKeyword}, {"pascal", rkDirective},
    {"private", rkVisibility}, {"procedure", rkRoutine}, {"program", rkModule},
    {"property", rkRoutine}, {"protected", rkVisibility}, {"public", rkVisibility},
    {"published", rkVisibility}, {"raise", rkKeyword}, {"read", rkDirective},
    {"readonly", rkDirective}, {"record", rkRecord}, {"register", rkDirective},
    {"reintroduce", rkDirective}, {"repeat", rkRepeat}, {"requires", rkUses},
    {"resident", rkDirective}, {"resourcestring", rkDeclSection}, {"safecall", rkDirective},
    {"set", rkKeyword}, {"shl", rkWordOperator}, {"shr", rkWordOperator},
    {"stdcall", rkDirective}, {"stored", rkDirective}, {"string", rkKeyword}, {"then", rkThen},
    {"threadvar", rkDeclSection}, {"to", rkWordOperator}, {"try", rkTry}, {"type", rkType},
    {"unit", rkModule}, {"until", rkUntil}, {"uses", rkUses}, {"var", rkDeclSection},
    {"virtual", rkDirective}, {"while", rkLoop}, {"with", rkLoop}, {"write", rkDirective},
    {"writeonly", rkDirective}, {"xor", rkWordOperator},
}};

// Where the words of each first letter start in the table: the words of
// letter c are entries kFirstOfLetter[c - 'a'] up to kFirstOfLetter[c - 'a' + 1].
constexpr std::array<uint8_t, 27> MakeLetterStarts() {
  std::array<uint8_t, 27> starts{};
  std::size_t entry = 0;
  // A letter without words gets the same start as the next letter, hence an empty range. The eight
  // words in "a" give a start of 0 for "a" and 8 for "b"; "begin" alone makes it 9 for "c".
  for (int letter = 0; letter < 26; ++letter) {
    starts[letter] = static_cast<uint8_t>(entry);
    while (entry < kReservedWords.size() && kReservedWords[entry].word[0] == 'a' + letter) ++entry;
  }
  // The 27th entry closes the range of "z", so a lookup can read the following start for every
  // letter.
  starts[26] = static_cast<uint8_t>(entry);
  return starts;
}
constexpr std::array<uint8_t, 27> kFirstOfLetter = MakeLetterStarts();
// Also fails when an entry is out of first-letter order, as the scan above then stalls before the
// table's end, or when the table outgrows what uint8_t can count.
static_assert(kFirstOfLetter[26] == kReservedWords.size(), "every reserved word starts with a..z");

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Lowers only `text`, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != prefix[i]) return false;
  return true;
}

TReservedKind SymbolKind(std::string_view s) {
  if (s.size() == 1) {
    switch (s[0]) {
      case '(': return rkOpenParen;
      case ')': return rkCloseParen;
      case '*': case '/': return rkMulOperator;
      case '+': return rkPlus;
      case ',': return rkComma;
      case '-': return rkMinus;
      case '.': return rkDot;
      case ':': return rkColon;
      case ';': return rkSemicolon;
      case '<': case '>': return rkCompare;
      case '=': return rkEquals;
      case '[': return rkOpenBracket;
      case ']': return rkCloseBracket;
      default: return rkNone;
    }
  }
  if (s.size() == 2) {
    if (s == "..") return rkRange;
    if (s == ":=") return rkAssign;
    // The first character is enough here: the tokenizer's only pairs starting this way are "<=",
    // ">=" and "<>".
    if (s[0] == '<' || s[0] == '>') return rkCompare;
  }
  return rkNone;
}

}  // namespace

TReservedKind ClassifyToken(TWordKind kind, std::string_view text) {
  switch (kind) {
    // A "{$ifdef" left open at its line's end arrives as an open brace comment, so it counts as a
    // comment and not as a directive.
    case wkOpenBraceComment: case wkOpenParenComment: case wkOpenFormatOff:
    case wkComment: case wkFormatOff:
      return rkComment;
    case wkSymbol: return SymbolKind(text);
    case wkWord: return ReservedWordKind(text);
    case wkDirective:
      if (StartsWithNoCase(text, "{$ifdef") || StartsWithNoCase(text, "{$ifndef")) return rkIfDef;
      if (StartsWithNoCase(text, "{$else")) return rkElseDef;
      if (StartsWithNoCase(text, "{$endif")) return rkEndIfDef;
      return rkNone;
    default: return rkNone;
  }
}

// Works in place on [begin, end) and never changes the length; an empty range is left alone.
// Styles other than csUnchanged and csUpper lower every letter first.
void ChangeCase(char* begin, char* end, TCaseStyle style) {
  if (style == csUnchanged) return;
  const bool upper = style == csUpper;
  for (char* c = begin; c != end; ++c) {
    if (upper && *c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    if (!upper && *c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  }
  // Raises the first character after leading blanks if it is a letter: " bEGIN" has become "
  // begin" and ends as " Begin". With a digit or sign there, nothing is raised.
  if (style != csFirstUpper) return;
  for (char* c = begin; c != end; ++c) {
    if (*c == ' ' || *c == '\t') continue;
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    break;
  }
}

void ChangeCase(std::string& text, TCaseStyle style) { ChangeCase(text.data(), text.data() + text.size(), style); }

// Tries just the words sharing the first letter, in any letter case: "ASM" is compared with
// entries 0 to 5 and yields rkAsm. A word not in the table gives rkNone.
TReservedKind ReservedWordKind(std::string_view word) {
  if (word.size() < 2) return rkNone;
  const char first = LowerAscii(word[0]);
  if (first < 'a' || first > 'z') return rkNone;
  for (int e = kFirstOfLetter[first - 'a']; e < kFirstOfLetter[first - 'a' + 1]; ++e) {
    const char* candidate = kReservedWords[e].word;
    // The range already settles the first letter, so comparing starts at the second. The test for
    // 0 keeps the index from running past the candidate's end.
    std::size_t i = 1;
    while (i < word.size() && candidate[i] != 0 && candidate[i] == LowerAscii(word[i])) ++i;
    // Both must end together, otherwise "as" would match "asm", or "asmx" would.
    if (i == word.size() && candidate[i] == 0) return kReservedWords[e].kind;
  }
  return rkNone;
}

int ReservedWordCount() { return static_cast<int>(kReservedWords.size()); }

// `index` is not checked and must lie in 0 to ReservedWordCount() - 1. `kind` may be null when
// only the word is wanted; the returned text is a constant the caller must not free.
const char* ReservedWordAt(int index, TReservedKind* kind) {
  if (kind != nullptr) *kind = kReservedWords[index].kind;
  return kReservedWords[index].word;
}

}  // namespace zelkor
