// Erasing an item draws it again in the background colour, which also takes the pieces of the
// items it crosses; the editing commands draw those again, so after every command the picture
// is the one a full redraw would give.
#include "edit_fixture.h"

#include "display/element_data.h"
#include "display/model_view.h"
#include "platform/raster_surface.h"
#include "ui/elements.h"
#include "ui/nodes.h"

#include <QImage>

#include <functional>

namespace strakel::ui::testing {
namespace {

using display::ELEMENT_DATA;

class EraseRedraw : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        display::setUpViewRegion(raster, kWidth, kHeight);
        // Node 2 is unused and sits on the edge between elements 1 and 3; the others make a
        // 2 x 2 mesh of quadrilaterals over 0..100.
        addNode(0, 0);
        addNode(25, 50);
        const int g[3][3] = {{1, 3, 4}, {5, 6, 7}, {8, 9, 10}};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (g[j][i] != 1) addNode(50.0 * i, 50.0 * j);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                addElement(model::kQuad4Type, {g[j][i], g[j][i + 1], g[j + 1][i + 1], g[j + 1][i]});
        addRecord(true, 1, 1, 0.0);
        addRecord(true, 1, 2, 0.0);
        addRecord(true, 6, 1, 0.0);
        addRecord(false, 10, 2, -5.0);
        addRecord(false, 6, 2, -5.0);
        fit(0, 100, 0, 100);
        display::IDRAW();
    }
    QImage picture() {
        return static_cast<platform::RasterSurface&>(*graphics::graphicsTarget.surface)
            .image()
            .copy();
    }
    // The picture a full redraw gives now.
    QImage redrawn() {
        display::IDRAW();
        return picture();
    }
    static int differences(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    platform::HeadlessHost raster{platform::SurfaceKind::Raster};
};

TEST_F(EraseRedraw, EveryErasingCommandLeavesThePictureOfAFullRedraw) {
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"an element is unselected: its highlighted nodes leave no gaps",
         [] {
             COMMANDS.IELEM_CREATE = 1;
             CREATE_ELEMENT(kLeftButton, 50, 50);
             CREATE_ELEMENT(kLeftButton, 50, 0);
             REFRESH();
         }},
        {"a restraint at a corner of elements is deleted",
         [] { DELETE_RESTRAINT(kLeftButton, 50, 50); }},
        {"a load is deleted", [] { DELETE_LOAD(kLeftButton, 100, 100); }},
        {"the last element is deleted", [] { DELETE_ELEMENT(kLeftButton, 75, 75); }},
        {"the first element is deleted and the others renumbered",
         [] { DELETE_ELEMENT(kLeftButton, 25, 25); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        const QImage after = picture();
        EXPECT_EQ(differences(after, redrawn()), 0);
    }
    EXPECT_EQ(DATA2.NCONT(model::TOTELS), 2);
}

TEST_F(EraseRedraw, DeletedNodesOnEdgesLeaveTheEdgesWhole) {
    addNode(75, 50); // node 11, unused, on the edge between elements 2 and 4
    display::IDRAW();
    // The last node: only it goes.
    DELETE_NODE(kLeftButton, 75, 50);
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 10);
    QImage after = picture();
    EXPECT_EQ(differences(after, redrawn()), 0);
    // Node 2: the nodes after it are numbered one less, everywhere they are shown.
    DELETE_NODE(kLeftButton, 25, 50);
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 9);
    after = picture();
    EXPECT_EQ(differences(after, redrawn()), 0);
}

TEST_F(EraseRedraw, AChangedRestraintRedrawsTheElementsUnderItsOldArrow) {
    RESTS.IXDIR = 1;
    RESTS.XVAL = -0.5; // the arrow now points the other way
    COMMANDS.IREST_CREATE = 1;
    CREATE_RESTRAINT(kLeftButton, 50, 50);
    ASSERT_EQ(DATA1.CNVL(3), -0.5);
    const QImage after = picture();
    EXPECT_EQ(differences(after, redrawn()), 0);
}

} // namespace
} // namespace strakel::ui::testing
