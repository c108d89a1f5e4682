/*
 * Gives the shared model records their behaviour. DATA1 is zero storage that gets its problem type
 * before main, and Data2's constructor fills the node counts of the eight element type codes.
 * NEW_SYSTEM puts the records back to an empty model with two coordinate systems. The title lives
 * in ten 8-character slots, which modelTitle joins and setModelTitle splits, and the two derive
 * functions keep IPROB_TYPE and the three problem flags in agreement, in either direction.
 */
#include "model/store.h"

namespace strakel::model {

constinit Data1 DATA1{};

namespace {
// Starting values of DATA1 (plane stress), set before main like those of the other records.
const bool kData1Started = [] {
    DATA1.IPROB_TYPE = kPlaneStress;
    DATA1.IPLANE_STRESS = 1;
    return true;
}();
} // namespace

Data2::Data2() {
    NODPEL(kRodType) = 2;
    NODPEL(kTri3Type) = 3;
    NODPEL(kQuad4Type) = 4;
    NODPEL(kQuad8Type) = 8;
    NODPEL(kTri6Type) = 6;
    NODPEL(kBeam2Type) = 2;
    NODPEL(kBeam3Type) = 2;
    NODPEL(kGrillType) = 2;
}

int nodpelOf(int ity) {
    // Codes outside 1..kMaxTypes never index NODPEL.
    return ity >= 1 && ity <= kMaxTypes ? DATA2.NODPEL(ity) : 0;
}

const char* elementTypeName(int ity) {
    switch (ity) {
    case kRodType:
        return "Rod";
    case kTri3Type:
        return "Triangle 3 node";
    case kQuad4Type:
        return "Quadrilateral 4";
    case kQuad8Type:
        return "Quadrilateral 8";
    case kTri6Type:
        return "Triangle 6 node";
    default:
        return "";
    }
}

int NEW_SYSTEM() {
    TEXT_FREQ.IFREQ = 3;
    CONTOUR_PLOT.ICOMP = 1;
    CONTOUR_PLOT.NLEVELS = 12;
    CONTOUR_PLOT.ICONTOUR = 0;
    CONTOUR_PLOT.filledBands = 0;

    DATA1.IPLANE_STRESS = 1;
    DATA1.IPLANE_STRAIN = 0;
    DATA1.IAXISYMMETRIC = 0;

    // DATA1's tables and IPROB_TYPE are not touched here; only the counters in NCONT are zeroed.
    DATA2.MODEL.fill(false);
    DATA2.NCONT.fill(0);

    for (int k = 1; k <= kMaxMaterials; ++k)
        DATA3.MAT_NAME(k).clear();
    for (int k = 1; k <= kMaxProperties; ++k)
        DATA3.PHY_NAME(k).clear();

    ANALYSIS.DEF_SCALE = 1.0;
    ANALYSIS.IDRAW_NN = 1;
    ANALYSIS.IDRAW_NM = 1;
    ANALYSIS.IDRAW_EN = 1;
    ANALYSIS.IDRAW_DG = 1;
    ANALYSIS.IDRAW_SH = 0;

    // Only the two global systems remain, 1 Cartesian and 2 cylindrical, and the origins and
    // rotations of all 50 are zeroed.
    DATA4.NCOORD = 2;
    DATA4.ICURRENT_COORD = 1;
    for (int k = 1; k <= kMaxSystems; ++k) {
        DATA3.COOR_NAME(k).clear();
        DATA4.ROT_COORD(k) = 0.0;
        for (int d = 1; d <= 3; ++d)
            DATA4.XYZ_ORIGIN(d, k) = 0.0;
    }
    DATA3.COOR_NAME(1) = "Global X,Y";
    DATA4.ICOORD_TYPE(1) = 1;
    DATA3.COOR_NAME(2) = "Global R,theta";
    DATA4.ICOORD_TYPE(2) = 2;

    FILES.STORE_FILE.clear();
    setModelTitle({});

    if (commandModeReset) commandModeReset();
    return 1;
}

std::string modelTitle() {
    std::string title;
    for (int k = 1; k <= 10; ++k)
        title += DATA2.TITLE(k).str();
    // An all-blank title makes find_last_not_of return npos, and npos + 1 wraps to 0, so
    // everything is erased.
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

void setModelTitle(std::string_view title) {
    for (int k = 1; k <= 10; ++k) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * 8;
        // Slot k takes characters 8(k-1) to 8k-1. A 20-character title fills slots 1 and 2, gives
        // slot 3 four characters and leaves slots 4-10 empty; characters past 80 are dropped.
        DATA2.TITLE(k) = at < title.size() ? title.substr(at, 8) : std::string_view();
    }
}

void SET_INVALID() {
    ANALYSIS.IVALID = 0;
}

void deriveProblemType() {
    // The first flag that is set wins; with none set, IPROB_TYPE keeps its value.
    if (DATA1.IPLANE_STRESS == 1)
        DATA1.IPROB_TYPE = kPlaneStress;
    else if (DATA1.IPLANE_STRAIN == 1)
        DATA1.IPROB_TYPE = kPlaneStrain;
    else if (DATA1.IAXISYMMETRIC == 1)
        DATA1.IPROB_TYPE = kAxisymmetric;
}

void deriveProblemFlags() {
    if (DATA1.IPROB_TYPE > kAxisymmetric) DATA1.IPROB_TYPE = kAxisymmetric;
    if (DATA1.IPROB_TYPE < kPlaneStress) DATA1.IPROB_TYPE = kPlaneStress;
    // After the clamping, exactly one flag is 1.
    DATA1.IPLANE_STRESS = DATA1.IPROB_TYPE == kPlaneStress ? 1 : 0;
    DATA1.IPLANE_STRAIN = DATA1.IPROB_TYPE == kPlaneStrain ? 1 : 0;
    DATA1.IAXISYMMETRIC = DATA1.IPROB_TYPE == kAxisymmetric ? 1 : 0;
}

} // namespace strakel::model
