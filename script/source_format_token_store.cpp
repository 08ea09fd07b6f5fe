/*
 * Keeps each token as a small record of packed bits and one 32-bit number, which TPascalWord
 * handles read and rewrite in place. For a token with text the number is an offset, into the
 * script or into own_ when the text was replaced or aligned; for a line start it is the
 * indentation. What does not fit in a record goes to side tables: long lengths by offset, deep
 * line starts by index. The script text has to be viewed or copied in before Piece can make
 * records from it. Offsets rather than pointers keep the records valid when a buffer moves.
 */
#include "script/source_format_token_store.h"

#include <cstring>

namespace zelkor {

namespace {

// The bits of a TTokenRecord.
constexpr int kReservedShift = 4;
// Six bits from bit 4 hold the reserved kind, so TReservedKind must stay below 64; the word kind
// has the four bits beneath.
constexpr uint32_t kReservedMask = 63u << kReservedShift;
constexpr int kSpaceShift = TPascalWord::kSpaceShift;
constexpr int kCaseShift = TPascalWord::kCaseShift;
constexpr uint32_t kOwnText = TTokenStore::kOwnText;
constexpr int kLengthShift = TTokenStore::kLengthShift;
constexpr uint32_t kLongLength = TTokenStore::kLongLength;
constexpr uint32_t kWrapped = 1u << 10;
constexpr uint32_t kDeep = 1u << 11;
constexpr int kSourceShift = 12;
// The 20 bits from bit 12 up hold a line's source blanks, so 1048575 is the largest count kept in
// the record.
constexpr int32_t kMaxShallowSource = (1 << 20) - 1;

uint32_t KindBits(TWordKind kind, TReservedKind reserved) {
  return static_cast<uint32_t>(kind) | (static_cast<uint32_t>(reserved) << kReservedShift);
}

}  // namespace

// Reached for texts whose length is not in the record: own texts have it in their head, long
// pieces of the script in longLengths_. A view into own_ is good only until the next AddOwn, which
// may move the buffer.
std::string_view TTokenStore::KeptText(const TTokenRecord& r) const {
  if (r.bits & kOwnText) return {own_.data() + r.where + sizeof(TOwnHead), Head(r.where).length};
  return {text_.data() + r.where, longLengths_.at(r.where)};
}

void TPascalWord::SetExpression(std::string text) {
  // The number of a line start is its indentation, which a text offset would overwrite.
  if (IsLineStart()) return;
  TTokenRecord& r = Record();
  // An earlier head is taken over so that an aligned token keeps its column when its text changes;
  // -1 stands for no column.
  TTokenStore::TOwnHead head = (r.bits & kOwnText) ? store_->Head(r.where) : TTokenStore::TOwnHead{0, -1, 0};
  r.where = store_->AddOwn(text, head);
  // kLongLength fills the whole length field and so serves as its mask. The old own text stays in
  // own_ until Clear.
  r.bits = (r.bits & ~(kLongLength << kLengthShift)) | kOwnText;
}

// Adds the token's width to the running length of the line, which a line start sets anew from its
// indentation. Tokens must therefore come in order, from the start of the line.
void TPascalWord::AddLength(int& length) {
  if (IsLineStart()) {
    const int indent = IndentSpaces();
    length = indent < 0 ? 0 : indent;
    return;
  }
  const TTokenRecord& r = Record();
  if (r.bits & kOwnText) {
    TTokenStore::TOwnHead head = store_->Head(r.where);
    if (head.column >= 0) {
      // With a length of 10 and a column of 20 the pad becomes 10 and the length 20. The blank
      // before is dropped, as the padding already separates the token. At or past the column there
      // is no padding.
      if (length < head.column) {
        head.pad = head.column - length;
        length = head.column;
        SetSpace(spBefore, false);
      } else {
        head.pad = 0;
      }
      store_->SetHead(r.where, head);
    }
  }
  length += static_cast<int>(GetExpression().size()) + (HasSpace(spBefore) ? 1 : 0) + (HasSpace(spAfter) ? 1 : 0);
}

void TPascalWord::SetReservedType(TReservedKind kind) {
  // A line start keeps its kind, so it cannot turn into a token with text.
  if (IsLineStart()) return;
  TTokenRecord& r = Record();
  r.bits = (r.bits & ~kReservedMask) | (static_cast<uint32_t>(kind) << kReservedShift);
}

int TPascalWord::PadSpaces() const {
  const TTokenRecord& r = Record();
  if (IsLineStart() || !(r.bits & kOwnText)) return 0;
  const TTokenStore::TOwnHead head = store_->Head(r.where);
  return head.column >= 0 ? head.pad : 0;
}

void TPascalWord::AppendText(std::string& line) const {
  if (IsLineStart()) {
    // A negative indentation writes nothing, and a line made by wrapping gets one level more than
    // the line it came from.
    const int count = IndentSpaces() + (Wrapped() ? store_->spacesPerLevel : 0);
    if (count >= 1) line.append(static_cast<std::size_t>(count), ' ');
    return;
  }
  line.append(static_cast<std::size_t>(PadSpaces()), ' ');
  if (HasSpace(spBefore)) line.push_back(' ');
  // Marks where the text begins, so that the case change touches only this token in the output;
  // the stored text stays as it was.
  const std::size_t start = line.size();
  line += GetExpression();
  ChangeCase(line.data() + start, line.data() + line.size(), GetCase());
  if (HasSpace(spAfter)) line.push_back(' ');
}

// Describes what AppendText would write without building it. The two must change together, because
// GetText reserves its room from these sizes.
TPascalWord::TShape TPascalWord::Shape() const {
  TShape shape;
  if (IsLineStart()) {
    const int count = IndentSpaces() + (Wrapped() ? store_->spacesPerLevel : 0);
    if (count >= 1) shape = {static_cast<std::size_t>(count), ' ', ' ', static_cast<std::size_t>(count)};
    return shape;
  }
  // Blanks before, the text (whose case changes touch letters only), blanks after.
  const std::size_t before = static_cast<std::size_t>(PadSpaces()) + (HasSpace(spBefore) ? 1 : 0);
  const std::string_view text = GetExpression();
  const std::size_t after = HasSpace(spAfter) ? 1 : 0;
  shape.size = before + text.size() + after;
  if (shape.size == 0) return shape;
  shape.first = before > 0 ? ' ' : text.front();
  shape.last = after > 0 || text.empty() ? ' ' : text.back();
  std::size_t textBlanks = 0;
  while (textBlanks < text.size() && (text[text.size() - 1 - textBlanks] == ' ' || text[text.size() - 1 - textBlanks] == '\t'))
    ++textBlanks;
  shape.trailingBlanks = after + textBlanks;
  // When the text is nothing but blanks, those in front trail as well: one before and a text of
  // two give 3, the whole size, which tells the counter to add them to the blanks already at the
  // line's end.
  if (textBlanks == text.size()) shape.trailingBlanks += before;
  return shape;
}

int TPascalWord::IndentSpaces() const {
  const TTokenRecord& r = Record();
  if (r.bits & kDeep) return store_->deepLines_[r.where].first;
  // The cast back to a signed number restores negative indentations.
  return static_cast<int32_t>(r.where);
}

void TPascalWord::SetIndentSpaces(int spaces) {
  TTokenRecord& r = Record();
  if (r.bits & kDeep) store_->deepLines_[r.where].first = spaces;
  else r.where = static_cast<uint32_t>(spaces);
}

int TPascalWord::SourceSpaces() const {
  const TTokenRecord& r = Record();
  if (r.bits & kDeep) return store_->deepLines_[r.where].second;
  return static_cast<int>(r.bits >> kSourceShift);
}

// A count that fits goes into the upper bits. A negative one or one above kMaxShallowSource moves
// the line start to deepLines_, where it stays even if a later count would fit.
void TPascalWord::SetSourceSpaces(int spaces) {
  TTokenRecord& r = Record();
  if (r.bits & kDeep) {
    store_->deepLines_[r.where].second = spaces;
  } else if (spaces >= 0 && spaces <= kMaxShallowSource) {
    r.bits = (r.bits & ((1u << kSourceShift) - 1)) | (static_cast<uint32_t>(spaces) << kSourceShift);
  } else {
    // Too deep for the record: the line start keeps both numbers beside the list.
    store_->deepLines_.emplace_back(static_cast<int32_t>(r.where), spaces);
    // The indentation has just been saved in the new pair, so its place in the record can now hold
    // the pair's index.
    r.where = static_cast<uint32_t>(store_->deepLines_.size() - 1);
    r.bits |= kDeep;
  }
}

void TPascalWord::SetWrapped(bool on) {
  TTokenRecord& r = Record();
  r.bits = on ? (r.bits | kWrapped) : (r.bits & ~kWrapped);
}

void TPascalWord::SetIndent(int levels) { SetIndentSpaces(levels * store_->spacesPerLevel); }

void TPascalWord::IncIndent(int levels) { SetIndentSpaces(IndentSpaces() + levels * store_->spacesPerLevel); }

// Returns the offset at which the text begins in the store. That is 0 for a view; once there is
// text, the new one is copied behind it and begins further on.
std::size_t TTokenStore::ViewText(std::string_view text) {
  if (!text_.empty() || !copied_.empty()) return CopyText(text);
  if (text.size() > UINT32_MAX) throw EFormatException("Text too long");
  text_ = text;
  return 0;
}

std::size_t TTokenStore::CopyText(std::string_view text) {
  if (text_.size() + text.size() > UINT32_MAX) throw EFormatException("Text too long");
  // A viewed text becomes a copy too, so that one offset finds either.
  if (copied_.empty()) copied_.assign(text_);
  const std::size_t offset = copied_.size();
  copied_ += text;
  // The append may have moved the buffer, so the view is taken again.
  text_ = copied_;
  return offset;
}

TTokenRecord TTokenStore::Piece(TWordKind kind, std::size_t offset, std::size_t length) {
  TTokenRecord r{static_cast<uint32_t>(offset),
                 KindBits(kind, ClassifyToken(kind, text_.substr(offset, length))) | (csUnchanged << kCaseShift)};
  // For a long text the field holds kLongLength itself as a marker, and the real length is looked
  // up by offset.
  if (length >= kLongLength) {
    // No two tokens of a length this long start at one place.
    longLengths_[r.where] = static_cast<uint32_t>(length);
    r.bits |= kLongLength << kLengthShift;
  } else {
    r.bits |= static_cast<uint32_t>(length) << kLengthShift;
  }
  return r;
}

TTokenRecord TTokenStore::OwnText(TWordKind kind, std::string_view text) {
  const uint32_t where = AddOwn(text, {0, -1, 0});
  return {where, KindBits(kind, ClassifyToken(kind, text)) | (csUnchanged << kCaseShift) | kOwnText};
}

// The upper bits are zero, so a new line start has 0 source blanks and is neither wrapped nor
// deep.
TTokenRecord TTokenStore::LineStart(int indent) {
  return {static_cast<uint32_t>(indent), KindBits(wkLineBreak, rkLineBreak)};
}

TPascalWord TTokenStore::Insert(int index, const TTokenRecord& record) {
  records_.Insert(index, record);
  return At(index);
}

void TTokenStore::Align(int index, int column) {
  TTokenRecord& r = records_.At(index);
  // Copied first because the expression may view own_, which AddOwn can move while it appends. The
  // padding starts at 0 and is worked out by AddLength.
  const std::string text(At(index).GetExpression());
  r.where = AddOwn(text, {0, column, 0});
  r.bits = (r.bits & ~(kLongLength << kLengthShift)) | kOwnText;
}

void TTokenStore::Clear() {
  records_.Clear();
  text_ = {};
  copied_ = std::string();
  own_ = std::string();
  longLengths_ = {};
  deepLines_ = {};
}

TTokenStore::TOwnHead TTokenStore::Head(uint32_t where) const {
  TOwnHead head;
  // Heads lie between texts of arbitrary length and so at unaligned places; copying the bytes
  // avoids reading through a misaligned pointer.
  std::memcpy(&head, own_.data() + where, sizeof head);
  return head;
}

void TTokenStore::SetHead(uint32_t where, const TOwnHead& head) { std::memcpy(own_.data() + where, &head, sizeof head); }

// Appends the head and the text right behind it and returns the head's offset. The text must not
// view own_, since the first append may move it.
uint32_t TTokenStore::AddOwn(std::string_view text, TOwnHead head) {
  if (own_.size() + sizeof head + text.size() > UINT32_MAX) throw EFormatException("Token too long");
  head.length = static_cast<uint32_t>(text.size());
  const auto where = static_cast<uint32_t>(own_.size());
  own_.append(reinterpret_cast<const char*>(&head), sizeof head);
  own_.append(text);
  return where;
}

namespace {

std::string Enclosed(const char* opener, std::string_view text, const char* closer) {
  std::string enclosed = opener;
  enclosed += text;
  enclosed += closer;
  return enclosed;
}

}  // namespace

bool ConvertToBraceComment(TPascalWord token) {
  const std::string_view text = token.GetExpression();
  // A closing brace inside would end the new comment early, so a text with either brace is refused
  // and the token left unchanged.
  if (text.find_first_of("{}") != std::string_view::npos) return false;
  token.SetExpression(Enclosed("{", text, "}"));
  return true;
}

// Tries braces first and falls back on "(*" and "*)". The answer is false, with the token
// unchanged, only when both are ruled out, as in "// a } b *)".
bool ConvertLineComment(TPascalWord token) {
  if (ConvertToBraceComment(token)) return true;
  const std::string_view text = token.GetExpression();
  // A "*)" inside would end the comment early.
  if (text.find("*)") != std::string_view::npos) return false;
  token.SetExpression(Enclosed("(*", text, "*)"));
  return true;
}

}  // namespace zelkor
