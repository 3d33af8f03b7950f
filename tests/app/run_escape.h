#pragma once

// Runs the built escape executable (ESCAPE_BIN) as a user would, collecting
// its exit code and both output streams.

#include <string>
#include <vector>

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs escape with `args` to its end, or kills it at a generous deadline (a failure).
RunResult RunEscape(std::vector<std::string> args);
