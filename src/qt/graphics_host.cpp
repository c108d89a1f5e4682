/*
 * Hands out GraphicsRegion widgets under integer handles that count up from 1 and are never
 * reused, tracking them in regions_. Each region's mouse callback does one of two things: while
 * waitMouse is running a nested event loop, it ends that loop with exit code 0; otherwise it
 * reports to its window through reportMouse. Closing the last region or destroying the host ends a
 * pending wait with code 1. lastMouse picks the region whose event serial is largest.
 */
#include "qt/graphics_host.h"

#include <QGuiApplication>
#include <QScreen>

namespace strakel::qt {

WidgetGraphicsHost::WidgetGraphicsHost(Placement place) : place_(std::move(place)) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setScale(screen->devicePixelRatio());
}

WidgetGraphicsHost::~WidgetGraphicsHost() {
    // A wait still pending is ended as a failure. Only regions without a Qt parent are deleted
    // here; the others belong to their parent.
    if (waiting_) waiting_->exit(1);
    for (auto& [handle, region] : regions_)
        if (!region->parent()) delete region;
}

int WidgetGraphicsHost::createRegion(int window, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    auto owned = std::make_unique<GraphicsRegion>(width, height, nullptr, scale_);
    GraphicsRegion* region = owned.release(); // handed to its Qt parent or kept here
    const int handle = nextHandle_++;
    regions_[handle] = region;
    region->setMouseCallback([this, window] {
        if (waiting_)
            waiting_->exit(0);
        else
            reportMouse(window);
    });
    if (place_) place_(region, window);
    return handle;
}

void WidgetGraphicsHost::closeRegion(int handle) {
    auto it = regions_.find(handle);
    if (it == regions_.end()) return;
    // Deletion waits for the event loop, while hide() takes the region out of view at once.
    it->second->deleteLater();
    it->second->hide();
    regions_.erase(it);
    if (waiting_ && regions_.empty()) waiting_->exit(1);
}

bool WidgetGraphicsHost::waitMouse(platform::MouseState& m) {
    // A wait with no regions could never end, and a nested wait is refused.
    if (regions_.empty() || waiting_) return false;
    QEventLoop loop;
    waiting_ = &loop;
    const int result = loop.exec();
    waiting_ = nullptr;
    // Exit code 1 comes from a closed last region or the destructor, not from the mouse.
    if (result != 0) return false;
    m = lastMouse();
    return true;
}

platform::Surface* WidgetGraphicsHost::surface(int handle) {
    GraphicsRegion* r = region(handle);
    return r ? &r->surface() : nullptr;
}

platform::MouseState WidgetGraphicsHost::mouse(int handle) const {
    GraphicsRegion* r = region(handle);
    return r ? r->lastEvent() : platform::MouseState{};
}

platform::MouseState WidgetGraphicsHost::lastMouse() const {
    const GraphicsRegion* latest = nullptr;
    for (const auto& [handle, region] : regions_)
        if (!latest || region->eventSerial() > latest->eventSerial()) latest = region;
    return latest ? latest->lastEvent() : platform::MouseState{};
}

GraphicsRegion* WidgetGraphicsHost::region(int handle) const {
    auto it = regions_.find(handle);
    return it == regions_.end() ? nullptr : it->second;
}

} // namespace strakel::qt
