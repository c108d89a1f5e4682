#include "qt/graphics_region.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace strakel::qt {

// The raster surface of the backing store; every primitive asks the widget to repaint.
class GraphicsRegion::Backing : public platform::RasterSurface {
  public:
    Backing(int width, int height, QWidget* widget)
        : RasterSurface(width, height), widget_(widget) {}
    void clear(int colour) override {
        RasterSurface::clear(colour);
        widget_->update();
    }
    void line(int x1, int y1, int x2, int y2, int colour) override {
        RasterSurface::line(x1, y1, x2, y2, colour);
        widget_->update();
    }
    void pixel(int x, int y, int colour) override {
        RasterSurface::pixel(x, y, colour);
        widget_->update();
    }
    void fillRect(int x1, int y1, int x2, int y2, int colour) override {
        RasterSurface::fillRect(x1, y1, x2, y2, colour);
        widget_->update();
    }
    void fillPolygon(std::span<const platform::PixelPoint> vertices, int colour) override {
        RasterSurface::fillPolygon(vertices, colour);
        widget_->update();
    }
    void text(int x, int y, std::string_view s, int colour) override {
        RasterSurface::text(x, y, s, colour);
        widget_->update();
    }

  private:
    QWidget* widget_;
};

GraphicsRegion::GraphicsRegion(int width, int height, QWidget* parent)
    : QWidget(parent), backing_(std::make_unique<Backing>(width, height, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves without a button are events too
    setFixedSize(sizeHint());
}

GraphicsRegion::~GraphicsRegion() = default;

platform::Surface& GraphicsRegion::surface() {
    return *backing_;
}
const QImage& GraphicsRegion::image() const {
    return backing_->image();
}

QSize GraphicsRegion::sizeHint() const {
    // One backing pixel per device pixel: the widget is the image's size in logical units.
    const double dpr = devicePixelRatioF();
    return QSize(static_cast<int>(std::ceil(backing_->width() / dpr)),
                 static_cast<int>(std::ceil(backing_->height() / dpr)));
}

void GraphicsRegion::paintEvent(QPaintEvent*) {
    QImage view = backing_->image();
    view.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPointF(0, 0), view);
}

void GraphicsRegion::recordPosition(QPointF pos, Qt::MouseButtons b, Qt::KeyboardModifiers m) {
    const double dpr = devicePixelRatioF();
    int flags = 0;
    if (b & Qt::LeftButton) flags |= platform::MOUSE_LEFT;
    if (b & Qt::RightButton) flags |= platform::MOUSE_RIGHT;
    if (m & Qt::ShiftModifier) flags |= platform::MOUSE_SHIFT;
    if (m & Qt::ControlModifier) flags |= platform::MOUSE_CTRL;
    last_ = platform::MouseState{static_cast<int>(std::floor(pos.x() * dpr)),
                                 static_cast<int>(std::floor(pos.y() * dpr)), flags};
    static std::uint64_t events = 0;
    serial_ = ++events;
}

void GraphicsRegion::record(QMouseEvent* event) {
    recordPosition(event->position(), event->buttons(), event->modifiers());
    if (callback_) callback_();
}

void GraphicsRegion::mousePressEvent(QMouseEvent* event) {
    record(event);
    if (event->button() == Qt::MiddleButton) gesture(Gesture::PanStart);
}
void GraphicsRegion::mouseReleaseEvent(QMouseEvent* event) {
    record(event);
    if (event->button() == Qt::MiddleButton) gesture(Gesture::PanEnd);
}
void GraphicsRegion::mouseMoveEvent(QMouseEvent* event) {
    record(event);
    if (event->buttons() & Qt::MiddleButton) gesture(Gesture::PanMove);
}

void GraphicsRegion::wheelEvent(QWheelEvent* event) {
    // 120 units of angle are one notch; fine-stepping wheels send parts of one.
    wheelRest_ += static_cast<float>(event->angleDelta().y()) / 120.0f;
    event->accept();
    if (std::abs(wheelRest_) < 0.25f) return;
    const float steps = wheelRest_;
    wheelRest_ = 0.0f;
    recordPosition(event->position(), event->buttons(), event->modifiers());
    gesture(Gesture::Wheel, steps);
}
void GraphicsRegion::mouseDoubleClickEvent(QMouseEvent* event) {
    record(event);
}

} // namespace strakel::qt
