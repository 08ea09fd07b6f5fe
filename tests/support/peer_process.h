// Runs an independent reference tool (a Debian program such as GeodSolve,
// cs2cs, fpc or python3) through the shell, feeding it input and reading what
// it prints, so tests can compare against it side by side. Native build only:
// under Wine there is no Linux tool to start, and every call reports failure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor::test_support {

// Runs `command` with `input` on standard input and returns its standard
// output; nullopt when it cannot be started or exits with a non-zero status.
// The input goes through a temporary file, so large inputs cannot deadlock
// against a tool that writes before it has read everything.
std::optional<std::string> RunPeerText(const std::string& command, const std::string& input = {});

// Runs `command` with one input line per element and splits its output into
// lines (without the '\n'). False when it cannot be started or exits with a
// non-zero status; `output_lines` then holds whatever it printed.
bool RunPeer(const std::string& command, const std::vector<std::string>& input_lines,
             std::vector<std::string>& output_lines);

// `text` cut at each '\n' (which is dropped); a last line without one counts
// too, an empty one after the last '\n' does not.
std::vector<std::string> SplitLines(const std::string& text);

// Bytes as lower-case hexadecimal, two digits each: how byte strings travel to
// a peer on a text line and show in a failure message.
std::string LowerHex(std::string_view bytes);

// True when `command_probe` (e.g. "command -v cs2cs", "fpc -iV") runs and
// exits with status 0; its output is discarded.
bool PeerAvailable(const std::string& command_probe);

// Fails the test when a peer is missing: the set-up installs every peer, so a
// missing one is a fault of the machine, never a reason to skip silently.
#define ZELKOR_REQUIRE_PEER(probe)                             \
  if (!::zelkor::test_support::PeerAvailable(probe))                \
  FAIL() << "peer missing (" << (probe) << "): tools/setup.sh installs it"

// Debian's interpreter when present: a python3 earlier on PATH may not see
// Debian's python3-* modules (python3-roman).
std::string DebianPython();

// Standard output of `program` run by DebianPython() with `input` on standard
// input (its error output discarded); nullopt when it fails.
std::optional<std::string> RunPython(const std::string& program, const std::string& input = {});

// True when `import <module>` works in DebianPython().
bool PythonHasModule(const std::string& module);

}  // namespace zelkor::test_support
