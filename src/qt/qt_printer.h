#pragma once
// The system printer: its dialog, one page drawn through a painter, printed on close.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/painter_surface.h"
#include "platform/printer.h"

class QWidget;

namespace strakel::qt {

class QtPrinter : public platform::Printer {
  public:
    explicit QtPrinter(QWidget* dialogParent = nullptr) : parent_(dialogParent) {}
    ~QtPrinter() override;
    void setJobName(std::string_view name) override;
    // Preselects printing to a PDF file; the printer dialog still opens and may change it.
    void setOutputFile(std::string path) { outputFile_ = std::move(path); }
    bool openDialog() override;
    int pageWidth() const override { return page_ ? page_->width() : 0; }
    int pageHeight() const override { return page_ ? page_->height() : 0; }
    platform::Surface* page() override { return page_.get(); }
    void close() override;

  private:
    QWidget* parent_;
    std::string jobName_;
    std::string outputFile_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<platform::PainterSurface> page_;
};

} // namespace strakel::qt
