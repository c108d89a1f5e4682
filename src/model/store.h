#pragma once
// The model store: fixed shared records that hold the whole model, its counters and the
// results of the last analysis. Rows are 1-based and dense; row k is item k as the user sees it.
#include "common/fixed_text.h"
#include "common/table.h"

namespace strakel::model {

inline constexpr int kMaxNodes = 10000;      // nodes (rows of COORD)
inline constexpr int kMaxElements = 10000;   // elements
inline constexpr int kMaxMaterials = 20;     // materials
inline constexpr int kMaxProperties = 100;   // physical properties
inline constexpr int kMaxRestraints = 10000; // restraints
inline constexpr int kMaxLoads = 100;        // point loads (PTLD limits them, not NDLD)
inline constexpr int kMaxSystems = 50;       // coordinate systems
inline constexpr int kMaxDof = 10000;        // equations of an analysis
inline constexpr int kMaxStore = 10000000;   // skyline store entries
inline constexpr int kMaxTypes = 20;         // element type codes

using Name = FixedText<16>;
using FileName = FixedText<250>;

// Data1 holds the analysis store (about 80 MB), so it has no member initialisers: the one
// instance is zero-initialised storage, defined once (constinit, so no start-up code writes
// its 80 MB), and its starting values are set at start-up.
struct Data1 {
    int IPROB_TYPE; // 1 plane stress, 2 plane strain, 3 axisymmetric
    int IPLANE_STRESS;
    int IPLANE_STRAIN;
    int IAXISYMMETRIC;
    Table<double, kMaxNodes, 3> COORD;
    Table<int, kMaxElements, 12> ELDAT;
    Table<double, kMaxMaterials, 10> MATE;
    Table<double, kMaxProperties, 10> SIZE;
    Table<int, kMaxRestraints, 3> NDCN;
    Table<double, kMaxRestraints> CNVL;
    Table<int, kMaxRestraints, 3> NDLD;
    Table<double, kMaxLoads> PTLD;
    // Analysis arrays: freedom j of node n is position analysis::freedomIndex(n, j) (freedoms.h).
    Table<double, kMaxDof> DISP;
    Table<double, kMaxDof> REAC;
    Table<double, kMaxDof> RHS;
    Table<int, kMaxDof> FIX;
    Table<int, kMaxDof> LD;
    Table<double, kMaxStore> SYSK;
    Table<double, 64> SIG;
    Table<double, 6, 6> PROP;
};

// Counter slots of NCONT.
inline constexpr int DOFNOD = 1, NDIM = 2, OFFSET = 3, TOTCON = 4, TOTDOF = 5, TOTELS = 6,
                     TOTLOD = 7, TOTNOD = 8, TOTSYS = 9, TOTMAT = 10, TOTSIZ = 11;

struct Data2 {
    Table<int, 11> NCONT;
    Table<int, kMaxTypes> NODPEL;
    Table<bool, kMaxTypes> MODEL;
    Table<FixedText<8>, 10> TITLE; // 80 characters of title storage
    Data2();
};

struct Data3 {
    Table<Name, kMaxMaterials> MAT_NAME;
    Table<Name, kMaxProperties> PHY_NAME;
    Table<Name, kMaxSystems> COOR_NAME;
};

struct Data4 {
    int NCOORD = 2;
    int ICURRENT_COORD = 1;
    Table<int, kMaxSystems> ICOORD_TYPE; // 1 Cartesian, 2 cylindrical
    Table<double, 3, kMaxSystems> XYZ_ORIGIN;
    Table<double, kMaxSystems> ROT_COORD; // degrees
};

struct AnalysisState {
    int IVALID = 0;
    double DEF_SCALE = 1.0;
    int IDRAW_NN = 1, IDRAW_NM = 1, IDRAW_EN = 1, IDRAW_SH = 0, IDRAW_DG = 1;
};

struct ContourPlot {
    int ICOMP = 1;
    int NLEVELS = 12;
    int ICONTOUR = 0;
    int filledBands = 0; // 1 = filled bands and a colour bar in place of contour lines
};

struct TextFreq {
    int IFREQ = 3;
    int ICURRENT_FREQ = 0;
};

struct Extent {
    float XMIN = 0, YMIN = 0, XMAX = 0, YMAX = 0, zMin = 0, zMax = 0;
};

struct Files {
    FileName STORE_FILE;
    FileName LIST_FILE;
};

struct Channels {
    int FILIN = 10, FILOUT = 11, INTIN = 5, INTOUT = 6;
};

extern Data1 DATA1;
inline Data2 DATA2;
inline Data3 DATA3;
inline Data4 DATA4;
inline AnalysisState ANALYSIS;
inline ContourPlot CONTOUR_PLOT;
inline TextFreq TEXT_FREQ;
inline Extent EXTENT;
inline Files FILES;
inline Channels CHANNL;

// Problem types (IPROB_TYPE).
inline constexpr int kPlaneStress = 1, kPlaneStrain = 2, kAxisymmetric = 3;

// Element type codes.
inline constexpr int kRodType = 1, kTri3Type = 2, kQuad4Type = 3, kQuad8Type = 4, kTri6Type = 5,
                     kBeam2Type = 11, kBeam3Type = 12, kGrillType = 13;

// Number of nodes of element type code ity; 0 when ity is not an element type.
int nodpelOf(int ity);
// Name shown to the user for codes 1..5, empty otherwise.
const char* elementTypeName(int ity);

// The model's description, the title line of its file, kept in TITLE (80 characters, trailing
// blanks dropped); empty for a model that has none.
std::string modelTitle();
void setModelTitle(std::string_view title);

// Resets the store to an empty model. Returns 1.
int NEW_SYSTEM();
// Marks the results as not belonging to the current model.
void SET_INVALID();
// IPROB_TYPE from the three problem flags (before a save or an analysis).
void deriveProblemType();
// The three flags from IPROB_TYPE, clamped to 1..3 (after a file is read).
void deriveProblemFlags();

// The command-mode reset that ends NEW_SYSTEM: the window logic installs it.
inline void (*commandModeReset)() = nullptr;

} // namespace strakel::model
