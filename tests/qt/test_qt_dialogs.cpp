/*
 * Tests the Qt host that turns a ui::Dialog description into a QDialog. The dialog's fields are
 * bound to the caller's variables, and exec returns the number of the pressed button, counted from
 * 1, or 0 when a list callback closes it. QDialog::exec blocks, so every press is queued with a
 * QTimer and runs inside the dialog's own event loop. The later tests open whole dialogs through
 * ui commands after setDialogHost, so they set the model store globals and LOADS first and reset
 * them at the end.
 */
#include "qt/qt_dialogs.h"

#include "model/store.h"
#include "ui/commands.h"
#include "ui/elements.h"
#include "ui/import_groups.h"
#include "ui/restraints.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Matches the full button text, & mnemonic marker included, and returns the first match or
// nullptr; callers assert on the result before using it.
QPushButton* buttonNamed(QDialog* d, const QString& text) {
    for (auto* b : d->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

TEST(QtDialogs, RendersFieldsAndReturnsPressedButtonNumber) {
    double e = 2.1e11;
    int n = 7;
    std::string name = "Steel";
    int on = 0;
    strakel::ui::Dialog d;
    d.caption = "Material properties";
    // Fields appear as line edits in the order they are added; the check box is not a line edit,
    // so three edits are expected. The true passed to integer makes that edit read-only, as the
    // later assertion shows.
    d.real("Elasticity", e).integer("Number:", n, true, 3).text("Name", name).check("Shrink", on);
    d.button("&Create").button("Ca&ncel");

    strakel::qt::QtDialogs host;
    std::unique_ptr<QDialog> dlg(host.build(d));
    EXPECT_EQ(dlg->windowTitle(), "Material properties");
    EXPECT_EQ(dlg->pos(), QPoint(10, 10));
    auto edits = dlg->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 3);
    EXPECT_EQ(edits[0]->text(), "2.1e+11");
    EXPECT_EQ(edits[1]->text(), "7");
    EXPECT_TRUE(edits[1]->isReadOnly());
    EXPECT_EQ(edits[2]->text(), "Steel");

    // Typing edits the bound variables directly.
    edits[0]->setFocus();
    edits[0]->selectAll();
    edits[0]->insert("1000");
    edits[2]->selectAll();
    edits[2]->insert("Alloy");
    // Clicking the check box flips the bound int from 0 to 1.
    dlg->findChild<QCheckBox*>()->click();
    EXPECT_DOUBLE_EQ(e, 1000.0);
    EXPECT_EQ(name, "Alloy");
    EXPECT_EQ(on, 1);

    auto* create = buttonNamed(dlg.get(), "&Create");
    auto* cancel = buttonNamed(dlg.get(), "Ca&ncel");
    ASSERT_TRUE(create && cancel);
    // The first button added becomes the default button, so Enter presses Create.
    EXPECT_TRUE(create->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    // A zero-delay timer fires only once exec has started its loop; Cancel is the second button,
    // so exec returns 2.
    QTimer::singleShot(0, cancel, &QPushButton::click);
    EXPECT_EQ(dlg->exec(), 2);
}

TEST(QtDialogs, ListCallbackRefreshesFieldsOrClosesWithZero) {
    int sel = 0;
    double shown = 0.0;
    const double values[] = {10.0, 20.0, 30.0};
    strakel::ui::Dialog d;
    d.caption = "Pick";
    // The bound selection is 1-based, so row 1 stores sel 2. The callback refreshes the fields
    // from the bound values, and a return of 0 closes the dialog with result 0.
    d.list("Materials", {"a", "b", "c"}, sel, [&] {
        shown = values[sel - 1];
        return sel == 3 ? 0 : 1;
    });
    d.real("Value", shown, true);
    d.button("&OK");
    strakel::qt::QtDialogs host;
    std::unique_ptr<QDialog> dlg(host.build(d));
    auto* list = dlg->findChild<QListWidget*>();
    auto* edit = dlg->findChild<QLineEdit*>();
    ASSERT_TRUE(list && edit);
    // Row 1 gives sel 2, so shown becomes values[1] = 20, and the read-only edit is rewritten to
    // "20" without any press.
    list->setCurrentRow(1);
    EXPECT_EQ(sel, 2);
    EXPECT_EQ(edit->text(), "20");
    // Row 2 gives sel 3, so the callback returns 0 and exec ends with 0 even though no button was
    // pressed.
    QTimer::singleShot(0, list, [list] { list->setCurrentRow(2); });
    EXPECT_EQ(dlg->exec(), 0);
    EXPECT_EQ(sel, 3);
}

TEST(QtDialogs, RadioGroupFillsItsRowsAndSetsTheSelection) {
    int component = 6;
    strakel::ui::Dialog d;
    d.caption = "Components";
    // Row widths {4, 3, 2} lay the nine choices out as rows of 4, 3 and 2. The bound value 6 is
    // 1-based, so buttons[5] starts checked.
    d.radio("", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, component, {4, 3, 2});
    d.button("&OK");
    strakel::qt::QtDialogs host;
    std::unique_ptr<QDialog> dlg(host.build(d));
    auto buttons = dlg->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 9);
    auto* grid = qobject_cast<QGridLayout*>(buttons[0]->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    auto cell = [&](int k) {
        int r, c, rs, cs;
        grid->getItemPosition(grid->indexOf(buttons[k]), &r, &c, &rs, &cs);
        return std::make_pair(r, c);
    };
    // Button 3 is the last of row 0 at column 3, and button 4 opens row 1 at column 0.
    EXPECT_EQ(cell(3), std::make_pair(0, 3));
    EXPECT_EQ(cell(4), std::make_pair(1, 0));
    EXPECT_EQ(cell(6), std::make_pair(1, 2));
    EXPECT_EQ(cell(8), std::make_pair(2, 1));
    EXPECT_TRUE(buttons[5]->isChecked());
    // Clicking buttons[1] stores 2 because the stored value is 1-based.
    buttons[1]->click();
    EXPECT_EQ(component, 2);
}

namespace {

// Runs the dialog, pressing `press` once; a message box that opens is read and closed, then
// the focused field is noted and `then` pressed.
struct Pressed {
    // Stays -1 only if exec never returns; otherwise it holds exec's result.
    int result = -1;
    QString message;
    QWidget* focused = nullptr;
    // Recorded only after a message box has been answered, so it stays false when the press is
    // accepted and the dialog closes.
    bool stayedOpen = false;
};
// A 5 ms poll runs as a small state machine. Step 0 queues the first press. Any message box found
// on top is read and dismissed. Once a message has been seen, step 1 records the dialog's
// visibility and focus, then queues the second press. Without a message, step 2 is never reached,
// because the accepted press already ended exec.
Pressed pressAndAnswer(QDialog* dlg, QPushButton* press, QPushButton* then) {
    Pressed p;
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The message box is modal above the dialog, so it is the active modal widget while it is
        // open.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            p.message = box->text();
            box->done(QMessageBox::Ok);
            return;
        }
        // Presses run outside the poll, which does not fire again while its call runs.
        if (step == 0) {
            step = 1;
            QTimer::singleShot(0, press, &QPushButton::click);
        } else if (step == 1 && !p.message.isEmpty()) {
            step = 2;
            p.stayedOpen = dlg->isVisible();
            p.focused = dlg->focusWidget();
            // A null then leaves a refused dialog open, so callers pass nullptr only when they
            // expect no message.
            if (then) QTimer::singleShot(0, then, &QPushButton::click);
        }
    });
    poll.start(5);
    // The poll is a local object, so its timer stops when the function returns.
    p.result = dlg->exec();
    return p;
}

} // namespace

// Number fields take exactly one number with a point for decimals: anything else refuses the
// button with a message naming the field, keeps the dialog open on that field and stores no
// field at all; Cancel closes without a check.
TEST(QtDialogs, NumberFieldsThatDoNotReadRefuseTheButtonAndStoreNothing) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"0,3", "Poissons ratio: '0,3' is not a number: use a point for decimals"},
        {"2x", "Poissons ratio: '2x' is not a number"},
        {"abc", "Poissons ratio: 'abc' is not a number"},
        {"0.3 0.4", "Poissons ratio: '0.3 0.4' is not a number"},
        {"", "Poissons ratio: a number is needed"},
    };
    // Each case builds a fresh dialog and fresh variables, so no refusal carries over into the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        int number = 3;
        std::string name = "Steel";
        double e = 200000.0, nu = 0.25;
        strakel::ui::Dialog d;
        d.caption = "Create Material Definition";
        d.integer("Number:", number, true, 3).name("Material name", name);
        d.real("Elasticity", e).real("Poissons ratio", nu);
        d.button("&Create").button("Ca&ncel");
        strakel::qt::QtDialogs host;
        std::unique_ptr<QDialog> dlg(host.build(d));
        // The four edits are, in order: number, material name, elasticity and Poisson's ratio.
        auto edits = dlg->findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 4);
        edits[3]->selectAll();
        edits[3]->insert(c.typed);
        // Elasticity gets a valid "7", yet e must still equal 200000 afterwards. This shows a
        // single bad field blocks storing every field.
        edits[2]->selectAll();
        edits[2]->insert("7");
        const Pressed p = pressAndAnswer(dlg.get(), buttonNamed(dlg.get(), "&Create"),
                                         buttonNamed(dlg.get(), "Ca&ncel"));
        EXPECT_EQ(p.message, c.message);
        EXPECT_TRUE(p.stayedOpen);
        EXPECT_EQ(p.focused, edits[3]);
        // The result is 2 because Cancel, queued after the message, is what closed the dialog.
        EXPECT_EQ(p.result, 2);
        EXPECT_EQ(e, 200000.0) << "no field is stored while one does not read";
        EXPECT_EQ(nu, 0.25);
    }

    double e = 200000.0, nu = 0.25;
    strakel::ui::Dialog d;
    d.caption = "Create Material Definition";
    d.real("Elasticity", e).real("Poissons ratio", nu);
    d.button("&Create").button("Ca&ncel");
    strakel::qt::QtDialogs host;
    std::unique_ptr<QDialog> dlg(host.build(d));
    auto edits = dlg->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    // 200000 is shown without an exponent, while 2.1e11 in the first test shows as "2.1e+11".
    EXPECT_EQ(edits[0]->text(), "200000") << "written as a person writes it";
    EXPECT_EQ(edits[1]->text(), "0.25");
    edits[1]->selectAll();
    edits[1]->insert("0,3");
    // Cancel with the unreadable "0,3" still closes the dialog with 2 and shows no message.
    EXPECT_EQ(pressAndAnswer(dlg.get(), buttonNamed(dlg.get(), "Ca&ncel"), nullptr).result, 2);
    edits[1]->selectAll();
    // Spaces around a single number are accepted, so " 0.3 " stores 0.3 and Create returns 1.
    edits[1]->insert(" 0.3 ");
    const Pressed ok = pressAndAnswer(dlg.get(), buttonNamed(dlg.get(), "&Create"), nullptr);
    EXPECT_EQ(ok.result, 1);
    EXPECT_TRUE(ok.message.isEmpty());
    EXPECT_EQ(nu, 0.3);
}

// A name holds at most 16 characters and no apostrophe: one typed is left out at once and
// the dialog says so; read-only fields never take the focus.
TEST(QtDialogs, NameFieldsRefuseApostrophesAndKeepSixteenCharacters) {
    int number = 2;
    std::string name = "Matl prop   2";
    strakel::ui::Dialog d;
    d.caption = "Modify Material Values";
    d.integer("Number:", number, true, 3).name("Material name", name);
    d.button("&OK").button("Ca&ncel");
    strakel::qt::QtDialogs host;
    std::unique_ptr<QDialog> dlg(host.build(d));
    auto edits = dlg->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(edits[0]->focusPolicy(), Qt::NoFocus);
    // The note label is found by its object name and stays hidden until an input is refused.
    auto* note = dlg->findChild<QLabel*>("note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());
    edits[1]->selectAll();
    // The assertions show the 16-character cap applies to the typed text, apostrophe included.
    // "Steel's grade 35" fits, and dropping the apostrophe then leaves the 15 characters "Steels
    // grade 35".
    edits[1]->insert("Steel's grade 355 annealed");
    EXPECT_EQ(edits[1]->text(), "Steels grade 35");
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains("apostrophe"));
    // Moves the cursor to the end without selecting, so the next insert appends. Only "5" fits
    // within 16 characters, which gives "Steels grade 355".
    edits[1]->end(false);
    edits[1]->insert("5 annealed");
    const Pressed p = pressAndAnswer(dlg.get(), buttonNamed(dlg.get(), "&OK"), nullptr);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(name, "Steels grade 355");
}

// The element settings dialog as the user sees it: three lists five rows high and sixteen
// characters wide, each New button below its list inside the dialog, which stays open while a
// material is created and then lists it.
TEST(QtDialogs, ElementSettingsCreateAMaterialWithoutLeavingTheDialog) {
    using namespace strakel;
    // NEW_SYSTEM resets the store, and the two lines after it add a second material named "Steel".
    // The first material keeps the name "Matl prop   1" that the expected list shows.
    model::NEW_SYSTEM();
    model::DATA2.NCONT(model::TOTMAT) = 2;
    model::DATA3.MAT_NAME(2) = "Steel";
    qt::QtDialogs host;
    // With the Qt host installed, CREATE_ELEMENT's dialogs become real modal QDialogs, which the
    // timer below answers.
    ui::setDialogHost(&host);

    QDialog* settings = nullptr;
    int settingsShown = 0, materialDialogs = 0;
    QStringList before, after;
    QString bottomButtons;
    int listHeight = 0, rowHeight = 0, listWidth = 0, nameWidth = 0;
    bool buttonUnderList = false;
    Qt::FocusPolicy idFocus = Qt::StrongFocus;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The "answered" property stops one dialog instance from being pressed again on later
        // ticks while its queued press is pending.
        if (!dlg || !dlg->isVisible() || dlg->property("answered").toBool()) return;
        // Buttons are pressed from the event loop: a dialog they open runs its own.
        auto press = [dlg](const QString& text, bool last = true) {
            // New material passes last = false, so the settings dialog is not marked and can be
            // handled again once the material dialog closes.
            if (last) dlg->setProperty("answered", true);
            QTimer::singleShot(0, buttonNamed(dlg, text), &QPushButton::click);
        };
        // Comparing with settings measures the dialog only the first time it is seen;
        // settingsShown counts distinct settings dialogs, and 1 means the dialog was never
        // rebuilt.
        if (dlg->windowTitle() == "Element properties" && dlg != settings) {
            settings = dlg;
            ++settingsShown;
            auto lists = dlg->findChildren<QListWidget*>();
            ASSERT_EQ(lists.size(), 3);
            // The second of the three lists holds the materials.
            QListWidget* materials = lists[1];
            for (int i = 0; i < materials->count(); ++i)
                before << materials->item(i)->text();
            listHeight = materials->height();
            rowHeight = materials->sizeHintForRow(0);
            listWidth = materials->width();
            nameWidth = materials->fontMetrics().averageCharWidth() * 16;
            for (auto* b : dlg->findChildren<QPushButton*>())
                if (b->y() > materials->y() + materials->height()) {
                    if (b->text() == "New material")
                        buttonUnderList = b->x() >= materials->x() &&
                                          b->x() < materials->x() + materials->width();
                }
            auto* grid = qobject_cast<QGridLayout*>(dlg->layout());
            // The last item of the dialog's grid is taken as the bottom row of buttons; the list
            // buttons must not be in it.
            auto* bottom = grid->itemAt(grid->count() - 1)->layout();
            for (int i = 0; bottom && i < bottom->count(); ++i)
                if (auto* b = qobject_cast<QPushButton*>(bottom->itemAt(i)->widget()))
                    bottomButtons += b->text() + ";";
            for (auto* e : dlg->findChildren<QLineEdit*>())
                if (e->isReadOnly()) idFocus = e->focusPolicy();
            press("New material", false);
        } else if (dlg->windowTitle() == "Create Material Definition") {
            // The first material dialog gets a name in edit 1 and is created. Any later material
            // dialog is cancelled.
            if (materialDialogs++ == 0) {
                dlg->findChildren<QLineEdit*>()[1]->setText("Concrete");
                press("&Create");
            } else {
                press("Ca&ncel");
            }
        } else if (dlg == settings && materialDialogs == 2) {
            QListWidget* materials = dlg->findChildren<QListWidget*>()[1];
            for (int i = 0; i < materials->count(); ++i)
                after << materials->item(i)->text();
            press("&OK");
        }
    });
    timer.start(20);
    // Blocks until the settings dialog and every dialog it opened have closed; the timer answers
    // them meanwhile.
    ui::CREATE_ELEMENT(ui::kRightButton, 0.0f, 0.0f);
    timer.stop();
    ui::setDialogHost(nullptr);

    EXPECT_EQ(settingsShown, 1) << "the dialog is not closed and opened again";
    EXPECT_EQ(before, QStringList({"Matl prop   1", "Steel"}));
    EXPECT_EQ(after, QStringList({"Matl prop   1", "Steel", "Concrete"}));
    EXPECT_EQ(model::DATA2.NCONT(model::TOTMAT), 3);
    EXPECT_EQ(bottomButtons, "&OK;Ca&ncel;");
    EXPECT_TRUE(buttonUnderList);
    EXPECT_GE(listHeight, 5 * rowHeight);
    EXPECT_LT(listHeight, 6 * rowHeight);
    EXPECT_GE(listWidth, nameWidth);
    EXPECT_LT(listWidth, 2 * nameWidth);
    EXPECT_EQ(idFocus, Qt::NoFocus);
    model::NEW_SYSTEM();
}

// The settings of Create / Loads reach the mode only through OK: typed and dismissed with Esc,
// they leave the loads a click sets as they were.
TEST(QtDialogs, LoadSettingsTypedAndDismissedChangeNothing) {
    namespace ui = strakel::ui;
    strakel::qt::QtDialogs host;
    ui::setDialogHost(&host);
    ui::LOADS = {};
    auto typeInto = [](const char* x, const char* y, bool ok) {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        auto edits = dlg->findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 2);
        // Key by key, as typed: "4,5" reads as a number after its first key.
        for (auto [edit, text] : {std::pair{edits[0], x}, std::pair{edits[1], y}}) {
            edit->selectAll();
            for (const QChar key : QString(text))
                edit->insert(key);
        }
        if (ok) {
            buttonNamed(dlg, "&OK")->click();
        } else {
            // Escape sent to a QDialog rejects it, so none of the typed values reach LOADS.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dlg, &esc);
        }
    };
    // Queued before CREATE_LOAD so the typing runs inside the dialog's exec.
    QTimer::singleShot(0, [&] { typeInto("4,5", "7", false); });
    ui::CREATE_LOAD(ui::kRightButton, 0.0f, 0.0f);
    // Both values still hold the zeros from the reset above.
    EXPECT_EQ(ui::LOADS.XVAL, 0.0);
    EXPECT_EQ(ui::LOADS.YVAL, 0.0);
    QTimer::singleShot(0, [&] { typeInto("4.5", "7", true); });
    ui::CREATE_LOAD(ui::kRightButton, 0.0f, 0.0f);
    EXPECT_EQ(ui::LOADS.XVAL, 4.5);
    EXPECT_EQ(ui::LOADS.YVAL, 7.0);
    ui::setDialogHost(nullptr);
    ui::LOADS = {};
}

// The import dialog of a mesh with a surface and a curve group shows every label whole, even
// where its natural width is more than the two thirds of the screen a new window takes.
TEST(QtDialogs, TheImportDialogShowsWholeLabels) {
    strakel::ui::ImportChoices choices;
    choices.groups.push_back({"plate with a long name", 2, "", "", "", 1, "", "", ""});
    choices.groups.push_back({"bolts", 1, "", "", "", 1, "", "", ""});
    strakel::ui::Dialog d = strakel::ui::importGroupsDialog(choices);
    strakel::qt::QtDialogs host;
    std::unique_ptr<QDialog> dlg(host.build(d));
    // The dialog is shown and events are processed so the layouts assign real sizes before they
    // are measured.
    dlg->show();
    QApplication::processEvents();
    const QRect inside = dlg->rect();
    const auto radios = dlg->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 7);
    for (QRadioButton* r : radios) {
        EXPECT_GE(r->width(), r->sizeHint().width()) << r->text().toStdString();
        EXPECT_TRUE(inside.contains(QRect(r->mapTo(dlg.get(), QPoint(0, 0)), r->size())))
            << r->text().toStdString();
    }
    for (QLabel* l : dlg->findChildren<QLabel*>()) {
        // Hidden labels, such as a note that is not showing, are skipped, since their size is not
        // laid out.
        if (!l->isVisible()) continue;
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    }
    for (QLineEdit* e : dlg->findChildren<QLineEdit*>())
        EXPECT_TRUE(inside.contains(QRect(e->mapTo(dlg.get(), QPoint(0, 0)), e->size())));
    dlg->hide();
}
