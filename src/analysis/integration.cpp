/*
 * Supplies the integration rules the element routines use, and the Jacobian inverse. GLEGEN reads
 * a stored half of a Gauss-Legendre rule of 1 to 8 points, and GLEGE2 mirrors it into the full
 * rule. GTRIPT copies a triangle rule of 1, 3 or 7 points in area coordinates. A count below 1 or
 * above the largest table stops the command after writing a listing message.
 */
#include "analysis/integration.h"

#include "analysis/output.h"
#include "common/errors.h"
#include "common/format.h"

#include <array>
#include <cmath>
#include <string>

namespace strakel::analysis {
namespace {

// Rule constants are stored as float literals so that each holds exactly the single-precision
// value of the classical constant.
struct HalfRule {
    std::array<float, 4> x;
    std::array<float, 4> w;
};

// Row N - 1 holds the N-point rule on [-1, 1], with only its (N + 1) / 2 abscissae from the
// largest down to the middle, and zero last when N is odd. Each weight serves both signs, so the
// weights of a full rule add up to 2.
constexpr std::array<HalfRule, 8> kGaussHalf = {{
    {{0.0f}, {2.0f}},
    {{0.57735026f}, {1.0f}},
    {{0.7745967f, 0.0f}, {0.5555556f, 0.8888889f}},
    {{0.8611363f, 0.33998105f}, {0.34785485f, 0.65214515f}},
    {{0.90617985f, 0.5384693f, 0.0f}, {0.23692688f, 0.47862867f, 0.5688889f}},
    {{0.9324695f, 0.6612094f, 0.2386192f}, {0.17132449f, 0.36076158f, 0.46791393f}},
    {{0.9491079f, 0.7415312f, 0.40584517f, 0.0f},
     {0.12948497f, 0.2797054f, 0.38183004f, 0.41795918f}},
    {{0.96028984f, 0.7966665f, 0.5255324f, 0.18343464f},
     {0.101228535f, 0.22238104f, 0.31370664f, 0.36268377f}},
}};

// Area coordinates of a point on the unit right triangle, where the third coordinate is 1 - l1 -
// l2, with a weight. Each rule's weights add up to 0.5, the triangle's area; for the seven points,
// 0.1125 + 3 x 0.066197075 + 3 x 0.06296959 = 0.5.
struct TrianglePoint {
    float l1, l2, w;
};

constexpr std::array<TrianglePoint, 1> kTri1 = {{{0.33333334f, 0.33333334f, 0.5f}}};
// The three points sit at the midpoints of the edges.
constexpr std::array<TrianglePoint, 3> kTri3 = {{
    {0.5f, 0.5f, 0.16666667f},
    {0.5f, 0.0f, 0.16666667f},
    {0.0f, 0.5f, 0.16666667f},
}};
constexpr std::array<TrianglePoint, 7> kTri7 = {{
    {0.33333334f, 0.33333334f, 0.1125f},
    {0.05971587f, 0.47014207f, 0.066197075f},
    {0.47014207f, 0.05971587f, 0.066197075f},
    {0.47014207f, 0.47014207f, 0.066197075f},
    {0.797427f, 0.10128651f, 0.06296959f},
    {0.10128651f, 0.797427f, 0.06296959f},
    {0.10128651f, 0.10128651f, 0.06296959f},
}};

// The count messages of the rules: the line after the blank line, and the stop message.
[[noreturn]] void stopForCount(const std::string& line) {
    writeLine("");
    writeLine(line);
    // The substring drops the two leading spaces that both count messages start with.
    throw CommandStop(line.substr(2));
}

std::string notPositive(const char* routine, int n) {
    return std::string("  IN SUBROUTINE ") + routine +
           ", NUMBER OF INTEGRATION POINTS  SHOULD BE POSITIVE, NOT  " + fmt::I(n, 6);
}

std::string notBelowNine(const char* routine, int n) {
    return std::string("  IN SUBROUTINE ") + routine +
           ", NUMBER OF INTEGRATION POINTS SHOULD BE LESS THAN 9, NOT " + fmt::I(n, 6);
}

template <std::size_t K>
void storeTriangleRule(const std::array<TrianglePoint, K>& rule, MatD X, MatD Y, MatD W) {
    // Fills entries 1 to K, because the tables are indexed from 1.
    for (std::size_t p = 0; p < K; ++p) {
        const int i = static_cast<int>(p) + 1;
        X(i) = rule[p].l1;
        Y(i) = rule[p].l2;
        W(i) = rule[p].w;
    }
}

} // namespace

void GLEGEN(int N, MatD X, MatD W) {
    if (N <= 0) stopForCount(notPositive("GLEGEN", N));
    if (N > 8) stopForCount(notBelowNine("GLEGEN", N));
    const HalfRule& rule = kGaussHalf[static_cast<std::size_t>(N - 1)];
    // Only the first (N + 1) / 2 entries are written; GLEGE2 builds the whole rule from them.
    for (int i = 1; i <= (N + 1) / 2; ++i) {
        X(i) = rule.x[static_cast<std::size_t>(i - 1)];
        W(i) = rule.w[static_cast<std::size_t>(i - 1)];
    }
}

void GLEGE2(int N, MatD X, MatD W) {
    GLEGEN(N, X, W);
    // Each positive abscissa is copied to its mirror slot before its own slot is negated, which
    // leaves the points in ascending order. For example, N = 3 starts as 0.7746, 0 and ends as
    // -0.7746, 0, 0.7746, with weight 0.5556 copied to slot 3; the middle zero of an odd rule is
    // never touched.
    for (int i = 1; i <= N / 2; ++i) {
        const int mirror = N - i + 1;
        W(mirror) = W(i);
        X(mirror) = X(i);
        X(i) = -X(i);
    }
}

void GTRIPT(int N, MatD X, MatD Y, MatD W) {
    if (N <= 0) stopForCount(notPositive("GTRIPT", N));
    if (N > 7) stopForCount(notBelowNine("GTRIPT", N));
    // Only 1, 3 and 7 have tables; 2, 4, 5 and 6 write a listing message and return with X, Y and
    // W unchanged, without stopping.
    switch (N) {
    case 1:
        storeTriangleRule(kTri1, X, Y, W);
        return;
    case 3:
        storeTriangleRule(kTri3, X, Y, W);
        return;
    case 7:
        storeTriangleRule(kTri7, X, Y, W);
        return;
    case 2:
        writeLine("");
        writeLine("  ILLEGAL NUMBER OF INTEGRATION POINTS, SUBROUTINE");
        writeLine(" GTRIPT, MUST BE 1, 3, 4 OR 7, NOT " + fmt::I(N, 6));
        return;
    default:
        writeLine("");
        writeLine(notBelowNine("GTRIPT", N));
        return;
    }
}

void JACOB2(MatD JCB, MatD JCBI, double& DETJ, int IEL, int ITEST) {
    // For example, JCB = [[2, 0], [0, -1]] gives a determinant of -2.
    DETJ = JCB(1, 1) * JCB(2, 2) - JCB(2, 1) * JCB(1, 2);
    // A negative determinant only gives a warning, and only when ITEST is 1; the element still
    // gets its inverse.
    if (ITEST == 1 && DETJ < 0.0) {
        writeLine("");
        writeLine("  SUBROUTINE JACOB2");
        writeLine("  NEGATIVE DETERMINANT = " + fmt::E(DETJ, 13, 5));
        writeLine("  ELEMENT NUMBER " + fmt::I(IEL, 10));
        writeLine("  ELEMENT CO-ORDINATE ERROR OR  CLOCKWISE NUMBERING SYSTEM INDICATED");
        writeLine("  RECOMMEND CHECK ELEMENT CO-ORDINATES");
        writeLine("");
        writeLine("");
        noteWarning("Element " + std::to_string(IEL) +
                    " has a negative Jacobian determinant: clockwise numbering or wrong "
                    "coordinates (see the listing)");
    }
    // Zero stops the command whatever ITEST is, because the inverse below divides by it.
    if (DETJ == 0.0) {
        writeLine("");
        writeLine("  SUBROUTINE JACOB2");
        writeLine("  ZERO DETERMINANT");
        writeLine("  ELEMENT NUMBER " + fmt::I(IEL, 10));
        writeLine("  FATAL ERROR   EXECUTION TERMINATED ");
        writeLine("");
        throw CommandStop("Zero Jacobian determinant in element " + std::to_string(IEL) +
                          ": its nodes coincide or lie on a line");
    }
    // The true inverse, so that D * B keeps its sign for clockwise numbering; the caller's
    // volume factor takes the absolute determinant.
    JCBI(1, 1) = JCB(2, 2) / DETJ;
    JCBI(1, 2) = -JCB(1, 2) / DETJ;
    JCBI(2, 1) = -JCB(2, 1) / DETJ;
    JCBI(2, 2) = JCB(1, 1) / DETJ;
    // For example, the determinant of -2 above leaves JCBI = [[0.5, 0], [0, -1]] and returns DETJ
    // = 2.
    DETJ = std::abs(DETJ);
}

} // namespace strakel::analysis
