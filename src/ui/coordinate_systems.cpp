/*
 * Converts points between the current coordinate system and global Cartesian coordinates, and runs
 * the dialogs that choose or create a system. Each conversion gets its table row from
 * currentSystem, which first clamps NCOORD and ICURRENT_COORD into range and writes them back.
 * Changing a dialog's system list runs ISET_COORD_TEXT, which relabels the coordinate fields and
 * sets LOOP.IAGAIN. runWithSystemList then builds and runs the dialog again with the new labels.
 * CREATE_COORD reads an origin and an axis point in the current system, converts both to global,
 * and stores the new system's origin, rotation and type.
 */
#include "ui/coordinate_systems.h"

#include "common/format.h"
#include "model/store.h"
#include "ui/commands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace strakel::ui {

using model::DATA3;
using model::DATA4;
using model::kMaxSystems;

namespace {

constexpr double kPi = std::numbers::pi;

// The current system, kept to a defined row so that a bad value read from a file can never
// index past the table.
int currentSystem() {
    // NCOORD is raised to at least 2, so rows 1 and 2, which ISET_COORD_TEXT labels as global,
    // always count as defined. The clamped values stay in DATA4 for later callers.
    DATA4.NCOORD = std::clamp(DATA4.NCOORD, 2, kMaxSystems);
    DATA4.ICURRENT_COORD = std::clamp(DATA4.ICURRENT_COORD, 1, DATA4.NCOORD);
    return DATA4.ICURRENT_COORD;
}

} // namespace

double DSIND(double X) {
    // X / 90 * pi / 2 equals X * pi / 180; for example, X = 90 gives sin(pi / 2) = 1.
    return std::sin(X / 90.0 * kPi / 2.0);
}
double DCOSD(double X) {
    return std::cos(X / 90.0 * kPi / 2.0);
}

void GET_NODE_GLOBAL(double XVAL, double YVAL, double& XVALG, double& YVALG) {
    int s = currentSystem();
    double theta = DATA4.ROT_COORD(s);
    double x = XVAL, y = YVAL;
    // Any type other than 1 reads XVAL as a radius and YVAL as an angle in degrees. For example,
    // (2, 90) becomes local (0, 2), up to rounding.
    if (DATA4.ICOORD_TYPE(s) != 1) {
        x = XVAL * DCOSD(YVAL);
        y = XVAL * DSIND(YVAL);
    }
    // The local point is rotated by theta, then shifted by the origin. For example, origin (1, 0),
    // theta 90 and local (1, 0) give global (1, 1).
    XVALG = DATA4.XYZ_ORIGIN(1, s) + x * DCOSD(theta) - y * DSIND(theta);
    YVALG = DATA4.XYZ_ORIGIN(2, s) + x * DSIND(theta) + y * DCOSD(theta);
}

void GET_NODE_LOCAL(double XVALG, double YVALG, double& XVAL, double& YVAL) {
    int s = currentSystem();
    double dx = XVALG - DATA4.XYZ_ORIGIN(1, s);
    double dy = YVALG - DATA4.XYZ_ORIGIN(2, s);
    double r = std::sqrt(dx * dx + dy * dy);
    double alpha = 0.0;
    // When both offsets are below 1e-6 the angle stays 0, so a point at the origin gets a defined
    // angle.
    if (std::abs(dx) >= 1.0e-6 || std::abs(dy) >= 1.0e-6) alpha = std::atan2(dy, dx) * 180.0 / kPi;
    // beta is the point's angle measured from the system's own X axis.
    double beta = alpha - DATA4.ROT_COORD(s);
    if (DATA4.ICOORD_TYPE(s) == 1) {
        // Cartesian case: polar back to local axes. For example, r = 2 and beta = 90 give (0, 2).
        XVAL = r * DCOSD(beta);
        YVAL = r * DSIND(beta);
        return;
    }
    // A rotation read from a file may be huge: reduce it first so the steps stay few.
    if (std::isfinite(beta)) {
        // remainder brings a finite angle into -180..180; for example, 1000 becomes 1000 - 3 * 360
        // = -80. The loops handle the cases at or below 540. A non-finite beta is left unchanged,
        // because subtracting 360 from infinity would loop forever.
        if (std::abs(beta) > 540.0) beta = std::remainder(beta, 360.0);
        while (beta > 180.0)
            beta -= 360.0;
        while (beta < -180.0)
            beta += 360.0;
    }
    // Cylindrical result: radius, then angle. For example, beta = 190 comes out as -170.
    XVAL = r;
    YVAL = beta;
}

int ISET_COORD_TEXT() {
    int s = currentSystem();
    auto& t = COORD_TEXT;
    // Rows 1 and 2 are labelled global whatever their ICOORD_TYPE; later rows take their labels
    // from their type.
    if (s == 1) {
        t.CTEXT1 = "Global X";
        t.CTEXT2 = "Global Y";
    } else if (s == 2) {
        t.CTEXT1 = "Global R";
        t.CTEXT2 = "Global Theta";
    } else if (DATA4.ICOORD_TYPE(s) == 1) {
        t.CTEXT1 = "Local X";
        t.CTEXT2 = "Local Y";
    } else {
        t.CTEXT1 = "Local R";
        t.CTEXT2 = "Local Theta";
    }
    // Returning 0 closes the dialog whose list called this. IAGAIN = 1 tells runWithSystemList to
    // open it again.
    LOOP.IAGAIN = 1;
    return 0;
}

void addSystemList(Dialog& d, const std::string& label) {
    // Called only for its clamping, so the list and its selection cover defined rows only.
    currentSystem();
    std::vector<std::string> names;
    for (int k = 1; k <= DATA4.NCOORD; ++k)
        names.push_back(DATA3.COOR_NAME(k).trimmed());
    // The selection is bound straight to ICURRENT_COORD, so choosing a row changes the current
    // system before ISET_COORD_TEXT runs.
    d.list(label, std::move(names), DATA4.ICURRENT_COORD, ISET_COORD_TEXT, 5);
}

int runWithSystemList(const std::function<Dialog()>& build) {
    for (;;) {
        LOOP.IAGAIN = 0;
        Dialog d = build();
        int result = dialogs().run(d);
        // A system change closes the dialog with 0 and IAGAIN 1, so build() runs again. Any
        // pressed button, or closing without a list change, ends the loop.
        if (result != 0 || LOOP.IAGAIN != 1) return result;
    }
}

int CREATE_COORD() {
    double ox = 0, oy = 0, ax = 0, ay = 0;
    int type = 1;
    // Labels the coordinate fields for the current system before the first build.
    ISET_COORD_TEXT();
    if (DATA4.NCOORD >= kMaxSystems) {
        dialogs().message("Create Coordinate system", "The coordinate system table is full (" +
                                                          std::to_string(kMaxSystems) +
                                                          " systems).");
        return 1;
    }
    std::string name;
    int number = DATA4.NCOORD + 1;
    // The lambda captures by reference, so values typed survive each reopening.
    int result = runWithSystemList([&] {
        Dialog d;
        d.caption = "Create Coordinate system";
        d.integer("Number:", number, true, 3);
        d.name("Name:", name);
        d.label("Origin of local Co-ordinate System");
        d.real(COORD_TEXT.CTEXT1.trimmed(), ox);
        d.real(COORD_TEXT.CTEXT2.trimmed(), oy);
        d.label("Point on local X axis");
        d.real(COORD_TEXT.CTEXT1.trimmed(), ax);
        d.real(COORD_TEXT.CTEXT2.trimmed(), ay);
        d.label("Type of coordinate system");
        d.radio("", {"Cartesian", "Cylindrical"}, type);
        addSystemList(d, "Define using Co-ordinate System");
        d.button("&Create").button("Ca&ncel");
        return d;
    });
    // Only button 1, Create, goes on; Cancel (2) or closing (0) creates nothing.
    if (result != 1) return 1;

    double gox, goy, gax, gay;
    GET_NODE_GLOBAL(ox, oy, gox, goy);
    GET_NODE_GLOBAL(ax, ay, gax, gay);
    double d2 = (gax - gox) * (gax - gox) + (gay - goy) * (gay - goy);
    // Written as a negated comparison so that a NaN distance is refused too. The limit is on the
    // squared distance, so the points must lie more than about 0.0316 apart.
    if (!(d2 > 0.001)) {
        dialogs().message("Create Coordinate system",
                          "The origin and the point on the X axis coincide: no system is created.");
        return 1;
    }
    DATA4.NCOORD = number;
    DATA4.XYZ_ORIGIN(1, number) = gox;
    DATA4.XYZ_ORIGIN(2, number) = goy;
    DATA4.XYZ_ORIGIN(3, number) = 0.0;
    // The rotation in degrees is the arcsine of the axis direction's global y share. For example,
    // origin (0, 0) and axis point (1, 1) give 45.
    DATA4.ROT_COORD(number) = std::asin((gay - goy) / std::sqrt(d2)) * 180.0 / kPi;
    // Any answer other than 2 is stored as Cartesian type 1.
    DATA4.ICOORD_TYPE(number) = type == 2 ? 2 : 1;
    FixedText<16> typed(name);
    // A blank name falls back to "Coord sys " followed by fmt::I(number, 3).
    DATA3.COOR_NAME(number) = typed.blank() ? "Coord sys " + fmt::I(number, 3) : typed.str();
    markChanged();
    return 1;
}

} // namespace strakel::ui
