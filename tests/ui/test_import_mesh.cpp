// File / Import mesh...: a Gmsh mesh becomes a new model after the save prompt, with one
// material and property row per surface group left for the user to fill in; a file that does
// not import leaves the model as it was.
#include "edit_fixture.h"
#include "import_answers.h"
#include "support/test_support.h"
#include "ui/commands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace strakel::ui::testing {
namespace {

class ImportMesh : public EditTest {
  protected:
    std::string example() const {
        return std::string(STRAKEL_SOURCE_DIR) + "/examples/plate_hole_mesh.msh";
    }
};

TEST_F(ImportMesh, MakesANewModelAndListsTheGroups) {
    addNode(1, 1);
    markChanged();
    script.pushSaveAnswer(SaveAnswer::Discard);
    script.pushPath(example());
    script.press(1); // the groups' values, all left empty
    menu("File", "Import mesh...");
    EXPECT_EQ(script.fileCaptions, std::vector<std::string>{"Import mesh"});
    EXPECT_GT(DATA2.NCONT(model::TOTNOD), 100);
    EXPECT_GT(DATA2.NCONT(model::TOTELS), 100);
    ASSERT_EQ(DATA2.NCONT(model::TOTMAT), 1);
    ASSERT_EQ(DATA2.NCONT(model::TOTSIZ), 1);
    EXPECT_EQ(DATA3.MAT_NAME(1).trimmed(), "plate");
    EXPECT_EQ(DATA3.PHY_NAME(1).trimmed(), "plate");
    EXPECT_EQ(DATA1.MATE(1, 1), 0.0);
    EXPECT_EQ(DATA2.NCONT(model::TOTCON), 0);
    EXPECT_TRUE(model::FILES.STORE_FILE.blank());
    EXPECT_TRUE(modelChanged());
    // The save prompt, then the import's own message.
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[1].rfind("Import mesh: ", 0), 0u);
    EXPECT_NE(script.messages[1].find("Curve groups found: bottom, right, top, left, hole."),
              std::string::npos)
        << script.messages[1];
    EXPECT_NE(script.messages[1].find("Point groups found: corner."), std::string::npos);
}

TEST_F(ImportMesh, CancelledPromptOrBadFileKeepsTheModel) {
    const int n = addNode(1, 1);
    markChanged();
    script.pushSaveAnswer(SaveAnswer::Cancel);
    menu("File", "Import mesh...");
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), n);

    const testsupport::TestFolder folder("bad_mesh");
    const std::string bad = folder.file("bad.msh");
    // A binary file, a count larger than the file, an element short of its nodes: each is
    // refused with its reason, and the model stays.
    const std::pair<const char*, const char*> files[] = {
        {"$MeshFormat\n4.1 1 8\n$EndMeshFormat\n", "binary"},
        {"$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4000000000000\n1 0 0 0\n",
         "more than it can hold"},
        {"$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n"
         "$EndNodes\n$Elements\n1\n1 2 2 1 1 1 2\n$EndElements\n",
         "has 2 nodes; the type has 3"},
    };
    for (const auto& [text, reason] : files) {
        std::ofstream(bad, std::ios::trunc) << text;
        script.messages.clear();
        script.pushSaveAnswer(SaveAnswer::Discard);
        script.pushPath(bad);
        menu("File", "Import mesh...");
        EXPECT_EQ(DATA2.NCONT(model::TOTNOD), n) << reason;
        EXPECT_EQ(DATA1.COORD(n, 1), 1.0) << reason;
        ASSERT_EQ(script.messages.size(), 2u) << reason; // the save prompt and the refusal
        EXPECT_NE(script.messages[1].find("The mesh was not imported"), std::string::npos);
        EXPECT_NE(script.messages[1].find(reason), std::string::npos) << script.messages[1];
    }
}

// The plate's values, its straight edges held and the hole under pressure: ready to Calculate.
const std::vector<GroupAnswer> kHeldPlate = {
    {"Surface \"plate\"  E", {"210000", "0.3", "1"}},
    {"Curve \"left\"  restraint", {}, 2},
    {"Curve \"bottom\"  restraint", {}, 3},
    {"Curve \"hole\"  restraint", {"", "", "5"}},
};

TEST_F(ImportMesh, GroupValuesMakeAModelReadyToCalculate) {
    script.pushPath(example());
    script.push([](Dialog& d) { return answerGroups(d, kHeldPlate); });
    menu("File", "Import mesh...");
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(DATA1.MATE(1, 1), 210000.0);
    EXPECT_EQ(DATA1.MATE(1, 2), 0.3);
    EXPECT_EQ(DATA1.SIZE(1, 1), 1.0);
    EXPECT_GT(DATA2.NCONT(model::TOTCON), 10);
    EXPECT_GT(DATA2.NCONT(model::TOTLOD), 10);
    // The pressure reaches the held ends of the hole's arc: no load row there, and a note.
    std::set<std::pair<int, int>> held;
    for (const Record& r : records(true))
        held.insert({r.node, r.dir});
    for (const Record& r : records(false))
        EXPECT_FALSE(held.count({r.node, r.dir})) << "load on restrained node " << r.node;
    EXPECT_NE(script.messages[0].find("that part is carried by the support"), std::string::npos)
        << script.messages[0];
    EXPECT_EQ(script.messages[0].find("Modify / Material values"), std::string::npos)
        << "nothing is left to set";
    // Saved in a folder of the test's own, where the listing goes too.
    std::string folder = ::testing::TempDir() + "/strakel_import_XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    script.pushPath(folder + "/plate.fei");
    menu("File", "Save as");
    menu("Calculate", "Calculate");
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    EXPECT_EQ(statusMessage().rfind("Analysis finished; the listing is in plate.lis", 0), 0u)
        << statusMessage();
    EXPECT_TRUE(std::filesystem::exists(folder + "/plate.lis"));
    std::filesystem::remove_all(folder);
}

TEST_F(ImportMesh, UnreadableValuesAreAskedAgainAndCancelKeepsTheModel) {
    const int n = addNode(1, 1);
    const struct {
        GroupAnswer answer;
        const char* message;
    } cases[] = {
        {{"Surface \"plate\"  E", {"210000", "0,3"}}, "\"plate\": E and nu must be numbers"},
        {{"Surface \"plate\"  E", {"210000"}}, "\"plate\": give both E and nu"},
        {{"Surface \"plate\"  E", {"", "", "1 mm"}}, "\"plate\": the thickness must be a number"},
        {{"Curve \"top\"  restraint", {"x"}}, "\"top\": FX and FY must be numbers"},
        {{"Curve \"top\"  restraint", {"", "", "-"}}, "\"top\": the pressure must be a number"},
        {{"Surface \"plate\"  E", {"-5", "0.3"}}, "E and nu: \"plate\": "},
    };
    for (const auto& c : cases) {
        forgetChoices(); // each case types into empty fields
        script.messages.clear();
        script.pushPath(example());
        std::string kept; // the text the dialog shows again
        script.push([&](Dialog& d) { return answerGroups(d, {c.answer}); });
        script.push([&](Dialog& d) {
            kept = *groupTexts(d, c.answer.row)[c.answer.texts.size() - 1]->text;
            return 2;
        });
        menu("File", "Import mesh...");
        ASSERT_EQ(script.messages.size(), 1u) << c.message;
        EXPECT_NE(script.messages[0].find(c.message), std::string::npos) << script.messages[0];
        // The batch tool's option names mean nothing here.
        EXPECT_EQ(script.messages[0].find("--"), std::string::npos) << script.messages[0];
        EXPECT_EQ(kept, c.answer.texts.back()) << "the choices are kept";
        EXPECT_EQ(DATA2.NCONT(model::TOTNOD), n);
        EXPECT_EQ(script.pending(), 0u);
    }
}

// The values typed for a group come back when a mesh with that group is imported again, and
// the dialog says what a force and a pressure mean.
TEST_F(ImportMesh, TheValuesTypedAreOfferedAgainByGroupName) {
    const std::vector<GroupAnswer> typed = {{"Surface \"plate\"  E", {"210000", "0.3", "2"}},
                                            {"Curve \"left\"  restraint", {}, 2},
                                            {"Curve \"right\"  restraint", {"", "", "-5"}}};
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        script.pushPath(example());
        script.pushSaveAnswer(SaveAnswer::Discard);
        script.push([&](Dialog& d) {
            int told = 0;
            for (auto& row : d.rows)
                for (Field& f : row)
                    told += f.kind == FieldKind::Label &&
                            (f.label.find("Pressure: normal to the curve, positive pushing into "
                                          "the body") != std::string::npos ||
                             f.label.find("Force FX, FY: the total over the group") !=
                                 std::string::npos);
            EXPECT_EQ(told, 2);
            if (round == 1) return answerGroups(d, typed, 2);
            // Offered as typed, for the groups of the same names.
            EXPECT_EQ(*rowOf(d, "Problem").front().integer, 2);
            for (const GroupAnswer& a : typed) {
                if (a.restraint != 0) {
                    EXPECT_EQ(*rowOf(d, a.row).front().integer, a.restraint);
                }
                const std::vector<Field*> texts = groupTexts(d, a.row);
                for (std::size_t k = 0; k < a.texts.size(); ++k)
                    EXPECT_EQ(*texts[k]->text, a.texts[k]) << a.row << " " << texts[k]->label;
            }
            EXPECT_EQ(*rowOf(d, "Curve \"top\"  restraint").front().integer, 1);
            return 1;
        });
        script.messages.clear();
        model::CONTOUR_PLOT.filledBands = 0;
        model::CONTOUR_PLOT.ICOMP = 1;
        menu("File", "Import mesh...");
        EXPECT_EQ(DATA1.MATE(1, 1), 210000.0);
        EXPECT_EQ(DATA1.SIZE(1, 1), 2.0);
        EXPECT_EQ(DATA1.IPLANE_STRAIN, 1);
        // Nothing to act on: the report is the message field's, with no dialog to close.
        for (const std::string& m : script.messages)
            EXPECT_EQ(m.rfind("Import mesh", 0), std::string::npos) << m;
        EXPECT_EQ(statusMessage().rfind("479 nodes, ", 0), 0u) << statusMessage();
        EXPECT_NE(statusDetail().find("Curve groups found: bottom, right, top, left, hole."),
                  std::string::npos)
            << statusDetail();
        // Its results will show as von Mises bands.
        EXPECT_EQ(model::CONTOUR_PLOT.filledBands, 1);
        EXPECT_EQ(model::CONTOUR_PLOT.ICOMP, 9);
    }
}

// A square of N x N nodes in 4-node quadrilaterals, one surface group, as Gmsh writes format
// 2.2.
std::string gridMesh(int n) {
    std::ostringstream m;
    m << "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n1\n2 1 \"plate\"\n"
         "$EndPhysicalNames\n$Nodes\n"
      << n * n << "\n";
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            m << j * n + i + 1 << " " << i << " " << j << " 0\n";
    m << "$EndNodes\n$Elements\n" << (n - 1) * (n - 1) << "\n";
    int e = 0;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i + 1;
            m << ++e << " 3 2 1 1 " << a << " " << a + 1 << " " << a + n + 1 << " " << a + n
              << "\n";
        }
    m << "$EndElements\n";
    return m.str();
}

// Numbers on every node and element bury a fine mesh: above 500 nodes it starts without them.
TEST_F(ImportMesh, AFineMeshStartsWithoutNumbers) {
    const testsupport::TestFolder folder("grid_mesh");
    for (const auto& [n, numbered] : {std::pair{22, true}, {23, false}}) {
        SCOPED_TRACE(n * n);
        const std::string file = folder.file("grid.msh");
        std::ofstream(file) << gridMesh(n);
        model::ANALYSIS.IDRAW_NN = model::ANALYSIS.IDRAW_EN = 1;
        script.pushSaveAnswer(SaveAnswer::Discard);
        script.pushPath(file);
        script.press(1);
        menu("File", "Import mesh...");
        ASSERT_EQ(DATA2.NCONT(model::TOTNOD), n * n);
        EXPECT_EQ(model::ANALYSIS.IDRAW_NN, numbered ? 1 : 0);
        EXPECT_EQ(model::ANALYSIS.IDRAW_EN, numbered ? 1 : 0);
        EXPECT_EQ(model::ANALYSIS.IDRAW_NM, 1) << "the node markers stay";
    }
}

// Pressures on every curve need more load rows than the table holds: nothing of them is
// imported; with the hole alone the import goes through.
TEST_F(ImportMesh, PressuresBeyondTheLoadTableAreRefusedWhole) {
    script.pushPath(example());
    std::vector<GroupAnswer> all = {{"Surface \"plate\"  E", {"210000", "0.3", "1"}}};
    for (const char* curve : {"bottom", "right", "top", "left", "hole"})
        all.push_back({std::string("Curve \"") + curve + "\"  restraint", {"", "", "1"}});
    script.push([&](Dialog& d) { return answerGroups(d, all); });
    script.push([&](Dialog& d) {
        for (Field* f : groupTexts(d, "Curve \"hole\"  restraint"))
            EXPECT_EQ(*f->text, f->label == "Pressure" ? "1" : "");
        for (const char* curve : {"bottom", "right", "top", "left"})
            *groupTexts(d, std::string("Curve \"") + curve + "\"  restraint").back()->text = "";
        return 1;
    });
    menu("File", "Import mesh...");
    // The refusal; the import that went through reports in the message field.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(statusMessage().find(" nodes, "), std::string::npos) << statusMessage();
    EXPECT_NE(script.messages[0].find("The mesh was not imported: the loads need 104 rows; the "
                                      "load table holds 100"),
              std::string::npos)
        << script.messages[0];
    EXPECT_GT(DATA2.NCONT(model::TOTLOD), 10);
    EXPECT_LE(DATA2.NCONT(model::TOTLOD), 40);
}

} // namespace
} // namespace strakel::ui::testing
