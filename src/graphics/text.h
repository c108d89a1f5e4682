#pragma once
// Vector text: strings drawn as strokes of the built-in font through the current
// transformation, so text scales, rotates and clips like any line. Positions and sizes are
// in world coordinates, or in paper millimetres while paper mode is on.
// Inside a string, "{{" switches to character set 2 and "}}" back to set 1; "[[" lowers
// the following characters by half a character height and "]]" raises them again
// (shifted characters are two thirds high).
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "graphics/stroke_font.h"
#include "graphics/text_math.h"

namespace strakel::graphics {

inline constexpr int kTextLineLength = 132;

struct TextRecord {
    int ITXTYPE = 0; // 1 for all placement routines
    FixedText<kTextLineLength> LINE;
    int ICHSET = 1;                                    // set the string starts in
    float XSIZE = 0.0f, YSIZE = 0.0f;                  // character width and height
    float DXSIZE = 0.0f, DYSIZE = 0.0f;                // growth of the size after each character
    float XSLANT = 0.0f, YSLANT = 0.0f;                // x gains y*XSLANT, y gains x*YSLANT
    float XSTART = 0.0f, YSTART = 0.0f, ZSTART = 0.0f; // left end of the first baseline
    float XINC = 0.0f, YINC = 0.0f, ZINC = 0.0f;       // advance between characters
    float XROT = 0.0f, YROT = 0.0f, ZROT = 0.0f;       // rotation in degrees
    float XSPL = 0.0f, YSPL = 0.0f, ZSPL = 0.0f;       // line spacing, rotated with the text
    // Further layout members that no routine reads.
    float RSTART = 0.0f, THSTART = 0.0f, RINC = 0.0f, THINC = 0.0f;
    int IDIR = 0;
    float HSTART = 0.0f, HINC = 0.0f, PHISTART = 0.0f, PHINC = 0.0f;
    int IREP = 0;
    FixedText<kTextLineLength> LINA;
    int IROTTXT = 0;
};
inline TextRecord TEXT;

// TEXT with the left end of its baseline at (X, Y), characters XCSIZE wide and YCSIZE
// high, rotated THETAZ degrees anticlockwise. Characters advance 1.5 XCSIZE.
void PLOT_TEXT(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE, float THETAZ);
// Centred along the text direction on (X, Y).
void PLOT_TEXT_C(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE, float THETAZ);
// Centred along the text direction and across it on (X, Y).
void PLOT_TEXT_CC(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE,
                  float THETAZ);
// Ending at (X, Y).
void PLOT_TEXT_R(std::string_view TEXT, float X, float Y, float XCSIZE, float YCSIZE, float THETAZ);
// Text at a 3-D origin with three rotation angles; only x and y reach the drawing.
void DPLOT_TEXT3D(std::string_view TEXT, float X, float Y, float Z, float XCSIZE, float YCSIZE,
                  float THETAX, float THETAY, float THETAZ);

// A number in an I-wide field: an integer when J < 0, else J decimals; blanks removed.
// CENT centres it on (X, Y), RIGHT alone makes it end at X, both centre it both ways.
void NUMBER_XY(float X, float Y, float VAL, int I, int J, float WIDE, float HIGH, int CENT,
               int RIGHT);
// The same rotated ANG degrees anticlockwise.
void NUMBER_XY_ANG(float X, float Y, float VAL, int I, int J, float WIDE, float HIGH, int CENT,
                   int RIGHT, float ANG);
// The text NUMBER_XY draws for VAL, I and J.
std::string numberText(float VAL, int I, int J);

void SET_SLANT(float XS, float YS);
// Draws the string prepared in TEXT.
void WRITE_STR_V();
// Moves (IPEN = 0) or draws to grid point (LX, LY) of the character placed by POSMAT;
// ISUB_SUP is the sub/superscript offset in grid units.
void POS_CHAR(int LX, int LY, int IPEN, const Mat4& POSMAT, int ISUB_SUP);

} // namespace strakel::graphics
