// What an ini file within its cap costs in memory, counted by an allocator
// of this program's own: every allocation of the program goes through it,
// and loading may hold at most a small multiple of the cap at any moment
// (beyond that the allocation fails, so a structure that would take
// gigabytes fails here after a few dozen megabytes, in a second).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string>

#include "framework/file_error.h"
#include "framework/ini_file.h"
#include "tests/core/temp_folder.h"

namespace {

std::atomic<size_t> held{0};
std::atomic<size_t> peak{0};
std::atomic<size_t> budget{static_cast<size_t>(-1)};
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t size) {
  const size_t now = held.fetch_add(size) + size;
  if (now > budget.load()) {
    held.fetch_sub(size);
    return nullptr;
  }
  size_t highest = peak.load();
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  void* raw = std::malloc(size + kHeader);
  if (!raw) {
    held.fetch_sub(size);
    return nullptr;
  }
  *static_cast<size_t*>(raw) = size;
  return static_cast<char*>(raw) + kHeader;
}

void Release(void* block) {
  if (!block) return;
  char* raw = static_cast<char*>(block) - kHeader;
  held.fetch_sub(*reinterpret_cast<size_t*>(raw));
  std::free(raw);
}

void* AllocateOrThrow(size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace zelkor {
namespace {

// The most a load may hold at once, above what was held before it.
constexpr size_t kAllowed = 4 * kMaxIniFileBytes;

// A text of lines made by `line` (given the line's number) up to the cap.
std::string UpToTheCap(const std::function<std::string(size_t)>& line) {
  std::string text;
  for (size_t i = 0;; ++i) {
    const std::string next = line(i);
    if (text.size() + next.size() > kMaxIniFileBytes) return text;
    text += next;
  }
}

// Within the bounds a file is read, whatever it holds: as many sections as
// a file may have, as many lines, one value of nearly the whole cap; past a
// bound it is refused with the bound named. Either way memory stays a small
// multiple of the cap.
TEST(IniMemory, AFileWithinItsCapHoldsASmallMultipleOfTheCap) {
  const std::string long_value(kMaxIniFileBytes - 7, 'v');
  const struct {
    const char* name;
    std::string text;
    const char* refusal;  // nullptr: read
    std::function<bool(const TIniFile&)> holds;
  } cases[] = {
      {"line ends", std::string(kMaxIniFileBytes, '\n'), "lines", nullptr},
      {"sections", UpToTheCap([](size_t i) { return "[" + std::to_string(i) + "]\n"; }), "lines", nullptr},
      {"keys", "[A]\n" + UpToTheCap([](size_t i) { return std::to_string(i) + "=\n"; }), "lines", nullptr},
      {"keys at the bound of lines",
       "[A]\n" + [] {
         std::string text;
         for (size_t i = 1; i < kMaxIniLines; ++i) text += std::to_string(i) + "=\n";
         return text;
       }(),
       nullptr,
       [](const TIniFile& ini) {
         return ini.Read("A", std::to_string(kMaxIniLines - 1)) == "" && ini.Read("A", "1") == "";
       }},
      {"sections at their bound",
       [] {
         std::string text;
         for (size_t i = 0; i < kMaxIniSections; ++i) text += "[" + std::to_string(i) + "]\nk=v\n";
         return text;
       }(),
       nullptr,
       [](const TIniFile& ini) {
         return ini.Read("0", "k") == "v" && ini.Read(std::to_string(kMaxIniSections - 1), "k") == "v";
       }},
      {"one more section than the bound",
       [] {
         std::string text;
         for (size_t i = 0; i <= kMaxIniSections; ++i) text += "[" + std::to_string(i) + "]\n";
         return text;
       }(),
       "sections", nullptr},
      {"one long value", "[A]\nk=" + long_value, nullptr,
       [&long_value](const TIniFile& ini) { return ini.Read("A", "k") == long_value; }},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    folder.Write("hostile.ini", c.text);
    const size_t before = held.load();
    peak = before;
    budget = before + kAllowed;
    std::string outcome = "read";
    std::optional<TIniFile> ini;
    try {
      ini.emplace(folder / "hostile.ini");
    } catch (const FileException& e) {
      outcome = e.what();
    } catch (const std::bad_alloc&) {
      outcome = "more memory than allowed";
    }
    budget = static_cast<size_t>(-1);
    const size_t used = peak - before;
    // What was read is looked at outside the count.
    const bool holds = ini && c.holds && c.holds(*ini);
    ini.reset();
    EXPECT_NE(outcome, "more memory than allowed") << c.name;
    EXPECT_LE(used, kAllowed) << c.name << ": " << outcome;
    if (c.refusal) {
      EXPECT_NE(outcome.find(std::string("more than ")), std::string::npos) << c.name << ": " << outcome;
      EXPECT_NE(outcome.find(c.refusal), std::string::npos) << c.name << ": " << outcome;
    } else {
      EXPECT_EQ(outcome, "read") << c.name;
      EXPECT_TRUE(holds) << c.name << ": the file's values";
    }
  }
}

}  // namespace
}  // namespace zelkor
