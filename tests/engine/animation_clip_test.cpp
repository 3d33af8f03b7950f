/*
 * Checks how AnimationClip turns JSON text into curves and events, and how curves give values
 * between and beyond their keys. Each test parses a short text held in the code, so no files are
 * needed. Faulty pieces are expected to leave a log message and be skipped while the clip itself
 * is still returned. Only a text that is no clip at all gives null.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;

TEST(AnimationClip, ReadsCurvesEventsAndLengthFromJson) {
    auto clip = AnimationClip::Parse(R"({
        // comments are allowed
        "loop": true,
        "curves": [
            {"path": "Lid", "property": "localPosition", "keys": [[1, [2, 4, 0]], [0, [0, 0, 0]]]},
            {"property": "localScale.y", "keys": [[0, 1], [2, 3]]},
            {"property": "color", "keys": [[0, [1, 0, 0]]]}
        ],
        "events": [{"time": 1.5, "function": "onVLEvent", "string": "hit"},
                   {"time": 0.5, "function": "onVLAnimateComplete"}]
    })",
                                     "Animations/Door/open.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "open");
    EXPECT_TRUE(clip->IsLooping());
    // The text gives no length, so it comes from the latest time in the clip: the scale key at 2
    // s, beyond the event at 1.5 s.
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    ASSERT_EQ(clip->Curves().size(), 3u);
    const auto& pos = clip->Curves()[0];
    EXPECT_EQ(pos.path, "Lid");
    float v[4];
    // The key at 1 s is listed before the key at 0 s. Halfway between (0, 0) and (2, 4) lies (1,
    // 2).
    pos.Sample(0.5f, v);  // keys were sorted by time
    EXPECT_FLOAT_EQ(v[0], 1.0f);
    EXPECT_FLOAT_EQ(v[1], 2.0f);
    pos.Sample(5.0f, v);  // held after the last key
    EXPECT_FLOAT_EQ(v[0], 2.0f);
    const auto& sy = clip->Curves()[1];
    EXPECT_EQ(sy.property, AnimatedProperty::LocalScale);
    // The suffix ".y" becomes component index 1, and such a curve carries one value instead of a
    // whole vector.
    EXPECT_EQ(sy.component, 1);
    EXPECT_EQ(sy.ValueCount(), 1);
    clip->Curves()[2].Sample(0, v);
    EXPECT_FLOAT_EQ(v[3], 1.0f);  // alpha defaults to opaque
    ASSERT_EQ(clip->Events().size(), 2u);
    // Events are put in time order too: the one at 0.5 s comes first although it was written
    // second.
    EXPECT_EQ(clip->Events()[0].function, "onVLAnimateComplete");
    // A flag tells an event without a string from one that passes a string.
    EXPECT_FALSE(clip->Events()[0].hasString);
    EXPECT_EQ(clip->Events()[1].stringParameter, "hit");
}

TEST(AnimationClip, BadPiecesAreReportedAndSkipped) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"curves": [{"property": "glow", "keys": [[0, 1]]}]})",
         "/curves/0/property: unknown animated property \"glow\""},
        {R"({"curves": [{"property": "rotation.x", "keys": [[0, 1]]}]})",
         "unknown animated property \"rotation.x\""},
        {R"({"curves": [{"property": "alpha", "keys": [[0, "x"]]}]})", "/curves/0/keys/0"},
        {R"({"curves": [{"property": "alpha", "keys": 3}]})", "/curves/0/keys: expected a list"},
        {R"({"events": [{"time": "soon", "function": "f"}]})", "/events/0"},
        {R"({"loop": "yes"})", "/loop: wrong kind of value"},
    };
    // Each case gets its own capture, so a message from an earlier case cannot satisfy a later
    // one. Most expected messages hold the path of the faulty piece, such as "/curves/0/keys/0".
    for (const Case& c : cases) {
        engine::LogCapture log;
        auto clip = AnimationClip::Parse(c.json, "clip");
        ASSERT_NE(clip, nullptr) << c.json;
        EXPECT_TRUE(clip->Curves().empty() && clip->Events().empty()) << c.json;
        EXPECT_TRUE(log.Contains(c.message)) << c.json;
    }
    engine::LogCapture log;
    // The top level is a list here and not an object, so nothing can be kept and the result is
    // null.
    EXPECT_EQ(AnimationClip::Parse("[1, 2]", "clip"), nullptr);
    EXPECT_TRUE(log.Contains("not an animation clip"));
}

TEST(AnimationCurve, StepAndSwitchedKeysHoldUntilTheNextKey) {
    auto clip = AnimationClip::Parse(R"({"curves": [
        {"property": "alpha", "step": true, "keys": [[0, 1], [1, 0]]},
        {"property": "active", "keys": [[0, true], [0.5, false]]}]})",
                                     "clip");
    ASSERT_EQ(clip->Curves().size(), 2u);
    float a;
    // A step curve still gives the full 1 at 0.99 s and changes exactly at its next key. Blending
    // would give about 0.01 here.
    clip->Curves()[0].Sample(0.99f, &a);
    EXPECT_FLOAT_EQ(a, 1.0f);
    clip->Curves()[0].Sample(1.0f, &a);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // An "active" curve holds without asking for "step", since on and off have no value between
    // them.
    EXPECT_TRUE(clip->Curves()[1].KeyAt(0.49f).active);
    EXPECT_FALSE(clip->Curves()[1].KeyAt(0.5f).active);
}

}  // namespace
