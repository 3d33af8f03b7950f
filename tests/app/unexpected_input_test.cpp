// Input the game does not expect, in the middle of dragging a bag item on the
// shipped levels: the drag must end, the item must go back to the bag, and the
// level's own solution, played on from there, must still win.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_escape.h"

namespace {

namespace fs = std::filesystem;

fs::path Levels() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return (root ? fs::path(root) : fs::path("assets")).parent_path() / "tests/levels";
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Fault {
    const char* what;
    const char* script;  // solution file in tests/levels
    // Played just before the solution's first bag drag; ITEM names the item.
    const char* lines;
};

// A point over the middle of the room, off every bag target.
const Fault kFaults[] = {
    {"eleven touches", "L1.touch.win.input",
     "press ITEM\nwait 0.2\nmove 360 900\nwait 0.1\n"
     "press 100 700 finger 1\npress 150 700 finger 2\npress 200 700 finger 3\n"
     "press 250 700 finger 4\npress 300 700 finger 5\npress 350 700 finger 6\n"
     "press 400 700 finger 7\npress 450 700 finger 8\npress 500 700 finger 9\n"
     "press 550 700 finger 10\nwait 0.2\n"
     "release 100 700 finger 1\nrelease 150 700 finger 2\nrelease 200 700 finger 3\n"
     "release 250 700 finger 4\nrelease 300 700 finger 5\nrelease 350 700 finger 6\n"
     "release 400 700 finger 7\nrelease 450 700 finger 8\nrelease 500 700 finger 9\n"
     "release 550 700 finger 10\nwait 0.2\nrelease 360 900\nwait 0.8\n"},
    {"a touch cancelled mid-drag", "L5.touch.win.input",
     "press ITEM\nwait 0.2\nmove 360 900\nwait 0.2\ncancel\nwait 0.8\n"},
    {"a touch released outside the window", "L1.touch.win.input",
     "press ITEM\nwait 0.2\nmove 360 900\nwait 0.1\nmove -40 -60\nwait 0.1\n"
     "release -40 -60\nwait 0.8\n"},
    {"the mouse released outside the window", "L1.win.input",
     "press ITEM\nwait 0.2\nmove 360 900\nwait 0.1\nmove 5000 -300\nwait 0.1\n"
     "release 5000 -300\nwait 0.8\n"},
};

class UnexpectedInput : public testing::TestWithParam<Fault> {};

TEST_P(UnexpectedInput, TheDragEndsAndTheLevelStillWins) {
    const Fault& fault = GetParam();
    const std::vector<std::string> solution = Lines(Levels() / fault.script);
    ASSERT_FALSE(solution.empty()) << fault.script;
    std::ostringstream script;
    bool inserted = false;
    for (const std::string& line : solution) {
        if (!inserted && line.rfind("press \"BagItem ", 0) == 0) {
            std::string lines = fault.lines;
            const std::string item = line.substr(6);
            for (auto at = lines.find("ITEM"); at != std::string::npos; at = lines.find("ITEM"))
                lines.replace(at, 4, item);
            script << "# " << fault.what << "\n" << lines;
            inserted = true;
        }
        script << line << "\n";
    }
    ASSERT_TRUE(inserted) << fault.script << " drags no bag item";

    const fs::path base =
        fs::temp_directory_path() /
        ("escape-unexpected-" + std::to_string(getpid()) + "-" +
         std::to_string(testing::UnitTest::GetInstance()->random_seed()) + fault.script);
    fs::remove_all(base);
    fs::create_directories(base / "data");
    const fs::path file = base / "fault.input";
    std::ofstream(file) << script.str();
    const std::string level =
        std::string(fault.script).substr(0, std::string(fault.script).find('.'));
    RunResult run = RunEscape({"--headless", "--data-dir", (base / "data").string(), "--level",
                               level, "--input", file.string(), "--expect", "win"});
    fs::remove_all(base);
    EXPECT_EQ(run.exitCode, 0) << fault.what << "\n" << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(OnShippedLevels, UnexpectedInput, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

// The back key asks the plug-in to leave the game: in the middle of a drag the
// program still quits at once and cleanly, with its frames not run out.
TEST(UnexpectedInput, TheBackKeyDuringADragQuitsCleanly) {
    const fs::path base =
        fs::temp_directory_path() / ("escape-unexpected-back-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "data");
    std::ofstream(base / "back.input")
        << "wait 1.0\npress 590 940\nwait 0.1\nrelease 590 940\nwait 0.6\n"
           "press @Rug\nwait 0.1\nrelease @Rug\nwait 1.0\npress @SmallKey\nwait 0.1\n"
           "release @SmallKey\nwait 0.8\npress @OkBtn\nwait 0.1\nrelease @OkBtn\nwait 0.6\n"
           "press \"BagItem 2\"\nwait 0.2\nmove 360 900\nwait 0.1\nkey 27\nwait 0.5\n"
           "release 360 900\n";
    RunResult run =
        RunEscape({"--headless", "--data-dir", (base / "data").string(), "--level", "L1", "--input",
                   (base / "back.input").string(), "--frames", "100000"});
    fs::remove_all(base);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err.find("rror"), std::string::npos) << run.err;
}

}  // namespace
