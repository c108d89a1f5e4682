// File / Import mesh...: a Gmsh mesh becomes a new model after the save prompt, with one
// material and property row per surface group left for the user to fill in; a file that does
// not import leaves the model as it was.
#include "edit_fixture.h"
#include "ui/commands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    MARK_CHANGED();
    script.pushSaveAnswer(SaveAnswer::Discard);
    script.pushPath(example());
    script.press(1); // the groups' values, all left empty
    menu("File", "Import mesh...");
    EXPECT_GT(DATA2.NCONT(model::TOTNOD), 100);
    EXPECT_GT(DATA2.NCONT(model::TOTELS), 100);
    ASSERT_EQ(DATA2.NCONT(model::TOTMAT), 1);
    ASSERT_EQ(DATA2.NCONT(model::TOTSIZ), 1);
    EXPECT_EQ(DATA3.MAT_NAME(1).trimmed(), "plate");
    EXPECT_EQ(DATA3.PHY_NAME(1).trimmed(), "plate");
    EXPECT_EQ(DATA1.MATE(1, 1), 0.0);
    EXPECT_EQ(DATA2.NCONT(model::TOTCON), 0);
    EXPECT_TRUE(model::FILES.STORE_FILE.blank());
    EXPECT_TRUE(MODEL_CHANGED());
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
    MARK_CHANGED();
    script.pushSaveAnswer(SaveAnswer::Cancel);
    menu("File", "Import mesh...");
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), n);

    std::string folder = ::testing::TempDir() + "/strakel_import_XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string bad = folder + "/bad.msh";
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
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace strakel::ui::testing
