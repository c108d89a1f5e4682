#pragma once
// Declarative dialogs. Each dialog of the program is one Dialog value built in ui/; the window
// renders any of them with one generic renderer, and tests answer them from a script.
//
// Conventions: modal, a caption, fields one per row, buttons right-aligned in the last row with
// "&" marking the accelerator letter, the first button the default. The result is the number of
// the button pressed, counting from 1; closing the dialog gives 0. Fields edit their bound
// variables directly, as the user types.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strakel::ui {

enum class FieldKind {
    Label,   // static text
    Real,    // edit box bound to a double
    Integer, // edit box bound to an int
    Text,    // edit box bound to a std::string
    Check,   // check box bound to an int (0/1)
    List,    // list box: items, selection bound to an int (1-based, 0 none), optional callback
    Radio,   // option buttons: items, selection bound to an int (1-based)
    Spin,    // spin box bound to an int within [minimum, maximum]
    Button,  // push button among the fields; onChange is its action
};

struct Field {
    FieldKind kind = FieldKind::Label;
    std::string label;           // caption before the field, or the check box's text
    double* real = nullptr;      // Real
    int* integer = nullptr;      // Integer, Check, List, Radio, Spin
    std::string* text = nullptr; // Text
    bool readOnly = false;
    // Text: a name of the model, at most kNameFieldLength characters and no apostrophe,
    // which the model file cannot hold.
    bool isName = false;
    int width = 0;                  // characters shown in the edit box; 0 for the default
    int minimum = 0, maximum = 0;   // Spin
    std::vector<std::string> items; // List, Radio
    std::vector<int> rowLengths;    // Radio: buttons per row; empty for one column
    int visibleRows = 6;            // List: rows shown (the list's height)
    int span = 1;                   // columns of the layout the field itself takes
    // Called after the user changes a List selection (or a Check), or presses a Button field.
    // Returning 0 closes the dialog with result 0; any other value keeps it open. Fields, and
    // the items of lists, are redisplayed afterwards because the callback may change them.
    std::function<int()> onChange;
    // Label layout.
    bool centred = false;
    bool bold = false;
    double size = 1.0;  // text size relative to the dialog font
    std::string family; // font family, empty for the dialog font
};

struct Button {
    std::string text; // "&OK", "Ca&ncel"
    int width = 0;    // characters, 0 for the default
    // Optional action: when it returns 0 the dialog closes with this button's number;
    // otherwise the dialog stays open and is redisplayed.
    std::function<int()> action;
    // Closes the dialog without taking the fields, so they are not checked (Cancel).
    bool cancels = false;
};

struct Dialog {
    std::string caption;
    std::vector<std::vector<Field>> rows; // each row holds one field, or a check box and its field
    std::vector<Button> buttons;
    int background = -1; // 0xRRGGBB, -1 for the button-face colour

    // Builders, for short dialog descriptions.
    Dialog& label(std::string text);
    Dialog& centred(std::string text, double size = 1.0, bool bold = false,
                    std::string family = {});
    Dialog& real(std::string label, double& v, bool readOnly = false);
    Dialog& integer(std::string label, int& v, bool readOnly = false, int width = 0);
    Dialog& text(std::string label, std::string& v, bool readOnly = false, int width = 0);
    // A name field: kNameFieldLength characters wide and long, apostrophes refused.
    Dialog& name(std::string label, std::string& v);
    Dialog& check(std::string label, int& v);
    Dialog& list(std::string label, std::vector<std::string> items, int& selection,
                 std::function<int()> onChange = {}, int visibleRows = 6);
    Dialog& radio(std::string label, std::vector<std::string> items, int& selection,
                  std::vector<int> rowLengths = {});
    Dialog& spin(std::string label, int& v, int minimum, int maximum);
    // A button in the rows of fields, which runs its action and leaves the dialog open (unless
    // the action returns 0).
    Dialog& rowButton(std::string text, std::function<int()> action);
    // The last field takes that many columns of the layout.
    Dialog& span(int columns);
    Dialog& button(std::string text, std::function<int()> action = {}, int width = 0);
    // Puts the given field on the same row as the previous one.
    Dialog& sameRow();
};

// Characters of a material, property or coordinate-system name in the model file.
inline constexpr int kNameFieldLength = 16;

// Reading the text of a number field: it must hold exactly one number, with a point for
// decimals. On success the value is set and the result is empty; otherwise the result is
// the message for the user, naming the field.
std::string readRealField(const std::string& fieldName, const std::string& text, double& v);
std::string readIntegerField(const std::string& fieldName, const std::string& text, int& v);
// A name field's text as it may be kept: apostrophes left out, at most kNameFieldLength
// characters.
std::string nameFieldText(const std::string& typed);
// A real value as a person writes it (200000, 0.3, 2.1e+11), in full precision: the
// shortest text that reads back as the same value.
std::string realFieldText(double v);

// Answer of a save prompt.
enum class SaveAnswer { Save, Discard, Cancel };

// What the program asks of the window system's dialogs.
class DialogHost {
  public:
    virtual ~DialogHost() = default;
    // Runs the dialog modally; returns the number of the pressed button (from 1), 0 if closed.
    virtual int run(Dialog& dialog) = 0;
    // File dialogs with a filter such as "FE files" / "*.fei": false when cancelled. The open
    // dialog is captioned as the command that asks ("Open", "Import mesh").
    virtual bool openFile(const std::string& filterName, const std::string& pattern,
                          std::string& path, const std::string& caption) = 0;
    virtual bool saveFile(const std::string& filterName, const std::string& pattern,
                          std::string& path) = 0;
    // A message box with one OK button.
    virtual void message(const std::string& caption, const std::string& text) = 0;
    // Whether to save a changed model first.
    virtual SaveAnswer askSave(const std::string& text) = 0;
};

// The dialog host in use; the window sets a Qt host, tests a scripted one.
DialogHost& dialogs();
void setDialogHost(DialogHost* host);
// How many modal windows (dialogs, messages, file dialogs) the program has shown so far.
long modalWindowsShown();

} // namespace strakel::ui
