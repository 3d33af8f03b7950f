#include "run_escape.h"

#include "support/run_program.h"

RunResult RunEscape(std::vector<std::string> args) {
    // Through the shared runner: a hung escape is killed at its deadline.
    engine::testing::ProgramRun run = engine::testing::RunEscapeBinary(std::move(args));
    return {run.exitCode, std::move(run.out), std::move(run.err)};
}
