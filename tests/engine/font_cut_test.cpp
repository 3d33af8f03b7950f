// A font file cut short while the game runs (a package update, a full disk):
// text already set and text set afterwards must not kill the process.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/resources/resources.h"
#include "engine/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// In a process of its own (the test below runs itself again), where the game's
// font file is a copy that is cut short between two texts.
void CutTheFontWhileSettingText(const char* file) {
    // An assets folder that names the copy as the game's font file.
    const fs::path root = fs::path(file).parent_path().parent_path() / "assets";
    fs::create_directories(root);
    std::ofstream(root / "FontFiles.json") << R"({"DejaVu Sans": {"normal": ")" << file << R"("}})";
    ASSERT_TRUE(engine::Resources::SetRoot(root.string()));
    engine::TextStyle style;
    style.size = 40;
    ASSERT_EQ(engine::Fonts::FindFile(style.font), file);
    engine::TextLayout first = engine::Fonts::Layout("Hello", style, 0);
    ASSERT_FALSE(first.lines.empty());
    ASSERT_NE(engine::Fonts::Render(first, style), nullptr);

    fs::resize_file(file, 2048);
    // Glyphs not drawn before are read from the font now.
    const std::string later = "The quick brown fox jumps over 0123456789 ~!@#$%^&*()_+{}|:";
    engine::TextLayout again = engine::Fonts::Layout(later, style, 300);
    (void)engine::Fonts::Render(again, style);
    (void)engine::Fonts::PreferredWidth(later + " wxyz", style);
}

TEST(FontCut, AFontFileCutShortWhileInUseDoesNotKillTheGame) {
    if (const char* file = std::getenv("ESCAPE_CUT_FONT")) {
        CutTheFontWhileSettingText(file);
        return;
    }
    const std::string original = engine::Fonts::FindFile("DejaVu Sans");
    if (original.empty())
        GTEST_SKIP() << "no font on this machine";
    engine::testing_io::TempFolder folder;
    const fs::path copy = fs::path(folder.Path()) / "fonts" / fs::path(original).filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(original, copy);
    const fs::path conf = fs::path(folder.Path()) / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
                        << copy.parent_path().string() << "</dir><cachedir>"
                        << (fs::path(folder.Path()) / "cache").string()
                        << "</cachedir></fontconfig>\n";

    std::vector<std::string> env = {"FONTCONFIG_FILE=" + conf.string(),
                                    "ESCAPE_CUT_FONT=" + copy.string()};
    for (char** e = environ; *e; ++e) {
        const std::string line = *e;
        if (line.rfind("FONTCONFIG_", 0) != 0 && line.rfind("ESCAPE_CUT_FONT=", 0) != 0)
            env.push_back(line);
    }
    std::vector<char*> envp;
    for (std::string& line : env)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=FontCut.AFontFileCutShortWhileInUseDoesNotKillTheGame";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
