#pragma once

// Runs a program as a user would from a shell, for the tests that drive built
// executables: output captured, and a child that hangs is killed at a deadline
// instead of holding the whole test run.

#include <string>
#include <vector>

namespace engine::testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally (killed, not started)
    bool timedOut = false;
    std::string out;
    std::string err;
};

struct ProgramOptions {
    std::string input;               // written to its standard input, then closed
    std::vector<std::string> unset;  // environment variables it runs without
    double seconds = 90;             // the deadline; generous, for hangs only
};

/// Runs `argv` (argv[0] searched on PATH when it has no slash) and waits for it, at
/// most `options.seconds`: then the child and everything it started are killed and
/// the run is reported timed out (a test failure is added).
ProgramRun RunProgram(std::vector<std::string> argv, const ProgramOptions& options = {});

/// The escape executable the tests were built with (ESCAPE_BIN), run with `args`.
ProgramRun RunEscapeBinary(std::vector<std::string> args, const ProgramOptions& options = {});

}  // namespace engine::testing
