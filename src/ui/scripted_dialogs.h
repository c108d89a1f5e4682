#pragma once
// A dialog host that answers from a script, for tests and the batch tool. Each dialog run
// takes the next answer in the queue; with none left it is cancelled (result 0).
#include "ui/dialog.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace strakel::ui {

class ScriptedDialogs : public DialogHost {
  public:
    // An answer may edit the dialog's bound variables (through its fields) and returns the
    // button number to press.
    using Answer = std::function<int(Dialog&)>;

    void push(Answer a) { answers_.push_back(std::move(a)); }
    // Presses button n without touching the fields.
    void press(int n) {
        push([n](Dialog&) { return n; });
    }
    void pushPath(std::string p) { paths_.push_back(std::move(p)); }
    void pushSaveAnswer(SaveAnswer a) { saveAnswers_.push_back(a); }

    int run(Dialog& dialog) override;
    bool openFile(const std::string& filterName, const std::string& pattern, std::string& path,
                  const std::string& caption) override;
    bool saveFile(const std::string& filterName, const std::string& pattern,
                  std::string& path) override;
    void message(const std::string& caption, const std::string& text) override;
    SaveAnswer askSave(const std::string& text) override;

    // What was shown: captions of the dialogs run and the texts of the messages.
    std::vector<std::string> captions;
    std::vector<std::string> messages;
    std::vector<std::string> fileCaptions; // of the open file dialogs
    std::size_t pending() const { return answers_.size(); }

    // Finds the field with the given label in a dialog, or nullptr.
    static Field* find(Dialog& d, const std::string& label);

  private:
    bool takePath(std::string& path);

    std::deque<Answer> answers_;
    std::deque<std::string> paths_;
    std::deque<SaveAnswer> saveAnswers_;
};

} // namespace strakel::ui
