// Numbers drawn as text: the field, the blanks removed and the placement.
#include <gtest/gtest.h>

#include "graphics/text.h"

namespace strakel::graphics {
namespace {

TEST(TextNumber, WritesTheFieldAndRemovesBlanks) {
    struct Case {
        float val;
        int i, j;
        const char* text;
    };
    const Case cases[] = {
        {-7.0f, 5, -1, "-7"},         {-7.0f, 10, 3, "-7.000"},
        {2.9999998f, 4, -1, "3"},     // the factor 1.000001 rounds it up
        {3.7f, 4, -1, "3"},           // otherwise truncated, not rounded
        {-3.7f, 4, -1, "-3"},         // towards zero
        {12345.0f, 4, -1, "****"},    // too wide for its field
        {0.126f, 6, 2, "0.13"},       // rounded to the field's decimals
        {12.6f, 3, 0, "13."},         // no decimals keeps the point
        {1.0e12f, 8, -1, "********"}, // beyond an integer: asterisks, not overflow
        {42.0f, 0, -1, "42"},         // no width: the narrowest field
        {42.0f, 99, -1, "42"},        // wider than the 20-character text
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.val, c.i, c.j), c.text) << c.val << " I=" << c.i << " J=" << c.j;
}

} // namespace
} // namespace strakel::graphics
