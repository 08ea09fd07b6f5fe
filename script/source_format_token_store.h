// The source formatter's tokens: one piece of script text each, with its word
// kind, reserved kind, blanks and letter case; a line start begins every
// output line and carries that line's indentation. Each token writes itself.
//
// A script has a token for every two or three characters, so tokens are kept
// as 8-byte records by value in one list (TTokenStore), and a TPascalWord is a
// handle to one of them. A token's text is a piece of the script the store
// views (or holds a copy of); only the rare tokens that need more keep it
// beside the list: a text of their own (a changed text), a column to pad to,
// a very long text, a line start indented very deep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/source_format_collections.h"
#include "script/source_format_tokens.h"

namespace zelkor {

// One token as the store keeps it.
struct TTokenRecord {
  // A token with text: where its text starts (in the viewed script, or in
  // the store's own texts). A line start: its indentation in blanks, or
  // the place of its entry among the deep line starts.
  uint32_t where;
  // Bits 0..3 word kind, 4..9 reserved kind; then a token with text: bit 10
  // blank before, 11 blank after, 12..14 case style, 15 own text, 16..31
  // length (all ones: kept beside the list); a line start: bit 10 wrapped,
  // 11 deep, 12..31 the indentation the line had in the source.
  uint32_t bits;
};

class TTokenStore;

// A handle to one token of a store (or none): it reads and changes the
// token's record. Handles compare by place; one stays right while tokens
// before it are inserted or removed only when its owner moves it along
// (the layout does for the few it keeps).
class TPascalWord {
 public:
  // Where a token record keeps its blanks (a TSpaceSide) and its case style.
  static constexpr int kSpaceShift = 10;
  static constexpr int kCaseShift = 12;

  TPascalWord() = default;
  TPascalWord(std::nullptr_t) {}
  TPascalWord(TTokenStore* store, int index) : store_(store), index_(index) {}

  explicit operator bool() const { return index_ != kNone; }
  bool operator==(const TPascalWord& other) const { return index_ == other.index_; }
  bool operator==(std::nullptr_t) const { return index_ == kNone; }
  // Pointer-like use: token->GetReservedType().
  TPascalWord* operator->() { return this; }
  const TPascalWord* operator->() const { return this; }

  // Moves the handle along when a token is inserted at or removed from
  // `index`; a handle to a removed token is left pointing at no token.
  void Inserted(int index) {
    if (index_ >= 0 && index_ >= index) ++index_;
  }
  void Removed(int index) {
    if (index_ == index) index_ = kRemoved;
    else if (index_ > index) --index_;
  }

  void SetCase(TCaseStyle style) {
    if (IsLineStart()) return;
    TTokenRecord& r = Record();
    r.bits = (r.bits & ~(7u << kCaseShift)) | ((static_cast<uint32_t>(style) & 7) << kCaseShift);
  }
  TCaseStyle GetCase() const {
    return IsLineStart() ? csUnchanged : static_cast<TCaseStyle>((Bits() >> kCaseShift) & 7);
  }
  void SetExpression(std::string text);
  std::string_view GetExpression() const;  // inline, below the store
  TWordKind GetWordType() const { return static_cast<TWordKind>(Bits() & 15); }
  // Adds what the token takes on its line to a running line length; a line
  // start sets it to its indentation (0 when that is negative), and a token
  // padded to a column pads up to it.
  void AddLength(int& length);
  bool HasSpace(TSpaceSide side) const {
    return !IsLineStart() && ((Bits() >> kSpaceShift) & side);
  }
  TReservedKind GetReservedType() const { return static_cast<TReservedKind>((Bits() >> 4) & 63); }
  void SetSpace(TSpaceSide side, bool on) {
    if (IsLineStart()) return;
    TTokenRecord& r = Record();
    const uint32_t bits = static_cast<uint32_t>(side) << kSpaceShift;
    r.bits = on ? (r.bits | bits) : (r.bits & ~bits);
  }
  void SetReservedType(TReservedKind kind);
  // Writes the token at the end of `line`.
  void AppendText(std::string& line) const;
  // What AppendText would write, without writing it: its length, its first
  // and last characters (before their case changes) and its trailing blanks.
  struct TShape {
    std::size_t size = 0;
    char first = 0;
    char last = 0;
    std::size_t trailingBlanks = 0;
  };
  TShape Shape() const;
  // Blanks a padded token writes before itself (0 for others).
  int PadSpaces() const;

  // A line start's indentation and the one its line had in the source.
  bool IsLineStart() const { return GetWordType() == wkLineBreak; }
  int IndentSpaces() const;
  void SetIndentSpaces(int spaces);
  int SourceSpaces() const;
  void SetSourceSpaces(int spaces);
  // Whether the line continues a line that was too long.
  bool Wrapped() const { return (Bits() >> 10) & 1; }
  void SetWrapped(bool on);
  // Indentation in levels of the store's unit.
  void SetIndent(int levels);
  void IncIndent(int levels);

 private:
  static constexpr int kNone = -1;
  static constexpr int kRemoved = -2;

  uint32_t Bits() const;
  TTokenRecord& Record() const;

  TTokenStore* store_ = nullptr;
  int index_ = kNone;
};

// The token list of a formatter, and what its tokens' texts are kept in.
class TTokenStore {
 public:
  TTokenStore() = default;
  TTokenStore(const TTokenStore&) = delete;
  TTokenStore& operator=(const TTokenStore&) = delete;

  // Where a token record keeps its length, and its marks for a text of its
  // own and for a length kept beside the list.
  static constexpr int kLengthShift = 16;
  static constexpr uint32_t kLongLength = 0xFFFF;
  static constexpr uint32_t kOwnText = 1u << 15;

  // Blanks per level of SetIndent and IncIndent.
  int spacesPerLevel = 3;

  // The text tokens are cut from: `text` itself when nothing is held yet
  // (the caller keeps it alive and unchanged while tokens are made from it,
  // changed and written), else a copy added to what is held. The text's
  // offset in the viewed text.
  std::size_t ViewText(std::string_view text);
  std::size_t CopyText(std::string_view text);
  // The whole text tokens are cut from.
  std::string_view Text() const { return text_; }

  int Count() const { return records_.Count(); }
  TPascalWord At(int index) { return TPascalWord(this, index); }

  // A token of the piece [offset, offset + length) of Text(), classified.
  TTokenRecord Piece(TWordKind kind, std::size_t offset, std::size_t length);
  // A token with a text of its own, classified.
  TTokenRecord OwnText(TWordKind kind, std::string_view text);
  // A line start indented `indent` blanks.
  static TTokenRecord LineStart(int indent);

  TPascalWord Add(const TTokenRecord& record) { return Insert(Count(), record); }
  TPascalWord Insert(int index, const TTokenRecord& record);
  void Delete(int index) { records_.Delete(index); }
  // Pads the token at `index` to `column` of its line.
  void Align(int index, int column);

  // Room for `count` tokens in all; room for the tokens there are and
  // `extra` more.
  void Reserve(std::size_t count) { records_.Reserve(count); }
  void FitTo(std::size_t extra) { records_.FitTo(extra); }
  void Clear();

 private:
  friend class TPascalWord;

  // The text of a token whose record does not hold it.
  std::string_view KeptText(const TTokenRecord& r) const;

  // A text of a token's own: this head, then the text.
  struct TOwnHead {
    uint32_t length;
    int32_t column;  // a padded token's column, -1 for others
    int32_t pad;     // blanks written before it
  };
  TOwnHead Head(uint32_t where) const;
  void SetHead(uint32_t where, const TOwnHead& head);
  // A copy of `text` with `head`; its place among the own texts.
  uint32_t AddOwn(std::string_view text, TOwnHead head);

  TGapBuffer<TTokenRecord> records_;
  std::string_view text_;
  std::string copied_;  // the text when it is not viewed
  std::string own_;     // texts of the tokens' own, each behind a head
  std::unordered_map<uint32_t, uint32_t> longLengths_;  // where -> length
  std::vector<std::pair<int32_t, int32_t>> deepLines_;  // indentation, source indentation
};

// Read for every token by every pass: kept where the passes inline them.
inline TTokenRecord& TPascalWord::Record() const { return store_->records_.At(index_); }
inline uint32_t TPascalWord::Bits() const { return Record().bits; }

inline std::string_view TPascalWord::GetExpression() const {
  if (IsLineStart()) return {};
  const TTokenRecord& r = Record();
  const uint32_t length = r.bits >> TTokenStore::kLengthShift;
  // Most tokens view the script; a text of their own or a long one is found beside the list.
  if ((r.bits & TTokenStore::kOwnText) || length == TTokenStore::kLongLength) return store_->KeptText(r);
  return {store_->text_.data() + r.where, length};
}

// Lets code follow a line comment on its line: "// x" becomes "{// x}". False
// (and the token unchanged) when the text holds a brace; see ConvertLineComment.
bool ConvertToBraceComment(TPascalWord token);

// Like ConvertToBraceComment, but also tries "(* ... *)" when the text holds a
// brace and no "*)"; false when neither form keeps the comment one comment.
bool ConvertLineComment(TPascalWord token);

}  // namespace zelkor
