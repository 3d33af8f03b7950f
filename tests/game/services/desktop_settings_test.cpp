/*
 * Feeds small JSON texts to ReadDesktopSettings and compares the result with a default-constructed
 * DesktopSettings, then reads the shipped asset. The first test is a table: each row gives a text,
 * a fragment the log must hold, and a function that inspects the parsed settings. The second
 * checks what a player of the desktop build starts with.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "plugin/desktop/desktop_system.h"

namespace {

using Vela::Desktop::AdBehaviour;
using Vela::Desktop::DesktopSettings;
using Vela::Desktop::ReadDesktopSettings;

TEST(DesktopSettingsAsset, GoodMembersAreTakenBadOnesKeepTheirDefaultsWithALogLine) {
    struct Case {
        const char* text;
        const char* log;  // nullptr: nothing logged
        void (*check)(const DesktopSettings&);
    };
    // Static, so the capture-less lambdas below can read it and still convert to plain function
    // pointers.
    static const DesktopSettings d;
    const Case cases[] = {
        {"not json", "not a JSON object",
         [](const DesktopSettings& s) { EXPECT_EQ(s.countdown, d.countdown); }},
        {"[1, 2]", "not a JSON object",
         [](const DesktopSettings& s) { EXPECT_EQ(s.loadDelay, d.loadDelay); }},
        {R"({"countdown": "5"})", "\"countdown\"",
         [](const DesktopSettings& s) { EXPECT_EQ(s.countdown, d.countdown); }},
        {R"({"countdown": -1, "loadDelay": 1e9})", "\"loadDelay\"",
         [](const DesktopSettings& s) {
             // Both members are refused, one for being negative and one for its size, though the
             // row looks for only one of them in the log.
             EXPECT_EQ(s.countdown, d.countdown);
             EXPECT_EQ(s.loadDelay, d.loadDelay);
         }},
        {"// a comment\n{\"countdown\": 2, \"slowLoadDelay\": 0}", nullptr,
         [](const DesktopSettings& s) {
             // Comments in the text are accepted, and zero is a valid delay: the lower bound lies
             // between -1 and 0.
             EXPECT_EQ(s.countdown, 2.0f);
             EXPECT_EQ(s.slowLoadDelay, 0.0f);
         }},
        {R"({"overlay": 1, "silent": true})", "\"overlay\"",
         [](const DesktopSettings& s) {
             EXPECT_EQ(s.overlay, d.overlay);
             EXPECT_TRUE(s.silent);
         }},
        {R"({"channel": "", "placements": {"rewardedvideo": "slow", "banner": "sometimes"}})",
         "\"placements/banner\"",
         [](const DesktopSettings& s) {
             EXPECT_EQ(s.channelName, "default");
             EXPECT_EQ(s.placements.at("rewardedvideo"), AdBehaviour::Slow);
             // A placement with an unknown behaviour gets no entry at all, while its good
             // neighbour is kept.
             EXPECT_EQ(s.placements.count("banner"), 0u);
         }},
        {R"({"channel": "oppo", "placements": {"rect": "fail", "rewardedvideo": "noPermission"}})",
         nullptr,
         [](const DesktopSettings& s) {
             EXPECT_EQ(s.channelName, "oppo");
             EXPECT_EQ(s.placements.at("rect"), AdBehaviour::Fail);
             EXPECT_EQ(s.placements.at("rewardedvideo"), AdBehaviour::NoPermission);
         }},
        {R"({"placements": []})", "\"placements\"",
         [](const DesktopSettings& s) { EXPECT_TRUE(s.placements.empty()); }},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before the read, so a line from one row cannot satisfy the
        // next.
        engine::LogCapture log;
        DesktopSettings s = ReadDesktopSettings(c.text);
        c.check(s);
        if (c.log) {
            // One line for each bad member.
            EXPECT_TRUE(log.Contains(c.log)) << c.text;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        }
    }
}

TEST(DesktopSettingsAsset, TheShippedAssetTurnsTheOverlayOn) {
    engine::Resources::Init();
    DesktopSettings s = Vela::Desktop::DesktopSettingsFromAsset();
    EXPECT_TRUE(s.overlay);
    EXPECT_EQ(s.channelName, "default");
    EXPECT_FALSE(s.silent);
    // Only the sign is fixed, so the shipped countdown can be retuned without touching this test.
    EXPECT_GT(s.countdown, 0.0f);
}

}  // namespace
