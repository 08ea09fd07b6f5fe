// Timing our code against a peer command side by side: each round runs every
// contender once, in turn, so machine load hits them alike; the medians are
// compared.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zelkor::bench {

inline double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A shell command, its output discarded; false when it fails.
inline bool RunQuietly(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

struct Contender {
  std::string name;
  std::function<void()> run;
  std::vector<double> times;
};

// Runs the rounds and prints one BENCH line per peer (contenders[0] is ours).
inline void CompareInRounds(const std::string& benchName, std::vector<Contender>& contenders, int rounds) {
  for (int r = 0; r < rounds; ++r)
    for (auto& c : contenders) c.times.push_back(Seconds(c.run));
  const double ours = Median(contenders[0].times);
  for (size_t i = 1; i < contenders.size(); ++i) {
    const double peer = Median(contenders[i].times);
    std::printf("BENCH %s ours=%.6f peer=%s:%.6f ratio=%.3f\n", benchName.c_str(), ours, contenders[i].name.c_str(),
                peer, ours / peer);
  }
}

}  // namespace zelkor::bench
