// UTF-8 that holds bytes of Windows-1252: text of a program or an editor that
// wrote its 8-bit letters into a UTF-8 file (or under a UTF-8 declaration)
// without converting them. Each valid UTF-8 character reads as itself, each
// byte that can begin none (80 to C1, F5 to FF: "\xFC" for "\u00FC") as its
// Windows-1252 character. GPX texts and text files both read through this
// one routine; they differ only in what a broken character reads as.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelkor {

// What a piece reads as that begins a UTF-8 character but lacks its rest (a
// lead byte C2 to F4 without its continuation bytes, "\xE9t\xE9" or "\xE2\x82").
enum class TBrokenUtf8 {
  // Each of its bytes as its Windows-1252 character: a short text such as a
  // name, in which "\xE9" is far likelier an "\u00E9" than a broken character.
  Windows1252,
  // U+FFFD: a line of UTF-8 text, where it is a damaged character. Each
  // piece of it (DecodeUtf8) is one U+FFFD, as Python's codecs mark them, and
  // so are bytes shaped as a character UTF-8 forbids: a lead byte no
  // character has (C0, C1: an overlong form; F5 to FF) followed by
  // continuation bytes, and the continuation bytes after a broken piece. A
  // byte that begins no character and stands alone stays a Windows-1252
  // letter.
  Replaced,
};

// What the reading met.
struct TMixedUtf8Count {
  size_t multiByteChars = 0;   // valid UTF-8 characters of two bytes or more
  size_t brokenSequences = 0;  // pieces of two bytes or more that lack the rest of their character
  size_t strayBytes = 0;       // single bytes that are no UTF-8 character
  bool windows1252 = false;    // a byte was read as its Windows-1252 character
  bool replaced = false;       // a broken character was read as U+FFFD
};

// Appends the characters of the bytes to out. windows1252_chars, when given,
// gets each character read from a Windows-1252 byte that it does not hold yet.
TMixedUtf8Count AppendMixedUtf8(std::u16string& out, std::string_view bytes, TBrokenUtf8 broken,
                                std::u16string* windows1252_chars = nullptr);

// A short text such as a name (TBrokenUtf8::Windows1252); windows1252, when
// given, is set when a byte was read as its Windows-1252 character, and
// windows1252_chars gets each such character it does not hold yet.
std::u16string NameBytesToUtf16(std::string_view bytes, bool* windows1252 = nullptr,
                                std::u16string* windows1252_chars = nullptr);

}  // namespace zelkor
