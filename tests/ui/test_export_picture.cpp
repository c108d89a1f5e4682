// File / Export picture...: the view saved as PNG or SVG by the file's extension, the window
// drawn again afterwards, and a clear message for a name the command cannot write.
#include "edit_fixture.h"
#include "support/test_support.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/export_picture.h"

namespace strakel::ui::testing {
namespace {

namespace fs = std::filesystem;

class ExportPictureTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        const int a = addNode(10, 10), b = addNode(60, 10), c = addNode(60, 60);
        addElement(model::kTri3Type, {a, b, c});
    }
    void TearDown() override { EditTest::TearDown(); }
    platform::RecordingSurface& window() {
        return static_cast<platform::RecordingSurface&>(*graphics::graphicsTarget.surface);
    }
    const testsupport::TestFolder folder{"export"};
    const fs::path dir = folder.dir;
};

TEST_F(ExportPictureTest, PngAndSvgByExtensionAndTheWindowIsDrawnAgain) {
    for (const char* name : {"view.png", "view.SVG", "plain"}) {
        window().clearLog();
        script.pushPath((dir / name).string());
        menu("File", "Export picture...");
        EXPECT_TRUE(script.messages.empty()) << script.messages.front();
        // The window's own region was cleared by the export's redraw and drawn again.
        EXPECT_GT(window().log().size(), 5u) << name;
    }
    const QImage png(QString::fromStdString((dir / "view.png").string()));
    EXPECT_EQ(png.size(), QSize(kWidth, kHeight));
    EXPECT_TRUE(fs::exists(dir / "plain.png")) << "a name without an extension becomes PNG";
    std::ifstream in(dir / "view.SVG");
    std::stringstream svg;
    svg << in.rdbuf();
    EXPECT_NE(svg.str().find("<svg"), std::string::npos);
    EXPECT_NE(svg.str().find("<path"), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST_F(ExportPictureTest, UnknownExtensionOrFolderIsRefusedWithAMessage) {
    script.pushPath((dir / "view.bmp").string());
    menu("File", "Export picture...");
    script.pushPath((dir / "missing" / "view.svg").string());
    menu("File", "Export picture...");
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_NE(script.messages[0].find(".png or .svg"), std::string::npos) << script.messages[0];
    EXPECT_NE(script.messages[1].find("could not be saved"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ExportPictureTest, CancelWritesNothing) {
    // No path answered: the save dialog was cancelled.
    menu("File", "Export picture...");
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(script.messages.empty());
}

} // namespace
} // namespace strakel::ui::testing
