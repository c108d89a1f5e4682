// The real main window, offscreen: menu bar, check marks, status bar and the graphics region.
#include "qt/main_window.h"

#include "display/model_view.h"
#include "graphics/colour.h"
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/paper.h"
#include "graphics/primitives.h"
#include "graphics/transform.h"
#include "model/model_file.h"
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
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWheelEvent>

#include <fstream>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// Separators appear as "-". Texts keep their & mnemonics, so the expected lists show both.
QStringList actionTexts(const QList<QAction*>& actions) {
    QStringList t;
    for (QAction* a : actions)
        t << (a->isSeparator() ? QString("-") : a->text());
    return t;
}

// Finds the top-level action with the given title. A top-level action without a menu is itself the
// command, so the item text is ignored for it. If a titled menu lacks the item, the search goes on
// to later top-level actions. It returns nullptr when nothing matches.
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
    // The constructor's two numbers size the window for a screen. Later tests show they decide the
    // graphics region's size.
    strakel::qt::MainWindow w(1280, 1024);
    EXPECT_EQ(w.windowTitle(), "Strakel");
    QMenuBar* bar = w.menuBar();
    EXPECT_EQ(actionTexts(bar->actions()),
              QStringList({"&File", "C&reate", "&Delete", "&Modify", "&Problem", "&Calculate",
                           "&Annotation", "&Bandwidth", "&Utilities", "&Zoom", "&Pan", "D&raw",
                           "&Help", "F&it"}));
    // Reads the entries of the k-th top-level menu. It is only called for indices that have a
    // menu.
    auto items = [&](int k) { return actionTexts(bar->actions()[k]->menu()->actions()); };
    EXPECT_EQ(items(0), QStringList({"&New", "&Open", "&Import mesh...", "&Save", "Save &as", "-",
                                     "Plot", "&Export picture...", "-", "E&xit"}));
    EXPECT_EQ(items(1),
              QStringList({"&Nodes", "&Copy nodes", "C&oordinate system", "&Elements", "-",
                           "&Restraints", "&Loads", "Pre&ssure", "-", "&Material", "&Physical"}));
    EXPECT_EQ(items(2), QStringList({"&Nodes", "&Elements", "-", "&Restraints", "&Loads", "-",
                                     "Unused &Materials", "Unused &Physical"}));
    EXPECT_EQ(items(3), QStringList({"Node position", "Move_nodes", "-", "Increase element &order",
                                     "Increase element &density", "-", "Element &material",
                                     "Element &physical", "-", "Material values", "Physical values",
                                     "-", "Restraint", "Load", "-", "&Undo", "&Redo"}));
    EXPECT_EQ(items(4), QStringList({"Plane stress", "Plane strain", "Axisymmetric"}));
    EXPECT_EQ(items(8), QStringList({"&Delete unattached nodes", "&X sort", "&Y sort"}));
    // Calculate, Annotation, Bandwidth, Zoom, Pan, Draw, Help and Fit are commands on the bar
    // itself, with no submenu.
    for (int k : {5, 6, 7, 9, 10, 11, 12, 13})
        EXPECT_EQ(bar->actions()[k]->menu(), nullptr);
    // Fit takes the Home key, which its tooltip names.
    QAction* fit = bar->actions()[13];
    EXPECT_EQ(fit->shortcuts(), QList<QKeySequence>({QKeySequence("Home")}));
    EXPECT_EQ(fit->toolTip(), "Fit (Home)");
}

// A message longer than the field is whole in its tooltip, with the details that go with it.
TEST(MainWindow, TheMessageFieldsTooltipHoldsTheWholeMessage) {
    strakel::qt::MainWindow w(1280, 1024);
    // STATUS_LINE is shared state, so it is cleared before the test sets its own note.
    strakel::ui::STATUS_LINE = {};
    const std::string text =
        "Analysis finished with 2 warnings, the first: " + std::string(300, 'w') + ";";
    strakel::ui::setStatusNote(text, {"Warning 1: one", "Warning 2: two"});
    EXPECT_EQ(w.messageField()->text().toStdString(), text);
    // The tooltip is the message followed by each detail, each on its own line.
    EXPECT_EQ(w.messageField()->toolTip().toStdString(), text + "\nWarning 1: one\nWarning 2: two");
    // The check marks' refresh shows the message with its details too.
    w.refreshChecks();
    EXPECT_EQ(w.messageField()->toolTip().toStdString(), text + "\nWarning 1: one\nWarning 2: two");
    // Clearing the note also empties the field.
    strakel::ui::clearStatusNote();
    EXPECT_EQ(w.messageField()->text(), "");
}

TEST(MainWindow, CheckMarksFollowTheFlagsAfterEveryCommand) {
    strakel::qt::MainWindow w(1280, 1024);
    QMenuBar* bar = w.menuBar();
    // Plane stress and plane strain exclude each other. The check marks are expected to follow the
    // model's flags, such as DATA1.IPLANE_STRAIN.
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

    // Delete nodes and create elements are modes: choosing one clears the other's mark.
    delNodes->trigger();
    EXPECT_TRUE(delNodes->isChecked());
    createElems->trigger();
    EXPECT_FALSE(delNodes->isChecked());
    EXPECT_TRUE(createElems->isChecked());
    // Zoom toggles, so a second trigger disarms it.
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
    // With nothing done yet, both items are disabled.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    strain->trigger();
    // After a command, Undo names it in its text.
    EXPECT_EQ(undo->text(), "&Undo Plane strain");
    EXPECT_TRUE(undo->isEnabled());
    // Undo brings back plane stress in the model and moves its check mark. Undo returns to its
    // bare text and is disabled once nothing is left to undo.
    undo->trigger();
    EXPECT_EQ(strakel::model::DATA1.IPLANE_STRESS, 1);
    EXPECT_TRUE(menuAction(bar, "&Problem", "Plane stress")->isChecked());
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_FALSE(undo->isEnabled());
    // Redo now names the undone command. Triggering it sets plane strain again.
    EXPECT_EQ(redo->text(), "&Redo Plane strain");
    redo->trigger();
    EXPECT_EQ(strakel::model::DATA1.IPLANE_STRAIN, 1);
    EXPECT_TRUE(strain->isChecked());
}

TEST(MainWindow, WheelZoomsAboutTheCursorAndAMiddleDragPans) {
    strakel::qt::MainWindow w(1280, 1024);
    strakel::qt::GraphicsRegion* r = w.region();
    const int height = r->height(); // logical pixels, whatever the display scale
    float x1, y1, x2, y2;
    strakel::graphics::SCREEN_EXTENT(x1, y1, x2, y2);
    // Picks the world point 30% across and 60% up the visible extent.
    const float wx = x1 + 0.3f * (x2 - x1), wy = y1 + 0.6f * (y2 - y1);
    // Converts that world point to a widget pixel, y running down. It is called again after each
    // view change to see where the point has moved.
    auto pixelOf = [&] {
        int ix = 0, iy = 0;
        strakel::graphics::POSGSL(wx, wy, ix, iy);
        return QPoint(ix, height - 1 - iy);
    };
    const QPoint at = pixelOf();
    // An angle delta of (0,120) is one upward wheel notch. It must shrink the visible width by a
    // factor of 1.25, keeping the point under the cursor within 2 pixels of where it was.
    QWheelEvent wheel(QPointF(at), QPointF(r->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(r, &wheel);
    float u1, v1, u2, v2;
    strakel::graphics::SCREEN_EXTENT(u1, v1, u2, v2);
    EXPECT_NEAR((x2 - x1) / (u2 - u1), 1.25f, 1e-3f);
    EXPECT_LE((pixelOf() - at).manhattanLength(), 2);

    // The middle drag moves by (60,40) in two steps. The world point must end up under the release
    // position.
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
    // Both expected region sizes are fixed here for the given screen sizes: 1024 × 700 gives 1004
    // × 610, and 1920 × 1200 gives 1260 × 949.
    EXPECT_EQ(small.region()->size(), QSize(1004, 610));
    strakel::qt::MainWindow large(1920, 1200);
    EXPECT_EQ(large.region()->size(), QSize(1260, 949));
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
    m.ELDAT(1, 1) = strakel::model::kRodType;
    m.ELDAT(1, 4) = 1;
    m.ELDAT(1, 5) = 2;
    // Fits the view to the model and draws it. The extent recorded next is what the window must
    // show again after the plot.
    strakel::display::fitAndDraw();
    float x1, y1, x2, y2;
    strakel::graphics::SCREEN_EXTENT(x1, y1, x2, y2);

    const strakel::testsupport::TestFolder folder("plot");
    const std::string pdf = folder.file("plot.pdf");
    // The host's printer must be the Qt printer, because only that type offers setOutputFile. The
    // output file is set before the plot so that it goes to the PDF.
    auto* printer = dynamic_cast<strakel::qt::QtPrinter*>(w.graphicsHost().printer());
    ASSERT_NE(printer, nullptr);
    printer->setOutputFile(pdf);
    // Accept the printer dialog as soon as it shows.
    QTimer timer;
    // trigger() runs the printer dialog modally. Its event loop still delivers these 50 ms ticks,
    // and each tick accepts any modal dialog it finds.
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    timer.start(50);
    QAction* plot = menuAction(w.menuBar(), "&File", "Plot");
    ASSERT_NE(plot, nullptr);
    plot->trigger();
    timer.stop();

    // The plot must have written a file that starts with the PDF signature and is larger than 1000
    // bytes.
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
    // The allowed error is 0.1% of the visible width.
    EXPECT_NEAR(a1, x1, 1e-3 * (x2 - x1));
    EXPECT_NEAR(a2, x2, 1e-3 * (x2 - x1));
    int width = 0;
    // After the plot the window draws with lines one pixel wide again.
    strakel::graphics::GET_LINE_WIDTH(width);
    EXPECT_EQ(width, 1);
}

namespace {

// Handles events until the window has followed its size: the window system's events first,
// then the window's own resize timer, which the tests set to no delay. Bounded, so a window that
// never settles fails the checks after it instead of hanging the test.
void settle(strakel::qt::MainWindow& w) {
    // Runs at least two passes, then keeps going while a resize is pending, but never past 5000
    // ms.
    QElapsedTimer t;
    t.start();
    int passes = 0;
    do {
        QApplication::processEvents(QEventLoop::AllEvents);
        // Outside an event loop deleted widgets wait for this.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while ((++passes < 2 || w.resizePending()) && t.elapsed() < 5000);
}

// The region's picture with a small model read as File / Open reads it.
QImage openedPicture(strakel::qt::MainWindow& w, const std::string& path) {
    // The file name is set in FILES.STORE_FILE before READ_FILE, which is expected to return 1.
    // EXPECT is used here because gtest's ASSERT cannot be used in a function that returns a
    // value.
    strakel::model::FILES.STORE_FILE = path;
    EXPECT_EQ(strakel::model::READ_FILE(), 1);
    // Copied so later redraws do not change the returned picture.
    return w.region()->image().copy();
}

} // namespace

TEST(MainWindow, AfterAResizeTheRegionShowsWhatANewWindowOfThatSizeShows) {
    const strakel::testsupport::TestFolder folder("resize");
    const std::string path = folder.file("resize.fei");
    // Four nodes at the corners of a 40 by 20 rectangle and one element listing nodes 1 to 4, with
    // two restraint lines and one loading line.
    std::ofstream(path) << "NODES\n1 0 0\n2 40 0\n3 40 20\n4 0 20\nELEMENTS\n1 3 1 1 1 2 3 4\n"
                           "RESTRAINTS\n1 1 0\n1 2 0\nLOADING\n3 2 -10\n";
    QImage resized, back, original;
    QSize resizedRegion; // logical pixels, whatever the display scale
    {
        strakel::qt::MainWindow w(1024, 800);
        // With no resize delay, settle only has to handle events, without waiting for the timer.
        w.setResizeDelay(0);
        w.show();
        settle(w);
        original = openedPicture(w, path);
        // Larger, then back to the first size: each time the whole view is redrawn to fit.
        const QSize first = w.size();
        const QSize originalRegion = w.region()->size();
        // Growing the window by 160 × 90 grows the region by exactly the same amount, as the
        // ASSERT checks.
        w.resize(first + QSize(160, 90));
        settle(w);
        resized = w.region()->image().copy();
        resizedRegion = w.region()->size();
        ASSERT_EQ(resizedRegion, originalRegion + QSize(160, 90));
        w.resize(first);
        settle(w);
        back = w.region()->image().copy();
    }
    // Redrawn at the first size, the picture must match the original pixel for pixel.
    EXPECT_EQ(back, original);
    // A window made for a screen that gives its region the resized size, opening the model.
    strakel::qt::MainWindow fresh(resizedRegion.width() + 20, resizedRegion.height() + 75);
    ASSERT_EQ(fresh.region()->size(), resizedRegion);
    EXPECT_EQ(openedPicture(fresh, path), resized);
}

TEST(MainWindow, ArmedZoomAndPanShowInTheMessageFieldAndAsACrossCursor) {
    strakel::qt::MainWindow w(1024, 800);
    QAction* zoom = menuAction(w.menuBar(), "&Zoom", "");
    QAction* pan = menuAction(w.menuBar(), "&Pan", "");
    ASSERT_TRUE(zoom && pan);
    // The region starts with the arrow cursor.
    EXPECT_EQ(w.region()->cursor().shape(), Qt::ArrowCursor);
    // Arming zoom shows its hint in the message field and a cross cursor. Disarming clears both.
    zoom->trigger();
    EXPECT_TRUE(w.messageField()->text().startsWith("Zoom: drag with the left button"));
    EXPECT_EQ(w.region()->cursor().shape(), Qt::CrossCursor);
    zoom->trigger();
    EXPECT_EQ(w.messageField()->text(), "");
    EXPECT_EQ(w.region()->cursor().shape(), Qt::ArrowCursor);
    pan->trigger();
    EXPECT_TRUE(w.messageField()->text().startsWith("Pan: left click centres the view"));
    EXPECT_EQ(w.region()->cursor().shape(), Qt::CrossCursor);
    // One click pans and disarms.
    const QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic,
                                QInputDevice::Capability::Position, 1, 3);
    // A left press and release at (100,100) both go to the region itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100),
                      QPointF(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, &mouse);
    QApplication::sendEvent(w.region(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 100), QPointF(100, 100),
                        QPointF(100, 100), Qt::LeftButton, Qt::NoButton, Qt::NoModifier, &mouse);
    QApplication::sendEvent(w.region(), &release);
    EXPECT_FALSE(pan->isChecked());
    EXPECT_EQ(w.messageField()->text(), "");
    EXPECT_EQ(w.region()->cursor().shape(), Qt::ArrowCursor);
}

TEST(MainWindow, FurtherGraphicsWindowsStandInFramedBoxesAndReportToTheirOwnCallbacks) {
    namespace g = strakel::graphics;
    strakel::qt::MainWindow w(1024, 800);
    w.setResizeDelay(0);
    w.show();
    // Opens window `window` on device kDevWindow1 + window − 1 at the given pixel size, with the
    // given new-line request. It then selects the window and draws a diagonal across the whole of
    // it in colour 1.
    auto open = [](int window, int width, int height, int newLine) {
        g::PREPARE_GRAPH_WINDOW(window);
        g::SET_WINDOWS_SIZE(width, height, 210.0f, 210.0f * height / width, 0);
        g::SET_NEW_LINE_REQ(newLine);
        g::GSLINI(g::kDevWindow1 + window - 1, 0);
        g::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
        g::SELECT_GRAPH_WINDOW(window);
        g::COLOUR(1);
        g::VECTOR(0, 0, 0);
        g::VECTOR(width - 1, height - 1, 1);
    };
    strakel::qt::GraphicsRegion* one = w.region();
    const QImage before = one->image().copy();
    open(2, 200, 150, -1); // a new line, with a blank line before it
    open(3, 120, 90, 0);   // beside window 2
    settle(w);
    // The host keeps a region for each handle.
    auto* two = w.graphicsHost().region(g::MS_WINDOWS.IGRAPH_HANDLE2);
    auto* three = w.graphicsHost().region(g::MS_WINDOWS.IGRAPH_HANDLE3);
    ASSERT_TRUE(two && three);
    // Opening more windows leaves the main window's own region unchanged.
    EXPECT_EQ(w.region(), one);
    // Window 1 sits in a frameless box, the others in framed ones, in the window.
    auto frameOf = [](QWidget* r) { return qobject_cast<QFrame*>(r->parentWidget()); };
    ASSERT_TRUE(frameOf(one) && frameOf(two) && frameOf(three));
    EXPECT_EQ(frameOf(one)->frameShape(), QFrame::NoFrame);
    EXPECT_NE(frameOf(two)->frameShape(), QFrame::NoFrame);
    EXPECT_NE(frameOf(three)->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(two->isVisible() && three->isVisible());
    const QPoint at1 = one->mapTo(&w, QPoint(0, 0)), at2 = two->mapTo(&w, QPoint(0, 0)),
                 at3 = three->mapTo(&w, QPoint(0, 0));
    // Window 2's top is below the bottom of window 1.
    EXPECT_GT(at2.y(), at1.y() + one->height()) << "window 2 starts a new line below window 1";
    EXPECT_EQ(at3.y(), at2.y()) << "window 3 stands beside window 2";
    // Window 3 starts to the right of window 2's last column.
    EXPECT_GT(at3.x(), at2.x() + two->width() - 1);
    // Each drew its own diagonal; window 1 kept its picture.
    auto drawnPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    EXPECT_GE(drawnPixels(two->image()), 199);
    EXPECT_GE(drawnPixels(three->image()), 119);
    EXPECT_EQ(one->image(), before);

    // A press in window 3 reaches its callback, which does nothing; window 2's forwards to the
    // mouse handler of window 1, which notes the button.
    const QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic,
                                QInputDevice::Capability::Position, 1, 3);
    auto send = [&](QWidget* r, QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      buttons, Qt::NoModifier, &mouse);
        QApplication::sendEvent(r, &e);
    };
    // IKEY is the button that window 1's mouse handler records. It is set to 0 first so that any
    // change shows it came from these events.
    auto& key = strakel::ui::LAST_SELECTION.IKEY;
    key = 0;
    send(three, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(key, 0);
    send(three, QEvent::MouseButtonRelease, Qt::NoButton);
    send(two, QEvent::MouseButtonPress, Qt::LeftButton);
    // Window 2's press reaches window 1's handler as the left button. The release sets IKEY back
    // to 0.
    EXPECT_EQ(key, strakel::ui::kLeftButton);
    send(two, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(key, 0);

    // Closing a window takes its box away.
    g::DESTROY_GRAPH_WINDOW3();
    g::DESTROY_GRAPH_WINDOW2();
    settle(w);
    // Only window 1's region and its single box remain, and window 1 is the selected window again.
    EXPECT_EQ(w.graphicsHost().regionCount(), 1);
    EXPECT_EQ(w.centralWidget()->findChildren<QFrame*>().size(), 1);
    EXPECT_EQ(g::MS_WINDOWS.IWHICH_WINDOW, 1);
}
