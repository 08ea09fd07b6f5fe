// The logger window's field-notes commands on a large log and on a log of a
// tenth of its size, as the user meets them. Each log is built as a user
// builds one: a pocket-query GPX file made into a log (Log book from GPX
// file), then a field-notes file with a visit for every cache imported
// (every 10th with a long text in its side file). Then, in rounds, each
// size in turn:
//   import: Import field notes of a file of 3 visits (a long text for an
//           early cache, a short one for a late cache, a cache new to the
//           log), once in the large log, ten times in the small one;
//   export: Export field notes of the whole log, once in the large log, ten
//           times in the small one.
// Each is timed from the command to the window painted; every result is
// checked (the visits stored, the export holding every visit).
// Prints a line a round: "round <r> import <s> <s10> export <s> <s10>" and at
// the end "memory-kb import <kb> <kb> export <kb> <kb>": the most heap memory
// one command held at once beyond what the window held before it (counted by
// this program's operator new), in the large log and the small one.
// Then, in rounds of their own, Import field notes of a file of 10,000
// visits (every 10th with a long text, each round's texts new) into the
// large log and the same file into the small one (put back as it was built
// before each, so that it is always the log of n/10 caches); a line a round:
// "round10000 <r> <s> <s small> gap <s> <s small> still <s> <s small>
// esc <s> <s>", the gap being the longest time the window did not answer
// during the command (a timer of 10 ms that only runs while the window takes
// its messages), still the longest time the text the window shows for the
// work (its name line) stood still, and esc the longest time Esc waited for
// its answer in an import of the large log stopped by it (pressed from
// another thread a moment after the window showed 60 to 95 %, as a user
// presses it), then the longest time the shown text stood still during that
// stopped import and the undo it made. The text that stood longest in each
// import goes to the error output.
// Usage (under Wine): log_book_field_notes_bench.exe N ROUNDS
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "field/ui/logger_dlg.h"
#include "framework/lingua.h"
#include "framework/settings.h"
#include "framework/text_encoding.h"
#include "framework/ui/dialogs_text.h"
#include "framework/ui/message_box.h"
#include "framework/ui/registries.h"
#include "framework/ui/text_conversion.h"
#include "bench/win/heap_counter.h"
#include "bench/win/logger_bench_window.h"
#include "platform/device_screen.h"

using namespace zelkor;

using bench::g_heap_in_use;
using bench::g_heap_peak;

namespace {

// The longest time between two ticks of the timer, in ms: the window runs
// the timer only while it takes its messages.
unsigned long long g_last_tick = 0, g_longest_gap = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  const unsigned long long now = GetTickCount64();
  if (g_last_tick != 0) g_longest_gap = std::max(g_longest_gap, now - g_last_tick);
  g_last_tick = now;
}

// The times the window's name line took a new text during a command; the
// line's window procedure sees each text go in.
struct TShownTexts {
  WNDPROC old = nullptr;
  std::wstring text;
  std::vector<unsigned long long> changes;
  std::vector<std::wstring> texts;  // the text each change put in
};
TShownTexts g_shown;
// The percentage at which the user presses Esc (0: not in this import), and
// whether the window has shown it.
int g_press_at = 0;
std::atomic<bool> g_press_now{false};
LRESULT CALLBACK NameLineProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_SETTEXT && l != 0) {
    const std::wstring text = reinterpret_cast<const wchar_t*>(l);
    if (g_press_at > 0 && text.ends_with(L" %") && _wtoi(text.c_str()) >= g_press_at) g_press_now = true;
    if (text != g_shown.text) {
      g_shown.text = text;
      g_shown.changes.push_back(GetTickCount64());
      g_shown.texts.push_back(text);
    }
  }
  return CallWindowProcW(g_shown.old, window, message, w, l);
}

// The longest time from `from` to `to` in which the shown text did not
// change; the text that stood so long goes to the error output.
double LongestStill(unsigned long long from, unsigned long long to) {
  unsigned long long last = from, longest = 0;
  std::wstring stood = L"(before the first)", standing = stood;
  for (size_t i = 0; i < g_shown.changes.size(); ++i) {
    const unsigned long long at = g_shown.changes[i];
    if (at < from || at > to) continue;
    if (at - last > longest) {
      longest = at - last;
      stood = standing;
    }
    last = at;
    standing = g_shown.texts[i];
  }
  if (to - last > longest) {
    longest = to - last;
    stood = standing + L" (to the end)";
  }
  std::fprintf(stderr, "stood still %.3f s at \"%ls\"\n", static_cast<double>(longest) / 1000, stood.c_str());
  return static_cast<double>(longest) / 1000;
}

// The time from `pressed` to the first change of the shown text after it,
// or to the command's end.
double AnswerTime(unsigned long long pressed, unsigned long long end) {
  for (const unsigned long long at : g_shown.changes)
    if (at >= pressed) return static_cast<double>(std::min(at, end) - pressed) / 1000;
  return static_cast<double>(end - pressed) / 1000;
}

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

std::string Code(int i) { return "GC" + std::to_string(100000 + i); }

std::string LongText(int n) {
  std::string text = "Found it after a long search in the rain, thanks for the cache number " + std::to_string(n);
  while (text.size() < 400) text += " TFTC! The container was dry and the log book had room for many more visits.";
  return text;
}

// A pocket query of n caches.
void WriteGpx(const fs::path& file, int n) {
  std::string g = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<gpx version=\"1.0\" "
                  "xmlns=\"http://www.topografix.com/GPX/1/0\">\r\n";
  for (int i = 0; i < n; ++i) {
    char position[80];
    std::snprintf(position, sizeof position, "lat=\"%.6f\" lon=\"%.6f\"", 47 + i * 1e-5, 7 + i * 1e-5);
    g += "  <wpt " + std::string(position) + ">\r\n    <time>2011-11-28T10:05:00Z</time>\r\n    <name>" + Code(i) +
         "</name>\r\n    <desc>Cache number " + std::to_string(i) + "</desc>\r\n    <sym>Geocache</sym>\r\n"
         "    <groundspeak:cache id=\"" + std::to_string(i) + "\" available=\"True\" archived=\"False\" "
         "xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/1\">\r\n      <groundspeak:name>Cache number " +
         std::to_string(i) + "</groundspeak:name>\r\n    </groundspeak:cache>\r\n  </wpt>\r\n";
  }
  g += "</gpx>\r\n";
  std::ofstream(file, std::ios::binary) << g;
}

void WriteNotes(const fs::path& file, const std::string& lines) {
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << lines;
}

std::string Visit(const std::string& code, int minute, const std::string& text) {
  char time[40];
  std::snprintf(time, sizeof time, "2024-05-12T%02d:%02d:00Z", 8 + minute / 60 % 12, minute % 60);
  return code + "," + time + ",Found it,\"" + text + "\"\r\n";
}

// The log of n records, as the user makes it.
void BuildLog(TGC_Logger& w, const fs::path& folder, int n) {
  const fs::path gpx = folder / ("pq" + std::to_string(n) + ".gpx");
  WriteGpx(gpx, n);
  const auto start = std::chrono::steady_clock::now();
  const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  w.ImportGpx(gpx.wstring());
  if (w.RecordCount() != n) Fail("the GPX file did not become a log of " + std::to_string(n) + " records");
  std::fprintf(stderr, "log of %d from GPX: %.1f s\n", n, seconds());
  // In files of 10,000 visits, as a field-notes file holds at most 4 MB.
  for (int first = 0; first < n; first += 10000) {
    std::string visits;
    for (int i = first; i < std::min(n, first + 10000); ++i)
      visits += Visit(Code(i), i % 600, i % 10 == 0 ? LongText(i) : "Found it, thanks!");
    const fs::path notes = folder / ("visits" + std::to_string(first) + ".txt");
    WriteNotes(notes, visits);
    w.ImportFieldNotes(notes.wstring());
    if (w.RecordCount() != n) Fail("the visits did not go into the log of " + std::to_string(n) + " records");
  }
  std::fprintf(stderr, "and its visits imported: %.1f s\n", seconds());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: log_book_field_notes_bench N ROUNDS\n");
    return 2;
  }
  const int n = _wtoi(argv[1]);
  const int small_n = n / 10;
  const int rounds = std::max(1, _wtoi(argv[2]));
  const fs::path folder = fs::temp_directory_path() / ("zelkor_notes_bench_" + std::to_string(GetCurrentProcessId()));
  // Left by a run that failed (Wine gives its process ids again).
  std::error_code left;
  fs::remove_all(folder, left);
  fs::create_directories(folder / "large");
  fs::create_directories(folder / "small");
  bench::SetUpLoggerBench(folder);
  bench::TBenchOwnerWindow owner;
  TGC_Logger w(&owner);
  ShowWindow(w.Handle, SW_SHOW);
  UpdateWindow(w.Handle);
  const fs::path large = folder / "large" / ("pq" + std::to_string(n) + ".kvlg");
  const fs::path small = folder / "small" / ("pq" + std::to_string(small_n) + ".kvlg");
  const auto setup = std::chrono::steady_clock::now();
  BuildLog(w, folder / "large", n);
  BuildLog(w, folder / "small", small_n);
  std::fprintf(stderr, "logs built in %.1f s\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - setup).count());

  size_t memory[2][2] = {};
  const auto timed = [&](size_t& most, const std::function<void()>& command) {
    const size_t before = g_heap_in_use;
    g_heap_peak = before;
    const auto start = std::chrono::steady_clock::now();
    command();
    UpdateWindow(w.Handle);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    most = std::max(most, g_heap_peak - before);
    return seconds;
  };
  int serial = 0;
  // Import: 3 visits, checked in the log.
  const auto import = [&](const fs::path& log, int records, size_t& most) {
    ++serial;
    const std::string text = LongText(1000000 + serial), fresh = "GCN" + std::to_string(serial);
    const fs::path notes = log.parent_path() / "three.txt";
    WriteNotes(notes, Visit(Code(serial % 50), serial % 600, text) +
                          Visit(Code(records - 1 - serial % 50), serial % 600, "Short " + std::to_string(serial)) +
                          Visit(fresh, serial % 600, "New " + std::to_string(serial)));
    const int32_t before = w.RecordCount();
    const double seconds = timed(most, [&] { w.ImportFieldNotes(notes.wstring()); });
    const int32_t early = w.Log().FindCode(Cp1252ToUtf16(Code(serial % 50)), -1);
    TPDALogRecord record;
    if (w.RecordCount() != before + 1 || w.Log().FindCode(Cp1252ToUtf16(fresh), -1) != before || early < 0 ||
        !w.Log().ReadRecord(early, record) || w.Log().FullLogText(record, early) != Cp1252ToUtf16(text))
      Fail("the import did not store its visits");
    return seconds;
  };
  // Export: every visit, checked by its lines.
  const auto export_all = [&](const fs::path& log, size_t& most) {
    const fs::path out = log.parent_path() / "out.txt";
    const int32_t records = w.RecordCount();
    const double seconds = timed(most, [&] { w.ExportFieldNotes(out.wstring()); });
    std::ifstream in(out, std::ios::binary);
    int32_t lines = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      lines += line.rfind("GC", 0) == 0 ? 1 : 0;
    }
    if (lines != records) Fail("the export did not write every visit");
    return seconds;
  };
  for (int round = 0; round <= rounds; ++round) {
    double times[4] = {};
    if (!w.OpenLog(large.wstring())) Fail("the large log did not open");
    times[0] = import(large, n, memory[0][0]);
    if (!w.OpenLog(small.wstring())) Fail("the small log did not open");
    for (int k = 0; k < 10; ++k) times[1] += import(small, small_n, memory[0][1]);
    if (!w.OpenLog(large.wstring())) Fail("the large log did not open");
    times[2] = export_all(large, memory[1][0]);
    if (!w.OpenLog(small.wstring())) Fail("the small log did not open");
    for (int k = 0; k < 10; ++k) times[3] += export_all(small, memory[1][1]);
    if (round == 0) continue;  // warm-up
    std::printf("round %d import %.6f %.6f export %.6f %.6f\n", round, times[0], times[1], times[2], times[3]);
    std::fflush(stdout);
  }
  std::printf("memory-kb import %zu %zu export %zu %zu\n", memory[0][0] / 1024, memory[0][1] / 1024,
              memory[1][0] / 1024, memory[1][1] / 1024);
  std::fflush(stdout);

  // The small log as built, to put back before each of its imports.
  const fs::path kept = folder / "small-kept";
  fs::copy(folder / "small", kept);
  const int visits = std::min(n, 10000);
  g_shown.old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      w.Item(TGC_Logger::NameLabel)->Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NameLineProcedure)));
  // The percentage shown at which Esc is pressed: late, where the most is
  // undone. It is pressed a moment after the window showed it, while the
  // work goes on, as a user presses it.
  const int escAt[] = {80, 95, 60, 90, 85};
  for (int round = 0; round <= rounds; ++round) {
    // The visits of the round, and others of the same caches for the import
    // stopped by Esc (the log then holds the round's).
    std::string notes, stopped;
    for (int i = 0; i < visits; ++i) {
      notes += Visit(Code(i), (i + round) % 600,
                     i % 10 == 0 ? LongText(2000000 + round * 100000 + i) : "Round " + std::to_string(round));
      stopped += Visit(Code(i), (i + round + 1) % 600,
                       i % 10 == 0 ? LongText(3000000 + round * 100000 + i) : "Stopped " + std::to_string(round));
    }
    double seconds[2] = {}, gaps[2] = {}, still[2] = {}, escWait = 0, escStill = 0;
    for (int side = 0; side < 3; ++side) {
      // Side 2: the large log again, the import stopped by Esc.
      const fs::path log = side == 1 ? small : large;
      if (side == 1) {
        w.Log().CloseFile();
        fs::remove_all(folder / "small");
        fs::copy(kept, folder / "small");
      }
      if (!w.OpenLog(log.wstring())) Fail("a log did not open");
      const int32_t records = w.RecordCount();
      const fs::path file = log.parent_path() / "visits10000.txt";
      WriteNotes(file, side == 2 ? stopped : notes);
      g_last_tick = 0;
      g_longest_gap = 0;
      g_shown.changes.clear();
      g_shown.texts.clear();
      const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
      const auto start = std::chrono::steady_clock::now();
      const unsigned long long startTick = GetTickCount64();
      g_last_tick = startTick;
      std::atomic<unsigned long long> pressed{0};
      std::thread presser;
      g_press_now = false;
      g_press_at = side == 2 ? escAt[round % std::size(escAt)] : 0;
      if (side == 2) {
        presser = std::thread([&, handle = w.Handle, moment = 20 + 13 * round] {
          while (!g_press_now) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          std::this_thread::sleep_for(std::chrono::milliseconds(moment));
          pressed = GetTickCount64();
          PostMessageW(handle, WM_KEYDOWN, VK_ESCAPE, 0);
        });
      }
      w.ImportFieldNotes(file.wstring());
      UpdateWindow(w.Handle);
      const unsigned long long endTick = GetTickCount64();
      g_press_now = true;  // a thread still waiting goes
      if (presser.joinable()) presser.join();
      Tick(nullptr, 0, 0, 0);
      KillTimer(nullptr, timer);
      if (side == 2) {
        if (pressed == 0 || pressed > endTick) Fail("Esc came after the import's end");
        escWait = AnswerTime(pressed, endTick);
        escStill = LongestStill(startTick, endTick);
        gaps[0] = std::max(gaps[0], static_cast<double>(g_longest_gap) / 1000);
        // Stopped: the log as it was.
        TPDALogRecord record;
        const int32_t first = w.Log().FindCode(Cp1252ToUtf16(Code(0)), -1);
        if (w.RecordCount() != records || first < 0 || !w.Log().ReadRecord(first, record) ||
            w.Log().FullLogText(record, first) != Cp1252ToUtf16(LongText(2000000 + round * 100000)))
          Fail("the import stopped by Esc changed the log");
        continue;
      }
      seconds[side] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      gaps[side] = static_cast<double>(g_longest_gap) / 1000;
      still[side] = LongestStill(startTick, endTick);
      TPDALogRecord record;
      const int32_t first = w.Log().FindCode(Cp1252ToUtf16(Code(0)), -1);
      const int32_t added = std::max(0, visits - (side == 0 ? n : small_n));
      if (w.RecordCount() != records + added || first < 0 || !w.Log().ReadRecord(first, record) ||
          w.Log().FullLogText(record, first) != Cp1252ToUtf16(LongText(2000000 + round * 100000)))
        Fail("the import of 10,000 visits did not store them");
    }
    if (round == 0) continue;  // warm-up
    std::printf("round10000 %d %.6f %.6f gap %.3f %.3f still %.3f %.3f esc %.3f %.3f\n", round, seconds[0], seconds[1],
                gaps[0], gaps[1], still[0], still[1], escWait, escStill);
    std::fflush(stdout);
  }
  w.Log().CloseFile();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
