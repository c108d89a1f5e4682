#include "display/bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/average.h"
#include "analysis/error_estimate.h"
#include "analysis/result_fields.h"
#include "common/format.h"
#include "display/contours.h"
#include "display/element_drawing.h"
#include "display/model_view.h"
#include "display/view_sizes.h"
#include "graphics/colour.h"
#include "graphics/markers.h"
#include "graphics/polygon.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transform.h"
#include "model/store.h"

namespace strakel::display {

using model::DATA1;
using model::DATA2;

namespace {

// The strip of the colour bar takes this fraction of the view's width at its right.
constexpr float kStripFraction = 0.15f;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kInk = 0; // bar frame, limits and marks: black, for printing in black and white

using Stops = std::array<std::uint32_t, 9>;
// Viridis at t = 0, 1/8, ..., 1: lightness rises steadily, so bands stay in order in grey.
constexpr Stops kSequential = {0x440154, 0x472c7a, 0x3b518b, 0x2c718e, 0x21908d,
                               0x27ad81, 0x5cc863, 0xaadc32, 0xfde725};
// Cool to warm through a light grey at t = 1/2.
constexpr Stops kDiverging = {0x3b4cc0, 0x6282ea, 0x8db0fe, 0xb8d0f9, 0xdddddd,
                              0xf5c4ad, 0xf49a7b, 0xde604d, 0xb40426};

std::uint32_t interpolate(const Stops& stops, double t) {
    t = std::clamp(std::isfinite(t) ? t : 0.5, 0.0, 1.0);
    const double x = t * static_cast<double>(stops.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), stops.size() - 2);
    const double f = x - static_cast<double>(i);
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double a = (stops[i] >> shift) & 0xFF, b = (stops[i + 1] >> shift) & 0xFF;
        rgb |= static_cast<std::uint32_t>(std::lround(a + f * (b - a))) << shift;
    }
    return rgb;
}

struct Vertex {
    double x, y, phi;
};

// The part of a convex polygon where phi >= level (keepAbove) or phi <= level.
std::vector<Vertex> clipAt(const std::vector<Vertex>& in, double level, bool keepAbove) {
    std::vector<Vertex> out;
    auto inside = [&](const Vertex& v) { return keepAbove ? v.phi >= level : v.phi <= level; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (level - a.phi) / (b.phi - a.phi);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level});
        }
    }
    return out;
}

void fillWorldPolygon(const std::vector<Vertex>& poly, std::uint32_t rgb) {
    if (poly.size() < 3) return;
    graphics::NEW_POLY();
    for (const Vertex& v : poly)
        graphics::CREATE_POLY(static_cast<float>(v.x), static_cast<float>(v.y));
    graphics::CREATE_POLY(static_cast<float>(poly[0].x), static_cast<float>(poly[0].y));
    graphics::fillPolyRgb(rgb);
}

void fillRectangle(float x1, float y1, float x2, float y2, std::uint32_t rgb) {
    fillWorldPolygon({{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}}, rgb);
}

// One triangle of an element cut into the bands it spans.
void fillTriangle(const std::array<Vertex, 3>& t, const BandScale& s) {
    const double lo = std::min({t[0].phi, t[1].phi, t[2].phi});
    const double hi = std::max({t[0].phi, t[1].phi, t[2].phi});
    const int first = s.band(lo), last = s.band(hi);
    const std::vector<Vertex> whole(t.begin(), t.end());
    if (first == last) {
        fillWorldPolygon(whole, s.colour(first));
        return;
    }
    for (int k = first; k <= last; ++k) {
        std::vector<Vertex> part = whole;
        if (k > first) part = clipAt(part, s.edge(k - 1), true);
        if (k < last) part = clipAt(part, s.edge(k), false);
        fillWorldPolygon(part, s.colour(k));
    }
}

// Quadratic elements are cut into this many steps along each side, and the value and the
// position taken from their shape functions at the sub-triangles' corners, so bands follow the
// quadratic field and curved sides instead of the zigzag of six straight triangles.
constexpr int kQuadraticSteps = 4;

// 8-node quadrilateral, nodes anticlockwise from a corner, corners first at (-1, -1).
std::array<double, 8> quad8Shape(double xi, double eta) {
    static constexpr double X[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr double E[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    std::array<double, 8> N{};
    for (int k = 0; k < 8; ++k) {
        if (X[k] == 0.0)
            N[k] = 0.5 * (1 - xi * xi) * (1 + eta * E[k]);
        else if (E[k] == 0.0)
            N[k] = 0.5 * (1 + xi * X[k]) * (1 - eta * eta);
        else
            N[k] = 0.25 * (1 + xi * X[k]) * (1 + eta * E[k]) * (xi * X[k] + eta * E[k] - 1);
    }
    return N;
}

// 6-node triangle, corners 1, 3, 5 with area coordinates a, b, c and mid-side nodes between.
std::array<double, 6> tri6Shape(double a, double b) {
    const double c = 1.0 - a - b;
    return {a * (2 * a - 1), 4 * a * b, b * (2 * b - 1), 4 * b * c, c * (2 * c - 1), 4 * c * a};
}

using Triangle3 = std::array<Vertex, 3>;

// Element E's estimated error relative to the mean; false for rods and without an estimate.
bool elementError(int E, double& value) {
    const auto& estimate = analysis::lastErrorEstimate;
    const auto e = static_cast<std::size_t>(E - 1);
    if (E < 1 || e >= estimate.elementError.size() || estimate.elementEnergy2[e] <= 0.0)
        return false;
    value = estimate.relative(e);
    return true;
}

// The triangles that carry element E's field for the bands and the probe, with their
// positions and values; none for a type without an area or with a missing node.
std::vector<Triangle3> elementTriangles(int E, int ICOMP) {
    std::vector<Triangle3> out;
    const int type = DATA1.ELDAT(E, 1);
    const auto triangles = contourTriangles(type);
    const int count = model::nodpelOf(type);
    if (triangles.empty() || !elementNodesExist(E, count)) return out;
    // The error is the element's own, one value over it.
    const bool error = ICOMP == kErrorComponent;
    double own = 0.0;
    if (error && !elementError(E, own)) return out;
    Vertex node[8];
    for (int k = 1; k <= count && k <= 8; ++k) {
        const int n = DATA1.ELDAT(E, 3 + k);
        node[k - 1] = {DATA1.COORD(n, 1), DATA1.COORD(n, 2), error ? own : nodeStress(n, ICOMP)};
    }
    auto blend = [&](const auto& N) {
        Vertex v{0, 0, 0};
        for (std::size_t k = 0; k < N.size(); ++k) {
            v.x += N[k] * node[k].x;
            v.y += N[k] * node[k].y;
            v.phi += N[k] * node[k].phi;
        }
        return v;
    };
    constexpr int m = kQuadraticSteps;
    if (type == model::kQuad8Type) {
        auto at = [&](int i, int j) {
            return blend(quad8Shape(-1.0 + 2.0 * i / m, -1.0 + 2.0 * j / m));
        };
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i) {
                out.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                out.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    } else if (type == model::kTri6Type) {
        // Corner 1 at a = 1, corner 3 at b = 1; rows of sub-triangles from side 5-1 upwards.
        auto at = [&](int i, int j) { return blend(tri6Shape(1.0 * i / m, 1.0 * j / m)); };
        for (int j = 0; j < m; ++j)
            for (int i = 0; i + j < m; ++i) {
                out.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
                if (i + j + 1 < m) out.push_back({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    } else {
        for (const ContourTriangle& t : triangles)
            out.push_back({node[t.a - 1], node[t.b - 1], node[t.c - 1]});
    }
    return out;
}

int componentShown() {
    return std::clamp(model::CONTOUR_PLOT.ICOMP, 1, kErrorComponent);
}

BandScale currentScale(const BandValues& v) {
    return makeBandScale(v.low, v.high, std::clamp(model::CONTOUR_PLOT.NLEVELS, 2, kMaxLevels));
}

// The axial force of every rod: the bands of a model without continuum elements.
struct RodForceBand {
    int element;
    double force;
};
std::vector<RodForceBand> rodForceBands() {
    std::vector<RodForceBand> rods;
    const int elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
    for (int e = 1; e <= elements; ++e) {
        double stress = 0.0, force = 0.0;
        if (DATA1.ELDAT(e, 1) == model::kRodType && analysis::rodForces(e, stress, force))
            rods.push_back({e, force});
    }
    return rods;
}

BandScale rodScale(const std::vector<RodForceBand>& rods) {
    double low = rods.front().force, high = low;
    for (const RodForceBand& r : rods)
        low = std::min(low, r.force), high = std::max(high, r.force);
    return makeBandScale(low, high, std::clamp(model::CONTOUR_PLOT.NLEVELS, 2, kMaxLevels));
}

// Whether the deformed outline is drawn over the bands (element_drawing.cpp draws it).
bool deformedOutlineShown() {
    return model::ANALYSIS.IVALID != 0 && model::ANALYSIS.IDRAW_DG == 1 && deformedOverBands;
}

// TEXT broken between words into lines of at most CHARACTERS characters (a longer word is cut).
std::vector<std::string> textLines(const std::string& text, std::size_t characters) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!current.empty() && current.size() + 1 + word.size() > characters) {
            lines.push_back(current);
            current.clear();
        }
        while (word.size() > characters) {
            lines.push_back(word.substr(0, characters));
            word = word.substr(characters);
        }
        current += (current.empty() ? "" : " ") + word;
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// A legend entry's swatch in a true colour: a thin strip (a line of the mesh) or a block.
constexpr int kThinSwatch = -2, kBlockSwatch = -1;

// A short stroke of colour ICOL, or a swatch of true colour RGB when ICOL < 0, with its name:
// one entry of the legend under the bar.
void legendEntry(float x, float y, const std::string& name, int ICOL, std::uint32_t rgb,
                 const PaperSizes& p) {
    const float length = 3.0f * p.XWIDP, mid = y + 0.5f * p.YHGTP;
    if (ICOL >= 0) {
        graphics::COLOUR(ICOL);
        graphics::MOVTO2(x, mid);
        graphics::LINTO2(x + length, mid);
    } else if (ICOL == kThinSwatch) {
        fillRectangle(x, mid - 0.1f * p.YHGTP, x + length, mid + 0.1f * p.YHGTP, rgb);
    } else {
        fillRectangle(x, y, x + length, y + p.YHGTP, rgb);
    }
    graphics::COLOUR(kInk);
    plotLegibleText(name, x + length + p.XWIDP, y, p.XWIDP, p.YHGTP);
}

// The colour bar on white in the strip, lowest band at the bottom, under its heading and the
// UNITS, marked at round values, with a legend of the lines and colours below it; SPREAD says
// the field's values differ at all. RODS: the colours are the rods' (tension and compression).
void drawColourBar(const BandScale& s, const std::string& heading, bool spread, bool rods,
                   const std::string& units) {
    const PaperSizes p = paperSizes();
    const float W = p.RXP2 - p.RXP1, H = p.RYP2 - p.RYP1;
    const float left = p.RXP2 - kStripFraction * W;
    graphics::PAPER_MODE();
    // Inside the view's frame, which stays drawn.
    fillRectangle(left, p.RYP1 + 0.5f * p.YHGTP, p.RXP2 - 0.5f * p.XWIDP, p.RYP2 - 3.0f * p.YHGTP,
                  kWhite);
    const float barLeft = left + 1.5f * p.XWIDP, barRight = barLeft + 3.0f * p.XWIDP;
    const auto characters = static_cast<std::size_t>(
        std::max((p.RXP2 - 0.5f * p.XWIDP - barLeft) / (1.5f * p.XWIDP), 4.0f));
    std::vector<std::string> lines = textLines(heading, characters);
    if (!units.empty())
        for (const std::string& l : textLines("(" + units + ")", characters))
            lines.push_back(l);
    if (s.bands == 1 && spread) lines.push_back("nearly constant");
    graphics::COLOUR(kInk);
    float y = p.RYP2 - 5.0f * p.YHGTP;
    for (const std::string& l : lines) {
        plotLegibleText(l, barLeft, y, p.XWIDP, p.YHGTP);
        y -= 1.6f * p.YHGTP;
    }
    const float top = y - 0.6f * p.YHGTP;

    // The legend: the meshes drawn over the bands, and for rods what the colours mean.
    struct Entry {
        std::string name;
        int colour;
        std::uint32_t rgb;
    };
    std::vector<Entry> legend;
    if (!rods) legend.push_back({"undeformed", kThinSwatch, kMeshOnBandsRgb});
    if (deformedOutlineShown()) legend.push_back({"deformed", kDeformedOnBandsColour, 0});
    if (rods && s.high > s.low) {
        if (s.high > 0.0) legend.push_back({"tension", kBlockSwatch, s.colour(s.bands)});
        if (s.low < 0.0) legend.push_back({"compression", kBlockSwatch, s.colour(1)});
    }
    const float entry = 1.6f * p.YHGTP;
    const float bottom = p.RYP1 + 0.05f * H + entry * static_cast<float>(legend.size());
    for (std::size_t k = 0; k < legend.size(); ++k)
        legendEntry(barLeft, bottom - entry * static_cast<float>(k + 1) - 0.2f * p.YHGTP,
                    legend[k].name, legend[k].colour, legend[k].rgb, p);

    const float step = (top - bottom) / static_cast<float>(s.bands);
    for (int k = 1; k <= s.bands; ++k) {
        const float y1 = bottom + static_cast<float>(k - 1) * step;
        fillRectangle(barLeft, y1, barRight, y1 + step, s.colour(k));
    }
    graphics::COLOUR(kInk);
    graphics::MOVTO2(barLeft, bottom);
    graphics::LINTO2(barRight, bottom);
    graphics::LINTO2(barRight, top);
    graphics::LINTO2(barLeft, top);
    graphics::LINTO2(barLeft, bottom);
    // The limits of the bands as short marks; the values at round marks beside them.
    for (int k = 1; k < s.bands; ++k) {
        const float yk = bottom + static_cast<float>(k) * step;
        graphics::MOVTO2(barRight, yk);
        graphics::LINTO2(barRight + 0.3f * p.XWIDP, yk);
    }
    const std::vector<double> ticks = roundTicks(s.low, s.high, 7);
    if (ticks.size() < 2) {
        // One band, or a range too narrow for two round values: its two limits.
        const std::vector<std::string> limits = limitTexts(s);
        for (int k : {0, s.bands}) {
            const float yk = bottom + static_cast<float>(k) * step;
            graphics::MOVTO2(barRight, yk);
            graphics::LINTO2(barRight + 0.6f * p.XWIDP, yk);
            plotLegibleText(limits[static_cast<std::size_t>(k)], barRight + 1.2f * p.XWIDP,
                            yk - 0.5f * p.YHGTP, p.XWIDP, p.YHGTP);
        }
    } else {
        for (double v : ticks) {
            const auto yk =
                static_cast<float>(bottom + (v - s.low) / (s.high - s.low) * (top - bottom));
            graphics::MOVTO2(barRight, yk);
            graphics::LINTO2(barRight + 0.6f * p.XWIDP, yk);
            plotLegibleText(roundedText(v, 6), barRight + 1.2f * p.XWIDP, yk - 0.5f * p.YHGTP,
                            p.XWIDP, p.YHGTP);
        }
    }
    graphics::USER_MODE();
}

// The ground of a label, in world coordinates.
struct LabelBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool meets(const LabelBox& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// A label on a white ground so that it reads over any band, left of (x, y) when it would run
// into the strip, and below the label AVOID when it would cover it. Returns its ground.
LabelBox labelPoint(float x, float y, const std::string& text, const ViewSizes& s,
                    const LabelBox* avoid = nullptr) {
    const float w = 1.2f * s.XWID, h = 1.2f * s.YHGT;
    const float length = 1.5f * w * static_cast<float>(text.size());
    const float right = s.RX2 - kStripFraction * (s.RX2 - s.RX1);
    float tx = x + w;
    if (tx + length > right) tx = x - w - length;
    float ty = y + 0.5f * h;
    auto ground = [&] {
        return LabelBox{tx - 0.4f * w, ty - 0.4f * h, tx + length, ty + 1.4f * h};
    };
    if (avoid && ground().meets(*avoid)) ty = avoid->y1 - 1.4f * h - 0.1f * h;
    const LabelBox box = ground();
    fillRectangle(box.x1, box.y1, box.x2, box.y2, kWhite);
    graphics::COLOUR(kInk);
    plotLegibleText(text, tx, ty, w, h);
    return box;
}

} // namespace

double BandScale::edge(int k) const {
    if (k <= 0) return low;
    if (k >= bands) return high;
    return low + (high - low) * static_cast<double>(k) / static_cast<double>(bands);
}

int BandScale::band(double value) const {
    if (!(high > low)) return 1;
    const double f = (value - low) / (high - low) * static_cast<double>(bands);
    if (!(f > 1.0)) return 1;
    return std::clamp(static_cast<int>(std::ceil(f)), 1, bands);
}

std::uint32_t BandScale::colour(int k) const {
    k = std::clamp(k, 1, bands);
    if (!(high > low)) return sequentialColour(0.5);
    const double mid = 0.5 * (edge(k - 1) + edge(k));
    if (diverging) {
        const double reach = std::max(std::abs(low), std::abs(high));
        return divergingColour(0.5 + 0.5 * mid / reach);
    }
    return sequentialColour((static_cast<double>(k) - 0.5) / static_cast<double>(bands));
}

BandScale makeBandScale(double low, double high, int bands) {
    BandScale s;
    s.low = std::min(low, high);
    s.high = std::max(low, high);
    // One band for a field without spread, or whose spread is round-off against its size:
    // its two limits are the field's own.
    const double size = std::max(std::abs(s.low), std::abs(s.high));
    const bool spread = s.high - s.low > kConstantSpread * size;
    s.bands = spread ? std::max(bands, 1) : 1;
    s.diverging = spread && s.low < 0.0 && s.high > 0.0;
    return s;
}

std::uint32_t sequentialColour(double t) {
    return interpolate(kSequential, t);
}

std::uint32_t divergingColour(double t) {
    return interpolate(kDiverging, t);
}

BandValues bandValues(int ICOMP) {
    BandValues v;
    if (ICOMP == kErrorComponent) {
        // The elements of the least and the largest error, marked at their first node.
        const int elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
        for (int e = 1; e <= elements; ++e) {
            double phi = 0.0;
            if (!elementError(e, phi) || !elementNodesExist(e, model::nodpelOf(DATA1.ELDAT(e, 1))))
                continue;
            const int n = DATA1.ELDAT(e, 4);
            if (v.lowNode == 0 || phi < v.low) v.low = phi, v.lowNode = n;
            if (v.highNode == 0 || phi > v.high) v.high = phi, v.highNode = n;
        }
        return v;
    }
    prepareNodeStress(ICOMP);
    const int nodes = std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::kMaxNodes);
    for (int n = 1; n <= nodes; ++n) {
        if (analysis::AVERAGE.NCOUNT(n) <= 0) continue;
        const double phi = nodeStress(n, ICOMP);
        if (v.lowNode == 0 || phi < v.low) v.low = phi, v.lowNode = n;
        if (v.highNode == 0 || phi > v.high) v.high = phi, v.highNode = n;
    }
    return v;
}

bool fieldValueAt(double x, double y, int ICOMP, int& element, double& value) {
    prepareNodeStress(ICOMP);
    const int elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
    for (int e = 1; e <= elements; ++e) {
        for (const Triangle3& t : elementTriangles(e, ICOMP)) {
            const double det =
                (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
            if (det == 0.0) continue;
            // Area coordinates of the point; all of them non-negative inside (edges included).
            const double l1 =
                ((x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (y - t[0].y)) / det;
            const double l2 =
                ((t[1].x - t[0].x) * (y - t[0].y) - (x - t[0].x) * (t[1].y - t[0].y)) / det;
            const double l0 = 1.0 - l1 - l2;
            constexpr double tol = -1.0e-9;
            if (l0 < tol || l1 < tol || l2 < tol) continue;
            element = e;
            value = l0 * t[0].phi + l1 * t[1].phi + l2 * t[2].phi;
            return true;
        }
    }
    return false;
}

bool bandsShown() {
    // The error has no contour lines: it is shown as bands whenever it is chosen.
    return model::ANALYSIS.IVALID != 0 &&
           (model::CONTOUR_PLOT.filledBands != 0 || model::CONTOUR_PLOT.ICOMP == kErrorComponent);
}

void drawFilledBands() {
    const int icomp = componentShown();
    const BandValues v = bandValues(icomp);
    if (v.lowNode == 0) {
        // Rods alone: each rod a strip in the colour of its axial force.
        const std::vector<RodForceBand> rods = rodForceBands();
        if (rods.empty()) return;
        const BandScale s = rodScale(rods);
        const float half = 0.3f * viewSizes().XWID;
        for (const RodForceBand& r : rods) {
            const int a = DATA1.ELDAT(r.element, 4), b = DATA1.ELDAT(r.element, 5);
            const double x1 = DATA1.COORD(a, 1), y1 = DATA1.COORD(a, 2);
            const double x2 = DATA1.COORD(b, 1), y2 = DATA1.COORD(b, 2);
            const double length = std::hypot(x2 - x1, y2 - y1);
            if (length <= 0.0) continue;
            const double nx = -(y2 - y1) / length * half, ny = (x2 - x1) / length * half;
            fillWorldPolygon({{x1 + nx, y1 + ny, 0.0},
                              {x2 + nx, y2 + ny, 0.0},
                              {x2 - nx, y2 - ny, 0.0},
                              {x1 - nx, y1 - ny, 0.0}},
                             s.colour(s.band(r.force)));
        }
        return;
    }
    const BandScale s = currentScale(v);
    const int elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
    for (int e = 1; e <= elements; ++e)
        for (const Triangle3& t : elementTriangles(e, icomp))
            fillTriangle(t, s);
}

void drawBandAnnotation() {
    const int icomp = componentShown();
    const BandValues v = bandValues(icomp);
    if (v.lowNode == 0) {
        const std::vector<RodForceBand> rods = rodForceBands();
        if (!rods.empty())
            drawColourBar(rodScale(rods), "Axial force", false, true, colourBarUnits);
        return;
    }
    const BandScale s = currentScale(v);

    // Extremes: a diamond at each node and its value beside it.
    const ViewSizes vs = viewSizes();
    graphics::COLOUR(kInk);
    graphics::SYMBOL_SCALE(2.0f);
    for (int n : {v.lowNode, v.highNode})
        graphics::DIAMOND(static_cast<float>(DATA1.COORD(n, 1)),
                          static_cast<float>(DATA1.COORD(n, 2)));
    graphics::SYMBOL_SCALE(1.0f);
    constexpr int digits = 4;
    const LabelBox high = labelPoint(static_cast<float>(DATA1.COORD(v.highNode, 1)),
                                     static_cast<float>(DATA1.COORD(v.highNode, 2)),
                                     "max " + significantText(v.high, digits), vs);
    if (v.lowNode != v.highNode)
        labelPoint(static_cast<float>(DATA1.COORD(v.lowNode, 1)),
                   static_cast<float>(DATA1.COORD(v.lowNode, 2)),
                   "min " + significantText(v.low, digits), vs, &high);

    // The error is each element's over the mean an element would have if it were even.
    const std::string heading = icomp == kErrorComponent
                                    ? "error / mean"
                                    : std::string(componentName(icomp, DATA1.IPROB_TYPE));
    // The error's ratio has no units.
    drawColourBar(s, heading, v.high > v.low, false,
                  icomp == kErrorComponent ? std::string() : colourBarUnits);
}

void reserveColourBarStrip(float& RX1, float& RX2) {
    const float width = RX2 - RX1;
    RX2 += width * kStripFraction / (1.0f - kStripFraction);
}

std::string significantText(double value, int digits) {
    if (value == 0.0) return "0";
    char b[40];
    std::snprintf(b, sizeof b, "%.*g", std::clamp(digits, 1, 15), value);
    return b;
}

std::string roundedText(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) return significantText(value, digits);
    digits = std::clamp(digits, 1, 15);
    // Rounded to DIGITS significant digits first, so that 1614 reads 1610 with three.
    const double rounded = std::stod(significantText(value, digits));
    const double size = std::abs(rounded);
    if (size < 1e-4 || size >= 1e7) return significantText(value, digits);
    const int magnitude = static_cast<int>(std::floor(std::log10(size)));
    const int decimals = std::max(digits - 1 - magnitude, 0);
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, rounded);
    std::string text = b;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::vector<double> roundTicks(double low, double high, int most) {
    std::vector<double> ticks;
    if (!(high > low) || most < 2 || !std::isfinite(high - low)) return ticks;
    // The finest of 1, 2 and 5 times a power of ten that gives no more than MOST marks.
    const double power = std::pow(10.0, std::floor(std::log10((high - low) / most)));
    for (double scale = power;; scale *= 10.0)
        for (double m : {1.0, 2.0, 5.0}) {
            const double step = m * scale;
            const double first = std::ceil(low / step - 1e-9),
                         last = std::floor(high / step + 1e-9);
            if (last - first + 1.0 > most) continue;
            for (double k = first; k <= last; k += 1.0)
                ticks.push_back(std::abs(k) < 0.5 ? 0.0 : k * step);
            return ticks;
        }
}

namespace {

// The zero of the added drawings: the font's octagon without its slash.
void plainZero(float x, float y, float width, float height) {
    static constexpr int kPoints[][2] = {{64, 96}, {32, 96}, {0, 88},  {0, 40}, {32, 32},
                                         {64, 32}, {96, 40}, {96, 88}, {64, 96}};
    auto at = [&](const int* g, float& px, float& py) {
        px = x + width * static_cast<float>(g[0]) / 96.0f;
        py = y + height * static_cast<float>(g[1] - 32) / 64.0f;
    };
    float px = 0, py = 0;
    at(kPoints[0], px, py);
    graphics::MOVTO2(px, py);
    for (std::size_t k = 1; k < std::size(kPoints); ++k) {
        at(kPoints[k], px, py);
        graphics::LINTO2(px, py);
    }
}

} // namespace

void plotLegibleText(const std::string& text, float x, float y, float width, float height) {
    // The text between zeros goes to the font as it is, each run at its place in the line.
    const float advance = 1.5f * width;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        if (k < text.size() && text[k] != '0') continue;
        if (k > start)
            graphics::PLOT_TEXT(text.substr(start, k - start),
                                x + advance * static_cast<float>(start), y, width, height, 0.0f);
        if (k < text.size()) plainZero(x + advance * static_cast<float>(k), y, width, height);
        start = k + 1;
    }
}

void plotLegibleTextRight(const std::string& text, float x, float y, float width, float height) {
    if (text.empty()) return;
    const float length = 1.5f * width * static_cast<float>(text.size() - 1) + width;
    plotLegibleText(text, x - length, y, width, height);
}

std::string stressText(double value) {
    std::string number = fmt::F(value, 8, 2);
    if (number.find('*') != std::string::npos || (value != 0.0 && std::abs(value) < 0.1))
        return significantText(value, 4);
    return number.substr(std::min(number.find_first_not_of(' '), number.size()));
}

std::vector<std::string> limitTexts(const BandScale& scale) {
    std::vector<std::string> texts;
    for (int digits = 3; digits <= 8; ++digits) {
        texts.clear();
        for (int k = 0; k <= scale.bands; ++k) {
            // A limit that is zero but for round-off in the steps reads 0.
            const double edge = scale.edge(k);
            const bool zero = std::abs(edge) <= kConstantSpread * (scale.high - scale.low);
            texts.push_back(significantText(zero ? 0.0 : edge, digits));
        }
        bool apart = true;
        for (std::size_t i = 1; i < texts.size(); ++i)
            apart = apart && texts[i] != texts[i - 1];
        if (apart) break;
    }
    return texts;
}

void fillWorldRectangle(float x1, float y1, float x2, float y2, std::uint32_t rgb) {
    fillRectangle(x1, y1, x2, y2, rgb);
}

} // namespace strakel::display
