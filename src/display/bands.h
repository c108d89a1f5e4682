#pragma once
// Filled result bands: every continuum element coloured by the averaged nodal value of the
// chosen stress component, interpolated linearly over the triangles that contouring uses, in
// NLEVELS equal bands between the smallest and largest nodal value; a colour bar with the
// band limits in a strip at the right of the view; the nodes of the extremes marked with
// their values. Shown instead of the contour lines while results are valid and the option is
// on; the classic picture is drawn as before when it is off. A model of rods alone, which has
// no stress field to fill, shows each rod in the colour of its axial force with the force's
// colour bar.
#include <cstdint>
#include <string>
#include <vector>

namespace strakel::display {

// The bands of one drawing: NLEVELS equal steps from low to high. A component that changes
// sign takes a diverging map centred on zero, any other a sequential one.
struct BandScale {
    double low = 0.0, high = 0.0;
    int bands = 1;
    bool diverging = false;
    // Limit k = 0..bands: low + k (high - low) / bands.
    double edge(int k) const;
    // Band 1..bands of a value; values outside the range take the first or last band.
    int band(double value) const;
    // 0xRRGGBB of band 1..bands.
    std::uint32_t colour(int band) const;
};
// A field whose range is below this fraction of its largest magnitude is nearly constant:
// one band.
inline constexpr double kConstantSpread = 1e-6;
BandScale makeBandScale(double low, double high, int bands);

// The colour maps, t from 0 to 1: a perceptually uniform sequential map whose lightness rises
// with t (readable in black and white) and a blue-grey-red diverging one.
std::uint32_t sequentialColour(double t);
std::uint32_t divergingColour(double t);

// The nodes whose extremes the bands show: those of the continuum elements, with their value
// of component ICOMP, and the node numbers of the smallest and largest value (the lower number
// on a tie); empty (nodes 0) without continuum elements.
struct BandValues {
    double low = 0.0, high = 0.0;
    int lowNode = 0, highNode = 0;
};
BandValues bandValues(int ICOMP);

// The value of component ICOMP at world point (x, y) as the bands show it: interpolated over
// the continuum element whose triangles hold the point (the lowest number where elements
// overlap). False, touching nothing, outside every continuum element.
bool fieldValueAt(double x, double y, int ICOMP, int& element, double& value);

// True while the bands replace the contour lines: valid results and the option on.
bool bandsShown();
// The bands of all continuum elements, drawn under everything else of the view.
void drawFilledBands();
// The colour bar in the strip at the right and the marks of the extreme nodes, drawn last.
void drawBandAnnotation();
// Widens a world extent to the right so that the fitted model leaves the colour bar's strip
// free.
void reserveColourBarStrip(float& RX1, float& RX2);

// The rectangle between two world corners filled in a true colour 0xRRGGBB: the light ground
// of a label over the bands.
void fillWorldRectangle(float x1, float y1, float x2, float y2, std::uint32_t rgb);

// Texts of the band limits: the fewest significant digits (3 to 8) that keep neighbouring
// limits apart.
std::vector<std::string> limitTexts(const BandScale& scale);
// A stress as the listing's averaged table prints it (F8.2, blanks removed) where that shows
// the value, otherwise (too wide, or small enough to read 0.00) with 4 significant digits.
std::string stressText(double value);
// A value with a given number of significant digits, in the shortest plain or exponent form.
std::string significantText(double value, int digits);
// A value rounded to DIGITS significant digits and written without an exponent while it lies
// between 1e-4 and 1e7 in size ("1610", not "1.61e+03"); in exponent form beyond.
std::string roundedText(double value, int digits);

// Round values, 1, 2 or 5 times a power of ten apart, from LOW to HIGH, at most MOST of them
// (two at least when the range holds them); empty when HIGH is not above LOW.
std::vector<double> roundTicks(double low, double high, int most);

// The units the values are in (as the report's --units gives them), written under the colour
// bar's heading; empty: none written.
inline std::string colourBarUnits;

// Draws TEXT as PLOT_TEXT does, except that a zero is drawn without the stroke font's slash,
// which reads as an eight at the sizes of the colour bar and its labels. For the drawings
// added to the classic view only; the classic texts keep the font's glyph.
void plotLegibleText(const std::string& text, float x, float y, float width, float height);
// The same text ending at (x, y), as PLOT_TEXT_R places it.
void plotLegibleTextRight(const std::string& text, float x, float y, float width, float height);

} // namespace strakel::display
