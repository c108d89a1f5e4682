/*
 * Draws strings as font strokes through the shared TEXT record. Each placement routine resets TEXT
 * through prepareText, works out the start point from the visible width and the angle, and calls
 * WRITE_STR_V. WRITE_STR_V walks LINE, acting on escape pairs, builds a scale-rotate-shift matrix
 * per character with SET_1_TR_MAT, and passes each glyph point to POS_CHAR, which maps it and
 * moves or draws with MOVTO2 and LINTO2. WRITE_STR_V rotates the advance and spacing fields of
 * TEXT in place while it draws and restores them at the end.
 */
#include "graphics/text.h"

#include <algorithm>

#include "common/text.h"
#include "graphics/primitives.h"

namespace strakel::graphics {

namespace {

// Characters of LINE up to its last non-blank one.
int usedLength(const FixedText<kTextLineLength>& line) {
    // LENGET sees the whole fixed-size buffer, trailing blanks included.
    return LENGET(std::string_view(line.c.data(), line.c.size()));
}

// Both characters must be equal: "{{" is a pair, "{}" is not.
bool isEscapePair(char a, char b) {
    return a == b && (a == '{' || a == '}' || a == '[' || a == ']');
}

// Visible characters of LINE: its used length less 2 for every escape pair, pairs found
// scanning from the left.
int visibleCount(const FixedText<kTextLineLength>& line) {
    const int len = usedLength(line);
    int n = len;
    // LINE is indexed from 1. Skipping the second character means "[[[" counts one pair, so a used
    // length of 3 gives 1. "{{AB}}" gives 6 - 4 = 2.
    for (int i = 1; i < len; ++i)
        if (isEscapePair(line[i], line[i + 1])) {
            n -= 2;
            ++i;
        }
    return n;
}

// The state every placement routine starts from; the start point is theirs to set.
void prepareText(std::string_view s, float XCSIZE, float YCSIZE, float THETAZ) {
    TextRecord& t = graphics::TEXT;
    t.LINE = s;
    t.ITXTYPE = 1;
    t.ICHSET = 1;
    t.XSIZE = XCSIZE;
    t.YSIZE = YCSIZE;
    t.DXSIZE = t.DYSIZE = 0.0f;
    t.XSLANT = t.YSLANT = 0.0f;
    t.ZSTART = 0.0f;
    // XCSIZE = 2 gives an advance of 3.
    t.XINC = 1.5f * t.XSIZE;
    t.YINC = t.ZINC = 0.0f;
    t.XSPL = t.YSPL = t.ZSPL = 0.0f;
    t.XROT = t.YROT = 0.0f;
    t.ZROT = THETAZ;
}

// Width of the prepared string: the last character is one XSIZE wide, the others advance
// XINC. Returns false when there is nothing visible to place.
bool preparedWidth(float& W) {
    const TextRecord& t = graphics::TEXT;
    const int n = visibleCount(t.LINE);
    if (n <= 0) return false;
    // "ABC" with XSIZE 2 and XINC 3 gives 2 x 3 + 2 = 8. Escape pairs add nothing to the width.
    W = static_cast<float>(n - 1) * t.XINC + t.XSIZE;
    return true;
}

// Rotates (x, y, z) by the character matrix without shift or scaling.
void rotateVector(const Mat4& m, float& x, float& y, float& z) {
    Table<float, 4> v;
    Table<float, 4> r;
    v(1) = x;
    v(2) = y;
    v(3) = z;
    // A fourth component of 1 would add a shift column; WRITE_STR_V builds the matrix with a zero
    // shift, so only the rotation acts.
    v(4) = 1.0f;
    PROD(MatView<const float>(m.data(), 4, 4), MatView<const float>(v.data(), 4, 1),
         MatView<float>(r.data(), 4, 1), 4, 4, 1);
    x = r(1);
    y = r(2);
    z = r(3);
}

} // namespace

void PLOT_TEXT(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE, float THETAZ) {
    prepareText(TEXT, XCSIZE, YCSIZE, THETAZ);
    graphics::TEXT.XSTART = X;
    graphics::TEXT.YSTART = Y;
    WRITE_STR_V();
}

void PLOT_TEXT_C(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE,
                 float THETAZ) {
    prepareText(TEXT, XCSIZE, YCSIZE, THETAZ);
    float W = 0.0f;
    // An empty or all-escape string draws nothing.
    if (!preparedWidth(W)) return;
    // The start moves back half the width along the text direction. With W = 8 it becomes (X - 4,
    // Y) at 0 degrees and (X, Y - 4) at 90 degrees.
    graphics::TEXT.XSTART = X - (W / 2.0f) * COSD(THETAZ);
    graphics::TEXT.YSTART = Y - (W / 2.0f) * SIND(THETAZ);
    WRITE_STR_V();
}

void PLOT_TEXT_CC(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE,
                  float THETAZ) {
    prepareText(TEXT, XCSIZE, YCSIZE, THETAZ);
    float W = 0.0f;
    if (!preparedWidth(W)) return;
    const float h = graphics::TEXT.YSIZE / 2.0f;
    // The start also moves half a height across the direction. At 0 degrees the baseline lies h
    // below Y, so the characters span Y - h to Y + h.
    graphics::TEXT.XSTART = X - (W / 2.0f) * COSD(THETAZ) + h * SIND(THETAZ);
    graphics::TEXT.YSTART = Y - (W / 2.0f) * SIND(THETAZ) - h * COSD(THETAZ);
    WRITE_STR_V();
}

void PLOT_TEXT_R(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE,
                 float THETAZ) {
    prepareText(TEXT, XCSIZE, YCSIZE, THETAZ);
    float W = 0.0f;
    if (!preparedWidth(W)) return;
    // The full width back, so the last character ends at (X, Y).
    graphics::TEXT.XSTART = X - W * COSD(THETAZ);
    graphics::TEXT.YSTART = Y - W * SIND(THETAZ);
    WRITE_STR_V();
}

void DPLOT_TEXT3D(std::string_view TEXT, float X, float Y, float Z, float XCSIZE, float YCSIZE,
                  float THETAX, float THETAY, float THETAZ) {
    prepareText(TEXT, XCSIZE, YCSIZE, THETAZ);
    TextRecord& t = graphics::TEXT;
    t.XSTART = X;
    t.YSTART = Y;
    t.ZSTART = Z;
    // Set after prepareText, which zeroes these rotations and ZSTART.
    t.XROT = THETAX;
    t.YROT = THETAY;
    WRITE_STR_V();
}

void SET_SLANT(float XS, float YS) {
    graphics::TEXT.XSLANT = XS;
    graphics::TEXT.YSLANT = YS;
}

void WRITE_STR_V() {
    TextRecord& t = graphics::TEXT;
    const int L = usedLength(t.LINE);
    // A blank line draws nothing and leaves TEXT untouched.
    if (L == 0) return;
    float XPOS = t.XSTART, YPOS = t.YSTART, ZPOS = t.ZSTART;
    float ZSIZE = 1.0f;

    // Saved so that the rotation applied to TEXT below can be undone after drawing.
    const float inc[3] = {t.XINC, t.YINC, t.ZINC};
    const float spl[3] = {t.XSPL, t.YSPL, t.ZSPL};
    const bool rotated = t.XROT != 0.0f || t.YROT != 0.0f || t.ZROT != 0.0f;
    if (rotated) {
        Mat4 rot;
        // SET_1_TR_MAT takes the scales by reference; ones stay 1, since only exact zeros are
        // replaced.
        float one_x = 1.0f, one_y = 1.0f, one_z = 1.0f;
        SET_1_TR_MAT(t.XROT, t.YROT, t.ZROT, 0.0f, 0.0f, 0.0f, one_x, one_y, one_z, rot);
        // The advance follows the text direction. With ZROT = 90 and XINC = 3 it becomes about (0,
        // 3, 0).
        rotateVector(rot, t.XINC, t.YINC, t.ZINC);
        rotateVector(rot, t.XSPL, t.YSPL, t.ZSPL);
    }

    int set = t.ICHSET;
    int offset = 0;
    Mat4 POSMAT;
    bool matrixSet = false;
    for (int i = 1; i <= L; ++i) {
        const char c = t.LINE[i];
        // The i < L test keeps the last character from pairing with the one beyond the used
        // length.
        if (i < L && isEscapePair(c, t.LINE[i + 1])) {
            switch (c) {
            case '{':
                set = 2;
                break;
            case '}':
                set = 1;
                break;
            case '[':
                // Each "[[" lowers the following characters by a further 48 grid units, and each
                // "]]" raises them by 48, so the shifts add up.
                offset -= 48;
                break;
            default:
                offset += 48;
                break;
            }
            // The pair's second character is skipped, and the pen does not advance for a pair.
            ++i;
            continue;
        }
        const int g = glyphNumber(static_cast<unsigned char>(c), set);
        // The rotation and sizes give the same matrix for every character of constant size;
        // only its shift, set as it is, moves along the line.
        if (!matrixSet || t.DXSIZE != 0.0f || t.DYSIZE != 0.0f) {
            SET_1_TR_MAT(t.XROT, t.YROT, t.ZROT, XPOS, YPOS, ZPOS, t.XSIZE, t.YSIZE, ZSIZE, POSMAT);
            matrixSet = true;
        } else {
            POSMAT(1, 4) = XPOS;
            POSMAT(2, 4) = YPOS;
            POSMAT(3, 4) = ZPOS;
        }
        for (const GlyphPoint& p : glyphPoints(g))
            POS_CHAR(p.x, p.y, p.pen ? 1 : 0, POSMAT, offset);
        // Sizes grow after each character and stay grown in TEXT.
        t.XSIZE += t.DXSIZE;
        t.YSIZE += t.DYSIZE;
        XPOS += t.XINC;
        YPOS += t.YINC;
        ZPOS += t.ZINC;
    }

    t.XINC = inc[0];
    t.YINC = inc[1];
    t.ZINC = inc[2];
    t.XSPL = spl[0];
    t.YSPL = spl[1];
    t.ZSPL = spl[2];
}

void POS_CHAR(int LX, int LY, int IPEN, const Mat4& POSMAT, int ISUB_SUP) {
    const TextRecord& t = graphics::TEXT;
    // A glyph cell is 96 units wide and 64 high, with row 32 on the baseline: LY = 96 maps to
    // height 1. With ISUB_SUP = -48, LY = 32 maps to -48 / 64 / 1.5 = -0.5.
    const float X1 = static_cast<float>(LX) / 96.0f;
    const float Y1 = ISUB_SUP == 0 ? static_cast<float>(LY - 32) / 64.0f
                                   : (static_cast<float>(ISUB_SUP + LY - 32) / 64.0f) / 1.5f;
    // With XSLANT = 0.25, the point (0, 1) moves to x = 0.25.
    const float v[4] = {X1 + Y1 * t.XSLANT, Y1 + X1 * t.YSLANT, 0.0f, 1.0f};
    // POSMAT x v in PROD's order of operations, so every point lands where it always has.
    float r[2];
    // Only rows 1 and 2 are formed, so z never reaches the drawing.
    for (int i = 1; i <= 2; ++i) {
        float s = 0.0f;
        for (int k = 1; k <= 4; ++k)
            s += POSMAT(i, k) * v[k - 1];
        r[i - 1] = s;
    }
    if (IPEN == 0)
        MOVTO2(r[0], r[1]);
    else
        LINTO2(r[0], r[1]);
}

} // namespace strakel::graphics
