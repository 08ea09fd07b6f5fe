// Runs a command-line peer tool (a Debian package such as geographiclib-tools)
// on a batch of input lines and returns its output lines. Native build only:
// under Wine there is no Linux tool to start.
#pragma once

#include <string>
#include <vector>

namespace zelkor::testing {

// False when the tool could not be started or failed; `output` then holds
// whatever it printed.
bool RunPeerTool(const std::string& command, const std::vector<std::string>& input,
                 std::vector<std::string>& output);

}  // namespace zelkor::testing
