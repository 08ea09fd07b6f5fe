// The rail fence as this tool deals it: the cleaned text (capitals, no blanks,
// no CR LF) is dealt round-robin onto the rails, the first character onto the
// first rail, the next onto the second and so on, and the rails are read one
// after the other. Writing the text in rows of `rails` characters, rail r is
// column r read downwards. No state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// Upper-cased (a-z and the umlauts), blanks and CR LF pairs removed; other
// characters stay.
std::string RailFenceClean(std::string_view text);

// Rails below 1 count as 1; more rails than characters leave the text as it
// stands, both ways.
std::string LattenzaunEncode(std::string_view text, int32_t rails);
// Exactly the cleaned text that LattenzaunEncode was given: the short rails
// carry no filler, so nothing is appended.
std::string LattenzaunDecode(std::string_view text, int32_t rails);

}  // namespace zelkor
