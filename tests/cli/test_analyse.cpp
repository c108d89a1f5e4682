// strakel-cli analyse: reads a model as Open does, analyses it and leaves MODEL.lis beside it.
#include "cli_harness.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using strakel::clitest::slurp;

// Each test runs in its own folder named "analyse" with a models subfolder, so paths given to the
// tool are relative to that folder.
class AnalyseCommand : public ::testing::Test {
  protected:
    strakel::clitest::CliFolder folder{"analyse"};
    // This member is declared after folder, so it is bound only after folder is constructed.
    const fs::path& dir = folder.dir;
    void SetUp() override { fs::create_directories(dir / "models"); }

    void copyFixture(const std::string& name) const {
        // Without overwrite options, copy_file throws if the file already exists, so each fixture
        // can be copied once per test.
        fs::copy_file(fs::path(STRAKEL_TEST_DATA) / "analysis" / name, dir / "models" / name);
    }
    // Runs the batch tool in the private folder; returns its exit status.
    int analyse(const std::string& args) const { return folder.run("analyse " + args).status; }
};

TEST_F(AnalyseCommand, WritesTheListingBesideTheModel) {
    copyFixture("plate_mixed.fei");
    ASSERT_EQ(analyse("models/plate_mixed.fei"), 0) << slurp(dir / "stderr.txt");
    // The listing takes the model's name with .lis and is written in the model's folder. pmain.log
    // is written in the working folder.
    const std::string listing = slurp(dir / "models" / "plate_mixed.lis");
    EXPECT_NE(listing.find("\fStrakel "), std::string::npos);
    EXPECT_NE(listing.find("models/plate_mixed.fei"), std::string::npos);
    EXPECT_NE(listing.find(" Averaged nodal stresses\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "pmain.log"));
    // The only word on stderr is the estimate of the discretisation error.
    const std::string err = slurp(dir / "stderr.txt");
    // rfind from position 0 tests the prefix, and exactly one newline means nothing else was
    // written.
    EXPECT_EQ(err.rfind("strakel-cli analyse: estimated discretisation error ", 0), 0u) << err;
    EXPECT_NE(err.find(" % (energy norm); largest in element "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(AnalyseCommand, RefusedModelExitsNonZeroWithMessage) {
    copyFixture("refused_node.fei");
    EXPECT_EQ(analyse("models/refused_node.fei"), 1);
    // Node 99 is out of range, so the tool exits 1, and the listing still records the refusal
    // without any solution.
    EXPECT_EQ(slurp(dir / "stderr.txt"),
              "strakel-cli analyse: Model refused: Element 2 refers to node 99 at position 3; the "
              "model has nodes 1 to 8.\n");
    const std::string listing = slurp(dir / "models" / "refused_node.lis");
    EXPECT_NE(listing.find(" Model refused; it was not assembled or solved:\n"), std::string::npos);
    EXPECT_EQ(listing.find("Equations solved"), std::string::npos);
}

TEST_F(AnalyseCommand, MissingModelAndWrongArgumentsFail) {
    EXPECT_EQ(analyse("models/none.fei"), 1);
    EXPECT_NE(slurp(dir / "stderr.txt").find("none.fei"), std::string::npos);
    // A missing model leaves no listing. With no arguments the tool exits 2 and prints the usage
    // line.
    EXPECT_FALSE(fs::exists(dir / "models" / "none.lis"));
    EXPECT_EQ(analyse(""), 2);
    EXPECT_NE(slurp(dir / "stderr.txt").find("usage: strakel-cli analyse MODEL.fei"),
              std::string::npos);
}

// Sound models with strong contrasts are analysed without a warning: only the estimate of the
// discretisation error (none for a truss) is on stderr.
TEST_F(AnalyseCommand, SoundContrastsGiveNoAlarm) {
    std::vector<fs::path> models = {fs::path(STRAKEL_TEST_DATA) / "analysis/slender_cantilever.fei",
                                    fs::path(STRAKEL_TEST_DATA) / "analysis/steel_foam.fei"};
    // Every .fei file in the examples folder is added to the two fixtures.
    for (const auto& entry : fs::directory_iterator(STRAKEL_SOURCE_DIR "/examples"))
        if (entry.path().extension() == ".fei") models.push_back(entry.path());
    for (const fs::path& model : models) {
        SCOPED_TRACE(model.filename().string());
        fs::copy_file(model, dir / "models" / model.filename(),
                      fs::copy_options::overwrite_existing);
        // The path is quoted because run passes the arguments through the shell.
        EXPECT_EQ(analyse("'models/" + model.filename().string() + "'"), 0);
        const std::string err = slurp(dir / "stderr.txt");
        EXPECT_EQ(err.find("warning"), std::string::npos) << err;
        EXPECT_EQ(err.find("note"), std::string::npos) << err;
        // At most one line, since a truss prints no estimate at all.
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// The displacement block of a listing.
std::string displacements(const std::string& listing) {
    const auto from = listing.find("  Displacement Solution");
    const auto to = listing.find("  Forces and Reactions");
    // Returns the text from the displacement heading up to the forces heading, or the rest of the
    // listing if that heading is missing. It returns empty only when there is no displacement
    // heading.
    return from == std::string::npos ? "" : listing.substr(from, to - from);
}

TEST_F(AnalyseCommand, ResultsDoNotDependOnTheUnits) {
    copyFixture("cantilever_units.fei");
    copyFixture("cantilever_small_units.fei");
    ASSERT_EQ(analyse("models/cantilever_units.fei"), 0) << slurp(dir / "stderr.txt");
    ASSERT_EQ(analyse("models/cantilever_small_units.fei"), 0) << slurp(dir / "stderr.txt");
    const std::string ordinary = displacements(slurp(dir / "models/cantilever_units.lis"));
    // A negative fractional value must be present, so the equality below cannot pass on two empty
    // or all-zero blocks.
    EXPECT_NE(ordinary.find("-0."), std::string::npos);
    EXPECT_EQ(displacements(slurp(dir / "models/cantilever_small_units.lis")), ordinary);
}

// A whole-number real beyond 32 bits reads as the real it is, and a file that starts with a
// byte-order mark keeps its CONTROL section.
TEST_F(AnalyseCommand, LargeWholeRealsAndAByteOrderMarkRead) {
    const std::string model =
        slurp(fs::path(STRAKEL_TEST_DATA) / "analysis/slender_cantilever.fei");
    const auto at = model.find("200000000000.0");
    ASSERT_NE(at, std::string::npos);
    std::string exponent = model;
    // Fourteen characters is the length of the whole-number text being replaced.
    exponent.replace(at, 14, "2E11");
    std::string axisymmetric = model;
    // Changes the last field of that control text to 3, which the listing then reports as the
    // axisymmetric problem type.
    axisymmetric.replace(axisymmetric.find("2 2    1"), 8, "2 2    3");
    const std::pair<std::string, std::string> files[] = {
        {"whole.fei", model},
        {"exponent.fei", exponent},
        {"marked.fei", "\xEF\xBB\xBF" + model},
        {"marked_axisymmetric.fei", "\xEF\xBB\xBF" + axisymmetric},
    };
    for (const auto& [name, text] : files) {
        // Binary mode writes the bytes exactly as given.
        std::ofstream(dir / "models" / name, std::ios::binary) << text;
        EXPECT_EQ(analyse("models/" + name), 0) << name << slurp(dir / "stderr.txt");
    }
    const std::string expected = displacements(slurp(dir / "models/exponent.lis"));
    EXPECT_NE(expected, "");
    EXPECT_EQ(displacements(slurp(dir / "models/whole.lis")), expected);
    EXPECT_EQ(displacements(slurp(dir / "models/marked.lis")), expected);
    // The axisymmetric file gives different displacements, so only its problem-type line is
    // checked.
    EXPECT_NE(slurp(dir / "models/marked_axisymmetric.lis").find("Problem type     3 Axisymmetric"),
              std::string::npos);
}

TEST_F(AnalyseCommand, TheListingNameHasNoTrailingBlanks) {
    // Both names are expected to produce plate.lis, one with an extension other than .fei and one
    // with a second dot.
    for (const char* name : {"plate.data", "plate.v2.fei"}) {
        SCOPED_TRACE(name);
        fs::copy_file(fs::path(STRAKEL_TEST_DATA) / "analysis/plate_mixed.fei",
                      dir / "models" / name, fs::copy_options::overwrite_existing);
        // Removes the listing from the previous pass so each pass checks a fresh one; remove does
        // nothing when the file is absent.
        fs::remove(dir / "models/plate.lis");
        ASSERT_EQ(analyse(std::string("models/") + name), 0) << slurp(dir / "stderr.txt");
        std::vector<std::string> listings;
        for (const auto& entry : fs::directory_iterator(dir / "models"))
            if (entry.path().filename().string().rfind("plate.lis", 0) == 0)
                listings.push_back(entry.path().filename().string());
        EXPECT_EQ(listings, std::vector<std::string>{"plate.lis"});
    }
}

// Every batch command refuses a model path longer than a file name holds, rather than reading
// or writing the cut path.
TEST_F(AnalyseCommand, EveryCommandRefusesAPathTooLong) {
    const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e');
    fs::create_directories(dir / deep);
    // The folder path is 120 + 1 + 120 = 241 characters, so the model path is 241 + 1 + 20 + 4 =
    // 266 characters. cut is its first 250.
    const std::string longModel = deep + "/" + std::string(20, 'm') + ".fei";
    fs::copy_file(fs::path(STRAKEL_TEST_DATA) / "analysis/plate_mixed.fei", dir / longModel);
    const std::string cut = longModel.substr(0, 250);
    const std::string commands[] = {
        "analyse " + longModel,
        "convert " + longModel + " out.fei",
        "convert models/none.fei " + longModel,
        "bandwidth " + longModel,
#if STRAKEL_WITH_QT
        "render " + longModel + " out.png",
#endif
        "plot " + longModel + " --device 74754 out.hpgl",
    };
    // Each command takes the long path as input or as output, and none may create out.fei or the
    // cut path.
    for (const std::string& command : commands) {
        SCOPED_TRACE(command.substr(0, 20));
        const strakel::clitest::CliRun run = folder.run(command);
        // The tool must end by exiting, not by a signal, before its status and message are
        // checked.
        ASSERT_FALSE(run.signalled);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find("name is longer than 250 characters"), std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(dir / "out.fei"));
        EXPECT_FALSE(fs::exists(dir / cut));
    }
}

// A long cascade of reader messages: a screenful on stderr, then the count of the rest.
TEST_F(AnalyseCommand, ReaderMessagesStopAfterAScreenful) {
    std::ofstream model(dir / "models/noisy.fei");
    // Three valid nodes are followed by 30 lines with node number 0, each rejected as a separate
    // problem.
    model << "CONTROL\nA Title\n2 2    1\nNODES\n1 0 0\n2 1 0\n3 1 1\n";
    for (int k = 0; k < 30; ++k)
        model << "0 5 5\n";
    model.close();
    EXPECT_EQ(analyse("models/noisy.fei"), 1);
    const std::string err = slurp(dir / "stderr.txt");
    std::size_t lines = 0;
    for (char c : err)
        lines += c == '\n';
    // The summary reports 10 more problems, so 20 of the 30 messages reach stderr.
    EXPECT_EQ(lines, 22u) << err;
    EXPECT_NE(err.find("models/noisy.fei: 10 more problems (see pmain.log)\n"), std::string::npos)
        << err;
    // The log keeps every one.
    const std::string log = slurp(dir / "pmain.log");
    int logged = 0;
    // Counts every occurrence of the message in the log, each search starting one character past
    // the last match.
    for (auto at = log.find("Node Number must be 1 or more"); at != std::string::npos;
         at = log.find("Node Number must be 1 or more", at + 1))
        ++logged;
    EXPECT_EQ(logged, 30);
}

} // namespace
