// What the GPX readers tell the user of a file beside its waypoints, worded
// once for both: the log book's import and the script's WPTSLOADGGPX.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field/eight_bit_code_pages.h"

namespace zelkor {

// The items one after the other, parted by ", "; a long list names its first
// ones and how many more there are, so that a box fits the screen.
std::u16string ShortList(const std::vector<std::u16string>& items);

// "The file x.gpx declares the encoding "x-mac-cyrillic", which this program
// cannot read. Nothing was changed." encoding: as the file declares it.
std::u16string GpxEncodingRefusalText(const std::filesystem::path& file, std::string_view encoding);

// Whether a text read from a file holds a character of an undefined byte.
bool HoldsUndefinedByte(std::u16string_view text);

// The file's declared encoding, the bytes it leaves undefined that the file
// held, and the waypoints (a cache's code and name, a waypoint's name) in
// which they were read as U+FFFD.
std::u16string GpxUndefinedBytesText(const std::filesystem::path& file, const TUndefinedBytes& undefined,
                                     const std::vector<std::u16string>& waypoints);

// The bytes of a name that are no UTF-8, from the Windows-1252 characters
// they were read as, each with that character: 0xA3 "£", 0x9F "Ÿ".
std::u16string Windows1252ByteList(std::u16string_view characters);

// A file read as UTF-8 whose names held bytes that are no UTF-8: its whole
// path, those bytes (Windows1252ByteList), and the waypoints (a cache's code
// and name, a waypoint's name) in which they were read as Windows-1252.
std::u16string GpxWindows1252BytesText(const std::filesystem::path& file, std::u16string_view characters,
                                       const std::vector<std::u16string>& waypoints);

}  // namespace zelkor
