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
// Corrected and Original: the word before a position says whether it is the
// one that holds ("Corrected coordinates", "korrigiert") or the one replaced.
enum class WordMeaning : std::uint8_t { None, Latitude, Longitude, LongitudeFirst, Corrected, Original };

// What may stand between such a word and its number: "lat=", "\"lat\": ",
// "POINT(", "\"coordinates\":[".
bool JoinsWordAndNumber(char16_t c);
bool IsLatitudeLetter(char16_t c);  // N or S, capital or small
bool IsSouthOrWest(char16_t c);

enum class AtomKind : std::uint8_t { Value, Letter, Breaker, Zone };
enum class Gap : std::uint8_t { None, Blank, Hard };
// A breaker that belongs to positions and no form reads: a stray degree,
// minute or second mark or an unknown entity (Always), digits glued to other
// characters (Touching: only right at a position, as dates and cache codes
// stand beside positions).
enum class Junk : std::uint8_t { None, Touching, Always };

// Places in the text: 32 bits, as a whole-text read keeps one atom per few
// characters and must stay small (no pasted text nears 4 G characters).
using Offset = std::uint32_t;

// A part of the text; none where empty (every part named is at least one
// character long).
struct Span {
  Offset begin = 0;
  Offset end = 0;
  bool set() const { return end != 0; }
};

struct Atom {
  AtomKind kind = AtomKind::Breaker;
  Gap gap = Gap::None;  // what stands between the atom before and this one
  Offset begin = 0;
  Offset end = 0;
  // Letter
  char16_t letter = 0;
  bool attached = false;
  // Breaker: the one character it is, or the meaning of its word
  char16_t breaker = 0;
  WordMeaning meaning = WordMeaning::None;
  Junk junk = Junk::None;
  // A word's first and last characters where they are capital letters.
  char16_t first_letter = 0;
  char16_t last_letter = 0;
  // Value
  bool negative = false;
  bool has_sign = false;
  bool loose_sign = false;
  bool marked = false;    // a fraction, a degree sign or minutes: no bare integer
  bool has_mark = false;  // a degree, minute or second mark, in place or not
  Offset whole_digits = 0;  // digits of a bare integer (not marked)
  double magnitude = 0.0;
  Offset letter_atom = 0;  // index of the attached letter, when letter_char
  char16_t letter_char = 0;
  Span stray_letter;
  Span stray_mark;
  Span beyond_sixty;
  // Something no form reads where the minutes or seconds would stand
  // ("E 002° 1x7.670", "N 48° -51.496"), or an unknown entity beside it.
  Span unread;
  // A character glued right after a bare whole number that ends the value
  // ("W 166&", "E 87° 20./"): not read where the value is marked as one.
  Span glued_after;
};

// The character that stands for an HTML entity the reader does not know.
bool IsUnknownEntity(char16_t c);

// The atoms of the text, in order, with each hemisphere letter attached to
// the number it belongs to (Atom::letter_char) or marked as stray; into
// `atoms`, whose memory is reused.
void ReadAtoms(std::u16string_view text, std::vector<Atom>& atoms);

}  // namespace zelkor::pair_text
