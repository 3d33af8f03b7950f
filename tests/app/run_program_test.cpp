// The helper that runs escape for these tests: a hung child must not hold the run.

#include "support/run_program.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::testing::ProgramOptions;
using engine::testing::ProgramRun;
using engine::testing::RunProgram;

// Whether the process is there and not a zombie.
bool Running(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

TEST(RunProgram, CapturesOutputInputAndTheExitCode) {
    ProgramOptions options;
    options.input = "hello\n";
    const ProgramRun run =
        RunProgram({"sh", "-c", "read line; echo \"got $line\"; echo oops >&2; exit 3"}, options);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "got hello\n");
    EXPECT_EQ(run.err, "oops\n");
    EXPECT_FALSE(run.timedOut);
}

TEST(RunProgram, AChildThatHangsIsKilledWithWhatItStartedAtTheDeadline) {
    ProgramOptions options;
    options.seconds = 0.3;
    ProgramRun run;
    // The shell starts a second sleeper of its own and prints both ids first.
    EXPECT_NONFATAL_FAILURE(run = RunProgram({"sh", "-c", "sleep 60 & echo $$ $!; wait"}, options),
                            "did not finish within 0.3 s and was killed");
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.exitCode, -1);
    int shell = 0, sleeper = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%d %d", &shell, &sleeper), 2) << run.out;
    EXPECT_EQ(kill(shell, 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the shell is gone";
    // The signal lands a moment later; the orphan may linger as a zombie after it.
    for (int i = 0; i < 200 && Running(sleeper); ++i)
        usleep(5000);
    EXPECT_FALSE(Running(sleeper)) << "what it started is gone too";
}

}  // namespace
