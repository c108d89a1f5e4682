#pragma once
// The graphics region: a widget whose picture lives in a QImage backing store of device
// pixels, drawn on through the raster surface and blitted in paintEvent. Every mouse event
// is recorded as the region's last event and then reported to the region's callback.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/mouse.h"
#include "platform/raster_surface.h"

namespace strakel::qt {

class GraphicsRegion : public QWidget {
    Q_OBJECT
  public:
    // A region of width x height device pixels.
    GraphicsRegion(int width, int height, QWidget* parent = nullptr);
    ~GraphicsRegion() override;

    platform::Surface& surface();
    // The backing store as drawn so far.
    const QImage& image() const;
    platform::MouseState lastEvent() const { return last_; }
    // Increases with every mouse event of any region: the latest region has the largest.
    std::uint64_t eventSerial() const { return serial_; }
    void setMouseCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    class Backing;
    void record(QMouseEvent* event);
    std::unique_ptr<Backing> backing_;
    platform::MouseState last_;
    std::uint64_t serial_ = 0;
    std::function<void()> callback_;
};

} // namespace strakel::qt
