#include "framework/chosen_path.h"

#include <vector>

#include "framework/file_name_check.h"
#include "framework/unicode_text.h"

namespace zelkor {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// A character that no segment of a Windows path may hold.
bool IsForbidden(char32_t c) { return c < 32 || std::u16string_view(u"<>:\"|?*").find(char16_t(c)) != std::u16string_view::npos; }

// The root a path starts from and the segments after it.
struct TSplitPath {
  std::u16string root;  // "C:\" or "\\server\share\"
  std::vector<std::u16string> segments;
};

std::vector<std::u16string> Segments(std::u16string_view text) {
  std::vector<std::u16string> out;
  std::u16string current;
  for (char16_t c : text) {
    if (IsSeparator(c)) {
      out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  out.push_back(current);
  return out;
}

// A full path as this file writes them (or as the system gives them): its
// root and segments; nothing for any other text.
bool SplitFullPath(std::u16string_view text, TSplitPath& split) {
  if (text.size() >= 3 && IsDriveLetter(text[0]) && text[1] == u':' && IsSeparator(text[2])) {
    split.root = std::u16string(text.substr(0, 2)) + u"\\";
    split.segments = Segments(text.substr(3));
    return true;
  }
  if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
    std::vector<std::u16string> parts = Segments(text.substr(2));
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return false;
    split.root = u"\\\\" + parts[0] + u"\\" + parts[1] + u"\\";
    split.segments.assign(parts.begin() + 2, parts.end());
    return true;
  }
  return false;
}

// "." and ".." resolved, empty segments dropped, then the periods and blanks
// Windows drops. A last segment of nothing but periods and blanks leaves the
// folder before it, and the path then ends in its separator.
struct TNormalized {
  std::vector<std::u16string> segments;
  bool folder = false;  // the path ends in a separator
};

TNormalized Normalized(const std::vector<std::u16string>& segments, bool endsInSeparator) {
  TNormalized out;
  for (const std::u16string& s : segments) {
    if (s.empty() || s == u".") continue;
    if (s == u"..") {
      if (!out.segments.empty()) out.segments.pop_back();
      continue;
    }
    out.segments.push_back(s);
  }
  // A path that ends in "." or ".." names the folder it leads to.
  out.folder = endsInSeparator || (!segments.empty() && (segments.back() == u"." || segments.back() == u".."));
  for (size_t i = 0; i < out.segments.size(); ++i) {
    std::u16string& s = out.segments[i];
    if (i + 1 == out.segments.size() && !out.folder) {
      while (!s.empty() && (s.back() == u'.' || s.back() == u' ')) s.pop_back();
      if (s.empty()) out.folder = true;
    } else if (s.size() >= 2 && s.back() == u'.' && s[s.size() - 2] != u'.') {
      s.pop_back();
    }
  }
  std::erase_if(out.segments, [](const std::u16string& s) { return s.empty(); });
  if (out.segments.empty()) out.folder = true;
  return out;
}

}  // namespace

TChosenPath ResolveChosenPath(std::u16string_view folder, std::u16string_view typed, const TDriveFolder& driveFolder,
                              TChosenKind kind) {
  TChosenPath result;
  TSplitPath base;
  if (!SplitFullPath(folder, base)) base.root = std::u16string(folder);
  if (typed.empty()) {
    result.path = std::u16string(folder);
    return result;
  }
  const bool driveLetter = typed.size() >= 2 && IsDriveLetter(typed[0]) && typed[1] == u':';
  const bool network = typed.size() >= 2 && IsSeparator(typed[0]) && IsSeparator(typed[1]);
  // Where the typed text starts from, and the part of it that is segments.
  size_t rest = 0;
  TSplitPath start = base;
  if (network) {
    const std::vector<std::u16string> parts = Segments(typed.substr(2));
    // \\.\ and \\?\ lead into the device namespace, not to a file.
    if (!parts.empty() && (parts[0] == u"." || parts[0] == u"?")) {
      result.fault = TChosenPath::kDevicePath;
      result.part = std::u16string(typed);
      return result;
    }
    if (!SplitFullPath(typed, start)) start = TSplitPath{u"\\\\" + (parts.empty() ? u"" : parts[0]) + u"\\", {}};
    rest = typed.size();  // the segments are in `start`
  } else if (driveLetter) {
    if (typed.size() >= 3 && IsSeparator(typed[2])) {
      start = TSplitPath{std::u16string(typed.substr(0, 2)) + u"\\", {}};
      rest = 3;
    } else {
      // Drive-relative: from the drive's own current folder.
      start = TSplitPath{};
      const std::u16string current = driveFolder ? driveFolder(typed[0]) : std::u16string();
      if (!SplitFullPath(current, start)) start = TSplitPath{std::u16string(typed.substr(0, 2)) + u"\\", {}};
      rest = 2;
    }
  } else if (IsSeparator(typed[0])) {
    start.segments.clear();  // the root of the folder shown
    rest = 1;
  }
  // The characters of the typed segments (and of a typed network root).
  const size_t checkedFrom = driveLetter ? 2 : 0;
  size_t place = 0;
  for (size_t i = 0; i < typed.size();) {
    const size_t at = i;
    const char32_t c = NextUtf16Character(typed, i);
    ++place;
    if (at >= checkedFrom && IsForbidden(c)) {
      result.fault = TChosenPath::kForbiddenCharacter;
      result.character = c;
      result.place = place;
      return result;
    }
  }
  // Windows opens a device for a device name in the last part of the text
  // (CON, "a\nul.txt", "Z:aux"); in a folder part it is a folder like any
  // other, and on a network share the server decides.
  if (!network) {
    const size_t separator = typed.find_last_of(u"\\/");
    const size_t from = separator == std::u16string_view::npos ? checkedFrom : separator + 1;
    const std::u16string_view last = typed.substr(from);
    std::u16string_view trimmed = last;
    while (!trimmed.empty() && (trimmed.back() == u'.' || trimmed.back() == u' ')) trimmed.remove_suffix(1);
    if (!trimmed.empty() && IsDeviceName(trimmed)) {
      result.fault = TChosenPath::kDeviceName;
      result.part = std::u16string(last);
      return result;
    }
  }
  std::vector<std::u16string> segments = start.segments;
  if (rest < typed.size()) {
    const std::vector<std::u16string> typedSegments = Segments(typed.substr(rest));
    segments.insert(segments.end(), typedSegments.begin(), typedSegments.end());
  } else if (typed.size() == 2 && typed[1] == u':') {
    segments.push_back(u"");  // "Z:": the drive's current folder itself
  }
  const bool endsInSeparator = IsSeparator(typed.back()) || (!segments.empty() && segments.back().empty());
  TNormalized normalized = Normalized(segments, endsInSeparator);
  if (kind == TChosenKind::kFolder) {
    normalized.folder = true;
  } else if (normalized.folder) {
    // "..", "sub\", "...": the text leads to a folder, where no file can be
    // written or read.
    result.fault = TChosenPath::kFolderNamed;
    result.part = std::u16string(typed);
    return result;
  }
  result.path = start.root;
  for (size_t i = 0; i < normalized.segments.size(); ++i) {
    result.path += normalized.segments[i];
    if (i + 1 < normalized.segments.size() || normalized.folder) result.path += u'\\';
  }
  return result;
}

}  // namespace zelkor
