// The stroke font: its encoding, the glyphs whose strokes are fixed, and the rules every
// glyph of both sets keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/stroke_font.h"

namespace strakel::graphics {
namespace {

struct Pt {
    int x, y, pen;
    bool operator==(const Pt&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pt& p) {
    return os << (p.pen ? "draw(" : "move(") << p.x << "," << p.y << ")";
}

// The points of glyph g before its closing point; fails the test when the glyph has no
// end flag within its 20 words or does not close with the move (127, 0).
std::vector<Pt> glyphPoints(int g) {
    std::vector<Pt> out;
    const int first = CHARS.LCHRS(g);
    for (int w = first; w < first + kMaxGlyphWords && w <= kCharacterSetWords; ++w)
        for (int half = 0; half < 2; ++half) {
            const GlyphPoint p = decodeGlyphPoint(CHARS.LCHSET(w), half);
            if (p.last) {
                EXPECT_EQ(p, (GlyphPoint{127, 0, false, true})) << "glyph " << g;
                return out;
            }
            out.push_back(Pt{p.x, p.y, p.pen ? 1 : 0});
        }
    ADD_FAILURE() << "glyph " << g << " has no end point within its words";
    return out;
}

Pt M(int x, int y) {
    return Pt{x, y, 0};
}
Pt D(int x, int y) {
    return Pt{x, y, 1};
}

TEST(StrokeFont, DecodesBytesLowestFirstWithPenAndEndFlags) {
    // x1 = 5 with the pen down, y1 = 40, x2 = 127 as a move, y2 = 0 with the end flag.
    const int word = static_cast<int>(0x8000'0000u | (127u << 16) | (40u << 8) | 0x85u);
    EXPECT_EQ(decodeGlyphPoint(word, 0), (GlyphPoint{5, 40, true, false}));
    EXPECT_EQ(decodeGlyphPoint(word, 1), (GlyphPoint{127, 0, false, true}));
}

TEST(StrokeFont, FixedGlyphsHaveExactlyTheirStrokes) {
    struct Case {
        char c;
        int glyph;
        std::vector<Pt> points;
    };
    const std::vector<Case> cases = {
        {' ', 1, {}},
        {'-', 14, {M(0, 64), D(96, 64)}},
        {'.', 15, {M(48, 36), D(46, 34), D(48, 32), D(50, 34), D(46, 36)}},
        {'1', 18, {M(30, 88), D(48, 96), D(48, 32), M(30, 32), D(66, 32)}},
        {'0',
         17,
         {M(96, 88), D(64, 96), D(32, 96), D(0, 88), D(0, 40), D(32, 32), D(64, 32), D(96, 40),
          D(96, 88), D(0, 40)}},
        {'A', 34, {M(0, 32), D(48, 96), D(96, 32), M(18, 58), D(78, 58)}},
        {'E', 38, {M(96, 96), D(0, 96), D(0, 32), D(96, 32), M(0, 64), D(60, 64)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyphNumber(c.c, 1), c.glyph);
        EXPECT_EQ(glyphPoints(c.glyph), c.points) << "character '" << c.c << "'";
    }
}

TEST(StrokeFont, EveryGlyphFitsItsWordsAndTheGrid) {
    for (int g = 1; g <= kGlyphCount; ++g) {
        const int first = CHARS.LCHRS(g);
        ASSERT_GE(first, 1) << "glyph " << g;
        ASSERT_LE(first, kCharacterSetWords) << "glyph " << g;
        const std::vector<Pt> pts = glyphPoints(g);
        EXPECT_LE(pts.size() + 1, 2u * kMaxGlyphWords) << "glyph " << g;
        for (const Pt& p : pts) {
            EXPECT_LE(p.x, 96) << "glyph " << g;
            EXPECT_LE(p.y, 126) << "glyph " << g;
        }
        // Every stroke starts with a move, so no glyph joins onto the one before it.
        if (!pts.empty()) {
            EXPECT_EQ(pts.front().pen, 0) << "glyph " << g;
        }
    }
}

TEST(StrokeFont, EveryPrintableCharacterButTheBlankHasInk) {
    for (int code = 33; code <= 126; ++code) {
        const std::vector<Pt> pts = glyphPoints(glyphNumber(code, 1));
        int draws = 0;
        for (const Pt& p : pts)
            draws += p.pen;
        EXPECT_GT(draws, 0) << "character '" << static_cast<char>(code) << "'";
    }
}

TEST(StrokeFont, SetTwoHoldsGreekLettersAndSharesTheRest) {
    // Greek letters have strokes of their own ...
    for (char c : std::string("abgdeqlmnprstfwGDQLPSFW"))
        EXPECT_NE(CHARS.LCHRS(glyphNumber(c, 2)), CHARS.LCHRS(glyphNumber(c, 1))) << c;
    // ... while digits, the blank and most punctuation are set 1's glyphs.
    for (char c : std::string(" 0123456789.,-+=()/"))
        EXPECT_EQ(CHARS.LCHRS(glyphNumber(c, 2)), CHARS.LCHRS(glyphNumber(c, 1))) << c;
}

TEST(StrokeFont, GlyphNumberTakesCodesModulo128AndBlanksControlCodes) {
    struct Case {
        int code, set, glyph;
    };
    const Case cases[] = {
        {32, 1, 1},
        {65, 1, 34},
        {126, 1, 95},
        {128 + 65, 1, 34},
        {-63, 1, 34}, // a char above 127 on a platform where char is signed
        {0, 1, 1},
        {10, 1, 1},
        {31, 1, 1},
        {65, 2, 95 + 34},
        {31, 2, 96},
        {128 + 32, 2, 96},
        // code 127 has no glyph: the next slot is set 2's first glyph, or beyond the table
        {127, 1, 1},
        {127, 2, 96},
        {255, 2, 96},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glyphNumber(c.code, c.set), c.glyph) << "code " << c.code << " set " << c.set;
}

} // namespace
} // namespace strakel::graphics
