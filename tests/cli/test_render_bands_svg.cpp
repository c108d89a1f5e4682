// strakel-cli render --bands and render to SVG: filled bands with a colour bar at the right
// that the model keeps clear of, and an SVG that XML readers take, with the model's lines as
// paths.
#include "cli_harness.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <filesystem>
#include <set>
#include <string>

#include "platform/surface.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(STRAKEL_SOURCE_DIR) + "/examples/";

class RenderBandsTest : public ::testing::Test {
  protected:
    strakel::clitest::CliFolder folder{"render_bands"};
    std::string out(const char* name) { return (folder.dir / name).string(); }
};

// Colours outside the 16-colour palette: the bands.
int bandPixels(const QImage& image, int x1, int x2) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x1; x < x2; ++x) {
            const std::uint32_t rgb = image.pixel(x, y) & 0xFFFFFFu;
            bool palette = false;
            for (int i = 0; i < strakel::platform::kPaletteSize; ++i)
                palette = palette || strakel::platform::paletteRgb(i) == rgb;
            n += !palette;
        }
    return n;
}

TEST_F(RenderBandsTest, EveryExampleShowsBandsLeftOfTheColourBar) {
    for (const char* name : {"plate_hole", "cantilever", "footing", "thick_cylinder"}) {
        fs::copy_file(kExamples + name + ".fei", folder.dir / (std::string(name) + ".fei"),
                      fs::copy_options::overwrite_existing);
        const auto r = folder.run(std::string("render ") + name + ".fei bands.png --bands");
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        const QImage image(QString::fromStdString(out("bands.png")));
        ASSERT_EQ(image.size(), QSize(1260, 949)) << name;
        const int strip = static_cast<int>(0.85 * 1260);
        EXPECT_GT(bandPixels(image, 0, strip), 20000) << name << ": the model is filled";
        // The bar: a column of band colours in the strip.
        EXPECT_GT(bandPixels(image, strip, 1260), 2000) << name << ": the colour bar";
        // The model keeps clear of the strip: below the heading, nothing of it reaches the
        // strip's left edge except the bar's own colours.
        std::set<std::uint32_t> edge;
        for (int y = 120; y < 900; ++y)
            edge.insert(image.pixel(strip + 2, y) & 0xFFFFFFu);
        EXPECT_EQ(edge, std::set<std::uint32_t>{0xFFFFFFu}) << name;
    }
}

// Rods alone have no stress field to fill: each rod takes the colour of its axial force, and
// the colour bar in the strip is the force's; the truss's tension and compression rods differ.
TEST_F(RenderBandsTest, TheTrussRodsAreColouredByAxialForce) {
    fs::copy_file(kExamples + "truss.fei", folder.dir / "truss.fei");
    const auto r = folder.run("render truss.fei truss.png --bands");
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(out("truss.png")));
    const int strip = static_cast<int>(0.85 * image.width());
    EXPECT_GT(bandPixels(image, 0, strip), 1000) << "the rods are coloured";
    EXPECT_GT(bandPixels(image, strip, image.width()), 1000) << "the colour bar";
    // Rods of tension, of compression and of no force take colours of their own.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < strip; ++x) {
            const std::uint32_t rgb = image.pixel(x, y) & 0xFFFFFFu;
            bool palette = false;
            for (int i = 0; i < strakel::platform::kPaletteSize; ++i)
                palette = palette || strakel::platform::paletteRgb(i) == rgb;
            if (!palette) colours.insert(rgb);
        }
    EXPECT_GE(colours.size(), 4u) << "tension, compression and the rods between";
}

// Node and element numbers over the bands stand on light grounds, so they read on the darkest
// band; without numbers the bands are left bare.
TEST_F(RenderBandsTest, NumbersOverBandsStandOnALightGround) {
    fs::copy_file(kExamples + "plate_hole.fei", folder.dir / "plate.fei");
    ASSERT_EQ(folder.run("render plate.fei numbered.png --bands").status, 0);
    ASSERT_EQ(folder.run("render plate.fei bare.png --bands --no-numbers").status, 0);
    auto white = [this](const char* name) {
        const QImage image(QString::fromStdString(out(name)));
        const int strip = static_cast<int>(0.85 * image.width());
        int n = 0;
        // Inside the plate, away from its frame and the title.
        for (int y = 100; y < 800; ++y)
            for (int x = 200; x < strip - 100; ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
        return n;
    };
    const int bare = white("bare.png"), numbered = white("numbered.png");
    EXPECT_GT(numbered, bare + 5000) << bare << " " << numbered;
}

TEST_F(RenderBandsTest, SvgParsesAsXmlAndHoldsTheModelsLinesAsPaths) {
    fs::copy_file(kExamples + "plate_hole.fei", folder.dir / "plate.fei");
    for (const std::string args : {"plate.fei view.svg", "plate.fei view.svg --bands"}) {
        const auto r = folder.run("render " + args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_FALSE(fs::exists(out("view.svg.part")));
        QFile file(QString::fromStdString(out("view.svg")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << args;
        QXmlStreamReader xml(&file);
        // Pieces drawn: the polylines of the stroked paths and the polygons of the filled
        // ones; a path gathers all that is drawn in one style in a row.
        int polylines = 0, texts = 0, filled = 0, elements = 0;
        bool svg = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const QStringView name = xml.name();
            ++elements;
            svg = svg || name == QLatin1String("svg");
            if (name == QLatin1String("path")) {
                const QString fill = xml.attributes().value("fill").toString();
                const QString stroke = xml.attributes().value("stroke").toString();
                const QString d = xml.attributes().value("d").toString();
                if (fill == "none" && stroke.startsWith('#')) polylines += d.count('M');
                if (fill.startsWith('#')) filled += d.count('z');
            }
            texts += name == QLatin1String("text");
        }
        EXPECT_FALSE(xml.hasError()) << args << ": " << xml.errorString().toStdString();
        EXPECT_TRUE(svg) << args;
        // The plate's outlines alone are several hundred lines; text is strokes, never <text>.
        EXPECT_GT(polylines, 500) << args;
        EXPECT_EQ(texts, 0) << args;
        // Restraint and load arrows are filled; the bands at least two for each of the 120
        // quadrilaterals.
        EXPECT_GT(filled, args.find("--bands") == std::string::npos ? 10 : 240) << args;
        // Runs of one style are gathered (a number over the bands breaks a run with its light
        // ground): fewer elements than pieces, and a small file.
        EXPECT_LT(elements, (polylines + filled) / 2) << args;
        EXPECT_LT(fs::file_size(out("view.svg")), 400u * 1000u) << args;
    }
}

TEST_F(RenderBandsTest, AnSvgThatCannotBeWrittenFailsAndLeavesNothing) {
    fs::copy_file(kExamples + "plate_hole.fei", folder.dir / "plate.fei");
    const auto r = folder.run("render plate.fei missing/view.svg");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out("missing")));
}

} // namespace
