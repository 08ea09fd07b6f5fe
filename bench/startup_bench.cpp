// Start-up time of Zelkor.exe under Wine: from starting the program until its
// main window shows the tool menu, against a minimal Win32 program that shows
// one empty window, both in the page colour. "Shown" is read from the X
// display: the first time a point of the window's client area has that
// colour. Needs Zelkor.exe and empty_window.exe of the win build (make bench
// builds both; ZELKOR_WIN_BUILD names the folder, build/win by default); runs
// itself under xvfb-run when no X display is set.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_peer_timing.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr unsigned long kPageColour = 0x7A8AC4;  // RGB(122, 138, 196)

std::optional<Window> FindWindow(Display* d, Window w, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    if (same) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) found = FindWindow(d, children[i], title);
  if (children) XFree(children);
  return found;
}

// The window's pixel at (x, y), when the window is mapped.
std::optional<unsigned long> PixelAt(Display* d, Window w, int fx, int fy) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
  XImage* image = XGetImage(d, w, a.width * fx / 100, a.height * fy / 100, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return p;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Seconds until the program's window shows the page colour; negative on a failure.
double TimeStart(Display* d, const fs::path& wine_exec, const fs::path& exe, const char* title) {
  const auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(wine_exec.c_str(), wine_exec.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  double seconds = -1;
  std::optional<Window> w;
  while (Clock::now() - t0 < std::chrono::seconds(60)) {
    if (!w) w = FindWindow(d, DefaultRootWindow(d), title);
    // A point low in the middle of the client area: background on the tool
    // menu's first page.
    if (w && PixelAt(d, *w, 50, 90) == kPageColour) {
      seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (w) {
    XKillClient(d, *w);
    XSync(d, False);
  }
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return seconds;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = ZELKOR_SOURCE_DIR;
  const char* winBuild = std::getenv("ZELKOR_WIN_BUILD");
  const fs::path win = winBuild && *winBuild ? fs::path(winBuild) : root / "build/win";
  const fs::path zelkor = win / "bin/Zelkor.exe";
  const fs::path empty = win / "tests/e2e-app/empty_window.exe";
  const fs::path wine_exec = root / "tools/wine-exec.sh";
  if (!fs::exists(zelkor) || !fs::exists(empty)) {
    std::printf("BENCH startup skipped: %s has no Zelkor.exe or empty_window.exe (make bench builds them)\n",
                win.c_str());
    return 0;
  }
  if (!std::getenv("DISPLAY")) {
    if (argc > 1 && std::strcmp(argv[1], "--no-xvfb") == 0) {
      std::printf("BENCH startup skipped: no X display\n");
      return 0;
    }
    execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", argv[0], "--no-xvfb",
           static_cast<char*>(nullptr));
    std::printf("BENCH startup skipped: no X display and no xvfb-run\n");
    return 0;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::printf("BENCH startup skipped: cannot open the X display\n");
    return 0;
  }
  XSetErrorHandler(IgnoreErrors);
  bool failed = false;
  const auto start = [&](const fs::path& exe, const char* title) {
    return [&failed, d, &wine_exec, exe, title] {
      const double seconds = TimeStart(d, wine_exec, exe, title);
      failed = failed || seconds < 0;
      return seconds;
    };
  };
  // The warm-up round also fills the Wine prefix and the file caches.
  std::vector<zelkor::bench::Contender> contenders = {{"ours", nullptr, {}, start(zelkor, "Zelkor")},
                                                      {"empty-window", nullptr, {}, start(empty, "EmptyWindow")}};
  zelkor::bench::MeasureInRounds(contenders, 7);
  XCloseDisplay(d);
  if (failed) {
    std::printf("BENCH startup failed: a window did not show within 60 s\n");
    return 1;
  }
  zelkor::bench::PrintLine("startup", contenders[0].MedianSeconds(), "empty-window", contenders[1].MedianSeconds());
  return 0;
}
