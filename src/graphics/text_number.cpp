#include <cmath>
#include <string>

#include "common/fixed_text.h"
#include "common/format.h"
#include "common/text.h"
#include "graphics/text.h"

namespace strakel::graphics {

namespace {

// The number is written into a 20-character text, as wide a field as it can take.
constexpr int kNumberTextLength = 20;

} // namespace

std::string numberText(float VAL, int I, int J) {
    // A width of 0 or less asks for the narrowest field; blanks are removed anyway.
    const int w = (I <= 0 || I > kNumberTextLength) ? kNumberTextLength : I;
    std::string s;
    if (J < 0) {
        // The factor makes values such as 2.9999998 print as 3.
        const float v = std::trunc(VAL * 1.000001f);
        if (std::isfinite(v) && std::fabs(v) < 2147483648.0f)
            s = fmt::I(static_cast<long long>(v), w);
        else
            s = std::string(static_cast<std::size_t>(w), '*');
    } else {
        s = fmt::F(VAL, w, J);
    }
    FixedText<kNumberTextLength> text(s);
    NOSPACE(text);
    return text.trimmed();
}

void NUMBER_XY(float X, float Y, float VAL, int I, int J, float WIDE, float HIGH, int CENT,
               int RIGHT) {
    NUMBER_XY_ANG(X, Y, VAL, I, J, WIDE, HIGH, CENT, RIGHT, 0.0f);
}

void NUMBER_XY_ANG(float X, float Y, float VAL, int I, int J, float WIDE, float HIGH, int CENT,
                   int RIGHT, float ANG) {
    const std::string s = numberText(VAL, I, J);
    if (CENT != 0 && RIGHT != 0) {
        PLOT_TEXT_CC(s, X, Y, WIDE, HIGH, ANG);
    } else if (CENT != 0) {
        PLOT_TEXT_C(s, X, Y, WIDE, HIGH, ANG);
    } else if (RIGHT != 0) {
        const float back = static_cast<float>(s.size()) * WIDE * 1.5f;
        PLOT_TEXT(s, X - back * COSD(ANG), Y - back * SIND(ANG), WIDE, HIGH, ANG);
    } else {
        PLOT_TEXT(s, X, Y, WIDE, HIGH, ANG);
    }
}

} // namespace strakel::graphics
