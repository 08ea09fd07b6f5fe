// Timing our code against peers, the one way every benchmark here measures:
// one warm-up round first (caches, page cache, lazy set-up), then at least
// kMinRounds rounds in which every contender runs once, in turn, so that
// machine load hits them alike; the medians of the rounds are compared.
//
// A contender is either timed from outside (`run`) or measures itself
// (`timed` returns its own seconds, for work that runs in another process
// whose start-up must not count, see TPythonWorker).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelkor::bench {

inline constexpr int kMinRounds = 5;

inline double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A shell command, its output discarded; false when it fails.
inline bool RunQuietly(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

struct Contender {
  std::string name;
  std::function<void()> run;
  std::vector<double> times;
  std::function<double()> timed = nullptr;  // when set, used instead of timing `run`

  double Once() const { return timed ? timed() : Seconds(run); }
  double MedianSeconds() const { return Median(times); }
};

// The warm-up round and then max(rounds, kMinRounds) interleaved rounds; each
// contender's times are the rounds' times divided by `per` (seconds per item
// when one run handles `per` items).
inline void MeasureInRounds(std::vector<Contender>& contenders, int rounds, double per = 1) {
  for (auto& c : contenders) c.Once();
  for (int r = 0; r < std::max(rounds, kMinRounds); ++r)
    for (auto& c : contenders) c.times.push_back(c.Once() / per);
}

// Seconds as text: fixed for whole runs, scientific below a millisecond.
inline std::string FormatSeconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, s >= 1e-3 ? "%.6f" : "%.3e", s);
  return text;
}

inline void PrintLine(const std::string& benchName, double ours, const std::string& peerName, double peer,
                      const std::string& extra = "") {
  std::printf("BENCH %s ours=%s peer=%s:%s ratio=%.3f%s%s\n", benchName.c_str(), FormatSeconds(ours).c_str(),
              peerName.c_str(), FormatSeconds(peer).c_str(), ours / peer, extra.empty() ? "" : " ", extra.c_str());
  std::fflush(stdout);
}

// Measures (contenders[0] is ours) and prints one BENCH line per peer.
inline void CompareInRounds(const std::string& benchName, std::vector<Contender>& contenders, int rounds,
                            double per = 1, const std::string& extra = "") {
  MeasureInRounds(contenders, rounds, per);
  const double ours = contenders[0].MedianSeconds();
  for (size_t i = 1; i < contenders.size(); ++i)
    PrintLine(benchName, ours, contenders[i].name, contenders[i].MedianSeconds(), extra);
}

// A python3 process that keeps running between rounds, so that its start-up
// and imports never count. `setup` is Python code that defines `work()`,
// returning a str; each Timed() call runs work() once and returns the seconds
// Python measured, and Result() returns work()'s text for the equality check.
class TPythonWorker {
 public:
  explicit TPythonWorker(const std::string& setup) {
    const std::string program = setup +
                                "\nimport sys, time\n"
                                "while True:\n"
                                "    line = sys.stdin.readline()\n"
                                "    if not line: break\n"
                                "    if line.startswith('result'):\n"
                                "        r = work().encode()\n"
                                "        sys.stdout.buffer.write(b'%d\\n' % len(r) + r)\n"
                                "    else:\n"
                                "        t = time.perf_counter(); work(); t = time.perf_counter() - t\n"
                                "        sys.stdout.buffer.write(b'%r\\n' % t)\n"
                                "    sys.stdout.buffer.flush()\n";
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execl("/usr/bin/python3", "python3", "-c", program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~TPythonWorker() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  TPythonWorker(const TPythonWorker&) = delete;
  TPythonWorker& operator=(const TPythonWorker&) = delete;

  double Timed() {
    Ask("time");
    char line[64];
    if (!std::fgets(line, sizeof line, from_)) throw std::runtime_error("python3 worker failed");
    return std::strtod(line, nullptr);
  }
  std::string Result() {
    Ask("result");
    size_t length = 0;
    if (std::fscanf(from_, "%zu", &length) != 1 || std::fgetc(from_) != '\n')
      throw std::runtime_error("python3 worker failed");
    std::string text(length, '\0');
    if (std::fread(text.data(), 1, length, from_) != length) throw std::runtime_error("python3 worker failed");
    return text;
  }

 private:
  void Ask(const char* what) {
    std::fprintf(to_, "%s\n", what);
    std::fflush(to_);
  }

  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace zelkor::bench
