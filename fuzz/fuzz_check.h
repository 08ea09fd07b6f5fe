#pragma once
// A property a fuzz target checks besides crashes: when it fails, the run
// stops as on a crash, which libFuzzer and the replay in the test build report
// with the input.
inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}
