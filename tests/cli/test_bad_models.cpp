// The corpus of bad models: each one, analysed by the batch tool, gives its own clear message
// and a failing exit status, never a crash; and a model that is open stays as it was when the
// next file cannot be opened.
#include "cli_harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "model/model_file.h"
#include "model/store.h"
#include "ui/actions.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace strakel;

// The folder of the bad-model corpus, ending in a slash because file names are appended straight
// to it; the second test lists this same folder.
const std::string bad_dir = std::string(STRAKEL_TEST_DATA) + "/bad/";

using clitest::slurp;

// The message is looked for as a substring of stderr, not compared whole, so an entry may stop
// mid-sentence, as the singular-matrix entries do.
struct BadModel {
    const char* file;
    const char* message; // what stderr must say
};

// clang-format off
const BadModel kBadModels[] = {
    {"missing_node.fei", "Element 2 refers to node 9 at position 3; the model has nodes 1 to 4."},
    {"missing_material.fei", "Element 2 refers to material 2; the model has materials 1 to 1."},
    {"missing_property.fei", "Element 2 refers to physical property 3; the model has properties 1 to 1."},
    {"restraint_direction_0.fei", "Restraint row 2 has direction 0; directions are 1 (x) and 2 (y)."},
    {"load_direction_3.fei", "Load row 1 has direction 3; directions are 1 (x) and 2 (y)."},
    {"duplicate_node.fei", "line 8: node 2 is defined twice"},
    {"duplicate_element.fei", "line 15: element 1 is defined twice"},
    {"zero_node.fei", "line 8: node number 0; numbers start at 1"},
    {"zero_element.fei", "line 15: element number 0; numbers start at 1"},
    {"control_cut_short.fei", "End of file detected in CONTROL section"},
    {"overflow_integer.fei", "line 22: a number too large to read"},
    {"overflow_real.fei", "line 7: a number too large to read"},
    {"values_overflow.fei", "The solution overflows the range of the reals"},
    {"load_101.fei", "line 121: a point load beyond the 100 a model holds"},
    {"nodes_5001.fei", "The model has 5001 nodes; an analysis takes at most 5000 nodes"},
    {"mechanism.fei", "The model has no restraints: it is free to move as a rigid body (a mechanism)."},
    {"zero_area.fei", "Zero Jacobian determinant in element 1"},
    {"plane_strain_nu_half.fei", "Poisson's ratio 0.5"},
    {"long_line.fei", "line 7: the line is longer than 250 characters; the rest was ignored"},
    {"long_lines.fei", "line 15: the line is longer than 250 characters; the rest was ignored"},
    {"binary_garbage.fei", "The model has no nodes."},
    {"empty.fei", "The model has no nodes."},
    // Mechanisms and lost digits are refused where they show, with the hint.
    {"sliding_block.fei", "The stiffness matrix is singular at node 15, direction X (the pivot fell to"},
    {"pinned_block.fei", "The stiffness matrix is singular at node 15, direction Y (the pivot fell to"},
    // A rod 1e20 times stiffer is no mechanism: the contrast costs the digits.
    {"stiff_chain.fei", "The equations cannot be solved at node 4, direction X (the pivot fell to "
                        "zero or below): the stiffness contrast of 1.0e+20 between material 2 (M2) "
                        "and material 1 (M1)"},
    {"unstiffened_load.fei", "A load acts at node 5, direction X, where no element gives stiffness: "
                             "the model can move without resistance here: add a restraint or connect the part."},
};
// clang-format on

class BadModels : public ::testing::Test {
  protected:
    // Declared before dir, so dir binds to a member that is already constructed; members are
    // initialised in declaration order.
    strakel::clitest::CliFolder folder{"bad"};
    const fs::path& dir = folder.dir;

    // Runs the batch tool on a copy of the bad model in the private folder.
    clitest::CliRun analyse(const std::string& file) const {
        // Without overwrite_existing, copy_file throws if the copy is already there. A table entry
        // whose file is missing from the corpus also throws here, so the first test catches
        // entries without a file.
        fs::copy_file(bad_dir + file, dir / file, fs::copy_options::overwrite_existing);
        return folder.run("analyse '" + file + "'");
    }
};

// Every table entry is run in the same folder, one after another; SCOPED_TRACE tags each failure
// with the entry's file name.
TEST_F(BadModels, EachGivesItsMessageAndFailsWithoutACrash) {
    for (const BadModel& bad : kBadModels) {
        SCOPED_TRACE(bad.file);
        const clitest::CliRun run = analyse(bad.file);
        const std::string& err = run.err;
        // ASSERT ends the whole test at the first crash, so entries after it go unchecked until
        // the crash is gone.
        ASSERT_FALSE(run.signalled) << "ended by a signal\n" << err;
        EXPECT_EQ(run.status, 1) << err;
        EXPECT_NE(err.find(bad.message), std::string::npos) << err;
        // A sanitizer report on stderr fails the entry even when the status is the expected 1, so
        // undefined behaviour that ends normally is still caught.
        EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
        EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    }
}

// This checks only one direction, that each corpus file has an entry; the table-to-corpus
// direction is left to the copy in analyse.
TEST_F(BadModels, EveryFileOfTheCorpusIsInTheTable) {
    for (const auto& entry : fs::directory_iterator(bad_dir)) {
        const std::string name = entry.path().filename().string();
        bool listed = false;
        for (const BadModel& bad : kBadModels)
            listed = listed || name == bad.file;
        EXPECT_TRUE(listed) << name;
    }
}

// The window logic: an open model, then File / Open of a file that cannot be opened.
class OpenFails : public BadModels {
  protected:
    // The dialog host for these tests: pushPath queues the path that File / Open will ask for, and
    // messages collects what it shows.
    ui::ScriptedDialogs script;
    std::string good;

    // The log is redirected into the private folder before the first read. The good model is then
    // copied, read into the global tables and marked saved, so the test starts from a loaded
    // model.
    void SetUp() override {
        BadModels::SetUp();
        model::logFileName = (dir / "pmain.log").string();
        ui::setDialogHost(&script);
        good = (dir / "good.fei").string();
        fs::copy_file(std::string(STRAKEL_TEST_DATA) + "/analysis/truss_rods.fei", good);
        model::FILES.STORE_FILE = good;
        std::string message;
        ASSERT_EQ(model::READ_FILE(&message), 1) << message;
        ui::markSaved();
    }
    // The globals changed in SetUp are put back, so later tests see the default log name and no
    // dialog host.
    void TearDown() override {
        ui::setDialogHost(nullptr);
        model::logFileName = "pmain.log";
        BadModels::TearDown();
    }

    // The open model as the tables hold it.
    static std::string modelText() {
        std::ostringstream s;
        const auto& N = model::DATA2.NCONT;
        for (int k = 1; k <= 11; ++k)
            s << N(k) << ' ';
        for (int n = 1; n <= N(model::TOTNOD); ++n)
            s << model::DATA1.COORD(n, 1) << ',' << model::DATA1.COORD(n, 2) << ' ';
        for (int e = 1; e <= N(model::TOTELS); ++e)
            for (int j = 1; j <= 5; ++j)
                s << model::DATA1.ELDAT(e, j) << ' ';
        for (int k = 1; k <= N(model::TOTCON); ++k)
            s << model::DATA1.NDCN(k, 1) << model::DATA1.NDCN(k, 2) << ' ';
        s << model::DATA1.PTLD(1) << ' ' << model::DATA1.MATE(1, 1) << ' '
          << model::DATA3.MAT_NAME(1).str() << ' ' << model::FILES.STORE_FILE.trimmed();
        return s.str();
    }
};

TEST_F(OpenFails, TheOpenModelIsUntouched) {
    const std::string before = modelText();
    // The model must have elements, so the comparison is never between two empty tables.
    ASSERT_NE(model::DATA2.NCONT(model::TOTELS), 0);
    const std::string missing = (dir / "no_such_model.fei").string();
    const std::string folder = dir.string();
    // A path that does not exist and a path that is a folder must both fail with the same message.
    for (const std::string& path : {missing, folder}) {
        SCOPED_TRACE(path);
        // READ_FILE reads whatever FILES.STORE_FILE names and returns 0 on failure. The name is
        // set back to good before the comparison because modelText includes it.
        model::FILES.STORE_FILE = path;
        std::string message;
        EXPECT_EQ(model::READ_FILE(&message), 0);
        EXPECT_EQ(message, "Cannot open the model file " + path);
        model::FILES.STORE_FILE = good;
        EXPECT_EQ(modelText(), before);

        // Cleared so that the size check counts only the messages from this fileOpen, which
        // returns 1 even though the open fails.
        script.messages.clear();
        script.pushPath(path);
        EXPECT_EQ(ui::fileOpen(), 1);
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0], "Open: Cannot open the model file " + path);
        EXPECT_EQ(modelText(), before);
    }
}

} // namespace
