/*
 * Implements the widget together with its backing. Raster is a private base of Backing so that its
 * image exists before ScaledSurface, which draws into it, is built. Backing passes each primitive
 * on to ScaledSurface and then asks the widget to repaint. paintEvent blits the device-pixel image
 * at logical size. Each mouse handler records the position, buttons and keys with a new serial
 * that is shared by all regions, then calls the mouse callback. The middle button and the wheel
 * also raise gestures.
 */
#include "qt/graphics_region.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "platform/raster_surface.h"
#include "platform/scaled_surface.h"

namespace strakel::qt {

// The backing store: a raster image of device pixels under a surface of logical pixels;
// every primitive asks the widget to repaint.
struct GraphicsRegion::Raster {
    // Rounded up so that the logical area is fully covered: 101 logical pixels at scale 1.5 gives
    // 151.5, so 152 device pixels.
    Raster(int width, int height, double scale)
        : raster(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale))) {}
    platform::RasterSurface raster;
};

// Base classes are built in the order they are listed, so raster is complete before ScaledSurface
// receives it.
class GraphicsRegion::Backing : private GraphicsRegion::Raster, public platform::ScaledSurface {
  public:
    Backing(int width, int height, double scale, QWidget* widget)
        : Raster(width, height, scale), ScaledSurface(raster, width, height, scale),
          widget_(widget) {}
    const QImage& image() const { return raster.image(); }
    // update() only schedules a repaint, and Qt merges the requests, so many primitives lead to
    // one paint.
    void clear(int colour) override {
        ScaledSurface::clear(colour);
        widget_->update();
    }
    void line(int x1, int y1, int x2, int y2, int colour) override {
        ScaledSurface::line(x1, y1, x2, y2, colour);
        widget_->update();
    }
    void pixel(int x, int y, int colour) override {
        ScaledSurface::pixel(x, y, colour);
        widget_->update();
    }
    void fillRect(int x1, int y1, int x2, int y2, int colour) override {
        ScaledSurface::fillRect(x1, y1, x2, y2, colour);
        widget_->update();
    }
    void fillPolygon(std::span<const platform::PixelPoint> vertices, int colour) override {
        ScaledSurface::fillPolygon(vertices, colour);
        widget_->update();
    }
    void fillPolygonRgb(std::span<const platform::PixelPoint> vertices,
                        std::uint32_t rgb) override {
        ScaledSurface::fillPolygonRgb(vertices, rgb);
        widget_->update();
    }
    void text(int x, int y, std::string_view s, int colour) override {
        ScaledSurface::text(x, y, s, colour);
        widget_->update();
    }

  private:
    QWidget* widget_;
};

GraphicsRegion::GraphicsRegion(int width, int height, QWidget* parent, double scale)
    : QWidget(parent), backing_(std::make_unique<Backing>(width, height, scale, this)) {
    // paintEvent covers the whole widget itself, so Qt need not erase the background first.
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
double GraphicsRegion::scale() const {
    return backing_->scale();
}

QSize GraphicsRegion::sizeHint() const {
    // The drawing's own size in logical pixels, whatever the screen's scale.
    return QSize(backing_->width(), backing_->height());
}

void GraphicsRegion::paintEvent(QPaintEvent*) {
    QImage view = backing_->image();
    // With the ratio set, drawImage maps device pixels onto logical ones: at scale 2 a 200×100
    // image covers 100×50.
    view.setDevicePixelRatio(backing_->scale());
    QPainter p(this);
    // White shows wherever the widget is larger than the image.
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPointF(0, 0), view);
}

void GraphicsRegion::recordPosition(QPointF pos, Qt::MouseButtons b, Qt::KeyboardModifiers m) {
    int flags = 0;
    if (b & Qt::LeftButton) flags |= platform::kMouseLeft;
    if (b & Qt::RightButton) flags |= platform::kMouseRight;
    if (m & Qt::ShiftModifier) flags |= platform::kMouseShift;
    if (m & Qt::ControlModifier) flags |= platform::kMouseCtrl;
    // The drawing's pixels are logical pixels: the same point at every display scale.
    last_ = platform::MouseState{static_cast<int>(std::floor(pos.x())),
                                 static_cast<int>(std::floor(pos.y())), flags};
    // One counter for all regions keeps serials comparable between regions, and each new event
    // gets a larger one.
    static std::uint64_t events = 0;
    serial_ = ++events;
}

void GraphicsRegion::record(QMouseEvent* event) {
    recordPosition(event->position(), event->buttons(), event->modifiers());
    if (callback_) callback_();
}

void GraphicsRegion::mousePressEvent(QMouseEvent* event) {
    record(event);
    // The event is recorded before the gesture, so the gesture handler sees it as the last event.
    if (event->button() == Qt::MiddleButton) gesture(Gesture::PanStart);
}
void GraphicsRegion::mouseReleaseEvent(QMouseEvent* event) {
    record(event);
    if (event->button() == Qt::MiddleButton) gesture(Gesture::PanEnd);
}
void GraphicsRegion::mouseMoveEvent(QMouseEvent* event) {
    record(event);
    // A move event names no single button, so the held buttons are tested.
    if (event->buttons() & Qt::MiddleButton) gesture(Gesture::PanMove);
}

void GraphicsRegion::wheelEvent(QWheelEvent* event) {
    // 120 units of angle are one notch; fine-stepping wheels send parts of one.
    wheelRest_ += static_cast<float>(event->angleDelta().y()) / 120.0f;
    event->accept();
    if (std::abs(wheelRest_) < 0.25f) return;
    const float steps = wheelRest_;
    wheelRest_ = 0.0f;
    // The position is recorded without calling the mouse callback, so a wheel turn is not reported
    // as a mouse event.
    recordPosition(event->position(), event->buttons(), event->modifiers());
    gesture(Gesture::Wheel, steps);
}
void GraphicsRegion::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is recorded like any press and raises no gesture.
    record(event);
}

} // namespace strakel::qt
