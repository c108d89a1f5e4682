// The display options dialog: its controls, the values it applies after either button and the
// redraw that follows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "edit_fixture.h"
#include "ui/annotation.h"

namespace strakel::ui {
namespace {

using testing::EditTest;
using testing::field;
using testing::nth;

class AnnotationTest : public EditTest {};

// The scripted callback runs while ISCALE has its dialog open. It checks each flag control by
// pointer, so every box must be bound to the model global itself and not to a copy. Its return
// value is taken as the button pressed, 1 being the first, "&OK".
TEST_F(AnnotationTest, DialogShowsTheOptionsAndBindsTheFlags) {
    model::ANALYSIS.DEF_SCALE = 3.5;
    model::CONTOUR_PLOT.ICOMP = 7;
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Change Deflection scale");
        EXPECT_DOUBLE_EQ(*field(d, "Scale").real, 3.5);
        EXPECT_EQ(field(d, "Node numbers").integer, &model::ANALYSIS.IDRAW_NN);
        EXPECT_EQ(field(d, "Node markers").integer, &model::ANALYSIS.IDRAW_NM);
        EXPECT_EQ(field(d, "Element numbers").integer, &model::ANALYSIS.IDRAW_EN);
        EXPECT_EQ(field(d, "Element shrink").integer, &model::ANALYSIS.IDRAW_SH);
        EXPECT_EQ(field(d, "Distorted geometry").integer, &model::ANALYSIS.IDRAW_DG);
        EXPECT_EQ(field(d, "Stress Contours").integer, &model::CONTOUR_PLOT.ICONTOUR);
        const Field& levels = field(d, "Number of levels");
        EXPECT_EQ(levels.kind, FieldKind::Spin);
        EXPECT_EQ(levels.integer, &model::CONTOUR_PLOT.NLEVELS);
        EXPECT_EQ(levels.minimum, 2);
        EXPECT_EQ(levels.maximum, 25);
        const Field& freq = field(d, "Contour ID freq.");
        EXPECT_EQ(freq.integer, &model::TEXT_FREQ.IFREQ);
        EXPECT_EQ(freq.minimum, 1);
        EXPECT_EQ(freq.maximum, 25);
        const Field& radio = nth(d, FieldKind::Radio, 1);
        EXPECT_EQ(radio.items,
                  (std::vector<std::string>{"Sigma X", "Sigma Y", "Sigma Z", "Tau XY", "Sigma 1",
                                            "Sigma 2", "Sigma 3", "Max Shear", "von Mises",
                                            "Error"}));
        // The error comes after the stresses, on a row of its own.
        EXPECT_EQ(radio.rowLengths, (std::vector<int>{4, 3, 2, 1}));
        // The radio is 1-based: ICOMP 7, set above, marks the seventh item, "Sigma 3". The row
        // lengths 4 + 3 + 2 + 1 account for all ten items.
        EXPECT_EQ(*radio.integer, 7);
        // The filled-bands option comes after every classic control.
        const Field& last = d.rows.back().back();
        EXPECT_EQ(last.kind, FieldKind::Check);
        EXPECT_EQ(last.label, "Filled bands");
        EXPECT_EQ(last.integer, &model::CONTOUR_PLOT.filledBands);
        EXPECT_EQ(d.buttons.size(), 2u);
        EXPECT_EQ(d.buttons[0].text, "&OK");
        EXPECT_EQ(d.buttons[1].text, "&Cancel");
        return 1;
    });
    // ISCALE is expected to return 1 here. A pending count of zero shows the single scripted
    // dialog was opened and used once.
    EXPECT_EQ(ISCALE(), 1);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(AnnotationTest, EitherButtonAppliesTheScaleAndComponentThenRedraws) {
    // OK (1), Cancel (2) and 0 must all give the same result: the typed scale, component 9 ("von
    // Mises") and contours on. Both values are reset at the start of each round, so each round has
    // to change them again.
    for (int button : {1, 2, 0}) {
        model::ANALYSIS.DEF_SCALE = 1.0;
        model::CONTOUR_PLOT.ICOMP = 1;
        script.push([button](Dialog& d) {
            *field(d, "Scale").real = 40.0;
            *nth(d, FieldKind::Radio, 1).integer = 9;
            *field(d, "Stress Contours").integer = 1;
            return button;
        });
        // The log is cleared each round, so "clear 15" can only come from this round's redraw.
        surface().clearLog();
        ISCALE();
        EXPECT_DOUBLE_EQ(model::ANALYSIS.DEF_SCALE, 40.0) << "button " << button;
        EXPECT_EQ(model::CONTOUR_PLOT.ICOMP, 9) << "button " << button;
        EXPECT_EQ(model::CONTOUR_PLOT.ICONTOUR, 1) << "button " << button;
        EXPECT_TRUE(logged("clear 15")) << "the view is redrawn";
    }
}

// A NaN typed as the scale and confirmed with OK must leave DEF_SCALE at its earlier 2.0.
TEST_F(AnnotationTest, ScaleThatIsNotANumberKeepsTheOldOne) {
    model::ANALYSIS.DEF_SCALE = 2.0;
    script.push([](Dialog& d) {
        *field(d, "Scale").real = std::numeric_limits<double>::quiet_NaN();
        return 1;
    });
    ISCALE();
    EXPECT_DOUBLE_EQ(model::ANALYSIS.DEF_SCALE, 2.0);
}

} // namespace
} // namespace strakel::ui
