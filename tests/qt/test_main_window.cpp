// The real main window, offscreen: menu bar, check marks, status bar and the graphics region.
#include "qt/main_window.h"

#include "model/store.h"
#include "qt/graphics_region.h"
#include "ui/commands.h"
#include "ui/menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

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
              QStringList({"&New", "&Open", "&Save", "Save &as", "-", "Plot", "-", "E&xit"}));
    EXPECT_EQ(items(1), QStringList({"&Nodes", "&Copy nodes", "C&oordinate system", "&Elements",
                                     "-", "&Restraints", "&Loads", "-", "&Material", "&Physical"}));
    EXPECT_EQ(items(2), QStringList({"&Nodes", "&Elements", "-", "&Restraints", "&Loads", "-",
                                     "Unused &Materials", "Unused &Physical"}));
    EXPECT_EQ(items(3), QStringList({"Node position", "Move_nodes", "-", "Increase element &order",
                                     "Increase element &density", "-", "Element &material",
                                     "Element &physical", "-", "Material values", "Physical values",
                                     "-", "Restraint", "Load"}));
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

TEST(MainWindow, GraphicsRegionIsSizedFromTheScreen) {
    strakel::qt::MainWindow small(1024, 700);
    ASSERT_NE(small.region(), nullptr);
    EXPECT_EQ(small.region()->image().width(), 1004);
    EXPECT_EQ(small.region()->image().height(), 610);
    strakel::qt::MainWindow large(1920, 1200);
    EXPECT_EQ(large.region()->image().width(), 1260);
    EXPECT_EQ(large.region()->image().height(), 949);
}
