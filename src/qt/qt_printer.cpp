#include "qt/qt_printer.h"

#include <QPrintDialog>

namespace strakel::qt {

QtPrinter::~QtPrinter() {
    // A job left open is abandoned rather than printed.
    if (painter_ && printer_) printer_->abort();
    page_.reset();
    painter_.reset();
}

void QtPrinter::setJobName(std::string_view name) {
    jobName_ = name;
}

bool QtPrinter::openDialog() {
    close();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(QString::fromStdString(jobName_));
    if (!outputFile_.empty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(outputFile_));
    }
    QPrintDialog dialog(printer_.get(), parent_);
    if (dialog.exec() != QDialog::Accepted) {
        printer_.reset();
        return false;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        printer_.reset();
        return false;
    }
    // The printable area in device pixels, as the printer reports its page size.
    const QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
    page_ = std::make_unique<platform::PainterSurface>(*painter_, area.width(), area.height());
    return true;
}

void QtPrinter::close() {
    page_.reset();
    if (painter_) painter_->end(); // ending the painter prints the page
    painter_.reset();
    printer_.reset();
}

} // namespace strakel::qt
