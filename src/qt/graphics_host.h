#pragma once
// The Qt graphics host: graphics regions are GraphicsRegion widgets and the printer is the
// system printer. The main window places each new region through the placement callback;
// each region's mouse events report to the callback of its window.
#include <QEventLoop>

#include <functional>
#include <map>
#include <memory>

#include "platform/graphics_host.h"
#include "qt/graphics_region.h"
#include "qt/qt_printer.h"

namespace strakel::qt {

class WidgetGraphicsHost : public platform::GraphicsHost {
  public:
    // Called with each new region and its window number (1-4); the callee gives it a
    // parent and a place. Without a callback regions are top-level widgets.
    using Placement = std::function<void(GraphicsRegion*, int window)>;
    // New regions take the display scale of the primary screen.
    explicit WidgetGraphicsHost(Placement place = {});
    ~WidgetGraphicsHost() override;

    int createRegion(int window, int width, int height) override;
    void closeRegion(int handle) override;
    platform::Surface* surface(int handle) override;
    platform::MouseState mouse(int handle) const override;
    platform::MouseState lastMouse() const override;
    platform::Printer* printer() override { return &printer_; }
    // Runs the event loop until a region has a mouse event; gives nothing once the last
    // region closes or the application quits.
    bool waitMouse(platform::MouseState& m) override;

    GraphicsRegion* region(int handle) const;
    // Device pixels per logical pixel of the regions made from now on.
    void setScale(double scale) { scale_ = scale > 0.0 ? scale : 1.0; }
    double scale() const { return scale_; }
    int regionCount() const { return static_cast<int>(regions_.size()); }

  private:
    Placement place_;
    double scale_ = 1.0;
    int nextHandle_ = 1;
    std::map<int, GraphicsRegion*> regions_; // owned through their Qt parent, or here
    QtPrinter printer_;
    QEventLoop* waiting_ = nullptr; // while a cursor routine waits for the mouse
};

} // namespace strakel::qt
