// The window's picture of an example model, open and after Calculate with contours, is the
// one the drawing code has always made, pixel for pixel. STRAKEL_ACCEPT_GOLDEN=1 rewrites the
// references.
#include "qt/main_window.h"

#include "model/model_file.h"
#include "model/store.h"
#include "qt/graphics_region.h"
#include "ui/actions.h"

#include <QImage>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Compares the region's picture with a reference PNG; returns the number of differing pixels.
int differingPixels(const QImage& picture, const std::string& name) {
    const fs::path reference = fs::path(STRAKEL_TEST_DATA) / "pictures" / name;
    if (strakel::testsupport::acceptGolden()) picture.save(QString::fromStdString(reference));
    const QImage want =
        QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_RGB32);
    const QImage got = picture.convertToFormat(QImage::Format_RGB32);
    if (want.size() != got.size()) return -1;
    int n = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            n += (got.pixel(x, y) & 0xFFFFFFu) != (want.pixel(x, y) & 0xFFFFFFu);
    return n;
}

TEST(WindowPictures, OpenAndCalculateDrawTheReferencePictures) {
    strakel::qt::MainWindow w(1280, 1024);
    ASSERT_NE(w.region(), nullptr);
    const strakel::testsupport::TestFolder folder("window_pictures");
    const fs::path model = folder.dir / "plate_hole.fei";
    fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole.fei", model,
                  fs::copy_options::overwrite_existing);

    // What File / Open does once the file is chosen: the reader fits and draws the model.
    strakel::model::FILES.STORE_FILE = model.string();
    ASSERT_EQ(strakel::model::READ_FILE(), 1);
    EXPECT_EQ(differingPixels(w.region()->image(), "window_plate_hole_open.png"), 0);

    strakel::model::CONTOUR_PLOT.ICONTOUR = 1;
    strakel::model::CONTOUR_PLOT.ICOMP = 9;
    strakel::ui::commandCalculate();
    EXPECT_EQ(strakel::model::ANALYSIS.IVALID, 1);
    EXPECT_EQ(differingPixels(w.region()->image(), "window_plate_hole_mises.png"), 0);
    strakel::model::CONTOUR_PLOT.ICONTOUR = 0;
}

} // namespace
