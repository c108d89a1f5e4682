// strakel-cli analyse: reads a model as Open does, analyses it and leaves MODEL.lis beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AnalyseCommand : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("strakel_analyse_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "models");
    }
    void TearDown() override { fs::remove_all(dir); }

    void copyFixture(const std::string& name) const {
        fs::copy_file(fs::path(STRAKEL_TEST_DATA) / "analysis" / name, dir / "models" / name);
    }
    // Runs the batch tool in the private folder; returns its exit status.
    int analyse(const std::string& args) const {
        const std::string cmd = "cd '" + dir.string() +
                                "' && '" STRAKEL_BINARY_DIR "/strakel-cli' analyse " + args +
                                " >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string slurp(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(AnalyseCommand, WritesTheListingBesideTheModel) {
    copyFixture("plate_mixed.fei");
    ASSERT_EQ(analyse("models/plate_mixed.fei"), 0) << slurp(dir / "err.txt");
    const std::string listing = slurp(dir / "models" / "plate_mixed.lis");
    EXPECT_NE(listing.find("\fStrakel "), std::string::npos);
    EXPECT_NE(listing.find("models/plate_mixed.fei"), std::string::npos);
    EXPECT_NE(listing.find(" Averaged nodal stresses\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "pmain.log"));
    EXPECT_EQ(slurp(dir / "err.txt"), "");
}

TEST_F(AnalyseCommand, RefusedModelExitsNonZeroWithMessage) {
    copyFixture("refused_node.fei");
    EXPECT_EQ(analyse("models/refused_node.fei"), 1);
    EXPECT_EQ(slurp(dir / "err.txt"),
              "strakel-cli analyse: Model refused: Element 2 refers to node 99 at position 3; the "
              "model has nodes 1 to 8.\n");
    const std::string listing = slurp(dir / "models" / "refused_node.lis");
    EXPECT_NE(listing.find(" Model refused; it was not assembled or solved:\n"), std::string::npos);
    EXPECT_EQ(listing.find("Equations solved"), std::string::npos);
}

TEST_F(AnalyseCommand, MissingModelAndWrongArgumentsFail) {
    EXPECT_EQ(analyse("models/none.fei"), 1);
    EXPECT_NE(slurp(dir / "err.txt").find("none.fei"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "models" / "none.lis"));
    EXPECT_EQ(analyse(""), 2);
    EXPECT_NE(slurp(dir / "err.txt").find("usage: strakel-cli analyse MODEL.fei"),
              std::string::npos);
}

} // namespace
