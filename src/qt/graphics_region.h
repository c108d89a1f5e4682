#pragma once
// The graphics region: a widget whose picture lives in a QImage backing store of device
// pixels, drawn on through a surface of logical pixels (each covering a block of device
// pixels at a display scale above 1) and blitted in paintEvent. Every mouse event
// is recorded as the region's last event and then reported to the region's callback.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/mouse.h"
#include "platform/surface.h"

namespace strakel::qt {

class GraphicsRegion : public QWidget {
    Q_OBJECT
  public:
    // A region of width x height logical pixels, backed by scale times as many device
    // pixels in each direction.
    GraphicsRegion(int width, int height, QWidget* parent = nullptr, double scale = 1.0);
    ~GraphicsRegion() override;

    platform::Surface& surface();
    // The backing store as drawn so far, in device pixels.
    const QImage& image() const;
    // Device pixels per logical pixel.
    double scale() const;
    platform::MouseState lastEvent() const { return last_; }
    // Increases with every mouse event of any region: the latest region has the largest.
    std::uint64_t eventSerial() const { return serial_; }
    void setMouseCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    // The wheel and the middle button, reported after the event is recorded as the last one:
    // a wheel turn in notches (positive away from the user), a middle-button press, drag step
    // and release.
    enum class Gesture { Wheel, PanStart, PanMove, PanEnd };
    void setGestureCallback(std::function<void(Gesture, float)> callback) {
        gesture_ = std::move(callback);
    }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct Raster;
    class Backing;
    void record(QMouseEvent* event);
    void recordPosition(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
    void gesture(Gesture g, float value = 0.0f) {
        if (gesture_) gesture_(g, value);
    }
    std::unique_ptr<Backing> backing_;
    platform::MouseState last_;
    std::uint64_t serial_ = 0;
    std::function<void()> callback_;
    std::function<void(Gesture, float)> gesture_;
    float wheelRest_ = 0.0f; // a part of a notch left by a fine-stepping wheel
};

} // namespace strakel::qt
