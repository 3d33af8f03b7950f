/*
 * Runs the built command-line tool as a separate process on files in a scratch folder, then checks
 * its exit code, its messages and the bytes it wrote. Output is compared with what `VLEncrypt`
 * gives in this process, so the tool and the library must agree on the format. Runs within a test
 * build on each other: a file made by one is the input of a later one, and each run overwrites the
 * saved stderr.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "framework/save/encrypt.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The tool is built beside the test program.
fs::path Tool() {
    // Resolving the link of the running program finds the folder whatever the working directory
    // is; it needs Linux's /proc.
    return fs::read_symlink("/proc/self/exe").parent_path() / "vela-crypt";
}

class VelaCryptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Tool()))
            GTEST_SKIP() << "vela-crypt is not built";
        // The process id keeps test programs running at the same time out of each other's folders.
        dir = fs::temp_directory_path() / ("vela_crypt_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `args` split at spaces; "" stands for an empty argument. Its stderr goes to "err".
    int Run(const std::string& args, const std::string& stdinText = "") {
        // The arguments are split at whitespace, so none of them can contain a space, the path of
        // the scratch folder included.
        std::vector<std::string> argv = {Tool().string()};
        std::istringstream words(args);
        for (std::string w; words >> w;)
            argv.push_back(w == "\"\"" ? std::string() : w);
        engine::testing::ProgramOptions options;
        if (!stdinText.empty())
            options.input = stdinText + "\n";
        const engine::testing::ProgramRun run = engine::testing::RunProgram(argv, options);
        // The temporary stream is closed at the end of this statement, so the text can be read
        // back as soon as `Run` returns.
        std::ofstream(dir / "err", std::ios::binary) << run.err;
        return run.exitCode;
    }
    std::string P(const char* name) const { return (dir / name).string(); }
    void Put(const char* name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string Get(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(VelaCryptTest, EnciphersLikeVLEncryptAndDeciphersBack) {
    const std::string plain = "{\"appKey\":\"abc\",\"名\":1}";
    Put("plain", plain);
    ASSERT_EQ(Run("encrypt com.vela.escape " + P("plain") + " " + P("cipher")), 0);
    const std::string cipher = Get("cipher");
    const auto expected = Vela::VLEncrypt::Encrypt(plain, "com.vela.escape");
    EXPECT_EQ(cipher, std::string(expected.begin(), expected.end()));
    ASSERT_EQ(Run("decrypt com.vela.escape " + P("cipher") + " " + P("back")), 0);
    EXPECT_EQ(Get("back"), plain);

    // A dash in place of the key makes the tool read it from stdin. The result must equal that of
    // the bare key, so the newline that `Run` appends must not become part of it.
    ASSERT_EQ(Run("encrypt - " + P("plain") + " " + P("b64") + " --base64", "com.vela.escape"), 0);
    EXPECT_EQ(Get("b64"), Vela::VLEncrypt::EncryptToBase64String(plain, "com.vela.escape"));
    ASSERT_EQ(Run("decrypt com.vela.escape " + P("b64") + " " + P("back2") + " --base64"), 0);
    EXPECT_EQ(Get("back2"), plain);
}

TEST_F(VelaCryptTest, ReportsBadInputWithAnExitCode) {
    Put("plain", std::string(100, 'x'));
    ASSERT_EQ(Run("encrypt right " + P("plain") + " " + P("cipher")), 0);
    std::string cut = Get("cipher");
    cut.resize(cut.size() - 4);
    Put("cut", cut);
    Put("notb64", "@@@@");

    struct Case {
        std::string args;
        int code;
    };
    // Code 3 stands for content that cannot be deciphered, 2 for a file that cannot be read or
    // written, and 1 for a wrong command line.
    const Case cases[] = {
        {"decrypt wrong " + P("cipher") + " " + P("out"), 3},
        {"decrypt right " + P("cut") + " " + P("out"), 3},
        {"decrypt right " + P("notb64") + " " + P("out") + " --base64", 3},
        {"decrypt right " + P("missing") + " " + P("out"), 2},
        {"encrypt right " + P("plain") + " " + P("no/such/dir/out"), 2},
        {"shuffle right " + P("plain") + " " + P("out"), 1},
        {"encrypt right " + P("plain"), 1},
        {"encrypt \"\" " + P("plain") + " " + P("out"), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.args;
        EXPECT_FALSE(Get("err").empty()) << "a message for: " << c.args;
        EXPECT_EQ(Get("err").find("right"), std::string::npos) << "the key is never shown";
    }
    // The failing runs that name this output share one path, so a single check after the loop
    // shows that none of them left a file there.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

}  // namespace
