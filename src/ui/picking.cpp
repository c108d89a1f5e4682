/*
 * Finds the node, element, restraint or load nearest a world point and builds the status-line
 * read-out for that point. A pick compares squared distances against a capture radius of one
 * fiftieth of the visible width. Restraints and loads are picked by where their node lies, and
 * elements by the average of their nodes. CURS_COORDS prefers a node, then an element.
 * LAST_FOUND.ILAST_NODE holds the node last written, so moving about over the same node leaves the
 * read-out alone until a caller resets it to 0.
 */
#include "ui/picking.h"

#include "analysis/average.h"
#include "analysis/freedoms.h"
#include "common/format.h"
#include "display/bands.h"
#include "display/contours.h"
#include "display/element_drawing.h"
#include "graphics/transform.h"
#include "model/store.h"
#include "ui/commands.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace strakel::ui {

using namespace model;

namespace {

// Squared capture radius: (visible width / 50)^2, compared in single precision.
float captureLimit() {
    // For example, a visible width of 100 gives r = 2 and a limit of 4.
    float rx1, ry1, rx2, ry2;
    graphics::SCREEN_EXTENT(rx1, ry1, rx2, ry2);
    float r = (rx2 - rx1) / 50.0f;
    return r * r;
}

float dist2(float rx, float ry, float x, float y) {
    float dx = rx - x, dy = ry - y;
    return dx * dx + dy * dy;
}

bool validNode(int n) {
    return n >= 1 && n <= DATA2.NCONT(TOTNOD);
}

// The nearest of the records 1..count whose node nodeOf(i) lies inside the capture radius;
// only a strictly smaller distance replaces the best, so the lower number wins a tie.
template <class NodeOf> int nearest(float rx, float ry, int count, NodeOf nodeOf) {
    // The limit shrinks to each accepted distance, so a later record must be strictly closer to
    // replace the best.
    float limit = captureLimit();
    int best = 0;
    for (int i = 1; i <= count; ++i) {
        int n = nodeOf(i);
        if (!validNode(n)) continue;
        float d = dist2(rx, ry, static_cast<float>(DATA1.COORD(n, 1)),
                        static_cast<float>(DATA1.COORD(n, 2)));
        if (d < limit) {
            best = i;
            limit = d;
        }
    }
    return best;
}

template <class Rows, class Values>
void findRecords(int inode, int count, const Rows& nd, const Values& value, int& i1, int& i2,
                 double& v1, double& v2) {
    // A record whose column 2 is 1 fills the first slot, the x direction. Any other value fills
    // the second slot. When several records match, the last one for each slot is kept. With no
    // match, both numbers and values stay 0.
    i1 = i2 = 0;
    v1 = v2 = 0.0;
    for (int i = 1; i <= count; ++i) {
        if (nd(i, 1) != inode) continue;
        if (nd(i, 2) == 1) {
            i1 = i;
            v1 = value(i);
        } else {
            i2 = i;
            v2 = value(i);
        }
    }
}

// Writes the labelled values with the read-out layout.
std::string values(const std::string& a, double x, const std::string& b, double y) {
    return fmt::layout("(A,1X,G12.6,2X,A,1X,G12.6)", {a, x, b, y});
}
std::string value(const std::string& a, double x) {
    return fmt::layout("(A,1X,G12.6)", {a, x});
}

// The chosen component's name and value, written as the listing writes it.
std::string probe(double v) {
    // ICOMP is clamped to 1..kErrorComponent. The error component is written relative to the mean
    // with 3 significant digits. The others are written with their name from kComponentNames at
    // ICOMP - 1.
    const int icomp = std::clamp(CONTOUR_PLOT.ICOMP, 1, display::kErrorComponent);
    if (icomp == display::kErrorComponent)
        return "Error = " + display::significantText(v, 3) + " of the mean";
    return std::string(display::kComponentNames[static_cast<std::size_t>(icomp - 1)]) + " = " +
           display::stressText(v);
}

// A node or element number in I3, or as wide as it needs: the tables hold numbers of more
// digits than the read-out's classic field shows.
std::string itemNumber(int n) {
    const std::string digits = std::to_string(n);
    // For example, 7 is written in a field of width 3, while 12345 keeps all five digits.
    return digits.size() > 3 ? digits : fmt::I(n, 3);
}

// Text of a pair of records: both, x only, y only or none.
std::string pairText(const std::string& both, const std::string& xOnly, const std::string& yb,
                     const std::string& yOnly, int i1, int i2, double v1, double v2) {
    // When both records exist, the text is the combined form, such as "Reactions FX= v1  FY= v2".
    if (i1 > 0 && i2 > 0) return values(both, v1, yb, v2);
    if (i1 > 0) return value(xOnly, v1);
    if (i2 > 0) return value(yOnly, v2);
    return {};
}

} // namespace

int IFIND_NODE(float RX, float RY) {
    // Here the record number is the node number itself.
    return nearest(RX, RY, DATA2.NCONT(TOTNOD), [](int n) { return n; });
}

void ELEMENT_MID(int I, int& ISTART, int& IEND, float& XMID, float& YMID, float& ZMID) {
    // Indexed by type code 1..5, this gives the last node column, as 3 plus the node count. A code
    // outside 1..5 sets ISTART to 0 and leaves IEND and the midpoint unset.
    static const int lastColumn[] = {0, 5, 6, 7, 11, 9};
    int ity = DATA1.ELDAT(I, 1);
    if (ity < 1 || ity > 5) {
        ISTART = 0;
        return;
    }
    ISTART = 4;
    IEND = lastColumn[ity];
    double sx = 0, sy = 0, sz = 0;
    int count = 0;
    for (int c = ISTART; c <= IEND; ++c) {
        int n = DATA1.ELDAT(I, c);
        if (!validNode(n)) continue;
        sx += DATA1.COORD(n, 1);
        sy += DATA1.COORD(n, 2);
        sz += DATA1.COORD(n, 3);
        ++count;
    }
    // With no valid node, the sums stay 0 and the midpoint is the origin, with no division by
    // zero.
    if (count == 0) count = 1;
    XMID = static_cast<float>(sx / count);
    YMID = static_cast<float>(sy / count);
    ZMID = static_cast<float>(sz / count);
}

int IFIND_ELEM(float RX, float RY) {
    // An element is picked by its node average alone, not by whether the point lies inside it. On
    // a tie the lower number wins.
    float limit = captureLimit();
    int best = 0;
    for (int e = 1; e <= DATA2.NCONT(TOTELS); ++e) {
        int istart = 0, iend = 0;
        float xm = 0, ym = 0, zm = 0;
        ELEMENT_MID(e, istart, iend, xm, ym, zm);
        if (istart == 0) continue;
        float d = dist2(RX, RY, xm, ym);
        if (d < limit) {
            best = e;
            limit = d;
        }
    }
    return best;
}

int IFIND_REST(float RX, float RY) {
    return nearest(RX, RY, DATA2.NCONT(TOTCON), [](int i) { return DATA1.NDCN(i, 1); });
}

int IFIND_LOAD(float RX, float RY) {
    // The load count is bounded by the load table's capacity.
    int count = std::min(DATA2.NCONT(TOTLOD), kMaxLoads);
    return nearest(RX, RY, count, [](int i) { return DATA1.NDLD(i, 1); });
}

void GET_REST(int INODE, int& IREST1, int& IREST2, double& VALUE1, double& VALUE2) {
    findRecords(INODE, DATA2.NCONT(TOTCON), DATA1.NDCN, DATA1.CNVL, IREST1, IREST2, VALUE1, VALUE2);
}

void GET_LOAD(int INODE, int& ILOAD1, int& ILOAD2, double& VALUE1, double& VALUE2) {
    findRecords(INODE, std::min(DATA2.NCONT(TOTLOD), kMaxLoads), DATA1.NDLD, DATA1.PTLD, ILOAD1,
                ILOAD2, VALUE1, VALUE2);
}

// Clears the node and probe texts but keeps the note and LAST_FOUND. clearReadOut also clears
// those and refreshes the status bar.
void clearProbeReadOut() {
    auto& s = STATUS_LINE;
    s.NODE_TEXT1.clear();
    s.NODE_TEXT2.clear();
    s.NODE_TEXT3.clear();
    s.MODE_TEXT.clear();
    s.probeText.clear();
}

void clearReadOut() {
    clearProbeReadOut();
    auto& s = STATUS_LINE;
    s.note.clear();
    s.noteDetails.clear();
    // With the last node forgotten, the next read-out rewrites the node text even at the same
    // node.
    LAST_FOUND.ILAST_NODE = 0;
    refreshStatus();
}

void CURS_COORDS(float RX, float RY) {
    int inode = IFIND_NODE(RX, RY);
    int ielem = IFIND_ELEM(RX, RY);
    auto& s = STATUS_LINE;
    // The error display shows a value per element: over an element the read-out is that
    // element's, near a node or not.
    if (int over = 0;
        inode > 0 && ANALYSIS.IVALID == 1 && CONTOUR_PLOT.ICOMP == display::kErrorComponent) {
        double value = 0.0;
        // When the error component is shown and the point lies inside an element, the node is
        // dropped so the element's value is read out instead.
        if (display::fieldValueAt(RX, RY, display::kErrorComponent, over, value) && over > 0)
            inode = 0;
    }
    // The node shown last time is not written again, and the later check returns without an
    // element read-out.
    if (inode > 0 && inode != LAST_FOUND.ILAST_NODE) {
        s.NODE_TEXT1 = "Node" + itemNumber(inode);
        s.NODE_TEXT2 = "X=" + fmt::F(DATA1.COORD(inode, 1), 8, 2);
        s.NODE_TEXT3 = "Y=" + fmt::F(DATA1.COORD(inode, 2), 8, 2);
        LAST_FOUND.ILAST_NODE = inode;
        s.probeText.clear();

        const Commands& c = COMMANDS;
        std::string text;
        int i1, i2;
        double v1, v2;
        // Results exist only for the freedoms of the analysis table.
        if (ANALYSIS.IVALID == 1 && analysis::freedomIndex(inode, 2) <= kMaxDof) {
            const int p = analysis::freedomIndex(inode, 1);
            text = values("dx=", DATA1.DISP(p), "dy=", DATA1.DISP(p + 1));
            GET_REST(inode, i1, i2, v1, v2);
            std::string reac = pairText("Reactions FX=", "Reaction FX=", "FY=", "Reaction FY=", i1,
                                        i2, DATA1.REAC(p), DATA1.REAC(p + 1));
            // The reaction text follows the trimmed displacement text.
            if (!reac.empty()) text = FixedText<80>(text).trimmed() + " " + reac;
            // The averaged stress of a node of the continuum elements.
            if (inode <= kMaxNodes && analysis::AVERAGE.NCOUNT(inode) > 0 &&
                CONTOUR_PLOT.ICOMP != display::kErrorComponent) {
                const int icomp = std::clamp(CONTOUR_PLOT.ICOMP, 1, 9);
                display::prepareNodeStress(icomp);
                s.probeText = probe(display::nodeStress(inode, icomp));
            }
        } else if (c.ILOAD_CREATE || c.ILOAD_DELETE || c.ILOAD_MOD || c.edgePressure) {
            GET_LOAD(inode, i1, i2, v1, v2);
            text = pairText("Load: FX=", "Load: FX=", "FY=", "Load: FY=", i1, i2, v1, v2);
        } else if (c.IREST_CREATE || c.IREST_DELETE || c.IREST_MOD) {
            GET_REST(inode, i1, i2, v1, v2);
            text = pairText("Restraint: DX=", "Restraint: DX=", "DY=", "Restraint: DY=", i1, i2, v1,
                            v2);
        }
        s.MODE_TEXT = text;
        s.note.clear();
        s.noteDetails.clear();
        refreshStatus();
        return;
    }
    if (inode != 0) return;
    // After a valid analysis, a point inside a continuum element reads out that element and
    // the component interpolated there.
    int inside = 0;
    double v = 0.0;
    // With valid results, the element that contains the point replaces the midpoint pick.
    // Otherwise the midpoint pick stands.
    const bool probed =
        ANALYSIS.IVALID == 1 &&
        display::fieldValueAt(RX, RY, std::clamp(CONTOUR_PLOT.ICOMP, 1, display::kErrorComponent),
                              inside, v);
    if (probed) ielem = inside;
    // When no element is found, the previous read-out is left as it was.
    if (ielem > 0) {
        s.NODE_TEXT1 = "Elem" + itemNumber(ielem);
        s.NODE_TEXT2 = "Phy=" + fmt::I(DATA1.ELDAT(ielem, 3), 3);
        s.NODE_TEXT3 = "Mat=" + fmt::I(DATA1.ELDAT(ielem, 2), 3);
        s.MODE_TEXT.clear();
        s.probeText.clear();
        s.note.clear();
        s.noteDetails.clear();
        if (probed) s.probeText = probe(v);
        // The last node is forgotten, so moving back onto it writes its read-out again.
        LAST_FOUND.ILAST_NODE = 0;
        refreshStatus();
    }
}

} // namespace strakel::ui
