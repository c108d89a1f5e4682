// The habits every batch command shares: --version, "wrote NAME" on stdout for each file
// written, --quiet, unknown options named, "--opt=value", extensions in any case, and an
// output that is the command's own input refused whichever path or link names it.
#include "cli_harness.h"
#include "common/version.h"
#include "support/test_support.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using strakel::clitest::CliFolder;
using strakel::clitest::CliRun;
using strakel::clitest::slurp;

const fs::path kExamples = fs::path(STRAKEL_SOURCE_DIR) / "examples";
const std::string kGroups =
    " --material 200000,0.3 --thickness 1 --fix left=x --fix bottom=y --pressure right=-1";
const std::string kGroupsJoined =
    " --material=200000,0.3 --thickness=1 --fix=left=x --fix bottom=y --pressure=right=-1";

// One command as a user runs it: {IN} and {OUT} stand for its input and output.
struct Command {
    const char* name;
    const char* source;  // the example copied in as the input
    std::string input;   // the input's name in the folder
    std::string args;    // the command line after the command's name
    std::string output;  // the file it writes
    std::string joined;  // the same run with every valued option as --opt=value; "" if none
    std::string refused; // an output extension the command does not write; "" if any goes
    bool qt;             // draws through Qt
};

// A failing case names its command, not its bytes.
void PrintTo(const Command& c, std::ostream* os) {
    *os << c.name;
}

std::string filled(std::string args, const std::string& in, const std::string& out) {
    for (const auto& [key, value] : {std::pair{"{IN}", in}, std::pair{"{OUT}", out}})
        for (std::size_t at; (at = args.find(key)) != std::string::npos;)
            args.replace(at, std::string(key).size(), value);
    return args;
}

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"convert", "truss.fei", "model.fei", "{IN} {OUT}", "out.fei", "", "", false},
        {"analyse", "truss.fei", "model.fei", "{IN}", "model.lis", "", "", false},
        {"render", "truss.fei", "model.fei", "{IN} {OUT} --size 320x200", "out.png",
         "{IN} {OUT} --size=320x200", "out.jpg", true},
        {"plot", "truss.fei", "model.fei", "{IN} --device 74754 {OUT}", "out.hpgl",
         "{IN} --device=74754 {OUT}", "", false},
        {"import", "plate_hole_mesh.msh", "mesh.msh", "{IN} {OUT}" + kGroups, "out.fei",
         "{IN} {OUT}" + kGroupsJoined, "", false},
        {"export", "truss.fei", "model.fei", "{IN} {OUT}", "out.csv", "", "out.dat", false},
        {"report", "truss.fei", "model.fei", "{IN} {OUT} --units 'kN, m'", "out.pdf",
         "{IN} {OUT} '--units=kN, m'", "out.txt", true},
        {"solve", "plate_hole_mesh.msh", "mesh.msh", "{IN} {OUT}" + kGroups, "out.csv",
         "{IN} {OUT}" + kGroupsJoined, "out.txt", false},
    };
    return table;
}

class CommandLine : public ::testing::TestWithParam<Command> {
  protected:
    void SetUp() override {
        if (GetParam().qt && !STRAKEL_WITH_QT) GTEST_SKIP() << "draws through Qt";
        fs::copy_file(kExamples / GetParam().source, folder.dir / GetParam().input);
    }
    CliRun run(const std::string& in, const std::string& out, const std::string& extra = {}) {
        return folder.run(std::string(GetParam().name) + " " + filled(GetParam().args, in, out) +
                          extra);
    }
    CliFolder folder{"command_line"};
};

TEST_P(CommandLine, SaysItsVersion) {
    const CliRun r = folder.run(std::string(GetParam().name) + " --version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("strakel-cli ") + strakel::programVersion() + "\n");
}

TEST_P(CommandLine, SaysWhatItWroteAndNothingUnderQuiet) {
    const Command& c = GetParam();
    const CliRun r = run(c.input, c.output);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(folder.dir / c.output));
    ASSERT_GE(r.out.size(), c.output.size() + 7);
    EXPECT_EQ(r.out.substr(r.out.size() - c.output.size() - 7), "wrote " + c.output + "\n")
        << r.out;
    fs::remove(folder.dir / c.output);

    const CliRun quiet = run(c.input, c.output, " --quiet");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(fs::exists(folder.dir / c.output));
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    // The model reader's log belongs to the commands that read a model file.
    EXPECT_EQ(fs::exists(folder.dir / "pmain.log"), fs::path(c.input).extension() == ".fei");
}

TEST_P(CommandLine, NamesAnUnknownOptionAndTakesOptionEqualsValue) {
    const Command& c = GetParam();
    const CliRun unknown = run(c.input, c.output, " --frobnicate 3");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown option --frobnicate"), std::string::npos) << unknown.err;
    EXPECT_FALSE(fs::exists(folder.dir / c.output));
    if (c.joined.empty()) return;
    const CliRun joined =
        folder.run(std::string(c.name) + " " + filled(c.joined, c.input, c.output));
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_TRUE(fs::exists(folder.dir / c.output));
}

// The commands whose output's ending chooses what they write.
class CommandWithExtensions : public CommandLine {};

TEST_P(CommandWithExtensions, ComparesExtensionsInAnyCaseAndRefusesOnesItDoesNotWrite) {
    const Command& c = GetParam();
    const fs::path dot = fs::path(c.output).extension();
    std::string upper = fs::path(c.output).stem().string() + dot.string();
    for (std::size_t k = upper.size() - dot.string().size(); k < upper.size(); ++k)
        upper[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[k])));
    const CliRun r = run(c.input, upper);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(folder.dir / upper));

    const CliRun refused = run(c.input, c.refused);
    EXPECT_EQ(refused.status, 2);
    EXPECT_FALSE(fs::exists(folder.dir / c.refused));
    EXPECT_NE(refused.err.find(dot.string()), std::string::npos)
        << "names what it writes: " << refused.err;
}

// The output named as the input, through another path or a hard link, is refused and the
// input keeps every byte.
TEST_P(CommandLine, RefusesAnOutputThatIsItsInput) {
    const Command& c = GetParam();
    // The input under the output's extension, so that the name alone gives nothing away.
    const std::string victim = "victim" + fs::path(c.output).extension().string();
    fs::copy_file(folder.dir / c.input, folder.dir / victim);
    fs::create_hard_link(folder.dir / victim, folder.dir / ("link" + victim));
    const std::string before = slurp(folder.dir / victim);
    const std::string analyse = std::string(c.name) == "analyse" ? "" : "link";
    for (const std::string& out : {victim, "./" + victim, analyse + victim}) {
        SCOPED_TRACE(out);
        const CliRun r = run(victim, out);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find("is the input"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(slurp(folder.dir / victim), before);
    }
}

// A folder that does not exist: the message names the user's file and the system's cause,
// never the part file, and solve says so before it reads anything.
// The commands told where to write (analyse writes beside its model).
class CommandWithOutput : public CommandLine {};

TEST_P(CommandWithOutput, NamesTheFileAndTheCauseWhenItCannotWrite) {
    const Command& c = GetParam();
    const std::string out = "nowhere/" + c.output;
    const CliRun r = run(c.input, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write " + out + ": No such file or directory"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find(".part"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("read "), std::string::npos) << "checked before reading: " << r.err;
}

std::vector<Command> commandsWhere(bool (*keep)(const Command&)) {
    std::vector<Command> kept;
    for (const Command& c : commands())
        if (keep(c)) kept.push_back(c);
    return kept;
}

const auto commandName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandLine, ::testing::ValuesIn(commands()), commandName);
INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandWithExtensions,
                         ::testing::ValuesIn(commandsWhere([](const Command& c) {
                             return !c.refused.empty();
                         })),
                         commandName);
INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandWithOutput,
                         ::testing::ValuesIn(commandsWhere([](const Command& c) {
                             return std::string(c.name) != "analyse";
                         })),
                         commandName);

// Options that do not apply are refused with a message, never ignored.
TEST(CommandLineOptions, OptionsThatDoNotApplyAreRefused) {
    CliFolder f("options_refused");
    fs::copy_file(kExamples / "cantilever.fei", f.dir / "cantilever.fei");
    fs::copy_file(kExamples / "plate_hole_mesh.msh", f.dir / "mesh.msh");
    struct Case {
        std::string args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"solve cantilever.fei out.csv --problem strain", "--problem does not apply"},
        {"solve cantilever.fei out.csv --material 1,0.3", "--material does not apply"},
        {"solve mesh.msh out.csv --max-cycles 3" + kGroups, "--max-cycles applies only"},
        {"solve mesh.msh out.csv --gmsh-timeout 5" + kGroups, "--gmsh-timeout applies only"},
        {"solve mesh.msh out.csv --gmsh-timeout abc" + kGroups, "cannot read --gmsh-timeout abc"},
        {"solve mesh.msh out.csv --gmsh-timeout -3" + kGroups, "cannot read --gmsh-timeout -3"},
        {"solve mesh.msh out.csv --adapt 1" + kGroups, "--adapt needs a Gmsh geometry"},
        {"analyse cantilever.fei --analyse", "unknown option --analyse"},
        {"plot cantilever.fei --device 74754 out.hpgl --analyse=yes", "--analyse takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = f.run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(f.dir / "out.csv"));
        EXPECT_FALSE(fs::exists(f.dir / "out.hpgl"));
    }
}

TEST(CommandLineOptions, TheProgramSaysItsVersionWithoutACommand) {
    CliFolder f("version");
    const CliRun r = f.run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("strakel-cli ") + strakel::programVersion() + "\n");
    EXPECT_FALSE(fs::exists(f.dir / "pmain.log"));
}

} // namespace

namespace {

// A model the analysis refuses: render and report write no listing, so they point to the
// command that writes one instead of to "the listing".
TEST(CommandLineOptions, ARefusedModelPointsToWhereTheReasonsAre) {
    if (!STRAKEL_WITH_QT) GTEST_SKIP() << "render and report draw through Qt";
    CliFolder f("refused_model");
    // The truss on one pin: free to turn about it.
    std::string model = slurp(kExamples / "truss.fei");
    model.replace(model.find("    5    2       0.000000\n"), 26, "");
    std::ofstream(f.dir / "loose.fei") << model;
    for (const std::string args :
         {"render loose.fei out.png --analyse", "report loose.fei out.pdf"}) {
        SCOPED_TRACE(args);
        const CliRun r = f.run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.find("See the listing"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("`strakel-cli analyse loose.fei` writes the listing"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(f.dir / "loose.lis"));
    }
}

} // namespace
