#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace strakel::qt {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QString realText(double v) {
    return q(ui::realFieldText(v));
}

// An editable number or text field and the name its messages give it.
struct Edit {
    QLineEdit* edit;
    ui::Field* field;
    std::string name;
};

// Keeps every widget showing its bound variable, so a callback that changes variables is
// reflected at once. Typed text reaches the bound variables only while every field reads.
struct Binding {
    std::vector<std::function<void()>> refreshers;
    std::vector<Edit> edits;
    bool refreshing = false;
    void refreshAll() {
        refreshing = true;
        for (auto& r : refreshers)
            r();
        refreshing = false;
    }
    // The first field that does not read, with its message; nothing when all read.
    const Edit* firstError(std::string& message) const {
        for (const Edit& e : edits) {
            const std::string text = e.edit->text().toStdString();
            double r = 0.0;
            int i = 0;
            if (e.field->kind == ui::FieldKind::Real)
                message = ui::readRealField(e.name, text, r);
            else if (e.field->kind == ui::FieldKind::Integer)
                message = ui::readIntegerField(e.name, text, i);
            if (!message.empty()) return &e;
        }
        return nullptr;
    }
    // Stores every field when every field reads; returns whether they did.
    bool storeAll() const {
        std::string message;
        if (firstError(message)) return false;
        for (const Edit& e : edits) {
            const std::string text = e.edit->text().toStdString();
            if (e.field->kind == ui::FieldKind::Real)
                ui::readRealField(e.name, text, *e.field->real);
            else if (e.field->kind == ui::FieldKind::Integer)
                ui::readIntegerField(e.name, text, *e.field->integer);
            else
                *e.field->text = text;
        }
        return true;
    }
};

// The note under the fields that tells what was done to a typed name.
QLabel* noteLabel(QDialog* dlg) {
    return dlg->findChild<QLabel*>("note");
}

int charWidth(QWidget* w, int chars) {
    return w->fontMetrics().horizontalAdvance('0') * chars + 12;
}

QWidget* makeField(ui::Field& f, QDialog* dlg, const std::shared_ptr<Binding>& bind,
                   const std::string& fieldName) {
    using ui::FieldKind;
    switch (f.kind) {
    case FieldKind::Label: {
        auto* l = new QLabel(q(f.label), dlg);
        QFont font = l->font();
        if (!f.family.empty()) font.setFamily(q(f.family));
        font.setBold(f.bold);
        if (f.size != 1.0) font.setPointSizeF(font.pointSizeF() * f.size);
        l->setFont(font);
        if (f.centred) l->setAlignment(Qt::AlignHCenter);
        return l;
    }
    case FieldKind::Real:
    case FieldKind::Integer:
    case FieldKind::Text: {
        auto* e = new QLineEdit(dlg);
        e->setReadOnly(f.readOnly);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, Qt::white);
        e->setPalette(pal);
        if (f.width > 0) e->setFixedWidth(charWidth(e, f.width));
        if (f.kind == FieldKind::Integer) e->setValidator(new QIntValidator(e));
        if (f.isName) e->setMaxLength(ui::kNameFieldLength);
        ui::Field* fp = &f;
        bind->refreshers.push_back([e, fp] {
            if (fp->kind == FieldKind::Real)
                e->setText(realText(*fp->real));
            else if (fp->kind == FieldKind::Integer)
                e->setText(QString::number(*fp->integer));
            else
                e->setText(q(*fp->text));
            // A number wider than its field widens it, so all its digits show; any text shows
            // from its start.
            if (fp->kind == FieldKind::Real) {
                const int needed = e->fontMetrics().horizontalAdvance(e->text()) + 16;
                if (needed > std::max(e->minimumWidth(), e->sizeHint().width())) {
                    if (fp->width > 0)
                        e->setFixedWidth(needed);
                    else
                        e->setMinimumWidth(needed);
                }
            }
            e->setCursorPosition(0);
        });
        if (f.readOnly) {
            // Shown, never typed into: the first focus goes to a field the user can edit.
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            bind->edits.push_back(Edit{e, fp, fieldName});
            QObject::connect(e, &QLineEdit::textEdited, e, [e, fp, dlg, bind](const QString& s) {
                if (fp->isName && s.contains('\'')) {
                    const int at = e->cursorPosition();
                    e->setText(q(ui::nameFieldText(s.toStdString())));
                    e->setCursorPosition(std::max(0, at - 1));
                    if (QLabel* note = noteLabel(dlg)) {
                        note->setText("A name cannot hold an apostrophe ('); it was left out.");
                        note->show();
                        // The note wraps within the dialog's width and the dialog grows to
                        // show all its lines.
                        dlg->adjustSize();
                    }
                }
                bind->storeAll();
            });
        }
        return e;
    }
    case FieldKind::Check: {
        auto* c = new QCheckBox(q(f.label), dlg);
        ui::Field* fp = &f;
        bind->refreshers.push_back([c, fp] { c->setChecked(*fp->integer != 0); });
        QObject::connect(c, &QCheckBox::toggled, c, [fp, dlg, bind](bool on) {
            if (bind->refreshing) return;
            *fp->integer = on ? 1 : 0;
            if (fp->onChange) {
                if (fp->onChange() == 0)
                    dlg->done(0);
                else
                    bind->refreshAll();
            }
        });
        return c;
    }
    case FieldKind::List: {
        auto* l = new QListWidget(dlg);
        for (const auto& it : f.items)
            l->addItem(q(it));
        // As many rows as asked for and the width of a name (or of the given characters), with
        // room for the scroll bar.
        if (f.items.empty()) l->addItem("0"); // measures a row of an empty list
        const int rowHeight = std::max(l->sizeHintForRow(0), l->fontMetrics().height());
        if (f.items.empty()) l->clear();
        const int frame = 2 * l->frameWidth();
        l->setFixedHeight(rowHeight * f.visibleRows + frame);
        const int chars = f.width > 0 ? f.width : ui::kNameFieldLength;
        int textWidth = l->fontMetrics().averageCharWidth() * chars;
        for (const auto& it : f.items)
            textWidth = std::max(textWidth, l->fontMetrics().horizontalAdvance(q(it)));
        l->setFixedWidth(textWidth + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame +
                         8);
        ui::Field* fp = &f;
        bind->refreshers.push_back([l, fp] {
            // A callback may have changed the items (a new material, say).
            bool same = l->count() == static_cast<int>(fp->items.size());
            for (int i = 0; same && i < l->count(); ++i)
                same = l->item(i)->text() == q(fp->items[static_cast<std::size_t>(i)]);
            if (!same) {
                l->clear();
                for (const auto& it : fp->items)
                    l->addItem(q(it));
            }
            int s = *fp->integer;
            l->setCurrentRow(s >= 1 && s <= l->count() ? s - 1 : -1);
        });
        QObject::connect(l, &QListWidget::currentRowChanged, l, [fp, dlg, bind](int row) {
            if (bind->refreshing || row < 0) return;
            *fp->integer = row + 1;
            if (fp->onChange) {
                if (fp->onChange() == 0)
                    dlg->done(0);
                else
                    bind->refreshAll();
            }
        });
        return l;
    }
    case FieldKind::Radio: {
        auto* box = new QWidget(dlg);
        auto* lay = new QGridLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(box);
        // Buttons fill the rows of the given lengths, or one column.
        int row = 0, col = 0, rowIndex = 0;
        for (std::size_t i = 0; i < f.items.size(); ++i) {
            auto* r = new QRadioButton(q(f.items[i]), box);
            // The whole label at any scale: the layout may not squeeze a button below it.
            r->setMinimumWidth(r->sizeHint().width());
            group->addButton(r, static_cast<int>(i) + 1);
            lay->addWidget(r, row, col);
            const int len = rowIndex < static_cast<int>(f.rowLengths.size())
                                ? f.rowLengths[static_cast<std::size_t>(rowIndex)]
                                : 1;
            if (++col >= len) {
                col = 0;
                ++row;
                ++rowIndex;
            }
        }
        ui::Field* fp = &f;
        bind->refreshers.push_back([group, fp] {
            if (auto* b = group->button(*fp->integer)) b->setChecked(true);
        });
        QObject::connect(group, &QButtonGroup::idClicked, group,
                         [fp](int id) { *fp->integer = id; });
        return box;
    }
    case FieldKind::Button: {
        auto* b = new QPushButton(q(f.label), dlg);
        b->setAutoDefault(false);
        ui::Field* fp = &f;
        QObject::connect(b, &QPushButton::clicked, b, [fp, dlg, bind] {
            if (!fp->onChange) return;
            if (fp->onChange() == 0)
                dlg->done(0);
            else
                bind->refreshAll();
        });
        return b;
    }
    case FieldKind::Spin: {
        auto* s = new QSpinBox(dlg);
        s->setRange(f.minimum, f.maximum);
        ui::Field* fp = &f;
        bind->refreshers.push_back([s, fp] { s->setValue(*fp->integer); });
        QObject::connect(s, &QSpinBox::valueChanged, s, [fp, bind](int v) {
            if (!bind->refreshing) *fp->integer = v;
        });
        return s;
    }
    }
    return new QWidget(dlg);
}

} // namespace

QDialog* QtDialogs::build(ui::Dialog& d) {
    auto* dlg = new QDialog(parent_);
    dlg->setWindowTitle(q(d.caption));
    dlg->setModal(true);
    dlg->move(10, 10);
    dlg->setAutoFillBackground(true);
    QPalette pal = dlg->palette();
    pal.setColor(QPalette::Window,
                 d.background < 0 ? pal.color(QPalette::Button) : QColor(QRgb(d.background)));
    dlg->setPalette(pal);

    auto bind = std::make_shared<Binding>();
    auto* grid = new QGridLayout(dlg);
    int row = 0;
    for (auto& fields : d.rows) {
        int col = 0;
        std::string before; // the label of the row's previous field names an unlabelled one
        for (auto& f : fields) {
            bool labelled = f.kind != ui::FieldKind::Label && f.kind != ui::FieldKind::Check &&
                            f.kind != ui::FieldKind::Button && !f.label.empty();
            if (labelled) grid->addWidget(new QLabel(q(f.label), dlg), row, col++);
            std::string name = !f.label.empty() ? f.label : before;
            while (!name.empty() && (name.back() == ':' || name.back() == ' '))
                name.pop_back();
            if (name.empty()) name = "This field";
            if (!f.label.empty()) before = f.label;
            QWidget* w = makeField(f, dlg, bind, name);
            bool wide = (f.kind == ui::FieldKind::Label && f.centred) ||
                        (fields.size() == 1 && !labelled && f.span == 1);
            if (wide) {
                grid->addWidget(w, row, 0, 1, -1);
            } else {
                const int span = std::max(f.span, 1);
                // A field over several columns keeps its own width, at their left.
                grid->addWidget(w, row, col, 1, span,
                                span > 1 ? Qt::Alignment(Qt::AlignLeft) : Qt::Alignment());
                col += span;
            }
        }
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (std::size_t i = 0; i < d.buttons.size(); ++i) {
        ui::Button& b = d.buttons[i];
        auto* pb = new QPushButton(q(b.text), dlg);
        if (b.width > 0) pb->setMinimumWidth(charWidth(pb, b.width));
        if (i == 0) pb->setDefault(true);
        int number = static_cast<int>(i) + 1;
        ui::Button* bp = &b;
        QObject::connect(pb, &QPushButton::clicked, dlg, [dlg, bp, number, bind] {
            if (!bp->cancels) {
                // Nothing is taken while a field does not read: say which, and let it be
                // corrected.
                std::string message;
                if (const Edit* bad = bind->firstError(message)) {
                    QMessageBox::warning(dlg, dlg->windowTitle(), q(message));
                    bad->edit->setFocus();
                    bad->edit->selectAll();
                    return;
                }
                bind->storeAll();
            }
            if (bp->action && bp->action() != 0) {
                bind->refreshAll();
                return;
            }
            dlg->done(number);
        });
        buttons->addWidget(pb);
    }
    auto* note = new QLabel(dlg);
    note->setObjectName("note");
    note->setWordWrap(true);
    note->hide();
    grid->addWidget(note, row++, 0, 1, -1);
    grid->addLayout(buttons, row, 0, 1, -1);
    bind->refreshAll();
    // The caption is never cut: the dialog is at least as wide as its title and the title
    // bar's buttons.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(dlg->windowTitle()) +
                             4 * dlg->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Nor are fields and labels: a window is at most two thirds of the screen when it first
    // shows unless it must be larger, so the dialog's minimum is what its fields need.
    const QSize fields = dlg->minimumSizeHint();
    dlg->setMinimumSize(std::max({dlg->minimumWidth(), captionWidth, fields.width()}),
                        std::max(dlg->minimumHeight(), fields.height()));
    // The note wraps at the width the fields give the dialog rather than widening it.
    note->setMaximumWidth(std::max(grid->sizeHint().width(), captionWidth));
    return dlg;
}

int QtDialogs::run(ui::Dialog& d) {
    std::unique_ptr<QDialog> dlg(build(d));
    return dlg->exec();
}

bool QtDialogs::openFile(const std::string& filterName, const std::string& pattern,
                         std::string& path, const std::string& caption) {
    QString f = QFileDialog::getOpenFileName(parent_, q(caption), q(path),
                                             q(filterName + " (" + pattern + ")"));
    if (f.isEmpty()) return false;
    path = f.toStdString();
    return true;
}

bool QtDialogs::saveFile(const std::string& filterName, const std::string& pattern,
                         std::string& path) {
    QString f = QFileDialog::getSaveFileName(parent_, QString(), q(path),
                                             q(filterName + " (" + pattern + ")"));
    if (f.isEmpty()) return false;
    path = f.toStdString();
    return true;
}

void QtDialogs::message(const std::string& caption, const std::string& text) {
    QMessageBox::information(parent_, q(caption), q(text));
}

ui::SaveAnswer QtDialogs::askSave(const std::string& text) {
    auto r = QMessageBox::question(parent_, "Strakel", q(text),
                                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                   QMessageBox::Save);
    if (r == QMessageBox::Save) return ui::SaveAnswer::Save;
    if (r == QMessageBox::Discard) return ui::SaveAnswer::Discard;
    return ui::SaveAnswer::Cancel;
}

} // namespace strakel::qt
