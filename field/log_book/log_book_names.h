// The names of the log book: the field-note names of the log types, and the
// file names a cache code from outside gives (its side files' code part, its
// stored description page). Pure functions, no file is touched.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelkor {

// The field-note names of the log types, in table order, with their numbers.
struct TLogTypeName {
  std::u16string_view Name;
  int32_t Type;
};
extern const std::array<TLogTypeName, 8> LogTypeNames;
// 0 for an unknown name (exact, case-sensitive).
int32_t LogTypeFromName(std::u16string_view name);
// Empty for the types that have no field-note name (0, 6, out of range).
std::u16string_view LogTypeName(int32_t type);

// A cache code from outside (GPX, field notes) reduced to a plain file name
// part: no folder separators, drive colons or characters a file name cannot
// hold, so it never leads out of the log's folder.
std::u16string PlainFileNamePart(std::u16string_view code);

// The code's part of its side file name, one name per code: the capitals A-Z
// and the digits stay (so a usual code such as GC1A2B3 names its file as it
// always did), a small letter a-z becomes "-" and its capital, every other
// character "_" and its four hexadecimal digits. Two codes never share a
// name, also on a file system that ignores letter case ("GC1" stays "GC1",
// "gc1" becomes "-G-C1", "GC:1" "GC_003A1"), and no code leads out of the
// folder or names a device.
std::u16string SideFileCodePart(std::u16string_view code);

// A cache code from outside text (a GPX waypoint name, a field-notes line, a
// stored record) without control characters and commas: written as the first
// field of a field-notes line it can neither start another line nor shift the
// columns (a line break in it would log a visit on another cache).
std::u16string CacheCodeFromOutside(std::u16string_view code);

// The stored description page of a cache: "<log's name without extension>_
// <code>_D.htm" beside the log, made by other programs with the code as it
// stands; empty when the code cannot stand in a file name as it is (another
// cache's page would open) or that names no ordinary file.
std::filesystem::path CacheDescriptionPage(const std::filesystem::path& log, std::u16string_view code);

}  // namespace zelkor
