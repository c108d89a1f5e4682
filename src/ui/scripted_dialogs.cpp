/*
 * Stands in for a user by replaying queued replies and logging what was shown. Dialog runs, file
 * dialogs and save questions each take from their own queue, and an empty queue means cancel (0,
 * false or Cancel). Captions and message texts collect in public lists for later checks.
 */
#include "ui/scripted_dialogs.h"

namespace strakel::ui {

int ScriptedDialogs::run(Dialog& dialog) {
    captions.push_back(dialog.caption);
    // The caption is logged before the queue is checked, so a run that gets cancelled is still
    // recorded.
    if (answers_.empty()) return 0;
    // The answer is moved out before pop_front, because popping destroys the front element.
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a(dialog);
}

bool ScriptedDialogs::openFile(const std::string&, const std::string&, std::string& path,
                               const std::string& caption) {
    fileCaptions.push_back(caption);
    return takePath(path);
}

// openFile and saveFile share this one queue, so paths are used in call order. On an empty queue,
// path is left as it was.
bool ScriptedDialogs::takePath(std::string& path) {
    if (paths_.empty()) return false;
    path = paths_.front();
    paths_.pop_front();
    return true;
}

bool ScriptedDialogs::saveFile(const std::string&, const std::string&, std::string& path) {
    return takePath(path);
}

void ScriptedDialogs::message(const std::string& caption, const std::string& text) {
    messages.push_back(caption + ": " + text);
}

SaveAnswer ScriptedDialogs::askSave(const std::string& text) {
    messages.push_back(text);
    if (saveAnswers_.empty()) return SaveAnswer::Cancel;
    SaveAnswer a = saveAnswers_.front();
    saveAnswers_.pop_front();
    return a;
}

// Returns the first field with that label, searching rows in order.
Field* ScriptedDialogs::find(Dialog& d, const std::string& label) {
    for (auto& row : d.rows)
        for (auto& f : row)
            if (f.label == label) return &f;
    return nullptr;
}

} // namespace strakel::ui
