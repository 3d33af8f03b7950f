// escape --input and --record, run as a user would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

using RunResult = engine::testing::ProgramRun;

RunResult Escape(std::vector<std::string> args) {
    return engine::testing::RunEscapeBinary(std::move(args));
}

// A test writes its script into dir, runs escape on it with the options from Headless, and checks
// the log in err or the recorded file. Runs of one test share the data folder under dir.
class InputReplay : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("escape-input-test-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the full path, ready for an argument list. The stream is closed by then, so escape
    // finds the file complete.
    std::string Write(const std::string& name, const std::string& text) {
        fs::path file = dir / name;
        std::ofstream(file) << text;
        return file.string();
    }
    // Puts the common options first and the test's own behind them: {"--frames", "3"} becomes
    // --headless, --data-dir, dir/data, --frames, 3.
    std::vector<std::string> Headless(std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    fs::path dir;
};

TEST_F(InputReplay, ScriptedTapOnAButtonReachesItsStateMachine) {
    std::string script =
        Write("lamp.txt", "wait 0.2\npress @LampButton\nwait 0.1\nrelease @LampButton\n");
    // The waits come to 0.3 s, 18 frames at 60 a second, so 40 frames see both the press and the
    // release.
    RunResult run = Escape(
        Headless({"--scene", "Sandbox", "--frames", "40", "--fsm-trace", "--input", script}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("'TOGGLE' in 'Off' -> 'On'"), std::string::npos) << run.err;
}

TEST_F(InputReplay, BadScriptIsAOneLineErrorAndNothingRuns) {
    // Three frames are over before the 0.1 s wait is, so the bad second line can be reported only
    // if the whole script is read before it is played.
    std::string script = Write("bad.txt", "wait 0.1\nsqueeze 3 4\n");
    RunResult run = Escape(Headless({"--frames", "3", "--input", script}));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("line 2: unknown action 'squeeze'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot play input script"), std::string::npos) << run.err;

    // Nothing there, a folder, or an endless device: refused before the run, never hung.
    for (const std::string& input :
         {(dir / "none.txt").string(), dir.string(), std::string("/dev/zero")}) {
        RunResult refused = Escape(Headless({"--frames", "3", "--input", input}));
        EXPECT_NE(refused.exitCode, 0) << input;
        EXPECT_NE(refused.err.find("cannot play input script " + input), std::string::npos)
            << refused.err;
    }
}

TEST_F(InputReplay, AnObjectTheSceneLacksIsNamedWithTheScriptFileAndLine) {
    std::string script = Write("key.txt", "wait 0.1\n\npress @Key\nwait 0.1\nrelease 5 5\n");
    RunResult run = Escape(Headless({"--scene", "Sandbox", "--frames", "20", "--input", script}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.err.find("input script " + script + " line 3: no scene object named 'Key' for press"),
        std::string::npos)
        << run.err;
}

TEST_F(InputReplay, RecordingWritesAScriptThatReadsBack) {
    std::string played = Write("in.txt", "wait 0.1\npress 100 200\nwait 0.1\nrelease 110 200\n");
    std::string recorded = (dir / "out.txt").string();
    RunResult run = Escape(Headless({"--frames", "30", "--input", played, "--record", recorded}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto script = engine::InputScript::Load(recorded);
    ASSERT_TRUE(script);
    // The replayed actions were recorded as they reached the input state.
    std::vector<engine::InputAction::Kind> kinds;
    // Waits are left out, so the test does not depend on how the recording splits up the time.
    for (const auto& a : script->actions) {
        if (a.kind != engine::InputAction::Kind::Wait)
            kinds.push_back(a.kind);
    }
    using K = engine::InputAction::Kind;
    // The Move is not in the played script: the press is at x 100 and the release at 110, so the
    // pointer has to travel in between.
    EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Move, K::Release}));
}

// Record a scripted run, replay the recording and record again: the same
// script, and every state machine step on the same frame.
TEST_F(InputReplay, ARecordingReplaysFrameExactly) {
    // The waits add up to 0.9 s, 54 frames at 60 a second, so both taps are complete within the 80
    // frames played below.
    std::string played = Write("in.txt",
                               "mode mouse\nwait 0.5\npress @LampButton\nwait 0.1\n"
                               "release @LampButton\nwait 0.25\npress @LampButton\n"
                               "wait 0.05\nrelease @LampButton\n");
    // Keeps just the state machine lines. The transitions carry their frame number, so comparing
    // two traces as text compares the timing too.
    auto traceOf = [](const std::string& err) {
        std::string trace;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("[fsm] FSM") != std::string::npos)
                trace += line + "\n";
        }
        return trace;
    };
    auto run = [&](const std::string& input, const std::string& record) {
        RunResult result =
            Escape(Headless({"--scene", "Sandbox", "--frames", "80", "--fsm-trace", "--input",
                             input, "--record", (dir / record).string()}));
        // EXPECT, since an ASSERT cannot be used in a lambda that returns a value.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return traceOf(result.err);
    };
    const std::string first = run(played, "first.txt");
    const std::string second = run((dir / "first.txt").string(), "second.txt");
    // Without this check and the next, two empty traces would pass as equal.
    EXPECT_NE(first.find("'TOGGLE' in 'Off' -> 'On' (frame"), std::string::npos) << first;
    EXPECT_NE(first.find("'TOGGLE' in 'On' -> 'Off' (frame"), std::string::npos) << first;
    EXPECT_EQ(second, first);
    auto a = engine::InputScript::Load((dir / "first.txt").string());
    auto b = engine::InputScript::Load((dir / "second.txt").string());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Write(), b->Write());
}

}  // namespace
