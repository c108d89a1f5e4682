// The real main window, offscreen: menu bar, check marks, status bar and the graphics region.
#include "qt/main_window.h"

#include "display/model_view.h"
#include "graphics/colour.h"
#include "graphics/transform.h"
#include "model/store.h"
#include "qt/graphics_host.h"
#include "qt/graphics_region.h"
#include "qt/qt_printer.h"
#include "ui/actions.h"
#include "ui/commands.h"
#include "ui/menu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

namespace {

QStringList actionTexts(const QList<QAction*>& actions) {
    QStringList t;
    for (QAction* a : actions)
        t << (a->isSeparator() ? QString("-") : a->text());
    return t;
}

QAction* menuAction(QMenuBar* bar, const QString& title, const QString& item) {
    for (QAction* top : bar->actions()) {
        if (top->text() != title) continue;
        if (!top->menu()) return top;
        for (QAction* a : top->menu()->actions())
            if (a->text() == item) return a;
    }
    return nullptr;
}

} // namespace

TEST(MainWindow, MenuBarHasTheTabledItemsMnemonicsAndSeparators) {
    strakel::qt::MainWindow w(1280, 1024);
    EXPECT_EQ(w.windowTitle(), "Strakel");
    QMenuBar* bar = w.menuBar();
    EXPECT_EQ(actionTexts(bar->actions()),
              QStringList({"&File", "C&reate", "&Delete", "&Modify", "&Problem", "&Calculate",
                           "&Annotation", "&Bandwidth", "&Utilities", "&Zoom", "&Pan", "D&raw",
                           "&Help"}));
    auto items = [&](int k) { return actionTexts(bar->actions()[k]->menu()->actions()); };
    EXPECT_EQ(items(0),
              QStringList({"&New", "&Open", "&Import mesh...", "&Save", "Save &as", "-", "Plot",
                           "-", "E&xit"}));
    EXPECT_EQ(items(1), QStringList({"&Nodes", "&Copy nodes", "C&oordinate system", "&Elements",
                                     "-", "&Restraints", "&Loads", "Pre&ssure", "-", "&Material",
                                     "&Physical"}));
    EXPECT_EQ(items(2), QStringList({"&Nodes", "&Elements", "-", "&Restraints", "&Loads", "-",
                                     "Unused &Materials", "Unused &Physical"}));
    EXPECT_EQ(items(3), QStringList({"Node position", "Move_nodes", "-", "Increase element &order",
                                     "Increase element &density", "-", "Element &material",
                                     "Element &physical", "-", "Material values", "Physical values",
                                     "-", "Restraint", "Load", "-", "&Undo", "&Redo"}));
    EXPECT_EQ(items(4), QStringList({"Plane stress", "Plane strain", "Axisymmetric"}));
    EXPECT_EQ(items(8), QStringList({"&Delete unattached nodes", "&X sort", "&Y sort"}));
    for (int k : {5, 6, 7, 9, 10, 11, 12})
        EXPECT_EQ(bar->actions()[k]->menu(), nullptr);
}

TEST(MainWindow, CheckMarksFollowTheFlagsAfterEveryCommand) {
    strakel::qt::MainWindow w(1280, 1024);
    QMenuBar* bar = w.menuBar();
    QAction* stress = menuAction(bar, "&Problem", "Plane stress");
    QAction* strain = menuAction(bar, "&Problem", "Plane strain");
    QAction* delNodes = menuAction(bar, "&Delete", "&Nodes");
    QAction* createElems = menuAction(bar, "C&reate", "&Elements");
    QAction* zoom = menuAction(bar, "&Zoom", "");
    ASSERT_TRUE(stress && strain && delNodes && createElems && zoom);
    EXPECT_TRUE(stress->isChecked());
    strain->trigger();
    EXPECT_FALSE(stress->isChecked());
    EXPECT_TRUE(strain->isChecked());
    EXPECT_EQ(strakel::model::DATA1.IPLANE_STRAIN, 1);

    delNodes->trigger();
    EXPECT_TRUE(delNodes->isChecked());
    createElems->trigger();
    EXPECT_FALSE(delNodes->isChecked());
    EXPECT_TRUE(createElems->isChecked());
    zoom->trigger();
    EXPECT_TRUE(zoom->isChecked());
    zoom->trigger();
    EXPECT_FALSE(zoom->isChecked());
    // Triggering a checkable item that is on leaves it on, as the flag says.
    createElems->trigger();
    EXPECT_TRUE(createElems->isChecked());
}

TEST(MainWindow, UndoAndRedoItemsNameTheCommandAndTakeTheShortcuts) {
    strakel::qt::MainWindow w(1280, 1024);
    QMenuBar* bar = w.menuBar();
    QAction* undo = menuAction(bar, "&Modify", "&Undo");
    QAction* redo = menuAction(bar, "&Modify", "&Redo");
    QAction* strain = menuAction(bar, "&Problem", "Plane strain");
    ASSERT_TRUE(undo && redo && strain);
    EXPECT_EQ(undo->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
    EXPECT_EQ(redo->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    strain->trigger();
    EXPECT_EQ(undo->text(), "&Undo Plane strain");
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(strakel::model::DATA1.IPLANE_STRESS, 1);
    EXPECT_TRUE(menuAction(bar, "&Problem", "Plane stress")->isChecked());
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "&Redo Plane strain");
    redo->trigger();
    EXPECT_EQ(strakel::model::DATA1.IPLANE_STRAIN, 1);
    EXPECT_TRUE(strain->isChecked());
}

TEST(MainWindow, WheelZoomsAboutTheCursorAndAMiddleDragPans) {
    strakel::qt::MainWindow w(1280, 1024);
    strakel::qt::GraphicsRegion* r = w.region();
    const int height = r->image().height();
    float x1, y1, x2, y2;
    strakel::graphics::SCREEN_EXTENT(x1, y1, x2, y2);
    const float wx = x1 + 0.3f * (x2 - x1), wy = y1 + 0.6f * (y2 - y1);
    auto pixelOf = [&] {
        int ix = 0, iy = 0;
        strakel::graphics::POSGSL(wx, wy, ix, iy);
        return QPoint(ix, height - 1 - iy);
    };
    const QPoint at = pixelOf();
    QWheelEvent wheel(QPointF(at), QPointF(r->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(r, &wheel);
    float u1, v1, u2, v2;
    strakel::graphics::SCREEN_EXTENT(u1, v1, u2, v2);
    EXPECT_NEAR((x2 - x1) / (u2 - u1), 1.25f, 1e-3f);
    EXPECT_LE((pixelOf() - at).manhattanLength(), 2);

    const QPoint to = at + QPoint(60, 40);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), QPointF(r->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(r, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
    send(QEvent::MouseMove, at + QPoint(20, 10), Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    EXPECT_LE((pixelOf() - to).manhattanLength(), 2);
}

TEST(MainWindow, GraphicsRegionIsSizedFromTheScreen) {
    strakel::qt::MainWindow small(1024, 700);
    ASSERT_NE(small.region(), nullptr);
    EXPECT_EQ(small.region()->image().width(), 1004);
    EXPECT_EQ(small.region()->image().height(), 610);
    strakel::qt::MainWindow large(1920, 1200);
    EXPECT_EQ(large.region()->image().width(), 1260);
    EXPECT_EQ(large.region()->image().height(), 949);
}

TEST(MainWindow, PlotPrintsTheViewToAPdfFileAndRestoresTheWindow) {
    strakel::qt::MainWindow w(1280, 1024);
    w.show();
    auto& m = strakel::model::DATA1;
    auto& c = strakel::model::DATA2.NCONT;
    // Two nodes and a rod are enough to draw something.
    c(strakel::model::TOTNOD) = 2;
    m.COORD(1, 1) = 0;
    m.COORD(1, 2) = 0;
    m.COORD(2, 1) = 10;
    m.COORD(2, 2) = 5;
    c(strakel::model::TOTELS) = 1;
    m.ELDAT(1, 1) = strakel::model::ROD_TYPE;
    m.ELDAT(1, 4) = 1;
    m.ELDAT(1, 5) = 2;
    strakel::display::FIT_AND_DRAW();
    float x1, y1, x2, y2;
    strakel::graphics::SCREEN_EXTENT(x1, y1, x2, y2);

    const std::string pdf = ::testing::TempDir() + "strakel_plot.pdf";
    std::remove(pdf.c_str());
    auto* printer = dynamic_cast<strakel::qt::QtPrinter*>(w.graphicsHost().printer());
    ASSERT_NE(printer, nullptr);
    printer->setOutputFile(pdf);
    // Accept the printer dialog as soon as it shows.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    timer.start(50);
    QAction* plot = menuAction(w.menuBar(), "&File", "Plot");
    ASSERT_NE(plot, nullptr);
    plot->trigger();
    timer.stop();

    std::ifstream in(pdf, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    in.seekg(0, std::ios::end);
    EXPECT_GT(in.tellg(), 1000);
    // The window shows the same world rectangle as before, with one-pixel lines.
    float a1, b1, a2, b2;
    strakel::graphics::SCREEN_EXTENT(a1, b1, a2, b2);
    EXPECT_NEAR(a1, x1, 1e-3 * (x2 - x1));
    EXPECT_NEAR(a2, x2, 1e-3 * (x2 - x1));
    int width = 0;
    strakel::graphics::GET_LINE_WIDTH(width);
    EXPECT_EQ(width, 1);
}
