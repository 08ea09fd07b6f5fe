// The coordinate pair reader's view of a text: its numbers with their degree,
// minute and second marks and signs, the hemisphere letters that belong to
// them, and the words and characters between. Built in linear passes by a
// hand-written scanner (no regular expression engine: pasted texts hold digit
// runs of thousands of characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zelkor::pair_text {

// Words that say what the number after them is: a map link's or a data
// file's named values ("mlat=-22.95&mlon=-43.21", "\"lat\": 52.5"), and the
// formats whose standard puts the longitude first (WKT "POINT(x y)", GeoJSON
// "\"coordinates\":[x,y]").
enum class WordMeaning : std::uint8_t { None, Latitude, Longitude, LongitudeFirst };

// What may stand between such a word and its number: "lat=", "\"lat\": ",
// "POINT(", "\"coordinates\":[".
bool JoinsWordAndNumber(char16_t c);
bool IsLatitudeLetter(char16_t c);  // N or S, capital or small
bool IsSouthOrWest(char16_t c);

enum class AtomKind : std::uint8_t { Value, Letter, Breaker, Zone };
enum class Gap : std::uint8_t { None, Blank, Hard };

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool set = false;
};

struct Atom {
  AtomKind kind = AtomKind::Breaker;
  Gap gap = Gap::None;  // what stands between the atom before and this one
  std::size_t begin = 0;
  std::size_t end = 0;
  // Letter
  char16_t letter = 0;
  bool attached = false;
  // Breaker: the one character it is, or the meaning of its word
  char16_t breaker = 0;
  WordMeaning meaning = WordMeaning::None;
  // Value
  bool negative = false;
  bool has_sign = false;
  bool loose_sign = false;
  bool marked = false;    // a fraction, a degree sign or minutes: no bare integer
  bool has_mark = false;  // a degree, minute or second mark, in place or not
  std::size_t whole_digits = 0;  // digits of a bare integer (not marked)
  double magnitude = 0.0;
  std::size_t letter_atom = 0;  // index of the attached letter, when letter_char
  char16_t letter_char = 0;
  Span stray_letter;
  Span stray_mark;
  Span beyond_sixty;
};

// The atoms of the text, in order, with each hemisphere letter attached to
// the number it belongs to (Atom::letter_char) or marked as stray.
std::vector<Atom> ReadAtoms(std::u16string_view text);

}  // namespace zelkor::pair_text
