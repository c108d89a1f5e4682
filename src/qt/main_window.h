#pragma once
// The main window: the menu bar from the window logic's table, the graphics region and the
// status bar with its four fields.
#include "ui/commands.h"
#include "ui/menu.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QScrollArea;
class QTimer;

namespace strakel::qt {

class GraphicsRegion;
class QtDialogs;
class WidgetGraphicsHost;

class MainWindow : public QMainWindow, public ui::WindowHost {
    Q_OBJECT
  public:
    // Builds the window for a screen of the given size, sets up the graphics library on its
    // region and shows the empty model.
    MainWindow(int screenWidth, int screenHeight);
    ~MainWindow() override;

    void refreshChecks() override;
    void refreshStatus() override;
    void closeWindow() override { close(); }

    GraphicsRegion* region() const { return region_; }
    // The status bar's message field.
    QLineEdit* messageField() const { return modeText_; }
    WidgetGraphicsHost& graphicsHost() const { return *host_; }
    // The menu actions with their check flags, for tests.
    struct Bound {
        QAction* action;
        int* flag;
    };
    const std::vector<Bound>& boundActions() const { return bound_; }
    // The window follows its new size once resizing has paused this long (milliseconds; 150
    // outlasts a drag's steps). Tests set 0 and wait while a resize is pending.
    void setResizeDelay(int milliseconds) { resizeDelay_ = milliseconds; }
    bool resizePending() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildMenus();
    void buildStatusBar();
    // The item's keyboard shortcuts, and its text and state where they follow the program.
    void addShortcuts(QAction* a, const ui::ItemExtras& x);
    void fitMenuBar();
    void runCommand(const ui::MenuItem& item);
    void followRegionSize();
    // The items whose text and enabled state follow the program (undo, redo).
    void refreshFollowedItems();
    void showArmedState();
    // Puts the region of graphics window 1-4 in its box, the box in its row.
    void placeRegion(GraphicsRegion* r, int window);

    std::unique_ptr<QtDialogs> dialogs_;
    std::unique_ptr<WidgetGraphicsHost> host_;
    GraphicsRegion* region_ = nullptr; // graphics window 1
    QVBoxLayout* rows_ = nullptr;
    QHBoxLayout* row_ = nullptr; // the row a new window joins
    std::array<QFrame*, 4> boxes_{};
    std::array<QMetaObject::Connection, 4> closed_{};
    QLineEdit* nodeText1_ = nullptr;
    QLineEdit* nodeText2_ = nullptr;
    QLineEdit* nodeText3_ = nullptr;
    QLineEdit* modeText_ = nullptr;
    std::vector<Bound> bound_;
    struct Followed {
        QAction* action;
        const ui::ItemExtras* extras;
    };
    std::vector<Followed> followed_;
    bool closing_ = false;
    // Follows the region size once the user has stopped dragging; one per window.
    QTimer* resizeTimer_ = nullptr;
    int resizeDelay_ = 150;
};

} // namespace strakel::qt
