// The script interpreter on three workloads, against the same algorithms in
// Lua 5.4 and CPython, timed in one run:
//   vm-loop   a counting loop of 10^8 iterations
//   vm-fib    recursive FIB(32)
//   vm-sieve  a sieve over the largest array the stack allows, repeated
// Prints "BENCH vm-<name> ours=<s> peer=lua5.4:<s> ratio=<ours/peer>" and the
// same with "-python" appended against CPython; each side's printed result is
// compared so a wrong run cannot look fast.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "script/script_builtins_compile.h"
#include "script/script_compiler.h"
#include "script/script_interpreter.h"

namespace {

using namespace zelkor;

struct TWorkload {
  const char* name;
  const char* script;
  const char* lua;
  const char* python;
};

const TWorkload kWorkloads[] = {
    {"vm-loop",
     "PROGRAM LOOP; VAR I, N: INTEGER;\r\nBEGIN N := 0; FOR I := 1 TO 100000000 DO N := N + 1; WRITE(N:1); END.\r\n",
     "local n = 0\nfor i = 1, 100000000 do n = n + 1 end\nio.write(n)\n",
     "def main():\n    n = 0\n    for i in range(1, 100000001):\n        n = n + 1\n    return n\nr = main()\n"
     "import sys\nsys.stdout.write(str(r))\n"},
    {"vm-fib",
     "PROGRAM FIBS;\r\nFUNCTION FIB(N: INTEGER): INTEGER;\r\nBEGIN IF N < 2 THEN FIB := N ELSE FIB := FIB(N - 1) + "
     "FIB(N - 2); END;\r\nBEGIN WRITE(FIB(32):1); END.\r\n",
     "local function fib(n) if n < 2 then return n else return fib(n - 1) + fib(n - 2) end end\nio.write(fib(32))\n",
     "def fib(n):\n    return n if n < 2 else fib(n - 1) + fib(n - 2)\nimport sys\nsys.stdout.write(str(fib(32)))\n"},
    {"vm-sieve",
     "PROGRAM SIEVE; VAR F: ARRAY [2..2980] OF BOOLEAN; R, I, J, C: INTEGER;\r\nBEGIN\r\n"
     "FOR R := 1 TO 3000 DO BEGIN\r\n  FOR I := 2 TO 2980 DO F[I] := TRUE;\r\n  C := 0;\r\n"
     "  FOR I := 2 TO 2980 DO IF F[I] THEN BEGIN\r\n    C := C + 1; J := I + I;\r\n"
     "    WHILE J <= 2980 DO BEGIN F[J] := FALSE; J := J + I END\r\n  END\r\nEND;\r\nWRITE(C:1);\r\nEND.\r\n",
     "local f = {}\nlocal c = 0\nfor r = 1, 3000 do\n  for i = 2, 2980 do f[i] = true end\n  c = 0\n"
     "  for i = 2, 2980 do if f[i] then\n    c = c + 1\n    local j = i + i\n"
     "    while j <= 2980 do f[j] = false; j = j + i end\n  end end\nend\nio.write(c)\n",
     "def main():\n    f = [False] * 2981\n    c = 0\n    for r in range(3000):\n"
     "        for i in range(2, 2981):\n            f[i] = True\n        c = 0\n"
     "        for i in range(2, 2981):\n            if f[i]:\n                c = c + 1\n                j = i + i\n"
     "                while j <= 2980:\n                    f[j] = False\n                    j = j + i\n    return c\n"
     "r = main()\nimport sys\nsys.stdout.write(str(r))\n"},
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the script once; its output (the result) goes to output.
double RunOurs(const char* script, std::string& output) {
  auto program = std::make_unique<TScriptProgram>();
  TScriptCompileOptions options;
  options.Builtins = &ScriptBuiltins();
  double seconds = -1;
  options.Run = [&](TScriptProgram& p) {
    const TScriptHooks hooks;
    const auto start = std::chrono::steady_clock::now();
    RunScript(p, hooks, output);
    seconds = Seconds(start);
  };
  ScriptParse(script, *program, options);
  return seconds;
}

// The peer's wall time for the whole program minus its start-up (an empty program).
double RunPeer(const std::string& interpreter, const char* source, std::string& output) {
  const std::string file = "/tmp/zelkor_vm_bench_peer_" + std::to_string(::getpid());
  auto time = [&](const char* text, std::string& out) {
    FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return -1.0;
    std::fputs(text, f);
    std::fclose(f);
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen((interpreter + " " + file).c_str(), "r");
    if (!pipe) return -1.0;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (pclose(pipe) != 0) return -1.0;
    return Seconds(start);
  };
  std::string ignored;
  const double startUp = time("", ignored);
  const double total = time(source, output);
  std::remove(file.c_str());
  return (total < 0 || startUp < 0) ? -1.0 : total - startUp;
}

void Report(const char* name, const char* suffix, double ours, const char* peer, double theirs) {
  std::printf("BENCH %s%s ours=%.3f peer=%s:%.3f ratio=%.3f\n", name, suffix, ours, peer, theirs, ours / theirs);
  std::fflush(stdout);
}

void Compare() {
  for (const TWorkload& w : kWorkloads) {
    std::string ours, lua, python;
    const double t = RunOurs(w.script, ours);
    const double tl = RunPeer("lua5.4", w.lua, lua);
    const double tp = RunPeer("/usr/bin/python3", w.python, python);
    if (t < 0 || ours.empty()) {
      std::printf("BENCH %s failed: %s\n", w.name, ours.c_str());
      continue;
    }
    if (tl > 0 && lua == ours) Report(w.name, "", t, "lua5.4", tl);
    else std::printf("BENCH %s skipped: lua5.4 missing or printed %s (ours %s)\n", w.name, lua.c_str(), ours.c_str());
    if (tp > 0 && python == ours) Report(w.name, "-python", t, "python", tp);
    else std::printf("BENCH %s-python skipped: printed %s (ours %s)\n", w.name, python.c_str(), ours.c_str());
  }
}

void BM_ScriptFib(benchmark::State& state) {
  const char* script = kWorkloads[1].script;
  for (auto _ : state) {
    std::string out;
    benchmark::DoNotOptimize(RunOurs(script, out));
  }
}
BENCHMARK(BM_ScriptFib)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Compare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
