#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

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
    dlg->findChild<QCheckBox*>()->click();
    EXPECT_DOUBLE_EQ(e, 1000.0);
    EXPECT_EQ(name, "Alloy");
    EXPECT_EQ(on, 1);

    auto* create = buttonNamed(dlg.get(), "&Create");
    auto* cancel = buttonNamed(dlg.get(), "Ca&ncel");
    ASSERT_TRUE(create && cancel);
    EXPECT_TRUE(create->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    QTimer::singleShot(0, cancel, &QPushButton::click);
    EXPECT_EQ(dlg->exec(), 2);
}

TEST(QtDialogs, ListCallbackRefreshesFieldsOrClosesWithZero) {
    int sel = 0;
    double shown = 0.0;
    const double values[] = {10.0, 20.0, 30.0};
    strakel::ui::Dialog d;
    d.caption = "Pick";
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
    list->setCurrentRow(1);
    EXPECT_EQ(sel, 2);
    EXPECT_EQ(edit->text(), "20");
    QTimer::singleShot(0, list, [list] { list->setCurrentRow(2); });
    EXPECT_EQ(dlg->exec(), 0);
    EXPECT_EQ(sel, 3);
}

TEST(QtDialogs, RadioGroupFillsItsRowsAndSetsTheSelection) {
    int component = 6;
    strakel::ui::Dialog d;
    d.caption = "Components";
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
    EXPECT_EQ(cell(3), std::make_pair(0, 3));
    EXPECT_EQ(cell(4), std::make_pair(1, 0));
    EXPECT_EQ(cell(6), std::make_pair(1, 2));
    EXPECT_EQ(cell(8), std::make_pair(2, 1));
    EXPECT_TRUE(buttons[5]->isChecked());
    buttons[1]->click();
    EXPECT_EQ(component, 2);
}
