#include "qt/main_window.h"

#include "display/model_view.h"
#include "graphics/devices.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/transform.h"
#include "qt/graphics_host.h"
#include "qt/graphics_region.h"
#include "qt/qt_dialogs.h"
#include "ui/actions.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "ui/mouse_handler.h"
#include "ui/startup.h"
#include "ui/view_gestures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace strakel::qt {

namespace {

QLineEdit* statusField(QWidget* parent, int chars) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (chars > 0) e->setFixedWidth(e->fontMetrics().horizontalAdvance('0') * chars + 12);
    return e;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

MainWindow::MainWindow(int screenWidth, int screenHeight) {
    setWindowTitle("Strakel");
    setWindowIcon(QIcon(":/icon"));
    move(0, 0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    dialogs_ = std::make_unique<QtDialogs>(this);
    ui::setDialogHost(dialogs_.get());
    ui::setWindowHost(this);
    ui::resetAtStartup();

    buildMenus();

    // The graphics region sits in a sunken frame; every new region replaces the previous one.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    setCentralWidget(frame);
    host_ = std::make_unique<WidgetGraphicsHost>([this, frameLayout](GraphicsRegion* r, int) {
        if (region_ && region_ != r) frameLayout->removeWidget(region_);
        r->setParent(centralWidget());
        // The window may be made smaller than the region, which then follows it.
        r->setMinimumSize(1, 1);
        r->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        frameLayout->addWidget(r, 0, Qt::AlignLeft | Qt::AlignTop);
        r->setMouseCallback([this] {
            ui::WINDOW_CALLBACK1();
            refreshFollowedItems();
        });
        r->setGestureCallback([](GraphicsRegion::Gesture g, float value) {
            switch (g) {
            case GraphicsRegion::Gesture::Wheel:
                ui::wheelZoom(value);
                break;
            case GraphicsRegion::Gesture::PanStart:
                ui::panDragStart();
                break;
            case GraphicsRegion::Gesture::PanMove:
                ui::panDragMove();
                break;
            case GraphicsRegion::Gesture::PanEnd:
                ui::panDragEnd();
                break;
            }
        });
        r->show();
        region_ = r;
        showArmedState();
    });

    buildStatusBar();
    ui::setUpGraphics(*host_, ui::regionSizeForScreen(screenWidth, screenHeight));
    fitMenuBar();
    display::IDRAW();
    refreshChecks();
    // The region no longer holds the window at its size, so the window starts at the size
    // that shows the whole region.
    resize(sizeHint());
}

void MainWindow::fitMenuBar() {
    // On a screen few logical pixels wide (a high display scale on a small screen) the titles
    // would hide behind the overflow button: a smaller font keeps every one in view.
    if (!region_) return;
    QMenuBar* bar = menuBar();
    const int room = region_->width() + 4;
    QFont f = bar->font();
    while (bar->sizeHint().width() > room && f.pointSizeF() > 6.0) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        bar->setFont(f);
    }
}

MainWindow::~MainWindow() {
    ui::setWindowHost(nullptr);
    ui::setDialogHost(nullptr);
    graphics::SET_GRAPHICS_HOST(nullptr);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const ui::Menu& m : ui::menuBar()) {
        if (m.topLevel) {
            const ui::MenuItem& it = m.items.front();
            QAction* a = bar->addAction(q(m.title));
            if (it.flag) {
                a->setCheckable(true);
                bound_.push_back({a, it.flag});
            }
            connect(a, &QAction::triggered, this, [this, &it] { runCommand(it); });
            continue;
        }
        QMenu* menu = bar->addMenu(q(m.title));
        for (const ui::MenuItem& it : m.items) {
            QAction* a = menu->addAction(q(it.text));
            if (it.flag) {
                a->setCheckable(true);
                bound_.push_back({a, it.flag});
            }
            connect(a, &QAction::triggered, this, [this, &it] { runCommand(it); });
            if (const ui::ItemExtras* x = ui::itemExtras(it)) {
                QList<QKeySequence> keys;
                for (const std::string& k : x->shortcuts)
                    keys.append(QKeySequence(q(k)));
                a->setShortcuts(keys);
                followed_.push_back({a, x});
            }
            if (it.separatorAfter) menu->addSeparator();
        }
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    QFont f = bar->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    bar->setFont(f);
    auto* cell1 = new QFrame(bar);
    cell1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* l1 = new QHBoxLayout(cell1);
    l1->setContentsMargins(2, 1, 2, 1);
    nodeText1_ = statusField(cell1, 8);
    nodeText2_ = statusField(cell1, 10);
    nodeText3_ = statusField(cell1, 10);
    l1->addWidget(nodeText1_);
    l1->addWidget(nodeText2_);
    l1->addWidget(nodeText3_);
    auto* cell2 = new QFrame(bar);
    cell2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* l2 = new QHBoxLayout(cell2);
    l2->setContentsMargins(2, 1, 2, 1);
    modeText_ = statusField(cell2, 0);
    l2->addWidget(modeText_);
    bar->addWidget(cell1);
    bar->addWidget(cell2, 1);
}

void MainWindow::runCommand(const ui::MenuItem& item) {
    ui::choose(item);
}

void MainWindow::refreshChecks() {
    for (const Bound& b : bound_)
        b.action->setChecked(*b.flag != 0);
    refreshFollowedItems();
    showArmedState();
}

void MainWindow::refreshFollowedItems() {
    for (const Followed& f : followed_) {
        f.action->setText(q(f.extras->text()));
        f.action->setEnabled(f.extras->enabled());
    }
}

void MainWindow::showArmedState() {
    // A check mark on a menu-bar item does not show, so an armed Zoom or Pan is told in the
    // message field and by the cursor over the region.
    if (modeText_) modeText_->setText(q(ui::statusMessage()));
    if (region_) {
        if (ui::viewCommandArmed())
            region_->setCursor(Qt::CrossCursor);
        else
            region_->unsetCursor();
    }
}

void MainWindow::refreshStatus() {
    const ui::StatusLine& s = ui::STATUS_LINE;
    nodeText1_->setText(q(s.NODE_TEXT1.trimmed()));
    nodeText2_->setText(q(s.NODE_TEXT2.trimmed()));
    nodeText3_->setText(q(s.NODE_TEXT3.trimmed()));
    modeText_->setText(q(ui::statusMessage()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ui::MODEL_CHANGED()) {
        switch (ui::dialogs().askSave("The model has changed. Save it before you exit?")) {
        case ui::SaveAnswer::Save:
            ui::FILE_SAVE();
            if (ui::MODEL_CHANGED()) {
                event->ignore();
                return;
            }
            break;
        case ui::SaveAnswer::Discard:
            ui::MARK_SAVED();
            break;
        case ui::SaveAnswer::Cancel:
            event->ignore();
            return;
        }
    }
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Follow the size once the user has stopped dragging.
    if (!resizeTimer_) {
        resizeTimer_ = new QTimer(this);
        resizeTimer_->setSingleShot(true);
        connect(resizeTimer_, &QTimer::timeout, this, [this] { followRegionSize(); });
    }
    resizeTimer_->start(150);
}

void MainWindow::followRegionSize() {
    if (!region_ || !centralWidget()) return;
    // Logical pixels: the region keeps its own device backing at the screen's scale.
    QSize avail = centralWidget()->contentsRect().size();
    int w = avail.width() - 2, h = avail.height() - 2;
    if (w < 16 || h < 16) return;
    if (std::abs(w - region_->surface().width()) < 2 &&
        std::abs(h - region_->surface().height()) < 2)
        return;
    // The same world rectangle stays in view.
    ui::resizeView(*host_, {w, h, 210.0f * static_cast<float>(h) / static_cast<float>(w)});
}

} // namespace strakel::qt
