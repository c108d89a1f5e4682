#pragma once
// A graphics host without a display, for the batch tool and tests: its regions and printer
// pages are recording or raster surfaces, and mouse events are set by the caller.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/graphics_host.h"
#include "platform/recording_surface.h"

namespace strakel::platform {

enum class SurfaceKind { Recording, Raster };

// A raster surface needs QtGui; a build without Qt makes a recording surface instead.
std::unique_ptr<Surface> makeSurface(SurfaceKind kind, int width, int height);

class HeadlessPrinter : public Printer {
  public:
    HeadlessPrinter(int pageWidth, int pageHeight, SurfaceKind kind = SurfaceKind::Recording)
        : width_(pageWidth), height_(pageHeight), kind_(kind) {}
    // What the next printer dialogs answer: true prints, false cancels.
    void answerDialog(bool ok) { answer_ = ok; }

    void setJobName(std::string_view name) override { jobName_ = name; }
    bool openDialog() override;
    int pageWidth() const override { return page_ ? width_ : 0; }
    int pageHeight() const override { return page_ ? height_ : 0; }
    Surface* page() override { return page_.get(); }
    void close() override;

    const std::string& jobName() const { return jobName_; }
    int pagesPrinted() const { return printed_; }
    // The page printed last (nullptr before the first).
    const Surface* lastPage() const { return last_.get(); }

  private:
    int width_;
    int height_;
    SurfaceKind kind_;
    bool answer_ = true;
    std::string jobName_;
    std::unique_ptr<Surface> page_;
    std::unique_ptr<Surface> last_;
    int printed_ = 0;
};

class HeadlessHost : public GraphicsHost {
  public:
    explicit HeadlessHost(SurfaceKind kind = SurfaceKind::Recording) : kind_(kind) {}
    int createRegion(int window, int width, int height) override;
    void closeRegion(int handle) override;
    Surface* surface(int handle) override;
    MouseState mouse(int handle) const override;
    MouseState lastMouse() const override { return mouse(lastHandle_); }
    Printer* printer() override { return printer_; }

    // Records a mouse event as the region's last one.
    void setMouse(int handle, const MouseState& m) {
        mice_[handle] = m;
        lastHandle_ = handle;
    }
    // A mouse event as the window system delivers it: recorded, then reported to the callback
    // of the region's window.
    void sendMouse(int handle, const MouseState& m) {
        setMouse(handle, m);
        reportMouse(windowOf(handle));
    }
    void setPrinter(Printer* p) { printer_ = p; }
    // Events that the next waits give, in order, each as an event of its region; with none
    // left a wait gives nothing.
    void queueMouse(int handle, const MouseState& m) { queued_.push_back({handle, m}); }
    std::size_t queuedMice() const { return queued_.size(); }
    bool waitMouse(MouseState& m) override;
    int regionCount() const { return static_cast<int>(regions_.size()); }
    // The window number a region was created for; 0 for an unknown handle.
    int windowOf(int handle) const;

  private:
    struct Region {
        int window = 0;
        std::unique_ptr<Surface> surface;
    };
    SurfaceKind kind_;
    int nextHandle_ = 1;
    int lastHandle_ = 0;
    std::map<int, Region> regions_;
    std::map<int, MouseState> mice_;
    std::deque<std::pair<int, MouseState>> queued_;
    Printer* printer_ = nullptr;
};

} // namespace strakel::platform
