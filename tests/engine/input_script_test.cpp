/*
 * Checks that input scripts survive a round trip through text, that bad text is reported by line,
 * and that playback and recording agree on the frame where each action lands. Small builders make
 * the expected actions, which are compared with what InputScript::Parse returns. The player tests
 * drive an InputState by hand: Prepare once, then BeginFrame and Step for each frame, in that
 * order. PlayAndRecord wraps the same loop and lets an observer on the state feed an
 * InputRecorder, so that a recorded script can be played again and compared with the first run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace {

using engine::InputAction;
using engine::InputScript;
using engine::InputScriptPlayer;
using engine::InputState;
using engine::Vector2;
using Kind = InputAction::Kind;

// Fields not set here keep their defaults, which is what the parser is expected to leave in them
// too.
InputAction At(Kind kind, Vector2 p, int finger = 0) {
    InputAction a;
    a.kind = kind;
    a.point = p;
    a.finger = finger;
    return a;
}
// An action aimed at a named object has no point of its own; the player's lookup supplies the
// position during playback.
InputAction On(Kind kind, std::string name) {
    InputAction a;
    a.kind = kind;
    a.object = std::move(name);
    return a;
}
InputAction Wait(double s) {
    InputAction a;
    a.kind = Kind::Wait;
    a.seconds = s;
    return a;
}
InputAction KeyAct(Kind kind, engine::KeyCode k) {
    InputAction a;
    a.kind = kind;
    a.key = k;
    return a;
}

// A quote and a backslash in a name have to be escaped, and 1.0 / 3.0 has no finite decimal form,
// so Write must give enough digits for Parse to get the same double back. A short form such as
// 0.333333 would parse to another value.
TEST(InputScript, WriteThenParseGivesTheSameScript) {
    InputScript script;
    script.mode = InputScript::Mode::Touch;
    script.actions = {
        Wait(0.25),
        At(Kind::Press, {120.5f, 340}),
        On(Kind::Move, "Key \"Drawer\" \\ 2"),
        At(Kind::Release, {0.1f, 1e6f}, 3),
        At(Kind::Cancel, {}, 1),
        KeyAct(Kind::Key, engine::KeyCode::Escape),
        KeyAct(Kind::KeyDown, engine::KeyCode::UpArrow),
        KeyAct(Kind::KeyUp, engine::KeyCode::UpArrow),
        Wait(1.0 / 3.0),
    };
    std::string error;
    auto back = InputScript::Parse(script.Write(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, script);
}

TEST(InputScript, ReadsCommentsNamesAndDefaults) {
    auto script = InputScript::Parse(
        "# a level's solution\n"
        "\n"
        "press @Drawer   # shorthand name\n"
        "release \"Main Camera\"\n"
        "press 1 2 finger 4\n");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->mode, InputScript::Mode::Mouse);
    // Five lines give three actions: the comment line and the blank line add none, and the # after
    // @Drawer ends the useful part of that line.
    ASSERT_EQ(script->actions.size(), 3u);
    EXPECT_EQ(script->actions[0], On(Kind::Press, "Drawer"));
    EXPECT_EQ(script->actions[1], On(Kind::Release, "Main Camera"));
    EXPECT_EQ(script->actions[2], At(Kind::Press, {1, 2}, 4));
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait\n", "line 1: wait needs"},
        {"wait -1\n", "line 1: wait needs"},
        {"\njump 1 2\n", "line 2: unknown action 'jump'"},
        {"press 1\n", "line 1: press needs a point"},
        {"press \"open\n", "line 1: unterminated"},
        {"press 1 2 3\n", "line 1: unexpected '3'"},
        {"key escape\n", "line 1: key needs a key code"},
        {"mode joystick\n", "line 1: mode must be"},
        {"press 1 nan\n", "line 1: press needs a point"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
        // With position 0, rfind can match only at the start, so this is a prefix test; the rest
        // of the message is free to change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(InputScriptPlayer, PlaysTouchesOnTimeAndFindsObjectsByName) {
    auto script = InputScript::Parse(
        "mode touch\n"
        "press @Drawer\n"
        "wait 0.1\n"
        "move 60 60\n"
        "release 60 60\n"
        "wait 0.05\n"
        "press @Nobody\n");
    ASSERT_TRUE(script);
    // Plays the part of the scene: it knows one name, and nullopt means that no such object
    // exists.
    InputScriptPlayer player(*script, [](std::string_view name) -> std::optional<Vector2> {
        if (name == "Drawer")
            return Vector2(50, 50);
        return std::nullopt;
    });
    InputState state;
    player.Prepare(state);
    EXPECT_TRUE(state.TouchSupported());

    // No wait comes before the press, so the first step already plays it, at the point the lookup
    // gave.
    state.BeginFrame();
    player.Step(1.0 / 60, state);
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].position, Vector2(50, 50));

    // 0.1 s at 60 frames a second: the move is due on the sixth frame after.
    for (int frame = 0; frame < 5; ++frame) {
        state.BeginFrame();
        player.Step(1.0 / 60, state);
        EXPECT_EQ(state.Touches()[0].phase, engine::TouchPhase::Stationary) << frame;
    }
    // After five frames only 5/60 = 0.083 s have passed since the press; the sixth makes 0.1 s.
    // Move and release have no wait between them, so both are played in this step and the touch
    // shows Ended, already at the new position.
    state.BeginFrame();
    player.Step(1.0 / 60, state);
    EXPECT_EQ(state.Touches()[0].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(state.Touches()[0].position, Vector2(60, 60));

    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // 0.05 s is three frames at 60 a second, so four leave one to spare, and the limit keeps a
    // player that never finishes from hanging the test.
    for (int frame = 0; frame < 4 && !player.Finished(); ++frame) {
        state.BeginFrame();
        player.Step(1.0 / 60, state);
    }
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(player.Finished());
    // The press on an unknown object starts no touch: the player logs a message and still reaches
    // the end of the script.
    EXPECT_TRUE(state.Touches().empty());
    EXPECT_TRUE(log.Contains("input script line 7: no scene object named 'Nobody' for press"));
}

TEST(InputScriptPlayer, MouseModeDrivesTheMouseWithTouchSupportOff) {
    auto script = InputScript::Parse("press 5 6\nwait 0.016\nrelease 7 8\nkey 27\n");
    ASSERT_TRUE(script);
    InputScriptPlayer player(*script);
    InputState state;
    // Touch starts switched on, so the check after Prepare proves that mouse mode turned it off.
    state.TouchSupported(true);
    player.Prepare(state);
    EXPECT_FALSE(state.TouchSupported());
    EXPECT_TRUE(state.MousePresent());

    state.BeginFrame();
    player.Step(0.016, state);
    EXPECT_TRUE(state.MouseButtonDownThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(5, 6));
    EXPECT_TRUE(state.Touches().empty());

    // The wait equals one step of 0.016 s, so the release and the key are both due in the second
    // frame.
    state.BeginFrame();
    player.Step(0.016, state);
    EXPECT_TRUE(state.MouseButtonUpThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(7, 8));
    EXPECT_TRUE(state.KeyDownThisFrame(engine::KeyCode::Escape));

    // One key line gives a down in the frame it lands on and an up in the next, so a third frame
    // is run to see the key go up.
    state.BeginFrame();
    player.Step(0.016, state);
    EXPECT_TRUE(state.KeyUpThisFrame(engine::KeyCode::Escape));
    EXPECT_TRUE(player.Finished());
}

// Plays `script` for `frames` frames of `dt`, recording what reaches the state:
// the frame each action landed on, and the script a recorder makes of it.
struct Replay {
    // Frames count from 1. A key line adds two entries, one for its down and one for its up.
    std::vector<int> landed;
    InputScript recorded;
};
Replay PlayAndRecord(const InputScript& script, float dt, int frames) {
    Replay out;
    InputScriptPlayer player(script);
    engine::InputRecorder recorder(script.mode);
    InputState state;
    player.Prepare(state);
    // Declared outside the loop because the observer captures it by reference and must read the
    // number of the frame being played.
    int frame = 0;
    state.SetObserver([&](const InputAction& a) {
        out.landed.push_back(frame);
        recorder.Add(a);
    });
    for (frame = 1; frame <= frames; ++frame) {
        state.BeginFrame();
        // The recorder enters the new frame before Step, so actions reported during the step are
        // recorded as part of this frame.
        recorder.BeginFrame(dt);
        player.Step(dt, state);
    }
    out.recorded = recorder.Script();
    return out;
}

TEST(InputRecorder, ReplayLandsEveryActionOnItsFrameAndRecordsTheSameScriptAgain) {
    struct Case {
        const char* script;
        float dt;
        std::vector<int> frames;  // where the actions land
    };
    // An action lands on the first frame at or after its time, and the next wait counts from that
    // frame, not from the exact time in the script. In the last case 0.2 / 0.016 = 12.5 frames,
    // rounded up to 13, so the press lands on frame 1 + 13 = 14. The next wait, 0.02 / 0.016 =
    // 1.25, rounds up to 2 and gives 16; exact times added up, 0.22 / 0.016 = 13.75, would give
    // 15.
    const Case cases[] = {
        {"wait 0.5\npress 10 10\nwait 0.1\nrelease 10 10\n", 1.0f / 60, {31, 37}},
        {"press 1 1\nmove 2 2\nwait 0.25\nrelease 2 2\n", 0.25f, {1, 1, 2}},
        // The key goes up a frame after it went down; the next wait counts from the down.
        {"wait 0.517\nkey 27\nwait 1\npress 3 3\n", 1.0f / 60, {33, 34, 93}},
        {"wait 0.05\npress 4 4\nwait 0.3\nrelease 4 4\n", 0.1f, {2, 5}},
        {"wait 0.0333\npress 5 5\nwait 2\nrelease 5 5\n", 1.0f / 30, {2, 62}},
        {"wait 0.2\npress 6 6\nwait 0.02\nrelease 6 6\n", 0.016f, {14, 16}},
    };
    for (const Case& c : cases) {
        auto script = InputScript::Parse(c.script);
        ASSERT_TRUE(script) << c.script;
        // The latest action in the table lands on frame 93, so 200 frames play every script to its
        // end.
        const Replay first = PlayAndRecord(*script, c.dt, 200);
        EXPECT_EQ(first.landed, c.frames) << c.script;
        // The recording replays onto the same frames and records itself again.
        const Replay second = PlayAndRecord(first.recorded, c.dt, 200);
        EXPECT_EQ(second.landed, first.landed) << first.recorded.Write();
        EXPECT_EQ(second.recorded, first.recorded) << first.recorded.Write();
    }
}

TEST(InputRecorder, WritesTheRoundestWaitThatLandsOnTheFrame) {
    auto script = InputScript::Parse("wait 0.5\npress 1 1\nwait 0.1\nrelease 1 1\n");
    ASSERT_TRUE(script);
    // At 60 frames a second a wait above 29/60 = 0.483 s and up to 0.5 s always makes 30 frames,
    // so several texts would replay alike; the shortest decimal, 0.5, is the one expected. The
    // mode line is written even though the source script had none.
    const Replay replay = PlayAndRecord(*script, 1.0f / 60, 60);
    EXPECT_EQ(replay.recorded.Write(), "mode mouse\nwait 0.5\npress 1 1\nwait 0.1\nrelease 1 1\n");
}

}  // namespace
