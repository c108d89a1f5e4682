#pragma once
// The platform printer: one page per job, drawn on like a graphics region.
#include <string_view>

#include "platform/surface.h"

namespace strakel::platform {

class Printer {
  public:
    virtual ~Printer() = default;
    virtual void setJobName(std::string_view name) = 0;
    // Shows the printer dialog; false when the user cancels it. On true a page is open.
    virtual bool openDialog() = 0;
    // Page size in device pixels (the printable area); 0 while no page is open.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    // The open page, or nullptr while none is open.
    virtual Surface* page() = 0;
    // Ends the job: the page is printed and closed.
    virtual void close() = 0;
};

} // namespace strakel::platform
