// Coordinate systems: conversions to and from global coordinates, the field labels, and
// Create / Coordinate system.
#include "edit_fixture.h"

#include <cmath>

namespace strakel::ui::testing {
namespace {

// Defines system k directly.
void defineSystem(int k, int type, double x0, double y0, double rotation) {
    // NCOORD only grows, so defining 3 and then 4 keeps both, and redefining 3 in a loop leaves
    // the count at 3. The system is written straight into DATA4, with no dialog and no change
    // mark.
    DATA4.NCOORD = std::max(DATA4.NCOORD, k);
    DATA4.ICOORD_TYPE(k) = type;
    DATA4.XYZ_ORIGIN(1, k) = x0;
    DATA4.XYZ_ORIGIN(2, k) = y0;
    DATA4.ROT_COORD(k) = rotation;
}

using CoordinateSystems = EditTest;

TEST_F(CoordinateSystems, LocalPointsConvertToGlobalAndBack) {
    struct Case {
        int type;
        double x0, y0, rotation;
        double lx, ly; // in the system
        double gx, gy; // global
    };
    // Rotation and Theta are in degrees, and a cylindrical point lies at angle rotation + Theta
    // from the origin. In the last row, -45 + 150 = 105 degrees at radius 2 from (1, 1) gives x =
    // 1 + 2cos105 = 1 + sqrt(0.5)(1 - sqrt 3). In the half-turn row, local (1, 1) is turned to
    // (-1, -1) and added to (-2, 3), giving (-3, 2).
    const Case cases[] = {
        {1, 0, 0, 0, 3, 4, 3, 4},
        {2, 0, 0, 0, 10, 90, 0, 10},  // R = 10, Theta = 90
        {1, 5, 0, 90, 1, 0, 5, 1},    // origin (5, 0), X axis along global Y
        {2, 5, 0, 90, 2, 90, 3, 0},   // quarter turn past the local X axis
        {1, -2, 3, 180, 1, 1, -3, 2}, // half turn
        {2, 1, 1, -45, 2, 150, 1 + std::sqrt(0.5) * (1 - std::sqrt(3.0)),
         1 + std::sqrt(0.5) * (1 + std::sqrt(3.0))},
    };
    // Each case goes local to global, then converts that result back, so both directions are
    // checked to 1e-12.
    for (const Case& c : cases) {
        defineSystem(3, c.type, c.x0, c.y0, c.rotation);
        DATA4.ICURRENT_COORD = 3;
        double gx, gy, lx, ly;
        GET_NODE_GLOBAL(c.lx, c.ly, gx, gy);
        EXPECT_NEAR(gx, c.gx, 1e-12) << c.lx << "," << c.ly;
        EXPECT_NEAR(gy, c.gy, 1e-12) << c.lx << "," << c.ly;
        GET_NODE_LOCAL(gx, gy, lx, ly);
        EXPECT_NEAR(lx, c.lx, 1e-12);
        EXPECT_NEAR(ly, c.ly, 1e-12);
    }
}

// At the origin the radius must be exactly zero and Theta must be minus the rotation, wrapped into
// -180..180. For example, 200 gives -200, raised to 160; 720 gives -720, raised twice to 0; -200
// gives 200, lowered to -160.
TEST_F(CoordinateSystems, OriginOfACylindricalSystemHasRadiusZeroAndMinusTheRotation) {
    for (double rotation : {0.0, 30.0, 200.0, -200.0, 720.0}) {
        defineSystem(3, 2, 7, -4, rotation);
        DATA4.ICURRENT_COORD = 3;
        double r, theta;
        GET_NODE_LOCAL(7, -4, r, theta);
        EXPECT_EQ(r, 0.0);
        double expected = -rotation;
        while (expected > 180)
            expected -= 360;
        while (expected < -180)
            expected += 360;
        EXPECT_NEAR(theta, expected, 1e-9) << rotation;
    }
}

// Converting with a system number beyond the table must bring ICURRENT_COORD back to a defined
// system and still give finite coordinates.
TEST_F(CoordinateSystems, AnUndefinedCurrentSystemFallsBackToADefinedOne) {
    DATA4.ICURRENT_COORD = 51; // as a damaged file might leave it
    double gx, gy;
    GET_NODE_GLOBAL(3, 4, gx, gy);
    EXPECT_LE(DATA4.ICURRENT_COORD, DATA4.NCOORD);
    EXPECT_TRUE(std::isfinite(gx) && std::isfinite(gy));
}

// The fixture's systems 1 and 2 give the global labels, and systems 3 and 4 defined here give the
// local ones. CTEXT1 is compared at its full 12-character width, padding included, while CTEXT2 is
// compared trimmed.
TEST_F(CoordinateSystems, LabelsFollowTheSystem) {
    defineSystem(3, 1, 0, 0, 0);
    defineSystem(4, 2, 0, 0, 0);
    const std::pair<const char*, const char*> labels[] = {{"Global X", "Global Y"},
                                                          {"Global R", "Global Theta"},
                                                          {"Local X", "Local Y"},
                                                          {"Local R", "Local Theta"}};
    for (int s = 1; s <= 4; ++s) {
        DATA4.ICURRENT_COORD = s;
        // IAGAIN is cleared first, so finding it at 1 afterwards shows that ISET_COORD_TEXT set
        // it.
        LOOP.IAGAIN = 0;
        EXPECT_EQ(ISET_COORD_TEXT(), 0);
        EXPECT_EQ(LOOP.IAGAIN, 1);
        EXPECT_EQ(COORD_TEXT.CTEXT1.str(), FixedText<12>(labels[s - 1].first).str());
        EXPECT_EQ(COORD_TEXT.CTEXT2.trimmed(), labels[s - 1].second);
    }
}

TEST_F(CoordinateSystems, CreateSetsRotationFromTheAxisPoint) {
    struct Case {
        double ox, oy, ax, ay;
        int type; // 1 Cartesian, 2 Cylindrical
        std::string name;
        double rotation;
        std::string storedName;
    };
    // The rotation is the direction from the origin to the axis point. (5, 0) to (5, 10) points
    // straight up, giving 90, and (0, 0) to (1, -1) gives -45. An empty name is stored as the
    // default "Coord sys   3".
    const Case cases[] = {
        {5, 0, 5, 10, 1, "", 90, "Coord sys   3"},
        {5, 0, 0, 0, 1, "", 0, "Coord sys   3"}, // the axis line is horizontal
        {0, 0, 1, -1, 2, "Pipe", -45, "Pipe"},
    };
    for (const Case& c : cases) {
        // Each round expects the dialog to offer number 3 again and the table to end at 3 systems,
        // so the system made by the previous round must not remain after NEW_SYSTEM.
        model::NEW_SYSTEM();
        // Capturing c by reference is sound here because the callback runs inside the menu call of
        // the same iteration.
        script.push([&](Dialog& d) {
            EXPECT_EQ(d.caption, "Create Coordinate system");
            EXPECT_EQ(*field(d, "Number:").integer, 3);
            *field(d, "Name:").text = c.name;
            *nth(d, FieldKind::Real, 1).real = c.ox;
            *nth(d, FieldKind::Real, 2).real = c.oy;
            *nth(d, FieldKind::Real, 3).real = c.ax;
            *nth(d, FieldKind::Real, 4).real = c.ay;
            *nth(d, FieldKind::Radio, 1).integer = c.type;
            return 1;
        });
        EXPECT_EQ(menu("Create", "Coordinate system"), 1);
        ASSERT_EQ(DATA4.NCOORD, 3);
        EXPECT_NEAR(DATA4.ROT_COORD(3), c.rotation, 1e-9);
        EXPECT_EQ(DATA4.ICOORD_TYPE(3), c.type);
        EXPECT_EQ(DATA4.XYZ_ORIGIN(1, 3), c.ox);
        EXPECT_EQ(DATA4.XYZ_ORIGIN(2, 3), c.oy);
        EXPECT_EQ(DATA3.COOR_NAME(3).trimmed(), c.storedName);
        EXPECT_TRUE(modelChanged());
    }
    // The first system in use: local (1, 0) lies one unit up from (5, 0).
    model::NEW_SYSTEM();
    // Only origin x (5) and the axis point (5, 10) are typed, so the origin is (5, 0) and the axis
    // points straight up, giving a rotation of 90.
    script.push([](Dialog& d) {
        *nth(d, FieldKind::Real, 1).real = 5;
        *nth(d, FieldKind::Real, 4).real = 10;
        *nth(d, FieldKind::Real, 3).real = 5;
        return 1;
    });
    CREATE_COORD();
    DATA4.ICURRENT_COORD = 3;
    double gx, gy;
    GET_NODE_GLOBAL(1, 0, gx, gy);
    EXPECT_NEAR(gx, 5, 1e-12);
    EXPECT_NEAR(gy, 1, 1e-12);
}

// The first opening returns through chooseSystem, which switches the list to system 2 and opens
// the dialog again, so the labels go from Global X to Global R. In cylindrical terms the origin
// (10, 90) is global (0, 10) and the axis point (10, 0) is (10, 0). The line from (0, 10) to (10,
// 0) falls at -45 degrees.
TEST_F(CoordinateSystems, PointsAreTypedInTheSystemChosenInTheList) {
    std::vector<std::string> labels;
    script.push([&](Dialog& d) {
        labels.push_back(nth(d, FieldKind::Real, 1).label);
        EXPECT_EQ(field(d, "Define using Co-ordinate System").items.size(), 2u);
        *field(d, "Name:").text = "Kept";
        return chooseSystem(d, "Define using Co-ordinate System", 2);
    });
    script.push([&](Dialog& d) {
        labels.push_back(nth(d, FieldKind::Real, 1).label);
        EXPECT_EQ(*field(d, "Name:").text, "Kept"); // typed values survive the reopening
        *nth(d, FieldKind::Real, 1).real = 10;      // origin R = 10, Theta = 90
        *nth(d, FieldKind::Real, 2).real = 90;
        *nth(d, FieldKind::Real, 3).real = 10; // axis point R = 10, Theta = 0
        return 1;
    });
    CREATE_COORD();
    EXPECT_EQ(labels, (std::vector<std::string>{"Global X", "Global R"}));
    ASSERT_EQ(DATA4.NCOORD, 3);
    EXPECT_NEAR(DATA4.XYZ_ORIGIN(1, 3), 0, 1e-12);
    EXPECT_NEAR(DATA4.XYZ_ORIGIN(2, 3), 10, 1e-12);
    EXPECT_NEAR(DATA4.ROT_COORD(3), -45, 1e-9);
    EXPECT_EQ(DATA3.COOR_NAME(3).trimmed(), "Kept");
}

// The origin (1, 0) and axis point (1.01, 0) lie too close together, so the first call is refused,
// and the second is cancelled. After both calls the fixture's two systems remain, the model is
// unchanged and one message has been shown.
TEST_F(CoordinateSystems, CoincidentPointsCancelOrAFullTableCreateNothingAndSaySo) {
    script.push([](Dialog& d) {
        *nth(d, FieldKind::Real, 1).real = 1;
        *nth(d, FieldKind::Real, 3).real = 1.01; // |O - A|^2 = 1e-4
        return 1;
    });
    CREATE_COORD();
    script.press(2); // Cancel
    CREATE_COORD();
    EXPECT_EQ(DATA4.NCOORD, 2);
    EXPECT_FALSE(modelChanged());
    ASSERT_EQ(script.messages.size(), 1u);

    // With the table full, CREATE_COORD opens no dialog and adds a second message.
    DATA4.NCOORD = model::kMaxSystems;
    const std::size_t shown = script.captions.size();
    CREATE_COORD();
    EXPECT_EQ(script.captions.size(), shown); // no dialog
    EXPECT_EQ(DATA4.NCOORD, model::kMaxSystems);
    EXPECT_EQ(script.messages.size(), 2u);
}

} // namespace
} // namespace strakel::ui::testing
