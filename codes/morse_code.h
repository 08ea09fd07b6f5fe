// Morse code written with dots and dashes, and the tap code written with Morse
// letters. Texts are 8-bit Windows-1252 (the accented letters of the table
// are single bytes: À 0xC0, Ä 0xC4, Å 0xC5, È 0xC8, É 0xC9, Ñ 0xD1, Ö 0xD6,
// Ü 0xDC, ß 0xDF, × 0xD7, „ 0x84, “ 0x93, ” 0x94). None of the routines
// fails: what the tables do not know is left out when encoding (and named),
// shown in parentheses when decoding Morse, and copied unchanged by the tap
// code.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelkor {

// A text and its Morse code.
struct TCode {
  std::string_view Text;
  std::string_view Code;
};

// The letters, digits, accented letters, "CH" and punctuation, in search order;
// entry 0 is the word separator "|" written as "/".
extern const std::span<const TCode> MorseCodes;
// The procedure signs; they count only as whole words.
extern const std::span<const TCode> ProSigns;

// Index of the first entry whose text equals the text upper-cased with
// UpperCaseGerman; -1 when none does.
int MorseFindText(std::string_view text, std::span<const TCode> table);
// Index of the first entry whose code equals the code exactly; -1 when none.
int MorseFindCode(std::string_view code, std::span<const TCode> table);

// Every code followed by one blank, "/ " between words: "SOS HI" is
// "...---... / .... .. " (a whole word that is a procedure sign is written as
// that sign). Within a word the longest known piece of up to 3 characters wins.
// A character Morse has no code for is left out; leftOut, when given, gets
// each such character once, upper-cased, in the order they first occur.
std::string MorseEncode(std::string_view text, std::string* leftOut = nullptr);
// Words between "/", codes between blanks; an unknown code comes back as
// "(code)". A whole word that is a procedure sign gives the sign's letters.
std::string MorseDecode(std::string_view morse);

// Each letter A-Z (J as I) as its row and column in the 5 x 5 square, written
// E I S H 5 for 1 to 5; everything else unchanged: "Jazz 7" is "IHEE5555 7".
std::string TapCodeEncode(std::string_view text);
// Every two of E I S H 5 give a letter; other characters are copied at once
// (a pending half pair waits across them); a half pair at the end is dropped.
std::string TapCodeDecode(std::string_view tapCode);

}  // namespace zelkor
