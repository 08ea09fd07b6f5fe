#include "script/source_format_tokens.h"

#include <array>
#include <cstring>

namespace zelkor {

namespace {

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

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  std::string head = text.substr(0, n);
  ChangeCase(head, csLower);
  return head == prefix;
}

TReservedKind SymbolKind(const std::string& s) {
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
    if (s == ".)") return rkCloseBracket;
    if (s == "(.") return rkOpenBracket;
    if (s == "..") return rkRange;
    if (s == ":=") return rkAssign;
    if (s[0] == '<' || s[0] == '>') return rkCompare;
  }
  return rkNone;
}

TReservedKind Classify(TWordKind kind, const std::string& text) {
  switch (kind) {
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

constexpr uint8_t kBlankBefore = 1;
constexpr uint8_t kBlankAfter = 2;
constexpr int kCaseShift = 2;
constexpr uint8_t kCaseMask = 7 << kCaseShift;

}  // namespace

void ChangeCase(std::string& text, TCaseStyle style) {
  if (style == csUnchanged) return;
  const bool upper = style == csUpper;
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (style != csFirstUpper) return;
  for (char& c : text) {
    if (c == ' ' || c == '\t') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    break;
  }
}

TReservedKind ReservedWordKind(const std::string& word) {
  // The longest reserved words have 14 letters; longer words are names.
  char key[16];
  if (word.size() >= sizeof key) return rkNone;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    key[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  key[word.size()] = 0;
  int low = 0, high = static_cast<int>(kReservedWords.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = std::strcmp(kReservedWords[middle].word, key);
    if (c == 0) return kReservedWords[middle].kind;
    if (c < 0) low = middle + 1;
    else high = middle - 1;
  }
  return rkNone;
}

int ReservedWordCount() { return static_cast<int>(kReservedWords.size()); }

const char* ReservedWordAt(int index, TReservedKind* kind) {
  if (kind != nullptr) *kind = kReservedWords[index].kind;
  return kReservedWords[index].word;
}

const std::string& TPascalWord::GetExpression() const {
  static const std::string empty;
  return empty;
}

TExpression::TExpression(TWordKind kind, std::string text)
    : text_(std::move(text)), wordKind_(kind), flags_(csUnchanged << kCaseShift), reservedKind_(Classify(kind, text_)) {}

void TExpression::SetCase(TCaseStyle style) {
  flags_ = static_cast<uint8_t>((flags_ & ~kCaseMask) | ((style & 7) << kCaseShift));
}

TCaseStyle TExpression::GetCase() const { return static_cast<TCaseStyle>((flags_ & kCaseMask) >> kCaseShift); }

void TExpression::AddLength(int& length) {
  length += static_cast<int>(text_.size()) + ((flags_ & kBlankBefore) ? 1 : 0) + ((flags_ & kBlankAfter) ? 1 : 0);
}

bool TExpression::HasSpace(TSpaceSide side) const { return (flags_ & side) != 0; }

void TExpression::SetSpace(TSpaceSide side, bool on) {
  if (on) flags_ = static_cast<uint8_t>(flags_ | side);
  else flags_ = static_cast<uint8_t>(flags_ & ~side);
}

void TExpression::AppendText(std::string& line) const {
  if (flags_ & kBlankBefore) line.push_back(' ');
  const std::size_t start = line.size();
  line += text_;
  if (GetCase() != csUnchanged) {
    std::string piece = line.substr(start);
    ChangeCase(piece, GetCase());
    line.replace(start, std::string::npos, piece);
  }
  if (flags_ & kBlankAfter) line.push_back(' ');
}

TAlignExpression::TAlignExpression(const TExpression& token, int column) : TExpression(token), alignColumn_(column) {}

void TAlignExpression::AddLength(int& length) {
  if (length < alignColumn_) {
    padSpaces_ = alignColumn_ - length;
    length = alignColumn_;
    SetSpace(spBefore, false);
  } else {
    padSpaces_ = 0;
  }
  TExpression::AddLength(length);
}

void TAlignExpression::AppendText(std::string& line) const {
  line.append(static_cast<std::size_t>(padSpaces_), ' ');
  TExpression::AppendText(line);
}

void TLineFeed::AppendText(std::string& line) const {
  const int count = indentSpaces + (wrapped ? spacesPerLevel_ : 0);
  if (count >= 1) line.append(static_cast<std::size_t>(count), ' ');
}

bool ConvertToBraceComment(TPascalWord& token) {
  const std::string& text = token.GetExpression();
  if (text.find_first_of("{}") != std::string::npos) return false;
  token.SetExpression("{" + text + "}");
  return true;
}

bool ConvertLineComment(TPascalWord& token) {
  if (ConvertToBraceComment(token)) return true;
  const std::string& text = token.GetExpression();
  // A "*)" inside would end the comment early.
  if (text.find("*)") != std::string::npos) return false;
  token.SetExpression("(*" + text + "*)");
  return true;
}

}  // namespace zelkor
