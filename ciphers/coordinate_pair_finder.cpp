#include "ciphers/coordinate_pair_finder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "framework/coord_text.h"
#include "framework/text_encoding.h"

namespace zelkor {
namespace {

// The pattern compiled by hand into a tiny program for a Pike virtual machine:
// all partial matches advance together, one text character at a time, kept in
// priority order (the order a backtracking engine would try them). The first
// thread to reach Match ends the threads of lower priority; the match that is
// left when no thread of higher priority survives is exactly the one a
// backtracking engine reports, found without ever going back in the text.

enum class CharClass : std::uint8_t {
  kLatitudeLetter,   // [NS]
  kLongitudeLetter,  // [EWO]
  kBlank,            // [ ]
  kDigit,            // \d
  kDegreeSign,       // [°]
  kDecimalMark,      // [\,\.]
  kApostrophe,       // [']
  kSeparator,        // [\s,]
};

bool InClass(CharClass cls, char16_t c) {
  switch (cls) {
    case CharClass::kLatitudeLetter: return c == u'N' || c == u'S';
    case CharClass::kLongitudeLetter: return c == u'E' || c == u'W' || c == u'O';
    case CharClass::kBlank: return c == u' ';
    case CharClass::kDigit: return c >= u'0' && c <= u'9';
    case CharClass::kDegreeSign: return c == u'\u00B0';
    case CharClass::kDecimalMark: return c == u',' || c == u'.';
    case CharClass::kApostrophe: return c == u'\'';
    case CharClass::kSeparator:
      return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u',';
  }
  return false;
}

enum class Op : std::uint8_t {
  kChar,   // consume one character of `cls`, go to `x`
  kSplit,  // try `x` first, then `y` (greedy quantifiers prefer staying)
  kSave,   // record the position in capture slot `y`, go to `x`
  kMatch,
};

struct Instruction {
  Op op = Op::kMatch;
  CharClass cls = CharClass::kDigit;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
};

// Capture slots: latitude begin (= match begin), latitude end, longitude begin.
// The longitude ends where the match ends.
constexpr std::uint8_t kLatitudeBeginSlot = 0;
constexpr std::uint8_t kLatitudeEndSlot = 1;
constexpr std::uint8_t kLongitudeBeginSlot = 2;
constexpr std::size_t kSlots = 3;
constexpr std::size_t kProgramSize = 40;
using Program = std::array<Instruction, kProgramSize>;

class ProgramBuilder {
 public:
  constexpr std::uint8_t Here() const { return size_; }
  constexpr void Char(CharClass cls) { Emit({Op::kChar, cls, std::uint8_t(size_ + 1), 0}); }
  constexpr void Save(std::uint8_t slot) { Emit({Op::kSave, CharClass::kDigit, std::uint8_t(size_ + 1), slot}); }
  constexpr void Match() { Emit({Op::kMatch, CharClass::kDigit, 0, 0}); }
  // cls? : take the character if it is there.
  constexpr void Optional(CharClass cls) {
    Emit({Op::kSplit, CharClass::kDigit, std::uint8_t(size_ + 1), std::uint8_t(size_ + 2)});
    Char(cls);
  }
  // cls* : a split that loops through one character back to itself.
  constexpr void Star(CharClass cls) {
    const std::uint8_t split = size_;
    Emit({Op::kSplit, CharClass::kDigit, std::uint8_t(split + 1), std::uint8_t(split + 2)});
    Emit({Op::kChar, cls, split, 0});
  }
  // cls+ : one character, then a split back to it.
  constexpr void Plus(CharClass cls) {
    const std::uint8_t start = size_;
    Char(cls);
    Emit({Op::kSplit, CharClass::kDigit, start, std::uint8_t(size_ + 1)});
  }
  // letter? [ ]* \d+ [°]? [ ]* \d+ [\,\.] \d+ [']?
  constexpr void Coordinate(CharClass letter) {
    Optional(letter);
    Star(CharClass::kBlank);
    Plus(CharClass::kDigit);
    Optional(CharClass::kDegreeSign);
    Star(CharClass::kBlank);
    Plus(CharClass::kDigit);
    Char(CharClass::kDecimalMark);
    Plus(CharClass::kDigit);
    Optional(CharClass::kApostrophe);
  }
  constexpr Program Finish() const { return program_; }

 private:
  constexpr void Emit(Instruction instruction) { program_[size_++] = instruction; }
  Program program_{};
  std::uint8_t size_ = 0;
};

constexpr Program BuildProgram() {
  ProgramBuilder b;
  b.Save(kLatitudeBeginSlot);
  b.Coordinate(CharClass::kLatitudeLetter);
  b.Save(kLatitudeEndSlot);
  b.Plus(CharClass::kSeparator);
  b.Save(kLongitudeBeginSlot);
  b.Coordinate(CharClass::kLongitudeLetter);
  b.Match();
  if (b.Here() != kProgramSize) throw "program size mismatch";  // fails the constant evaluation
  return b.Finish();
}

constexpr Program kProgram = BuildProgram();

struct Thread {
  std::uint8_t pc = 0;
  std::array<std::size_t, kSlots> slots{};
};

// The threads of one text position in priority order, each program counter at
// most once (a later arrival at the same instruction has lower priority and
// could only repeat what the earlier one does).
class ThreadList {
 public:
  void Clear() {
    size_ = 0;
    present_.fill(false);
  }
  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  const Thread& operator[](std::size_t i) const { return threads_[i]; }

  // Follows splits and saves from pc, appending the threads that wait for a
  // character (or have matched) in the order a backtracking engine tries them.
  void Add(std::uint8_t pc, std::array<std::size_t, kSlots> slots, std::size_t pos) {
    if (present_[pc]) return;
    present_[pc] = true;
    const Instruction& in = kProgram[pc];
    switch (in.op) {
      case Op::kSplit:
        Add(in.x, slots, pos);
        Add(in.y, slots, pos);
        return;
      case Op::kSave:
        slots[in.y] = pos;
        Add(in.x, slots, pos);
        return;
      case Op::kChar:
      case Op::kMatch:
        threads_[size_++] = Thread{pc, slots};
        return;
    }
  }

 private:
  std::array<Thread, kProgramSize> threads_{};
  std::array<bool, kProgramSize> present_{};
  std::size_t size_ = 0;
};

// The leftmost-first match starting at or after `from`, if any.
std::optional<CoordinatePairMatch> SearchFrom(std::u16string_view text, std::size_t from,
                                              std::size_t& scanned) {
  ThreadList lists[2];
  ThreadList* current = &lists[0];
  ThreadList* next = &lists[1];
  std::optional<CoordinatePairMatch> found;

  for (std::size_t pos = from;; ++pos) {
    // A new attempt may begin here only while nothing has matched: it ranks
    // below every attempt that began further left.
    if (!found) current->Add(0, {}, pos);
    if (current->Empty()) break;

    next->Clear();
    const bool at_end = pos == text.size();
    for (std::size_t i = 0; i < current->Size(); ++i) {
      const Thread& t = (*current)[i];
      const Instruction& in = kProgram[t.pc];
      if (in.op == Op::kMatch) {
        found = CoordinatePairMatch{t.slots[kLatitudeBeginSlot], t.slots[kLatitudeEndSlot],
                                    t.slots[kLongitudeBeginSlot], pos};
        break;  // everything after this thread has lower priority
      }
      if (!at_end && InClass(in.cls, text[pos])) next->Add(in.x, t.slots, pos + 1);
    }
    if (at_end) break;
    ++scanned;
    std::swap(current, next);
  }
  return found;
}

// A group's text as 8-bit text, read by the program's coordinate parser. Its
// success flag is not looked at: a value it cannot hold reads as 0.
double ReadGroup(std::u16string_view text, std::size_t begin, std::size_t end) {
  double value = 0.0;
  ParseCoordinate(Utf16ToCp1252(text.substr(begin, end - begin)), value);
  return value;
}

}  // namespace

std::vector<CoordinatePairMatch> FindCoordinatePairMatches(std::u16string_view text, std::size_t* scanned) {
  std::vector<CoordinatePairMatch> matches;
  std::size_t steps = 0;
  std::size_t from = 0;
  while (auto match = SearchFrom(text, from, steps)) {
    matches.push_back(*match);
    from = match->longitude_end;  // a match is never empty, so this advances
  }
  if (scanned) *scanned = steps;
  return matches;
}

bool FindCoordinatePair(std::u16string_view text, std::u16string_view pattern, double& latitude,
                        double& longitude) {
  latitude = 0.0;
  longitude = 0.0;
  if (pattern != CoordinatePairPattern) {
    throw std::invalid_argument("FindCoordinatePair supports only the coordinate pair pattern");
  }
  const auto matches = FindCoordinatePairMatches(text);
  if (matches.empty()) return false;
  const CoordinatePairMatch& last = matches.back();
  latitude = ReadGroup(text, last.latitude_begin, last.latitude_end);
  longitude = ReadGroup(text, last.longitude_begin, last.longitude_end);
  return true;
}

}  // namespace zelkor
