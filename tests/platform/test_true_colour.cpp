// True-colour polygons of the filled bands on every surface, and the picture files: SVG keeps
// the drawing as vectors, PNG as the raster shows it, other extensions are refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/picture_file.h"
#include "platform/raster_surface.h"
#include "platform/recording_surface.h"
#include "platform/scaled_surface.h"
#include "platform/svg_surface.h"
#include "support/test_support.h"

namespace strakel::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::array<PixelPoint, 4> kSquare = {{{2, 2}, {12, 2}, {12, 12}, {2, 12}}};

TEST(TrueColour, RecordingSurfaceLogsTheColourInHex) {
    RecordingSurface s(20, 20);
    s.fillPolygonRgb(kSquare, 0x3b528b);
    EXPECT_EQ(s.str(), "polygon rgb 3b528b: 2,2 12,2 12,12 2,12\n");
}

TEST(TrueColour, RasterFillsPlainlyEvenInExclusiveOrAndKeepsTheMode) {
    RasterSurface s(20, 20);
    s.fillRect(0, 0, 19, 19, 4);
    s.setWriteMode(WriteMode::ExclusiveOr);
    s.fillPolygonRgb(kSquare, 0x21908d);
    EXPECT_EQ(s.image().pixel(7, 7) & 0xFFFFFFu, 0x21908du);
    EXPECT_EQ(s.colourAt(15, 15), 4); // outside untouched
    // Exclusive-or still applies to what follows: a line drawn twice leaves the fill.
    s.line(3, 7, 11, 7, 1);
    s.line(3, 7, 11, 7, 1);
    EXPECT_EQ(s.image().pixel(7, 7) & 0xFFFFFFu, 0x21908du);
    EXPECT_EQ(s.writeMode(), WriteMode::ExclusiveOr);
}

TEST(TrueColour, ScaledSurfaceFillsTheDevicePixelsOfTheLogicalPolygon) {
    RasterSurface device(40, 40);
    ScaledSurface s(device, 20, 20, 2.0);
    s.fillPolygonRgb(kSquare, 0x27ad81);
    EXPECT_EQ(device.image().pixel(20, 20) & 0xFFFFFFu, 0x27ad81u);
    EXPECT_EQ(device.image().pixel(6, 6) & 0xFFFFFFu, 0x27ad81u);
    EXPECT_EQ(device.colourAt(30, 30), 15);
}

TEST(TrueColour, SvgSurfaceWritesLinesAsPathsAndTheFillColour) {
    const testsupport::TestFolder folder("svg_surface");
    const fs::path file = folder.dir / "surface.svg";
    {
        SvgSurface s(QString::fromStdString(file.string()), 40, 30, "test");
        ASSERT_TRUE(s.isOpen());
        s.line(1, 1, 30, 20, 1);
        s.fillPolygonRgb(kSquare, 0x5cc863);
        ASSERT_TRUE(s.finish());
    }
    QFile f(QString::fromStdString(file.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 40 30\""));
    EXPECT_TRUE(svg.contains("<path"));
    EXPECT_TRUE(svg.contains("#5cc863")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("#0000aa")) << "the palette's colour 1";
}

// Lines drawn end to start in one style are one polyline of one path, the end pixel the
// library sets again after a line is left out, and a new colour starts a new path.
TEST(TrueColour, SvgSurfaceGathersRunsOfOneStyle) {
    const testsupport::TestFolder folder("svg_runs");
    const fs::path file = folder.dir / "runs.svg";
    {
        SvgSurface s(QString::fromStdString(file.string()), 40, 30, "runs");
        ASSERT_TRUE(s.isOpen());
        s.line(1, 1, 10, 1, 1);
        s.pixel(10, 1, 1);
        s.line(10, 1, 10, 10, 1);
        s.pixel(10, 10, 1);
        s.line(20, 20, 25, 20, 1); // apart: a new polyline of the same path
        s.pixel(3, 3, 1);          // a pixel of its own stays
        s.line(5, 5, 6, 6, 2);     // another colour: another path
        ASSERT_TRUE(s.finish());
    }
    QFile f(QString::fromStdString(file.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(svg.contains("d=\"M1 1L10 1L10 10M20 20L25 20\"")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("d=\"M3 3h1v1h-1z\"")) << svg.toStdString();
    EXPECT_EQ(svg.count("<path"), 3) << svg.toStdString();
    fs::remove(file);
}

TEST(PictureFile, FormatByExtensionAndRefusals) {
    EXPECT_EQ(pictureFormat("a/b.PNG"), PictureFormat::Png);
    EXPECT_EQ(pictureFormat("view.svg"), PictureFormat::Svg);
    EXPECT_EQ(pictureFormat("view.pdf"), PictureFormat::Unknown);
    EXPECT_EQ(pictureFormat("dir.svg/view"), PictureFormat::Unknown);
    std::string message;
    EXPECT_EQ(openPictureFile("x.bmp", PictureFormat::Unknown, 10, 10, "", message), nullptr);
    EXPECT_NE(message.find(".png or .svg"), std::string::npos);
    message.clear();
    const testsupport::TestFolder folder("picture_file");
    EXPECT_EQ(openPictureFile((folder.dir / "no" / "dir" / "x.svg").string(), PictureFormat::Svg,
                              10, 10, "", message),
              nullptr);
    EXPECT_NE(message.find("cannot write"), std::string::npos);

    const fs::path png = folder.dir / "picture.png";
    auto picture = openPictureFile(png.string(), PictureFormat::Png, 16, 12, "", message);
    ASSERT_NE(picture, nullptr);
    picture->surface().fillPolygonRgb(kSquare, 0xfde725);
    ASSERT_TRUE(picture->finish(message)) << message;
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_EQ(image.size(), QSize(16, 12));
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFFu, 0xfde725u);
}

} // namespace
} // namespace strakel::platform
