// strakel-cli render: the picture of a model after Open, and after Calculate with contours,
// written as a PNG of the asked size; failures leave no picture behind.
#include "cli_harness.h"
#include "support/test_support.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace {

namespace fs = std::filesystem;

const std::string kCli = strakel::testsupport::binaryDir() + "/strakel-cli";
const std::string MODEL = std::string(STRAKEL_SOURCE_DIR) + "/examples/plate_hole.fei";

class RenderTest : public ::testing::Test {
  protected:
    strakel::clitest::CliFolder folder{"render"};
    const fs::path& dir = folder.dir;
    void SetUp() override { ASSERT_TRUE(fs::exists(kCli)) << "build strakel-cli first"; }

    // Runs the tool in the test's folder (the reader leaves its log there).
    int render(const std::string& args) { return folder.run("render " + args).status; }
    std::string out(const char* name) { return (dir / name).string(); }

    // Pixels of a palette colour.
    static int count(const QImage& image, int colour) {
        const QRgb rgb = strakel::platform::paletteRgb(colour) | 0xff000000u;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) | 0xff000000u) == rgb;
        return n;
    }
};

// Pixels where two pictures differ, with the first one found; the pictures are compared as
// 32-bit RGB so that the PNG's own encoding does not matter.
struct PictureDifference {
    int pixels = 0;
    QPoint first;
};
PictureDifference compare(const QImage& a, const QImage& b) {
    PictureDifference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            if ((x.pixel(i, j) & 0xFFFFFFu) != (y.pixel(i, j) & 0xFFFFFFu) && d.pixels++ == 0)
                d.first = QPoint(i, j);
    return d;
}

TEST_F(RenderTest, ViewAfterOpenHasTheWindowsSizeAndShowsTheModel) {
    ASSERT_EQ(render("'" + MODEL + "' view.png"), 0);
    const QImage image(QString::fromStdString(out("view.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1260);
    EXPECT_EQ(image.height(), 949);
    EXPECT_GT(count(image, 1), 500) << "element outlines and title";
    EXPECT_GT(count(image, 4), 50) << "node markers";
    EXPECT_GT(count(image, 2), 20) << "restraint arrows";
    EXPECT_FALSE(fs::exists(out("view.png.part")));
}

TEST_F(RenderTest, ViewAfterCalculateShowsContoursAndTheDeformedShape) {
    // A copy, so that a listing written beside the model would show.
    fs::copy_file(MODEL, dir / "plate.fei");
    ASSERT_EQ(render("plate.fei open.png --size 640x480"), 0);
    ASSERT_EQ(render("plate.fei results.png --size 640x480 --analyse --contour 'von Mises'"), 0);
    const QImage open(QString::fromStdString(out("open.png")));
    const QImage results(QString::fromStdString(out("results.png")));
    ASSERT_EQ(results.size(), QSize(640, 480));
    // Contours, legend and deformed shape are all drawn in colour 4.
    EXPECT_GT(count(results, 4), count(open, 4) + 500);
    EXPECT_FALSE(fs::exists(dir / "plate.lis")) << "render writes only the picture";
}

// The pictures of the example models, open and after an analysis, are those the drawing code
// has always made, pixel for pixel. STRAKEL_ACCEPT_GOLDEN=1 rewrites the references.
TEST_F(RenderTest, PicturesMatchTheReferencesPixelForPixel) {
    struct Case {
        const char* model;
        const char* options;
        const char* reference;
    };
    const Case cases[] = {
        {"plate_hole", "", "plate_hole_open.png"},
        {"plate_hole", "--size 800x600 --analyse --contour 'von Mises'", "plate_hole_mises.png"},
        {"cantilever", "--size 900x500 --analyse --contour 'Sigma X' --scale 20",
         "cantilever_sx.png"},
        {"footing", "--size 700x700", "footing_open.png"},
        {"thick_cylinder", "--size 500x800 --analyse --contour 'Sigma Z'", "thick_cylinder_sz.png"},
        {"truss", "--size 640x480", "truss_open.png"},
    };
    const bool accept = strakel::testsupport::acceptGolden();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / (std::string(c.model) + ".fei"),
                      dir / (std::string(c.model) + ".fei"), fs::copy_options::overwrite_existing);
        ASSERT_EQ(render(std::string(c.model) + ".fei picture.png " + c.options), 0);
        const fs::path reference = fs::path(STRAKEL_TEST_DATA) / "pictures" / c.reference;
        if (accept)
            fs::copy_file(dir / "picture.png", reference, fs::copy_options::overwrite_existing);
        const QImage want(QString::fromStdString(reference.string()));
        const QImage got(QString::fromStdString(out("picture.png")));
        ASSERT_FALSE(want.isNull()) << reference;
        ASSERT_EQ(got.size(), want.size());
        const PictureDifference d = compare(got, want);
        EXPECT_EQ(d.pixels, 0) << "first at " << d.first.x() << ", " << d.first.y();
    }
}

TEST_F(RenderTest, FailuresLeaveNoPicture) {
    std::ofstream(out("kept.png")) << "previous";
    EXPECT_EQ(render("'" + out("missing.fei") + "' kept.png"), 1);
    std::ifstream kept(out("kept.png"));
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "previous");

    EXPECT_EQ(render("'" + MODEL + "' '" + out("no/such/folder/x.png") + "'"), 1);
    EXPECT_FALSE(fs::exists(out("no/such/folder/x.png.part")));

    struct Case {
        const char* args;
    };
    for (const Case c :
         {Case{"only-one.fei"}, Case{"a.fei b.png --size 10x10"}, Case{"a.fei b.png --size wide"},
          Case{"a.fei b.png --contour 10"}, Case{"a.fei b.png --analyse --contour"},
          Case{"a.fei b.png --scale 2"}, Case{"a.fei b.png --frobnicate"},
          Case{"a.fei b.png --analyse --scale 0"}, Case{"a.fei b.png --analyse --scale -20"},
          Case{"a.fei b.png --analyse --scale=-1e-3"}})
        EXPECT_EQ(render(c.args), 2) << c.args;
}

// Every picture option on every example draws; leaving out numbers and asking for a scale
// over bands change the picture, and --scale auto writes its magnification.
TEST_F(RenderTest, EveryPictureOptionOnEveryExampleDraws) {
    const std::vector<std::string> options = {"",
                                              "--no-numbers",
                                              "--analyse",
                                              "--analyse --scale auto",
                                              "--analyse --scale auto --no-numbers",
                                              "--bands",
                                              "--bands --scale 100",
                                              "--bands --scale auto --no-numbers"};
    for (const char* name : {"truss", "plate_hole", "cantilever", "thick_cylinder", "footing"}) {
        SCOPED_TRACE(name);
        const std::string model = std::string(STRAKEL_SOURCE_DIR) + "/examples/" + name + ".fei";
        std::vector<QImage> pictures;
        for (std::size_t k = 0; k < options.size(); ++k) {
            const std::string png = "p" + std::to_string(k) + ".png";
            ASSERT_EQ(render("'" + model + "' " + png + " --size 480x360 " + options[k]), 0)
                << options[k];
            pictures.emplace_back(QString::fromStdString(out(png.c_str())));
            ASSERT_FALSE(pictures.back().isNull()) << options[k];
        }
        EXPECT_GT(compare(pictures[0], pictures[1]).pixels, 0) << "--no-numbers";
        EXPECT_GT(compare(pictures[2], pictures[3]).pixels, 0) << "--scale auto";
        EXPECT_GT(compare(pictures[3], pictures[4]).pixels, 0) << "--no-numbers after analysis";
        EXPECT_GT(compare(pictures[5], pictures[6]).pixels, 0) << "--scale with --bands";
    }
    EXPECT_EQ(render("'" + MODEL + "' x.png --scale auto"), 2) << "a scale needs --analyse";
    EXPECT_EQ(render("'" + MODEL + "' x.png --analyse --scale often"), 2);
}

// Every deflection scale is said: chosen by the tool or asked for over bands in the picture,
// and for the view Calculate shows (whose picture stays as it always was) on stderr.
TEST_F(RenderTest, EveryMagnificationIsSaid) {
    fs::copy_file(MODEL, dir / "plate.fei");
    for (const auto& [options, said] :
         {std::pair{"--analyse", "render: Displacements magnified 1 times in the picture"},
          std::pair{"--analyse --scale 20", "render: Displacements magnified 20 times in the "
                                            "picture"}}) {
        const auto r = folder.run(std::string("render plate.fei p.png --size 320x240 ") + options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(said), std::string::npos) << options << ": " << r.err;
    }
    // Written in the picture (under the title, by the drawing the --scale auto view has always
    // used): over bands with a scale given and without one, which draws at auto.
    for (const char* options : {"--bands --scale 20", "--bands", "--analyse --scale auto"}) {
        const auto r = folder.run(std::string("render plate.fei p.svg ") + options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("in the picture"), std::string::npos) << options << ": " << r.err;
    }
}

// Every command explains itself with --help and through help, on standard output, exit 0.
TEST_F(RenderTest, EveryCommandExplainsItself) {
    for (const char* command :
         {"convert", "analyse", "bandwidth", "render", "plot", "import", "export", "report"}) {
        SCOPED_TRACE(command);
        const std::string usage = std::string("usage: strakel-cli ") + command;
        for (const std::string& args :
             {std::string(command) + " --help", std::string("help ") + command}) {
            const auto r = folder.run(args);
            EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
            EXPECT_EQ(r.out.rfind(usage, 0), 0u) << args << "\n" << r.out;
            EXPECT_EQ(r.err, "") << args;
        }
    }
    const auto all = folder.run("help");
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("report MODEL.fei OUT.pdf"), std::string::npos) << all.out;
    EXPECT_EQ(folder.run("help nothing").status, 2);
}

} // namespace
