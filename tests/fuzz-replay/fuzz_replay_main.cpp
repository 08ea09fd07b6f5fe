// Runs a fuzz target's entry point in the ordinary test build, so every
// `make test` exercises it: first every seed file, then a fixed number of
// inputs made from the seeds by the mutations fuzzers use (flipped, inserted,
// erased and repeated bytes, the start of one seed joined to the end of
// another). The inputs are the same on every run, so a failure repeats; its
// description is printed when the target aborts or a sanitizer stops the
// program.
//
//   fuzz_replay_<target> <mutants> <seed file or folder>...
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Only a sanitizer runtime defines this; a build without one leaves it null,
// and the abort handler below still names the input.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

std::string g_current = "(none)";

void TellCurrentInput() { std::fprintf(stderr, "fuzz replay: failed on %s\n", g_current.c_str()); }

extern "C" void OnAbort(int) {
  TellCurrentInput();
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Seed {
  std::string name;
  std::string bytes;
};

std::vector<Seed> ReadSeeds(int argc, char** argv) {
  std::vector<Seed> seeds;
  for (int i = 2; i < argc; ++i) {
    const fs::path place = argv[i];
    if (fs::is_regular_file(place)) {
      seeds.push_back({place.string(), ReadFile(place)});
      continue;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(place))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order, so the same mutants
    for (const fs::path& file : files) seeds.push_back({file.string(), ReadFile(file)});
  }
  return seeds;
}

// Bytes a mutation inserts: mostly the characters of text formats.
char SomeByte(std::mt19937& rng) {
  static const char kText[] = " \r\n\t0123456789.,;:-+*/=()[]{}'\"<>NESWnesw";
  if (rng() % 4 == 0) return static_cast<char>(rng() % 256);
  return kText[rng() % (sizeof kText - 1)];
}

std::string Mutate(const std::vector<Seed>& seeds, std::mt19937& rng) {
  std::string s = seeds[rng() % seeds.size()].bytes;
  const int steps = 1 + static_cast<int>(rng() % 4);
  for (int k = 0; k < steps; ++k) {
    const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    const std::size_t room = s.size() - at;
    switch (rng() % 5) {
      case 0:
        if (at < s.size()) s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8)));
        break;
      case 1:
        s.insert(at, 1 + rng() % 8, SomeByte(rng));
        break;
      case 2:
        s.erase(at, room == 0 ? 0 : 1 + rng() % std::min<std::size_t>(room, 16));
        break;
      case 3: {  // a run of the text again, right after itself
        const std::size_t n = room == 0 ? 0 : 1 + rng() % std::min<std::size_t>(room, 64);
        s.insert(at, s.substr(at, n));
        break;
      }
      default: {  // the rest of the text from another seed
        const std::string& other = seeds[rng() % seeds.size()].bytes;
        const std::size_t from = other.empty() ? 0 : rng() % other.size();
        s = s.substr(0, at) + other.substr(from);
        break;
      }
    }
  }
  return s;
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <mutants> <seed file or folder>...\n", argv[0]);
    return 2;
  }
  std::signal(SIGABRT, OnAbort);
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(TellCurrentInput);
  const long mutants = std::strtol(argv[1], nullptr, 10);
  const std::vector<Seed> seeds = ReadSeeds(argc, argv);
  if (seeds.empty()) {
    std::fprintf(stderr, "fuzz replay: no seeds\n");
    return 1;
  }
  for (const Seed& seed : seeds) {
    g_current = "seed " + seed.name;
    Run(seed.bytes);
  }
  std::mt19937 rng(20261214);
  for (long n = 0; n < mutants; ++n) {
    const std::string input = Mutate(seeds, rng);
    g_current = "mutant " + std::to_string(n) + " (" + std::to_string(input.size()) + " bytes)";
    Run(input);
  }
  std::printf("fuzz replay: %zu seeds and %ld mutants passed\n", seeds.size(), mutants);
  return 0;
}
