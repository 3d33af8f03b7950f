/*
 * Checks the text form of input scripts, their playback and their recording. Scripts are written
 * and parsed back, or parsed from text, and compared action by action with ones built by the small
 * helpers. The player tests prepare an input state for the script's mode, then begin a frame and
 * step the player for each frame, looking at the touches, mouse or keys it has produced. The last
 * test goes the other way and turns timed actions into a script.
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

// Fields that the helpers do not set keep their defaults, so the results can be compared whole
// with parsed actions.
InputAction At(Kind kind, Vector2 p, int finger = 0) {
    InputAction a;
    a.kind = kind;
    a.point = p;
    a.finger = finger;
    return a;
}
// Aims the action at a scene object by name instead of at a point.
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

TEST(InputScript, WriteThenParseGivesTheSameScript) {
    InputScript script;
    script.mode = InputScript::Mode::Touch;
    // The values are chosen to be hard to write: a name with quotes and a backslash, a very large
    // float, and 1/3, which has no short decimal form. The comparison is exact, so the text must
    // keep enough digits.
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
    // There is no mode line, so the script falls back to the mouse. The `#` starts a comment after
    // an action as well as on a line of its own.
    auto script = InputScript::Parse(
        "# a level's solution\n"
        "\n"
        "press @Drawer   # shorthand name\n"
        "release \"Main Camera\"\n"
        "press 1 2 finger 4\n");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->mode, InputScript::Mode::Mouse);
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
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // `error` begins with the expected text.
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
    // The player calls this to turn an object's name into a screen point. An empty result means
    // that no such object exists.
    InputScriptPlayer player(*script, [](std::string_view name) -> std::optional<Vector2> {
        if (name == "Drawer")
            return Vector2(50, 50);
        return std::nullopt;
    });
    InputState state;
    // Preparing comes before the first step, as it sets the input state to the script's mode.
    player.Prepare(state);
    EXPECT_TRUE(state.TouchSupported());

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
    state.BeginFrame();
    player.Step(1.0 / 60, state);
    // Move and release have no wait between them and run in the same step, so the touch goes
    // straight to its end at the new point.
    EXPECT_EQ(state.Touches()[0].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(state.Touches()[0].position, Vector2(60, 60));

    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // The wait of 0.05 s takes three frames. The bound of four allows for rounding and ends the
    // loop even if the player does not finish.
    for (int frame = 0; frame < 4 && !player.Finished(); ++frame) {
        state.BeginFrame();
        player.Step(1.0 / 60, state);
    }
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(player.Finished());
    // An unknown name is logged and its press skipped, and the script still runs to its end.
    EXPECT_TRUE(state.Touches().empty());
    EXPECT_TRUE(log.Contains("no scene object named 'Nobody'"));
}

TEST(InputScriptPlayer, MouseModeDrivesTheMouseWithTouchSupportOff) {
    auto script = InputScript::Parse("press 5 6\nwait 0.016\nrelease 7 8\nkey 27\n");
    ASSERT_TRUE(script);
    InputScriptPlayer player(*script);
    InputState state;
    // Touch is switched on beforehand so that Prepare has something to turn off.
    state.TouchSupported(true);
    player.Prepare(state);
    EXPECT_FALSE(state.TouchSupported());
    EXPECT_TRUE(state.MousePresent());

    state.BeginFrame();
    player.Step(0.016, state);
    EXPECT_TRUE(state.MouseButtonDownThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(5, 6));
    EXPECT_TRUE(state.Touches().empty());

    state.BeginFrame();
    // This step covers the wait of 0.016 s, so the release and the key both run in it.
    player.Step(0.016, state);
    EXPECT_TRUE(state.MouseButtonUpThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(7, 8));
    EXPECT_TRUE(state.KeyDownThisFrame(engine::KeyCode::Escape));

    state.BeginFrame();
    player.Step(0.016, state);
    // A `key` action goes down in one step and up in the next, so it needs a frame more than the
    // script's waits suggest.
    EXPECT_TRUE(state.KeyUpThisFrame(engine::KeyCode::Escape));
    EXPECT_TRUE(player.Finished());
}

TEST(InputRecorder, PutsWaitsBetweenTimedActions) {
    engine::InputRecorder rec(InputScript::Mode::Touch);
    // The times count from the start of the recording, and the waits are their differences: 0.5
    // before the press, none before the move at the same time, and 1.25 - 0.5 = 0.75 before the
    // release. Three actions and two waits make five entries.
    rec.Add(0.5, At(Kind::Press, {1, 1}));
    rec.Add(0.5, At(Kind::Move, {2, 1}));
    rec.Add(1.25, At(Kind::Release, {2, 1}));
    const auto& s = rec.Script();
    EXPECT_EQ(s.mode, InputScript::Mode::Touch);
    ASSERT_EQ(s.actions.size(), 5u);
    EXPECT_EQ(s.actions[0], Wait(0.5));
    EXPECT_EQ(s.actions[2].kind, Kind::Move);
    EXPECT_EQ(s.actions[3], Wait(0.75));
}

}  // namespace
