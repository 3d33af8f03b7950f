/*
 * Checks command line parsing through its result: a good line sets the options, a bad one leaves
 * them unset and gives a one-line error. Parse hands a plain list of arguments to ParseOptions;
 * good lines are then compared field by field and bad ones by the start of their message. The help
 * text is searched for option names together with their value names.
 */
#include "engine/app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The list begins with the first real argument, with no program name in front. The vector lives
// until the call returns, so the span stays valid while ParseOptions reads it.
OptionsResult Parse(std::vector<std::string_view> args) {
    return ParseOptions(std::span<const std::string_view>(args));
}

TEST(Options, GoodCommandLines) {
    OptionsResult none = Parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->help);
    // The frame count is optional, so leaving it out differs from the 0 that --frames=0 gives
    // further down.
    EXPECT_FALSE(none.options->frames);
    EXPECT_TRUE(none.options->scene.empty());

    // Mixes both ways to give a value: as the next argument, and after an equals sign as in
    // --data-dir=/tmp/d.
    OptionsResult all = Parse({"--scene", "Level3", "--frames", "3", "--headless", "--assets",
                               "/tmp/a", "--data-dir=/tmp/d", "--lang", "zh-CN", "--size",
                               "640x1136", "--screenshot", "out.png"});
    ASSERT_TRUE(all.options) << all.error;
    const Options& o = *all.options;
    EXPECT_EQ(o.scene, "Level3");
    EXPECT_EQ(o.frames, 3);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "zh-CN");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 1136);
    EXPECT_EQ(o.screenshot, "out.png");

    EXPECT_TRUE(Parse({"--help"}).options->help);
    EXPECT_EQ(Parse({"--frames=0"}).options->frames, 0);
    EXPECT_EQ(Parse({"--frames", "1", "--frames", "7"}).options->frames, 7);  // last wins
    // The code is kept as typed, underscores included, and not turned into the zh-CN style.
    EXPECT_EQ(Parse({"--lang", "zh_Hant_TW"}).options->lang, "zh_Hant_TW");
    // A capital X separates width and height as well.
    EXPECT_EQ(Parse({"--size", "1X2"}).options->height, 2);

    // The seed is 2^64 - 1, the largest unsigned 64-bit value; a signed type could not hold it and
    // a double would round it. --input is there because --expect is refused without it.
    OptionsResult level = Parse({"--level", "L3", "--input", "s.input", "--expect", "lose",
                                 "--seed", "18446744073709551615"});
    ASSERT_TRUE(level.options) << level.error;
    EXPECT_EQ(level.options->level, "L3");
    EXPECT_EQ(level.options->expect, Options::Expect::Lose);
    EXPECT_EQ(level.options->seed, 18446744073709551615u);
    OptionsResult playAll = Parse({"--play-all", "tests/levels"});
    ASSERT_TRUE(playAll.options) << playAll.error;
    EXPECT_EQ(playAll.options->playAll, "tests/levels");
    EXPECT_TRUE(playAll.options->headless);  // playing every level needs no window
    EXPECT_EQ(Parse({"--play-all", "d", "--soak", "1000"}).options->soak, 1000);
}

struct BadLine {
    std::vector<std::string_view> args;
    // Only the start of the message has to match, so an entry may stop before the part that says
    // what was expected.
    const char* error;
};

TEST(Options, BadCommandLinesGiveOneLineErrors) {
    // A missing value (--scene) and an empty one (--scene=) give different messages. --headless is
    // not taken as the value of --scene, but -1 is taken as the value of --frames and then refused
    // as a number. 99999999999 has digits only and is still refused, for its size. Some entries
    // are well formed by themselves and fail because of another option that is present or absent,
    // such as --soak without --play-all.
    const BadLine cases[] = {
        {{"--bogus"}, "escape: unknown option '--bogus' (try --help)"},
        {{"--bogus=1"}, "escape: unknown option '--bogus' (try --help)"},
        {{"-h"}, "escape: unknown option '-h' (try --help)"},
        {{"Level1"}, "escape: unexpected argument 'Level1' (try --help)"},
        {{"--scene"}, "escape: --scene needs a value: NAME"},
        {{"--scene", "--headless"}, "escape: --scene needs a value: NAME"},
        {{"--scene="}, "escape: bad value '' for --scene: expected NAME"},
        {{"--headless=yes"}, "escape: --headless takes no value"},
        {{"--frames", "x"}, "escape: bad value 'x' for --frames: expected a whole number"},
        {{"--frames", "-1"}, "escape: bad value '-1' for --frames"},
        {{"--frames", "3.5"}, "escape: bad value '3.5' for --frames"},
        {{"--frames", "99999999999"}, "escape: bad value '99999999999' for --frames"},
        {{"--size", "640"}, "escape: bad value '640' for --size"},
        {{"--size", "0x10"}, "escape: bad value '0x10' for --size"},
        {{"--size", "10x"}, "escape: bad value '10x' for --size"},
        {{"--size", "100000x10"}, "escape: bad value '100000x10' for --size"},
        {{"--lang", "e"}, "escape: bad value 'e' for --lang"},
        {{"--lang", "en-"}, "escape: bad value 'en-' for --lang"},
        {{"--lang", "en;rm"}, "escape: bad value 'en;rm' for --lang"},
        {{"--assets"}, "escape: --assets needs a value: DIR"},
        {{"--expect", "draw", "--input", "a"}, "escape: bad value 'draw' for --expect"},
        {{"--expect", "win"}, "escape: --expect needs --input FILE"},
        {{"--seed", "-3"}, "escape: bad value '-3' for --seed"},
        {{"--seed", "1e9"}, "escape: bad value '1e9' for --seed"},
        {{"--play-all", "d", "--level", "L1"}, "escape: --play-all plays every level itself"},
        {{"--play-all", "d", "--input", "s"}, "escape: --play-all plays every level itself"},
        {{"--soak", "3"}, "escape: --soak repeats --play-all"},
        {{"--play-all", "d", "--soak", "0"}, "escape: bad value '0' for --soak"},
    };
    for (const BadLine& c : cases) {
        OptionsResult result = Parse(c.args);
        EXPECT_FALSE(result.options) << c.error;
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        // The message has to stay on one line even where it quotes the user's argument.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST(Options, HelpListsEveryOption) {
    std::string help = OptionsHelp();
    // The value names are part of the searched text, so renaming NAME or DIR in the help fails
    // here. The list is kept by hand and does not follow the parser.
    for (const char* option :
         {"--help", "--scene NAME", "--frames N", "--headless", "--fsm-trace", "--assets DIR",
          "--data-dir DIR", "--lang CODE", "--size WxH", "--screenshot FILE", "--level ID",
          "--expect win|lose", "--play-all DIR", "--seed N", "--soak N"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace engine
