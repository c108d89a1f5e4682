// File / Import mesh...: a Gmsh mesh becomes a new model after the save prompt, with one
// material and property row per surface group left for the user to fill in; a file that does
// not import leaves the model as it was.
#include "edit_fixture.h"
#include "support/test_support.h"
#include "ui/commands.h"

#include <filesystem>
#include <fstream>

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

    const testsupport::TestFolder folder("bad_mesh");
    const std::string bad = folder.file("bad.msh");
    std::ofstream(bad) << "$MeshFormat\n4.1 1 8\n$EndMeshFormat\n";
    script.pushSaveAnswer(SaveAnswer::Discard);
    script.pushPath(bad);
    menu("File", "Import mesh...");
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), n);
    EXPECT_EQ(DATA1.COORD(n, 1), 1.0);
    ASSERT_EQ(script.messages.size(), 3u); // two save prompts and the refusal
    EXPECT_NE(script.messages[2].find("binary"), std::string::npos);
    std::filesystem::remove(bad);
}

} // namespace
} // namespace strakel::ui::testing
