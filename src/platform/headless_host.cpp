/*
 * Implements the host and printer that need no display. Regions live in a map under handles
 * counted up from 1, each with its own surface, and mouse events are kept per handle in a separate
 * map. A printer dialog creates a fresh page, and close moves it to the last printed page.
 */
#include "platform/headless_host.h"

#if STRAKEL_WITH_QT
#include "platform/raster_surface.h"
#endif

namespace strakel::platform {

std::unique_ptr<Surface> makeSurface(SurfaceKind kind, int width, int height) {
#if STRAKEL_WITH_QT
    if (kind == SurfaceKind::Raster) return std::make_unique<RasterSurface>(width, height);
#else
    (void)kind;
#endif
    return std::make_unique<RecordingSurface>(width, height);
}

bool HeadlessPrinter::openDialog() {
    if (!answer_) return false;
    page_ = makeSurface(kind_, width_, height_);
    return true;
}

void HeadlessPrinter::close() {
    if (!page_) return;
    // page_ is empty after the move, so the page sizes read 0 until the next dialog.
    last_ = std::move(page_);
    ++printed_;
}

int HeadlessHost::createRegion(int window, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Handles are never reused, even after closeRegion.
    const int handle = nextHandle_++;
    regions_[handle] = Region{window, makeSurface(kind_, width, height)};
    return handle;
}

void HeadlessHost::closeRegion(int handle) {
    regions_.erase(handle);
    // The region's last mouse event goes too, so mouse() gives the default state for the closed
    // handle.
    mice_.erase(handle);
}

Surface* HeadlessHost::surface(int handle) {
    auto it = regions_.find(handle);
    return it == regions_.end() ? nullptr : it->second.surface.get();
}

MouseState HeadlessHost::mouse(int handle) const {
    auto it = mice_.find(handle);
    return it == mice_.end() ? MouseState{} : it->second;
}

bool HeadlessHost::waitMouse(MouseState& m) {
    if (queued_.empty()) return false;
    const auto [handle, state] = queued_.front();
    queued_.pop_front();
    setMouse(handle, state);
    m = state;
    return true;
}

int HeadlessHost::windowOf(int handle) const {
    auto it = regions_.find(handle);
    return it == regions_.end() ? 0 : it->second.window;
}

} // namespace strakel::platform
