// Flipp: a text written backwards, byte by byte. The same call undoes it.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

std::string FlippCode(const std::string& text);

// FlippCode, then every LF CR (a reversed line break) put back as CR LF, so
// the lines come out in reverse order with their breaks intact.
std::string FlippLines(const std::string& text);

// FlippLines on text as typed, character by character (a surrogate pair stays
// one character), so that every character comes back as itself, also one
// that no 8-bit text could hold.
std::u16string FlippLines(std::u16string_view text);

}  // namespace zelkor
