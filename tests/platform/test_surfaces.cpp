// The palette, the raster surface's pixels and the headless host.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "platform/headless_host.h"
#include "platform/painter_surface.h"
#include "platform/raster_surface.h"
#include "platform/recording_surface.h"

namespace strakel::platform {
namespace {

// Relative luminance of a 0xRRGGBB colour: each sRGB channel is linearised and then weighted
// 0.2126, 0.7152 and 0.0722. White gives 1 and black gives 0.
double luminance(std::uint32_t rgb) {
    auto lin = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((rgb >> 16) & 255) + 0.7152 * lin((rgb >> 8) & 255) +
           0.0722 * lin(rgb & 255);
}

TEST(Palette, BlackWhiteAndFourteenDistinctColoursVisibleOnWhite) {
    EXPECT_EQ(paletteRgb(0), 0x000000u);
    EXPECT_EQ(paletteRgb(15), 0xFFFFFFu);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < kPaletteSize; ++i)
        seen.insert(paletteRgb(i));
    EXPECT_EQ(seen.size(), 16u);
    for (int i = 1; i <= 14; ++i) {
        // Contrast with white is (1 + 0.05) / (L + 0.05). For example, a luminance of 0.475 gives
        // 1.05 / 0.525, which is exactly 2.
        const double contrast = 1.05 / (luminance(paletteRgb(i)) + 0.05);
        EXPECT_GE(contrast, 2.0) << "colour " << i << " is too pale on white";
    }
    // Complement bits above the palette index do not change the colour.
    EXPECT_EQ(paletteRgb(0x8004), paletteRgb(4));
    EXPECT_EQ(paletteRgb(128 + 9), paletteRgb(9));
}

TEST(RasterSurface, LinesCoverBothEndPixelsAndFillsTheirCorners) {
    RasterSurface s(20, 10);
    EXPECT_EQ(s.colourAt(5, 5), 15) << "a new surface is white";
    // Both end pixels are set and nothing beyond them. colourAt gives -1 off the surface.
    s.line(2, 3, 8, 3, 4);
    for (int x = 2; x <= 8; ++x)
        EXPECT_EQ(s.colourAt(x, 3), 4) << x;
    EXPECT_EQ(s.colourAt(1, 3), 15);
    EXPECT_EQ(s.colourAt(9, 3), 15);
    s.line(12, 8, 12, 1, 2); // upwards
    EXPECT_EQ(s.colourAt(12, 1), 2);
    EXPECT_EQ(s.colourAt(12, 8), 2);
    s.fillRect(6, 9, 3, 6, 1); // corners in any order, both included
    EXPECT_EQ(s.colourAt(3, 6), 1);
    EXPECT_EQ(s.colourAt(6, 9), 1);
    EXPECT_EQ(s.colourAt(7, 9), 15);
    s.pixel(19, 0, 0);
    EXPECT_EQ(s.colourAt(19, 0), 0);
    EXPECT_EQ(s.colourAt(-1, 0), -1);
}

TEST(RasterSurface, FilledPolygonAndWideLines) {
    RasterSurface s(40, 40);
    const PixelPoint tri[] = {{5, 5}, {35, 5}, {5, 35}};
    // The second argument is the colour, with the point count taken from the array. (30,30) lies
    // beyond the edge from (35,5) to (5,35).
    s.fillPolygon(tri, 3);
    EXPECT_EQ(s.colourAt(10, 10), 3);
    EXPECT_EQ(s.colourAt(30, 30), 15);
    // Width 3 spreads the line one pixel to each side of row 38.
    s.setLineWidth(3);
    s.line(0, 38, 39, 38, 5);
    EXPECT_EQ(s.colourAt(20, 37), 5);
    EXPECT_EQ(s.colourAt(20, 39), 5);
    s.setLineWidth(1);
    s.clear(15);
    EXPECT_EQ(s.colourAt(10, 10), 15);
}

TEST(RasterSurface, ExclusiveOrShowsTheColourOnWhiteAndTwiceRestores) {
    RasterSurface s(30, 30);
    s.fillRect(0, 0, 14, 29, 2); // half the picture green
    // A snapshot of the half-green picture. Drawing the same primitives twice in exclusive-or must
    // return to it exactly.
    const QImage before = s.image().copy();
    s.setWriteMode(WriteMode::ExclusiveOr);
    s.line(0, 10, 29, 10, 3);
    s.line(7, 0, 7, 29, 3);
    s.fillRect(20, 20, 25, 25, 4);
    EXPECT_EQ(s.colourAt(20, 10), 3) << "drawn on white the colour shows as itself";
    EXPECT_EQ(s.colourAt(22, 22), 4);
    EXPECT_NE(s.image(), before);
    s.line(0, 10, 29, 10, 3);
    s.line(7, 0, 7, 29, 3);
    s.fillRect(20, 20, 25, 25, 4);
    EXPECT_EQ(s.image(), before);
    // In plain mode a line overwrites, so even the green half shows colour 3 at x=3.
    s.setWriteMode(WriteMode::Plain);
    s.line(0, 10, 29, 10, 3);
    EXPECT_EQ(s.colourAt(3, 10), 3);
}

// The raster surface writes plain lines, pixels and rectangles itself; the picture must be the
// one a painter surface on the same image makes, pixel for pixel, in every direction and
// length, inside, across and outside the edges, and around exclusive-or and wide lines.
TEST(RasterSurface, WritesThePixelsThePainterWould) {
    constexpr int W = 160, H = 120;
    RasterSurface fast(W, H);
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterSurface reference(painter, W, H);
    // The fixed seed makes the 20000 primitives the same on every run, so any difference can be
    // reproduced.
    std::mt19937 random(12345);
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    auto both = [&](auto draw) {
        draw(static_cast<Surface&>(fast));
        draw(static_cast<Surface&>(reference));
    };
    for (int i = 0; i < 20000; ++i) {
        const int x = uniform(-10, W + 10), y = uniform(-10, H + 10), c = uniform(0, 15);
        // Mostly short strokes, as of text, some long element edges.
        const int span = i % 10 == 0 ? 90 : 12;
        const int dx = uniform(-span, span), dy = uniform(-span, span);
        // In each 50 draws there is one pixel, one rectangle, one exclusive-or line with its end
        // pixel and one line of width 2. The rest are plain lines.
        switch (i % 50) {
        case 0:
            both([&](Surface& s) { s.pixel(x, y, c); });
            break;
        case 1:
            both([&](Surface& s) { s.fillRect(x, y, x + dx, y + dy, c); });
            break;
        case 2:
            both([&](Surface& s) {
                s.setWriteMode(WriteMode::ExclusiveOr);
                s.line(x, y, x + dx, y + dy, c);
                s.pixel(x + dx, y + dy, c);
                s.setWriteMode(WriteMode::Plain);
            });
            break;
        case 3:
            both([&](Surface& s) {
                s.setLineWidth(2);
                s.line(x, y, x + dx, y + dy, c);
                s.setLineWidth(1);
            });
            break;
        default:
            both([&](Surface& s) { s.line(x, y, x + dx, y + dy, c); });
            break;
        }
    }
    // Ending the painter finishes its drawing on the image before the pixels are compared.
    painter.end();
    // Both pictures are read in one format, so equal colours give equal pixel values.
    const QImage got = fast.image().convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            differing += got.pixel(x, y) != image.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(RecordingSurface, LogsEveryPrimitiveInOrder) {
    RecordingSurface s(10, 10);
    s.clear(15);
    s.setWriteMode(WriteMode::ExclusiveOr);
    // The colour is logged as given, 0x8004 as 32772, with the bits above the palette index kept.
    s.line(1, 2, 3, 4, 0x8004);
    const PixelPoint p[] = {{0, 0}, {5, 0}, {5, 5}};
    s.fillPolygon(p, 7);
    s.setTextAttribute({101, 0.8, 0});
    s.text(2, 3, "A1", 0);
    EXPECT_EQ(s.str(), "clear 15\nmode xor\nline 1 2 3 4 colour 32772\n"
                       "polygon colour 7: 0,0 5,0 5,5\ntextattr 101 0.8 0\n"
                       "text 2 3 colour 0 \"A1\"\n");
}

TEST(HeadlessHost, RegionsHaveHandlesSurfacesAndMouseRecords) {
    HeadlessHost host(SurfaceKind::Raster);
    // A zero-sized region is refused with handle 0. Valid handles are nonzero and distinct.
    EXPECT_EQ(host.createRegion(1, 0, 10), 0) << "an empty region cannot be created";
    const int a = host.createRegion(1, 30, 20);
    const int b = host.createRegion(2, 10, 10);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    ASSERT_NE(host.surface(a), nullptr);
    EXPECT_EQ(host.surface(a)->width(), 30);
    EXPECT_NE(dynamic_cast<RasterSurface*>(host.surface(a)), nullptr);
    // Each region keeps its own mouse record, and a region never set reads as a default
    // MouseState.
    host.setMouse(a, {4, 5, kMouseLeft});
    EXPECT_EQ(host.mouse(a), (MouseState{4, 5, kMouseLeft}));
    EXPECT_EQ(host.mouse(b), MouseState{});
    host.setMouse(b, {1, 2, 0});
    EXPECT_EQ(host.lastMouse(), (MouseState{1, 2, 0})) << "the latest event of any region";
    // Closing removes the region's surface and mouse record, which leaves one region.
    host.closeRegion(a);
    EXPECT_EQ(host.surface(a), nullptr);
    EXPECT_EQ(host.mouse(a), MouseState{});
    EXPECT_EQ(host.regionCount(), 1);
}

TEST(HeadlessPrinter, CancelOpensNoPageAndClosePrintsOne) {
    HeadlessPrinter printer(100, 200);
    printer.setJobName("Strakel");
    // answerDialog sets the answer that the next openDialog gives. After a cancel there is no page
    // and the page width is 0.
    printer.answerDialog(false);
    EXPECT_FALSE(printer.openDialog());
    EXPECT_EQ(printer.page(), nullptr);
    EXPECT_EQ(printer.pageWidth(), 0);
    printer.answerDialog(true);
    ASSERT_TRUE(printer.openDialog());
    EXPECT_EQ(printer.pageHeight(), 200);
    printer.page()->line(0, 0, 1, 1, 0);
    // close prints and counts the open page and keeps it as lastPage, while page() becomes null.
    printer.close();
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_EQ(printer.jobName(), "Strakel");
    EXPECT_EQ(printer.page(), nullptr);
    EXPECT_NE(printer.lastPage(), nullptr);
}

} // namespace
} // namespace strakel::platform
