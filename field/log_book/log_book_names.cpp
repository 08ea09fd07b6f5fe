/*
 * Looks log types up in both directions in one constant table and builds file name parts from
 * cache codes one UTF-16 unit at a time, keeping no state between calls. CacheDescriptionPage uses
 * PlainFileNamePart as a test, not to repair a code.
 */
#include "field/log_book/log_book_names.h"

#include "framework/file_name_check.h"

namespace zelkor {

const std::array<TLogTypeName, 8> LogTypeNames = {{
    {u"Didn't find it", 2},
    {u"Found it", 1},
    {u"Write Note", 3},
    {u"Needs Maintenance", 5},
    {u"Needs Archived", 7},
    {u"Will Attend", 8},
    {u"Attended", 4},
    {u"Webcam Photo Taken", 9},
}};

int32_t LogTypeFromName(std::u16string_view name) {
  for (const auto& entry : LogTypeNames)
    if (entry.Name == name) return entry.Type;
  return 0;
}

// The view returned points at a literal of the table, so it stays valid after the call.
std::u16string_view LogTypeName(int32_t type) {
  for (const auto& entry : LogTypeNames)
    if (entry.Type == type) return entry.Name;
  return {};
}

std::u16string PlainFileNamePart(std::u16string_view code) {
  std::u16string out;
  for (char16_t c : code) {
    if (c < 32 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) continue;
    out += c;
  }
  return out;
}

std::u16string SideFileCodePart(std::u16string_view code) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  for (char16_t c : code) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      out += c;
    } else if (c >= u'a' && c <= u'z') {
      out += u'-';
      out += static_cast<char16_t>(c - u'a' + u'A');
    } else {
      // "-" and "_" in a code are escaped here too ("-" gives "_002D"), so an unescaped one always
      // marks an escape.
      out += u'_';
      // Highest four bits first: ":" is 0x003A and gives 0, 0, 3, A.
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  return out;
}

std::u16string CacheCodeFromOutside(std::u16string_view code) {
  std::u16string out;
  for (char16_t c : code) {
    const bool control = c < 32 || (c >= 0x7F && c <= 0x9F);
    if (!control && c != u',') out += c;
  }
  return out;
}

std::filesystem::path CacheDescriptionPage(const std::filesystem::path& log, std::u16string_view code) {
  // A code that had to lose characters would name another cache's page.
  if (PlainFileNamePart(code) != code) return {};
  // stem drops only the last extension: "a.b.dat" with GC1 gives "a.b_GC1_D.htm".
  const std::u16string name = log.stem().u16string() + u"_" + std::u16string(code) + u"_D.htm";
  if (!NamesOrdinaryFile(name)) return {};
  return log.parent_path() / name;
}

}  // namespace zelkor
