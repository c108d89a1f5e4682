// strakel-cli convert: reads a model as Open does and saves it as Save does.
#include "cli_harness.h"

namespace {

namespace fs = std::filesystem;
using strakel::clitest::slurp;

class ConvertCommand : public ::testing::Test {
  protected:
    strakel::clitest::CliFolder folder{"convert"};
    const fs::path& dir = folder.dir;

    // Runs the batch tool in the private folder; returns its exit status.
    int convert(const std::string& args) const { return folder.run("convert " + args).status; }
    static std::string withoutTrailingBlanks(const std::string& text) {
        std::string out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out += line + '\n';
        }
        return out;
    }
};

const std::string data = std::string(STRAKEL_TEST_DATA) + "/model/";

// The batch tool writes exactly the file it is given, whatever its dots and extension, and
// says so; only the window's Save gives a name the extension fei.
TEST_F(ConvertCommand, WritesExactlyTheNamedFile) {
    for (const std::string name : {"copy.txt", "run_v1.2.fei", "plain"}) {
        ASSERT_EQ(convert("'" + data + "example.fei' " + name), 0) << slurp(dir / "stderr.txt");
        EXPECT_EQ(withoutTrailingBlanks(slurp(dir / name)),
                  withoutTrailingBlanks(slurp(data + "example.fei")));
        EXPECT_EQ(slurp(dir / "stdout.txt"), "wrote " + name + "\n");
        EXPECT_EQ(slurp(dir / "stderr.txt"), "");
    }
    EXPECT_FALSE(fs::exists(dir / "copy.fei"));
    EXPECT_FALSE(fs::exists(dir / "run_v1.fei"));
    EXPECT_FALSE(fs::exists(dir / "plain.fei"));
    EXPECT_TRUE(fs::exists(dir / "pmain.log"));
}

TEST_F(ConvertCommand, FailuresGoToStderrWithANonZeroStatus) {
    EXPECT_NE(convert("missing.fei out.fei"), 0);
    EXPECT_EQ(slurp(dir / "stderr.txt"),
              "strakel-cli convert: Cannot open the model file missing.fei\n");
    EXPECT_FALSE(fs::exists(dir / "out.fei"));

    EXPECT_NE(convert("'" + data + "cut_control.fei' out.fei"), 0);
    EXPECT_EQ(slurp(dir / "stderr.txt"),
              "strakel-cli convert: End of file detected in CONTROL section\n");
    EXPECT_FALSE(fs::exists(dir / "out.fei"));

    EXPECT_NE(convert("only_one.fei"), 0);
    EXPECT_NE(slurp(dir / "stderr.txt").find("usage: strakel-cli convert IN.fei OUT.fei"),
              std::string::npos);

    EXPECT_NE(convert("'" + data + "example.fei' no/such/folder/out.fei"), 0);
    EXPECT_EQ(slurp(dir / "stderr.txt"),
              "strakel-cli convert: cannot write no/such/folder/out.fei: No such file or "
              "directory\n");
}

} // namespace
