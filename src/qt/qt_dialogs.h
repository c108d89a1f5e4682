#pragma once
// The Qt dialog host: renders any dialog description as a modal QDialog, and provides the
// file dialogs and message boxes.
#include "ui/dialog.h"

class QWidget;
class QDialog;

namespace strakel::qt {

class QtDialogs : public ui::DialogHost {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    int run(ui::Dialog& dialog) override;
    bool openFile(const std::string& filterName, const std::string& pattern, std::string& path,
                  const std::string& caption) override;
    bool saveFile(const std::string& filterName, const std::string& pattern,
                  std::string& path) override;
    void message(const std::string& caption, const std::string& text) override;
    ui::SaveAnswer askSave(const std::string& text) override;

    // Builds the QDialog for a description without running it (tests look inside it).
    // The returned dialog's result is the pressed button's number.
    QDialog* build(ui::Dialog& dialog);

  private:
    QWidget* parent_;
};

} // namespace strakel::qt
