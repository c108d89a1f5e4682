// The window at any display scale (the scaled runs set QT_SCALE_FACTOR for this binary): the
// same size in logical pixels as at scale 1, the classic picture enlarged onto the screen's
// own pixels, and the pointer landing on what is drawn under it.
#include "qt/main_window.h"

#include "graphics/transform.h"
#include "model/model_file.h"
#include "model/store.h"
#include "qt/graphics_region.h"
#include "ui/actions.h"
#include "ui/commands.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointingDevice>

#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Opens the plate with a hole as File / Open does, from a copy in a temporary folder.
class DisplayScale : public ::testing::Test {
  protected:
    void openPlate() {
        const fs::path model = folder_.dir / "plate_hole.fei";
        fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole.fei", model,
                      fs::copy_options::overwrite_existing);
        strakel::model::FILES.STORE_FILE = model.string();
        ASSERT_EQ(strakel::model::READ_FILE(), 1);
    }
    const strakel::testsupport::TestFolder folder_{"display_scale"};
};

QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

// Pixels of the device picture whose colour no logical pixel within `reach` device pixels
// has, plus logical pixels whose colour is missing from their enlarged block and its
// surroundings: zero when the device picture is the logical one enlarged by the scale.
int unmatchedPixels(const QImage& device, const QImage& logical, double scale, int reach) {
    auto lx = [&](int x) { return static_cast<int>(std::floor(x / scale)); };
    int n = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const QRgb c = rgb(device, x, y);
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int u = lx(x + dx), v = lx(y + dy);
                    found = logical.valid(u, v) && rgb(logical, u, v) == c;
                }
            n += !found;
        }
    for (int v = 0; v < logical.height(); ++v)
        for (int u = 0; u < logical.width(); ++u) {
            const QRgb c = rgb(logical, u, v);
            const int x0 = static_cast<int>(std::floor(u * scale)) - reach,
                      x1 = static_cast<int>(std::floor((u + 1) * scale)) - 1 + reach;
            const int y0 = static_cast<int>(std::floor(v * scale)) - reach,
                      y1 = static_cast<int>(std::floor((v + 1) * scale)) - 1 + reach;
            bool found = false;
            for (int y = y0; y <= y1 && !found; ++y)
                for (int x = x0; x <= x1 && !found; ++x)
                    found = device.valid(x, y) && rgb(device, x, y) == c;
            n += !found;
        }
    return n;
}

TEST_F(DisplayScale, WindowKeepsItsLogicalSizeAndShowsEveryMenuTitle) {
    // Logical screen sizes: 1600 x 1000 at scale 1, and the same screen at scale 2.
    struct Case {
        int screenWidth, screenHeight;
        QSize region;
    };
    for (const Case& c : {Case{1600, 1000, QSize(1260, 925)}, Case{800, 500, QSize(780, 410)}}) {
        strakel::qt::MainWindow w(c.screenWidth, c.screenHeight);
        w.show();
        QApplication::processEvents();
        const double scale = w.devicePixelRatioF();
        ASSERT_NE(w.region(), nullptr);
        EXPECT_DOUBLE_EQ(w.region()->scale(), scale);
        // The start-up rule in logical pixels, whatever the scale.
        EXPECT_EQ(w.region()->size(), c.region);
        EXPECT_EQ(w.region()->image().size(),
                  QSize(static_cast<int>(std::ceil(c.region.width() * scale)),
                        static_cast<int>(std::ceil(c.region.height() * scale))));
        EXPECT_LE(w.width(), c.screenWidth);
        EXPECT_LE(w.height(), c.screenHeight);
        QMenuBar* bar = w.menuBar();
        for (QAction* a : bar->actions()) {
            const QRect r = bar->actionGeometry(a);
            EXPECT_FALSE(r.isEmpty()) << a->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(r))
                << a->text().toStdString() << " on a screen " << c.screenWidth << " wide";
        }
    }
}

TEST_F(DisplayScale, PictureIsTheScaleOnePictureEnlarged) {
    strakel::qt::MainWindow w(1280, 1024);
    ASSERT_NE(w.region(), nullptr);
    openPlate();
    const QImage logical =
        QImage(
            QString::fromStdString(
                (fs::path(STRAKEL_TEST_DATA) / "pictures" / "window_plate_hole_open.png").string()))
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(logical.size(), w.region()->size());
    const double scale = w.region()->scale();
    const QImage device = w.region()->image().convertToFormat(QImage::Format_RGB32);
    // Lines are drawn at the screen's resolution between points placed on the logical grid,
    // so each device pixel lies within one logical pixel of the enlarged picture. Only where
    // strokes of two colours cross (crowded numbers) may the one drawn last cover a pixel
    // more or less: a few dozen pixels of millions. At scale 1 the pictures are identical.
    const int reach = static_cast<int>(std::ceil(scale)) - 1 + (scale > 1.0);
    const int unmatched = unmatchedPixels(device, logical, scale, reach);
    if (scale == 1.0) {
        EXPECT_EQ(unmatched, 0);
    } else {
        EXPECT_LE(unmatched, static_cast<int>(2e-5 * device.width() * device.height()))
            << "scale " << scale;
    }
}

TEST_F(DisplayScale, PointerOverANodeFindsThatNode) {
    strakel::qt::MainWindow w(1280, 1024);
    strakel::qt::GraphicsRegion* region = w.region();
    ASSERT_NE(region, nullptr);
    openPlate();
    const QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic,
                                QInputDevice::Capability::Position, 1, 3);
    const auto& data = strakel::model::DATA1;
    const int nodes = strakel::model::DATA2.NCONT(strakel::model::TOTNOD);
    ASSERT_GT(nodes, 10);
    for (int n = 1; n <= nodes; ++n) {
        int px = 0, py = 0;
        strakel::graphics::POSGSL(static_cast<float>(data.COORD(n, 1)),
                                  static_cast<float>(data.COORD(n, 2)), px, py);
        // The drawn position in logical pixels, the pointer at the pixel's centre.
        const QPointF at(px + 0.5, region->height() - 1 - py + 0.5);
        strakel::ui::LAST_FOUND.ILAST_NODE = 0;
        QMouseEvent move(QEvent::MouseMove, at, at, region->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier, &mouse);
        QApplication::sendEvent(region, &move);
        const int found = strakel::ui::LAST_FOUND.ILAST_NODE;
        ASSERT_GT(found, 0) << "node " << n;
        // Nodes drawn at one place are one pick: the found node lies where node n lies.
        EXPECT_EQ(data.COORD(found, 1), data.COORD(n, 1)) << "node " << n << " found " << found;
        EXPECT_EQ(data.COORD(found, 2), data.COORD(n, 2)) << "node " << n << " found " << found;
    }
}

} // namespace
