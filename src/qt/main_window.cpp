#include "qt/main_window.h"

#include "display/model_view.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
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

#include <algorithm>
#include <cstdlib>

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

// A message in a field too narrow for it shows its start, where it says what it is about;
// the whole of it, with its details, is the field's tooltip.
void showMessage(QLineEdit* field, const QString& text, const QString& detail = {}) {
    field->setText(text);
    field->setCursorPosition(0);
    field->setToolTip(detail.isEmpty() ? text : detail);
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

    // Graphics windows stand in rows: window 1 in a frameless box, windows 2 to 4 in framed
    // ones; a window asks for a new row (and a blank line before it) through NL_REQ.
    auto* central = new QWidget(this);
    rows_ = new QVBoxLayout(central);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->addStretch(1);
    setCentralWidget(central);
    host_ = std::make_unique<WidgetGraphicsHost>(
        [this](GraphicsRegion* r, int window) { placeRegion(r, window); });
    for (int w = 1; w <= 4; ++w)
        host_->setMouseCallback(w, [this, call = ui::windowCallback(w)] {
            call();
            refreshFollowedItems();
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

MainWindow::~MainWindow() {
    for (const auto& c : closed_)
        QObject::disconnect(c);
    ui::setWindowHost(nullptr);
    ui::setDialogHost(nullptr);
    graphics::setGraphicsHost(nullptr);
}

void MainWindow::placeRegion(GraphicsRegion* r, int window) {
    const std::size_t k = static_cast<std::size_t>(std::clamp(window, 1, 4) - 1);
    QFrame*& box = boxes_[k];
    if (box) {
        // A region made again for its window takes the old one's place.
        QObject::disconnect(closed_[k]);
        for (auto* old : box->findChildren<GraphicsRegion*>(Qt::FindDirectChildrenOnly))
            box->layout()->removeWidget(old);
    } else {
        box = new QFrame(centralWidget());
        box->setFrameStyle(window == 1 ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(box->frameWidth(), box->frameWidth(), box->frameWidth(),
                                   box->frameWidth());
        const int request = graphics::MS_WINDOWS.NL_REQ;
        if (!row_ || std::abs(request) == 1) {
            if (row_ && request < 0)
                rows_->insertSpacing(rows_->count() - 1, fontMetrics().height());
            row_ = new QHBoxLayout;
            row_->addStretch(1);
            rows_->insertLayout(rows_->count() - 1, row_);
        }
        row_->insertWidget(row_->count() - 1, box, 0, Qt::AlignLeft | Qt::AlignTop);
        box->show();
    }
    r->setParent(box);
    // The window may be made smaller than the region, which then follows it.
    r->setMinimumSize(1, 1);
    r->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    box->layout()->addWidget(r);
    // A closed region takes its box with it.
    closed_[k] = connect(r, &QObject::destroyed, this, [this, k] {
        if (boxes_[k]) boxes_[k]->deleteLater();
        boxes_[k] = nullptr;
        if (k == 0) region_ = nullptr;
    });
    if (window == 1) {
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
        region_ = r;
    }
    r->show();
    showArmedState();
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
            if (const ui::ItemExtras* x = ui::itemExtras(it)) addShortcuts(a, *x);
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
            if (const ui::ItemExtras* x = ui::itemExtras(it)) addShortcuts(a, *x);
            if (it.separatorAfter) menu->addSeparator();
        }
    }
}

void MainWindow::addShortcuts(QAction* a, const ui::ItemExtras& x) {
    QList<QKeySequence> keys;
    for (const std::string& k : x.shortcuts)
        keys.append(QKeySequence(q(k)));
    a->setShortcuts(keys);
    // An item on the bar itself shows no shortcut: its tooltip names it.
    if (!keys.isEmpty())
        a->setToolTip(a->text().remove('&') + " (" + keys.front().toString() + ")");
    if (x.text || x.enabled) followed_.push_back({a, &x});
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
        if (f.extras->text) f.action->setText(q(f.extras->text()));
        if (f.extras->enabled) f.action->setEnabled(f.extras->enabled());
    }
}

void MainWindow::showArmedState() {
    // A check mark on a menu-bar item does not show, so an armed Zoom or Pan is told in the
    // message field and by the cursor over the region.
    if (modeText_) showMessage(modeText_, q(ui::statusMessage()), q(ui::statusDetail()));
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
    showMessage(modeText_, q(ui::statusMessage()), q(ui::statusDetail()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ui::modelChanged()) {
        switch (ui::dialogs().askSave("The model has changed. Save it before you exit?")) {
        case ui::SaveAnswer::Save:
            ui::fileSave();
            if (ui::modelChanged()) {
                event->ignore();
                return;
            }
            break;
        case ui::SaveAnswer::Discard:
            ui::markSaved();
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
    resizeTimer_->start(resizeDelay_);
}

bool MainWindow::resizePending() const {
    return resizeTimer_ && resizeTimer_->isActive();
}

void MainWindow::followRegionSize() {
    // With further graphics windows beside it, window 1 keeps its size.
    if (!region_ || !centralWidget() || host_->regionCount() > 1) return;
    // Logical pixels: the region keeps its own device backing at the screen's scale.
    QSize avail = centralWidget()->contentsRect().size();
    int w = avail.width(), h = avail.height();
    if (w < 16 || h < 16) return;
    if (std::abs(w - region_->surface().width()) < 2 &&
        std::abs(h - region_->surface().height()) < 2)
        return;
    // The same world rectangle stays in view.
    ui::resizeView(*host_, {w, h, 210.0f * static_cast<float>(h) / static_cast<float>(w)});
}

} // namespace strakel::qt
