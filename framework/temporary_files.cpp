/*
 * Builds the names of a file's temporaries, remembers which ones this process is using, and
 * deletes abandoned ones. NamePart makes the leading part for both TemporaryFileName and
 * RemoveLeftTemporaries, so that what one writes the other recognises. The removal parses each
 * matching folder entry, then asks the set of held names about its own process's files and the
 * system about those of other processes. One mutex guards that set.
 */
#include "framework/temporary_files.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using NativeString = fs::path::string_type;
using NativeChar = NativeString::value_type;

// A long file name is cut for its temporary's name, which must stay within
// the file system's 255 characters; the cut name ends in "~" and a hash of
// the whole name.
constexpr size_t kNameKept = 96;
constexpr size_t kHashLength = 8;

#ifdef _WIN32
unsigned long ProcessNumber() { return GetCurrentProcessId(); }
// Windows' names are the same in either case.
NativeChar Folded(NativeChar c) { return static_cast<NativeChar>(std::towlower(c)); }
#else
unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }
NativeChar Folded(NativeChar c) { return c; }
#endif

NativeString Widened(const char* text) { return NativeString(text, text + std::char_traits<char>::length(text)); }

// The file's part of its temporaries' names.
NativeString NamePart(const fs::path& target) {
  NativeString name = target.filename().native();
  if (name.size() <= kNameKept) return name;
  // Folding first gives names that differ only in case the same hash on Windows, matching
  // StartsWithFolded.
  std::uint32_t hash = 2166136261u;  // FNV-1a over the folded characters
  for (const NativeChar c : name) {
    hash ^= static_cast<std::uint32_t>(Folded(c));
    hash *= 16777619u;
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "~%08lx", static_cast<unsigned long>(hash));
  // Keeps 87 characters, so with "~" and eight digits the result is 96 long.
  name.resize(kNameKept - 1 - kHashLength);
  return name + Widened(tail);
}

bool StartsWithFolded(const NativeString& text, const NativeString& start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(),
                    [](NativeChar a, NativeChar b) { return Folded(a) == Folded(b); });
}

bool IsHex(NativeChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The process number of a temporary's rest ".<process>-<n>-<clock>.tmp";
// false when the rest is not of that form.
bool ProcessOfRest(const NativeString& rest, unsigned long& process) {
  const NativeString end = Widened(".tmp");
  if (rest.size() < 1 + end.size() || rest[0] != '.' || rest.compare(rest.size() - end.size(), end.size(), end) != 0)
    return false;
  // For ".1a2-3-ff.tmp" this leaves "1a2-3-ff", whose first part gives process 418.
  const NativeString numbers = rest.substr(1, rest.size() - 1 - end.size());
  int parts = 1;
  size_t digits = 0;
  unsigned long long first = 0;
  for (const NativeChar c : numbers) {
    if (c == '-') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
      continue;
    }
    // At most 16 hexadecimal digits per part keep first within 64 bits.
    if (!IsHex(c) || ++digits > 16) return false;
    if (parts == 1) first = first * 16 + static_cast<unsigned long long>(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  if (parts != 3 || digits == 0 || first > 0xffffffffULL) return false;
  process = static_cast<unsigned long>(first);
  return true;
}

std::mutex& HeldMutex() {
  static std::mutex mutex;
  return mutex;
}

std::set<NativeString>& Held() {
  static std::set<NativeString> held;
  return held;
}

// Absolute, normalized and folded, so "./a.tmp" and "a.tmp" become one entry of the held set.
NativeString Key(const fs::path& temporary) {
  std::error_code error;
  const fs::path whole = fs::absolute(temporary, error);
  NativeString key = (error ? temporary : whole).lexically_normal().native();
  std::transform(key.begin(), key.end(), key.begin(), Folded);
  return key;
}

bool IsHeld(const fs::path& temporary) {
  std::lock_guard<std::mutex> lock(HeldMutex());
  return Held().count(Key(temporary)) > 0;
}

}  // namespace

fs::path TemporaryFileName(const fs::path& target, unsigned long long n, unsigned long long clock) {
  char unique[64];
  std::snprintf(unique, sizeof unique, ".%lx-%llx-%llx.tmp", ProcessNumber(), n, clock & 0xffffffULL);
  return target.parent_path() / (NamePart(target) + Widened(unique));
}

// Call it before the file exists: a cleanup for the same target in another thread removes a
// temporary of this process that is not held.
void HoldTemporary(const fs::path& temporary) {
  std::lock_guard<std::mutex> lock(HeldMutex());
  Held().insert(Key(temporary));
}

void ReleaseTemporary(const fs::path& temporary) {
  std::lock_guard<std::mutex> lock(HeldMutex());
  Held().erase(Key(temporary));
}

bool ProcessRuns(unsigned long process) {
#ifdef _WIN32
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, process);
  // Refused for want of rights: it exists, so it may run.
  if (!handle) return GetLastError() != ERROR_INVALID_PARAMETER;
  // A process handle is signalled once the process ends, so a zero wait that times out means it
  // still runs.
  const bool runs = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
  CloseHandle(handle);
  return runs;
#else
  // 0 and numbers beyond a pid_t name no single process (kill would take
  // them for process groups).
  if (process == 0 || process > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  // Signal 0 delivers nothing and only checks; EPERM means the process exists but this one may not
  // signal it.
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
#endif
}

void RemoveLeftTemporaries(const fs::path& target) {
  const NativeString name = NamePart(target);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const unsigned long self = ProcessNumber();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const NativeString entry = it->path().filename().native();
    unsigned long process = 0;
    // For "a.txt", the entry "a.txt.bak.1-2-3.tmp" is left alone: its rest contains "k", which is
    // no hexadecimal digit.
    if (!StartsWithFolded(entry, name) || !ProcessOfRest(entry.substr(name.size()), process)) continue;
    std::error_code ignored;
    // Judges the entry itself, not what a symbolic link points to, so links and folders stay.
    if (!fs::is_regular_file(it->symlink_status(ignored))) continue;
    // This process is running by definition, so its number proves nothing; the held set decides,
    // which also clears leftovers of an earlier process with the same number.
    if (process == self ? IsHeld(it->path()) : ProcessRuns(process)) continue;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace zelkor
