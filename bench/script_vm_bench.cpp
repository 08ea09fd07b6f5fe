// The script interpreter against Lua 5.4 and CPython on programs written the
// way scripts are written (bench/vm_suite: <name>.pas, and its twins
// <name>.lua and <name>.py that print the same result).
//
// Every program is first run once on every side and the outputs compared, so
// a wrong run cannot look fast (that run is also the warm-up). Then each round
// runs every contender once, in turn: our compile and run with fused
// instructions, the same with fusion off, each peer on the program and each
// peer on an empty program (its start-up, which is subtracted). Times are the
// processor time each side used (ours: this process's; a peer's: its
// process's, as its parent sees it), so machine load that keeps a side
// waiting does not count against it. The medians are reported:
//   BENCH vm-<name> ours=<s> peer=lua5.4:<s> ratio=<ours/peer>
//   BENCH vm-<name>-nofuse ours=<s> peer=lua5.4:<s> ratio=...
//   BENCH vm-<name>-python ours=<s> peer=python:<s> ratio=...
// and over the suite (the programs marked so) the geometric means:
//   BENCH vm-suite ours=<s> peer=lua5.4:<s> ratio=<x> worst=<program>:<x>
//
// Arguments: program names to run only those; --rounds N (at least 5);
// --check only compares the outputs.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "script/script_builtins_compile.h"
#include "script/script_compiler.h"
#include "script/script_interpreter.h"

namespace {

using namespace zelkor;
using zelkor::bench::Median;

struct TProgram {
  const char* name;
  // Part of the summary. Left out, their lines still printed: the three
  // counting programs, single loops rather than scripts, and the table, whose
  // millisecond is below the resolution of a peer's processor time (the
  // kernel counts a child's time in scheduler ticks).
  bool suite;
};

const TProgram kPrograms[] = {
    {"collatz", true},  {"quicksort", true}, {"leibniz", true}, {"gcd_nested", true}, {"matmul", true},
    {"mandel", true},   {"particles", true}, {"tak", true},     {"queens", true},     {"scrabble", true},
    {"life", true},     {"matrix_norm", true}, {"simpson", true}, {"table", false},    {"loop", false},
    {"fib", false},     {"sieve", false},
};

const char* const kLua = "lua5.4";
const char* const kPython = "/usr/bin/python3";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Our side: compile and run; false when the compile or the run fails.
// Line ends become "\n" as the peers print them.
bool RunOurs(const std::string& source, bool fuse, std::string& output) {
  auto program = std::make_unique<TScriptProgram>();
  TScriptCompileOptions options;
  options.Builtins = &ScriptBuiltins();
  std::string errors;
  options.ErrorHook = [&](int32_t number, int32_t line, int32_t column, int32_t) {
    errors += "error " + std::to_string(number) + " at " + std::to_string(line) + ":" + std::to_string(column) + "\n";
  };
  bool finished = false;
  std::string raw;
  options.Run = [&](TScriptProgram& p) {
    TScriptRunControl control;
    control.FuseInstructions = fuse;
    const TScriptHooks hooks;
    finished = RunScript(p, hooks, raw, control).RunState == RunFinished;
  };
  const bool compiled = ScriptParse(source, *program, options) == 0;
  output.clear();
  for (size_t k = 0; k < raw.size(); ++k)
    if (!(raw[k] == '\r' && k + 1 < raw.size() && raw[k + 1] == '\n')) output += raw[k];
  if (!compiled) output = errors;
  return compiled && finished;
}

// A peer on a file; false when it fails.
bool RunPeer(const std::string& interpreter, const std::string& file, std::string& output) {
  output.clear();
  FILE* pipe = popen((interpreter + " " + file).c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe) == 0;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double OwnCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TimeOurs(const std::string& source, bool fuse) {
  std::string ignored;
  const double start = OwnCpuSeconds();
  RunOurs(source, fuse, ignored);
  return OwnCpuSeconds() - start;
}

// The peer's processor time, its shell's included (the empty program pays it too).
double TimePeer(const std::string& interpreter, const std::string& file) {
  std::string ignored;
  const double start = ChildrenCpuSeconds();
  RunPeer(interpreter, file, ignored);
  return ChildrenCpuSeconds() - start;
}

struct TTimes {
  std::vector<double> ours, nofuse, lua, luaEmpty, python, pythonEmpty;
};

struct TResult {
  std::string name;
  double ours, nofuse, lua, python;
};

void Line(const std::string& name, double ours, const char* peer, double theirs) {
  std::printf("BENCH %s ours=%.4f peer=%s:%.4f ratio=%.3f\n", name.c_str(), ours, peer, theirs, ours / theirs);
  std::fflush(stdout);
}

// Times one program; false (with a line saying why) when a side fails or the
// outputs differ.
bool Measure(const std::string& dir, const std::string& name, int rounds, const std::string& emptyLua,
             const std::string& emptyPython, TResult& result) {
  const std::string source = ReadFile(dir + "/" + name + ".pas") + "\r\n";
  const std::string lua = dir + "/" + name + ".lua";
  const std::string python = dir + "/" + name + ".py";
  std::string ours, nofuse, luaOut, pythonOut;
  const bool ok = RunOurs(source, true, ours);
  const bool okNofuse = RunOurs(source, false, nofuse);
  if (!ok || !okNofuse || ours != nofuse) {
    std::printf("BENCH vm-%s failed: %s\n", name.c_str(), ours.c_str());
    return false;
  }
  if (!RunPeer(kLua, lua, luaOut) || luaOut != ours) {
    std::printf("BENCH vm-%s failed: lua5.4 printed\n%s\nours\n%s\n", name.c_str(), luaOut.c_str(), ours.c_str());
    return false;
  }
  if (!RunPeer(kPython, python, pythonOut) || pythonOut != ours) {
    std::printf("BENCH vm-%s failed: python printed\n%s\nours\n%s\n", name.c_str(), pythonOut.c_str(),
                ours.c_str());
    return false;
  }
  if (rounds == 0) {
    std::printf("vm-%s: all sides print the same\n", name.c_str());
    return true;
  }
  TTimes t;
  for (int r = 0; r < rounds; ++r) {
    t.ours.push_back(TimeOurs(source, true));
    t.lua.push_back(TimePeer(kLua, lua));
    t.nofuse.push_back(TimeOurs(source, false));
    t.python.push_back(TimePeer(kPython, python));
    t.luaEmpty.push_back(TimePeer(kLua, emptyLua));
    t.pythonEmpty.push_back(TimePeer(kPython, emptyPython));
  }
  // A program shorter than the peer's start-up noise still gets a positive time.
  const double floor = 1e-4;
  result = {name, Median(t.ours), Median(t.nofuse), std::max(Median(t.lua) - Median(t.luaEmpty), floor),
            std::max(Median(t.python) - Median(t.pythonEmpty), floor)};
  Line("vm-" + name, result.ours, "lua5.4", result.lua);
  Line("vm-" + name + "-nofuse", result.nofuse, "lua5.4", result.lua);
  Line("vm-" + name + "-python", result.ours, "python", result.python);
  return true;
}

double GeoMean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += std::log(x);
  return std::exp(sum / static_cast<double>(v.size()));
}

void Summary(const std::vector<TResult>& results) {
  if (results.empty()) return;
  std::vector<double> ours, nofuse, lua, python;
  const TResult* worst = &results[0];
  for (const TResult& r : results) {
    ours.push_back(r.ours);
    nofuse.push_back(r.nofuse);
    lua.push_back(r.lua);
    python.push_back(r.python);
    if (r.ours / r.lua > worst->ours / worst->lua) worst = &r;
  }
  std::printf("BENCH vm-suite ours=%.4f peer=lua5.4:%.4f ratio=%.3f worst=%s:%.3f\n", GeoMean(ours), GeoMean(lua),
              GeoMean(ours) / GeoMean(lua), worst->name.c_str(), worst->ours / worst->lua);
  std::printf("BENCH vm-suite-nofuse ours=%.4f peer=lua5.4:%.4f ratio=%.3f\n", GeoMean(nofuse), GeoMean(lua),
              GeoMean(nofuse) / GeoMean(lua));
  std::printf("BENCH vm-suite-python ours=%.4f peer=python:%.4f ratio=%.3f\n", GeoMean(ours), GeoMean(python),
              GeoMean(ours) / GeoMean(python));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::vector<std::string> only;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--rounds" && k + 1 < argc) rounds = std::max(5, std::atoi(argv[++k]));
    else if (arg == "--check") rounds = 0;
    else only.push_back(arg);
  }
  const std::string dir = std::string(ZELKOR_SOURCE_DIR) + "/bench/vm_suite";
  const std::string empty = "/tmp/zelkor_vm_bench_empty_" + std::to_string(::getpid());
  const std::string emptyLua = empty + ".lua", emptyPython = empty + ".py";
  std::ofstream(emptyLua) << "";
  std::ofstream(emptyPython) << "";
  std::vector<TResult> suite;
  bool failed = false;
  for (const TProgram& p : kPrograms) {
    if (!only.empty() && std::find(only.begin(), only.end(), p.name) == only.end()) continue;
    TResult result;
    if (!Measure(dir, p.name, rounds, emptyLua, emptyPython, result)) failed = true;
    else if (p.suite) suite.push_back(result);
  }
  if (failed) std::printf("BENCH vm-suite failed: a program's sides disagree\n");
  else if (rounds > 0) Summary(suite);
  std::remove(emptyLua.c_str());
  std::remove(emptyPython.c_str());
  return 0;
}
