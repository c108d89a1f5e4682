#pragma once
// The model store: fixed shared records that hold the whole model, its counters and the
// results of the last analysis. Rows are 1-based and dense; row k is item k as the user sees it.
#include "common/fixed_text.h"
#include "common/table.h"

namespace strakel::model {

inline constexpr int MAXNOD = 10000; // nodes (rows of COORD)
inline constexpr int MAXELS = 10000; // elements
inline constexpr int MAXMAT = 20;    // materials
inline constexpr int MAXSIZ = 100;   // physical properties
inline constexpr int MAXCON = 10000; // restraints
inline constexpr int MAXLOD = 100;   // point loads (PTLD limits them, not NDLD)
inline constexpr int MAXSYS = 50;    // coordinate systems
inline constexpr int MAXDOF = 10000; // equations of an analysis
inline constexpr int MAXSTO = 10000000; // skyline store entries
inline constexpr int MAXTYP = 20;    // element type codes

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
    Table<double, MAXNOD, 3> COORD;
    Table<int, MAXELS, 12> ELDAT;
    Table<double, MAXMAT, 10> MATE;
    Table<double, MAXSIZ, 10> SIZE;
    Table<int, MAXCON, 3> NDCN;
    Table<double, MAXCON> CNVL;
    Table<int, MAXCON, 3> NDLD;
    Table<double, MAXLOD> PTLD;
    // Analysis arrays: freedom j of node n is position analysis::freedomIndex(n, j) (freedoms.h).
    Table<double, MAXDOF> DISP;
    Table<double, MAXDOF> REAC;
    Table<double, MAXDOF> RHS;
    Table<int, MAXDOF> FIX;
    Table<int, MAXDOF> LD;
    Table<double, MAXSTO> SYSK;
    Table<double, 64> SIG;
    Table<double, 6, 6> PROP;
};

// Counter slots of NCONT.
inline constexpr int DOFNOD = 1, NDIM = 2, OFFSET = 3, TOTCON = 4, TOTDOF = 5, TOTELS = 6,
                     TOTLOD = 7, TOTNOD = 8, TOTSYS = 9, TOTMAT = 10, TOTSIZ = 11;

struct Data2 {
    Table<int, 11> NCONT;
    Table<int, MAXTYP> NODPEL;
    Table<bool, MAXTYP> MODEL;
    Table<FixedText<8>, 10> TITLE; // 80 characters of title storage
    Data2();
};

struct Data3 {
    Table<Name, MAXMAT> MAT_NAME;
    Table<Name, MAXSIZ> PHY_NAME;
    Table<Name, MAXSYS> COOR_NAME;
};

struct Data4 {
    int NCOORD = 2;
    int ICURRENT_COORD = 1;
    Table<int, MAXSYS> ICOORD_TYPE; // 1 Cartesian, 2 cylindrical
    Table<double, 3, MAXSYS> XYZ_ORIGIN;
    Table<double, MAXSYS> ROT_COORD; // degrees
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
    float XMIN = 0, YMIN = 0, XMAX = 0, YMAX = 0, ZMIN = 0, ZMAX = 0;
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
inline constexpr int ROD_TYPE = 1, TRI3_TYPE = 2, QUAD4_TYPE = 3, QUAD8_TYPE = 4, TRI6_TYPE = 5,
                     BEAM2_TYPE = 11, BEAM3_TYPE = 12, GRILL_TYPE = 13;

// Number of nodes of element type code ity; 0 when ity is not an element type.
int NODPEL_OF(int ity);
// Name shown to the user for codes 1..5, empty otherwise.
const char* ELEMENT_TYPE_NAME(int ity);

// Resets the store to an empty model. Returns 1.
int NEW_SYSTEM();
// Marks the results as not belonging to the current model.
void SET_INVALID();
// IPROB_TYPE from the three problem flags (before a save or an analysis).
void DERIVE_PROBLEM_TYPE();
// The three flags from IPROB_TYPE, clamped to 1..3 (after a file is read).
void DERIVE_PROBLEM_FLAGS();

// The command-mode reset that ends NEW_SYSTEM: the window logic installs it.
inline void (*COMMAND_MODE_RESET)() = nullptr;

} // namespace strakel::model
