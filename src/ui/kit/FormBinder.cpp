#include "ui/kit/FormBinder.h"

#include "base/TextForms.h"
#include "forms/Form.h"
#include "ui/kit/ActionScope.h"
#include "ui/kit/DateEdit.h"
#include "ui/kit/GridModel.h"
#include "ui/kit/NumberEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTableView>
#include <QTimeEdit>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr int kTooltipMs = 10000;
// A digit's width in the font the tables' column widths were measured in (8 points, 96 dpi).
constexpr double kStoredDigitWidth = 6.0;
const char* const kBoundName = "selvanaControl";
// Set while a time edit holds typing that has not reached its field.
const char* const kTypedName = "selvanaTyped";

// Memo widgets use "\n"; the stored texts use CR LF.
QString toModelLines(QString text)
{
    return text.replace(u"\n"_s, u"\r\n"_s);
}
QString toViewLines(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s);
}

// A field the user cannot type into does not look like one: the window's colour behind it.
void showReadOnly(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    if (!readOnly)
        return;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

void bindState(QWidget* widget, Control& control)
{
    const bool isPage = qobject_cast<QStackedWidget*>(widget->parentWidget()) != nullptr;
    auto apply = [widget, &control, isPage] {
        widget->setEnabled(control.isEnabled());
        if (!isPage)
            widget->setVisible(control.isVisible());
        widget->setToolTip(control.hint());
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !control.caption().isEmpty())
            button->setText(control.caption());
    };
    widget->setToolTipDuration(kTooltipMs);
    apply();
    QObject::connect(&control, &Control::stateChanged, widget, apply);
}

// Shows the control in its widget now and after every change of its value, once per action.
template <class Show> void follow(Control& control, QWidget* widget, Show show)
{
    show();
    QObject::connect(&control, &Control::valueChanged, widget, ActionScope::deferred(widget, show));
}

// A call into the form from what the user did: one action.
template <class Call> void act(Call call)
{
    const ActionScope action;
    call();
}

// Binds one widget to its control, one function per class of control; a widget of another
// kind than the control's is left as it is.
class WidgetBinding final : public ControlVisitor {
public:
    WidgetBinding(Form& form, QWidget* widget, QObject* focusWatcher)
        : m_form(form), m_widget(widget), m_name(widget->objectName()), m_focusWatcher(focusWatcher)
    {}

    void visit(TextField& field) override;
    void visit(NumberField& field) override;
    void visit(DateField& field) override;
    void visit(TimeField& field) override;
    void visit(ChoiceList& list) override;
    void visit(CheckBox& box) override;
    void visit(RadioGroup&) override {} // its items are buttons, bound by their own names
    void visit(Button& button) override;
    void visit(Label& label) override;
    // A panel takes the height of what it holds: the model's pixel heights belong to another
    // layout, and fixing them left empty bands or cut fields off.
    void visit(Panel&) override {}
    void visit(PageControl& pages) override;
    void visit(GridControl& grid) override;

private:
    template <class W> W* widget() const { return qobject_cast<W*>(m_widget); }
    void watchFocus() const { m_widget->installEventFilter(m_focusWatcher); }
    // What the user types reaches the model, then the edit shows what the model took.
    template <class Show> void typeThenShow(QLineEdit* edit, QObject* context, Show show) const
    {
        QObject::connect(edit, &QLineEdit::textEdited, context,
                         [&form = m_form, name = m_name, show](const QString& text) {
                             act([&] { form.setText(name, text); });
                             show();
                         });
    }
    void bindMemo(QPlainTextEdit* memo, TextField& field);
    void bindLine(QLineEdit* edit, TextField& field);
    void bindSpinner(QSpinBox* spin, NumberField& field);
    void bindSpinner(QDoubleSpinBox* spin, NumberField& field);
    void showRadioItem(QAbstractButton* button);

    Form& m_form;
    QWidget* m_widget;
    QString m_name;
    QObject* m_focusWatcher;
};

void WidgetBinding::visit(TextField& field)
{
    watchFocus();
    if (auto* memo = widget<QPlainTextEdit>())
        bindMemo(memo, field);
    else if (auto* edit = widget<QLineEdit>())
        bindLine(edit, field);
}

void WidgetBinding::bindMemo(QPlainTextEdit* memo, TextField& field)
{
    auto echo = std::make_shared<bool>(false);
    auto show = [memo, &field, echo] {
        if (!*echo && toModelLines(memo->toPlainText()) != field.text())
            memo->setPlainText(toViewLines(field.text()));
    };
    follow(field, memo, show);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo,
                     [memo, &form = m_form, name = m_name, echo, show] {
                         if (*echo)
                             return;
                         *echo = true;
                         act([&] { form.setText(name, toModelLines(memo->toPlainText())); });
                         *echo = false;
                         show(); // a refused text goes back to what the model holds
                     });
}

void WidgetBinding::bindLine(QLineEdit* edit, TextField& field)
{
    showReadOnly(edit, field.isReadOnly());
    auto show = [edit, &field] {
        if (edit->text() != field.text())
            edit->setText(field.text());
    };
    follow(field, edit, show);
    typeThenShow(edit, edit, show);
}

void WidgetBinding::visit(NumberField& field)
{
    if (auto* spin = widget<QSpinBox>()) {
        bindSpinner(spin, field);
        return;
    }
    if (auto* spin = widget<QDoubleSpinBox>()) {
        bindSpinner(spin, field);
        return;
    }
    auto* edit = widget<QLineEdit>();
    if (!edit)
        return;
    if (auto* number = qobject_cast<NumberEdit*>(edit))
        number->setDecimals(field.decimals());
    showReadOnly(edit, field.isReadOnly());
    watchFocus();
    auto echo = std::make_shared<bool>(false);
    auto show = [edit, &field, echo] {
        if (!*echo && edit->text() != field.text())
            edit->setText(field.text());
    };
    follow(field, edit, show);
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&form = m_form, name = m_name, echo](const QString& text) {
                         // Half-typed numbers ("-", "12,") wait; whole ones reach the model at once.
                         bool ok = false;
                         const double value = TextForms::tryParseNumber(text, &ok);
                         if (!ok)
                             return;
                         // What the action changed is shown while the typed text is kept.
                         *echo = true;
                         act([&] { form.setValue(name, value); });
                         ActionScope::showPending();
                         *echo = false;
                     });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, show);
}

// A spinner for whole numbers: its arrows set the field's value.
void WidgetBinding::bindSpinner(QSpinBox* spin, NumberField& field)
{
    watchFocus();
    follow(field, spin, [spin, &field] {
        const QSignalBlocker block(spin);
        spin->setValue(int(field.value()));
    });
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [&form = m_form, name = m_name](int value) {
        act([&] { form.setValue(name, value); });
    });
}

// A spinner for numbers with decimals. What the user types is not shown back while typing ("5"
// would become "5,0" under the cursor), unless the model took another value.
void WidgetBinding::bindSpinner(QDoubleSpinBox* spin, NumberField& field)
{
    watchFocus();
    spin->setDecimals(field.decimals());
    auto echo = std::make_shared<bool>(false);
    auto show = [spin, &field, echo] {
        if (*echo)
            return;
        const QSignalBlocker block(spin);
        spin->setValue(field.value());
    };
    follow(field, spin, show);
    QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin,
                     [&form = m_form, &field, name = m_name, show, echo](double value) {
                         *echo = true;
                         act([&] { form.setValue(name, value); });
                         *echo = false;
                         if (field.value() != value)
                             show();
                     });
}

void WidgetBinding::visit(DateField& field)
{
    auto* edit = widget<DateEdit>();
    if (!edit)
        return;
    watchFocus();
    auto show = [edit, &field] {
        edit->setText(field.text());
        edit->setCalendarDate(field.date());
    };
    follow(field, edit, show);
    // A typed text counts once the typing ends; a refused one is shown back as the model
    // holds it and the user is taken back to it.
    QObject::connect(edit, &DateEdit::typed, edit,
                     [edit, &form = m_form, name = m_name, show](const QString& text) {
                         const int errors = form.errorCount();
                         act([&] { form.setText(name, text); });
                         show();
                         if (form.errorCount() != errors) {
                             edit->setFocus(Qt::OtherFocusReason);
                             edit->selectAll();
                         }
                     });
    // Picking the date a picker already shows is a choice too (the model decides).
    QObject::connect(edit, &DateEdit::picked, edit, [&form = m_form, name = m_name](const QDate& date) {
        act([&] { form.setDate(name, date); });
    });
}

void WidgetBinding::visit(TimeField& field)
{
    auto* edit = widget<QTimeEdit>();
    if (!edit)
        return;
    edit->setDisplayFormat(u"HH:mm"_s);
    watchFocus();
    follow(field, edit, [edit, &field] {
        const QSignalBlocker block(edit);
        edit->setTime(field.time());
    });
    QObject::connect(edit, &QTimeEdit::timeChanged, edit,
                     [edit, &form = m_form, name = m_name](const QTime& time) {
                         edit->setProperty(kTypedName, false);
                         act([&] { form.setText(name, TextForms::formatTime(time)); });
                     });
    // A picker of an empty text shows 00:00, so midnight typed over it changes no value: the
    // typing itself counts then. Passing through changes nothing.
    QObject::connect(edit, &QAbstractSpinBox::editingFinished, edit, [edit, &form = m_form, name = m_name] {
        if (edit->property(kTypedName).toBool()) {
            edit->setProperty(kTypedName, false);
            act([&] { form.setText(name, TextForms::formatTime(edit->time())); });
        }
    });
}

void WidgetBinding::visit(ChoiceList& list)
{
    auto* combo = widget<QComboBox>();
    if (!combo)
        return;
    combo->setEditable(list.isEditable());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    watchFocus();
    auto showText = [combo, &list] {
        const QSignalBlocker block(combo);
        if (combo->isEditable()) {
            if (combo->currentText() != list.text())
                combo->setEditText(list.text());
        } else {
            combo->setCurrentIndex(list.currentIndex());
        }
    };
    // A list model rather than one item object per entry: lists of thousands are refilled
    // after every save, and a refill that changes nothing leaves the view alone.
    auto* entries = new QStringListModel(combo);
    combo->setModel(entries);
    combo->view()->setEditTriggers(QAbstractItemView::NoEditTriggers); // the list model could edit
    auto showEntries = [combo, entries, &list, showText] {
        QStringList texts = list.texts();
        if (texts != entries->stringList()) {
            const QSignalBlocker block(combo);
            entries->setStringList(std::move(texts));
        }
        showText();
    };
    showEntries();
    QObject::connect(&list, &ChoiceList::entriesChanged, combo, showEntries);
    QObject::connect(&list, &Control::valueChanged, combo, ActionScope::deferred(combo, showText));
    QObject::connect(combo, &QComboBox::activated, combo, [combo, &form = m_form, name = m_name](int index) {
        act([&] { form.choose(name, combo->itemText(index)); });
    });
    if (combo->lineEdit())
        typeThenShow(combo->lineEdit(), combo, showText);
}

void WidgetBinding::visit(CheckBox& box)
{
    auto* check = widget<QCheckBox>();
    if (!check)
        return;
    auto show = [check, &box] {
        const QSignalBlocker block(check);
        check->setChecked(box.isChecked());
    };
    follow(box, check, show);
    QObject::connect(check, &QCheckBox::clicked, check, [&form = m_form, name = m_name, show](bool checked) {
        act([&] { form.setChecked(name, checked); });
        show();
    });
}

void WidgetBinding::visit(Button&)
{
    auto* button = widget<QAbstractButton>();
    if (!button)
        return;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&form = m_form, name = m_name] { act([&] { form.click(name); }); });
    if (qobject_cast<QRadioButton*>(button))
        showRadioItem(button);
}

// A radio item shows whether its group has chosen it.
void WidgetBinding::showRadioItem(QAbstractButton* button)
{
    const qsizetype cut = m_name.lastIndexOf(u'_');
    if (cut <= 0 || !m_form.has(m_name.left(cut)))
        return;
    auto* group = qobject_cast<RadioGroup*>(&m_form.control(m_name.left(cut)));
    if (!group)
        return;
    const int index = m_name.mid(cut + 1).toInt();
    follow(*group, button, [button, group, index] { button->setChecked(group->index() == index); });
}

void WidgetBinding::visit(Label& label)
{
    if (auto* shown = widget<QLabel>()) {
        shown->setText(label.caption());
        QObject::connect(&label, &Control::stateChanged, shown,
                         [shown, &label] { shown->setText(label.caption()); });
    }
}

void WidgetBinding::visit(PageControl& pages)
{
    if (auto* stack = widget<QStackedWidget>())
        follow(pages, stack, [stack, &pages] { stack->setCurrentIndex(pages.index()); });
}

void WidgetBinding::visit(GridControl& grid)
{
    auto* view = widget<QTableView>();
    if (!view)
        return;
    auto* model = new GridModel(grid, view);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setVisible(grid.table().headerRows() > 0);
    // Bold heads of the selected row's columns would no longer fit their columns.
    view->horizontalHeader()->setHighlightSections(false);
    // The widths a table gives its columns, again after every reset of the view (which forgets
    // them). They are pixels of the small system font they were chosen for, and grow with a
    // wider font, so that a date still fits its column. A column at the default width keeps the
    // view's own size, and a column the view sizes by its contents keeps that.
    const auto applyWidths = [view, &grid] {
        QHeaderView* header = view->horizontalHeader();
        const GridTable& table = grid.table();
        const double scale = std::max(1.0, view->fontMetrics().horizontalAdvance(u'0') / kStoredDigitWidth);
        for (int c = 0; c < table.colCount() && c < header->count(); ++c)
            if (table.colWidth(c) != GridTable::kDefaultColWidth &&
                header->sectionResizeMode(c) == QHeaderView::Interactive)
                header->resizeSection(c, int(std::lround(table.colWidth(c) * scale)));
    };
    applyWidths();
    QObject::connect(model, &QAbstractItemModel::modelReset, view, applyWidths);
    follow(grid, view, [view, model, &grid] {
        const int row = model->viewRow(grid.table().currentRow());
        if (row >= 0 && row < model->rowCount())
            view->selectRow(row);
    });
    auto select = [&form = m_form, name = m_name, model](const QModelIndex& index) {
        act([&] { form.selectCell(name, index.column(), model->tableRow(index.row())); });
    };
    QObject::connect(view, &QTableView::clicked, view, select);
    // Moving through the rows with the keyboard selects them too (not the program's own moves).
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view, select](const QModelIndex& index) {
                         if (index.isValid() && view->hasFocus())
                             select(index);
                     });
}

} // namespace

FormBinder::FormBinder(Form& form, QObject* parent) : QObject(parent), m_form(form) {}

const char* FormBinder::captionProperty()
{
    return "selvanaCaptionOf";
}

void FormBinder::bind(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (widget->property(kBoundName).isValid())
            continue;
        const QVariant captionOf = widget->property(captionProperty());
        if (captionOf.isValid() && m_form.has(captionOf.toString())) {
            bindCaptionLabel(widget, captionOf.toString());
            widget->setProperty(kBoundName, true);
            continue;
        }
        if (!widget->objectName().isEmpty() && m_form.has(widget->objectName())) {
            bindWidget(widget);
            widget->setProperty(kBoundName, true);
        }
    }
}

void FormBinder::bindCaptionLabel(QWidget* widget, const QString& controlName)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label)
        return;
    Control& control = m_form.control(controlName);
    // The hint shows over the field's label too.
    auto apply = [label, &control] {
        label->setText(control.caption());
        label->setToolTip(control.hint());
        label->setVisible(control.isVisible());
    };
    apply();
    connect(&control, &Control::stateChanged, label, apply);
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QTimeEdit*>(watched)) {
        // Digits and steps edit a time; Tab and the like only pass through.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool edits = (!key->text().isEmpty() && key->text().front().isDigit()) ||
                           key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                           key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        if (edits)
            watched->setProperty(kTypedName, true);
    }
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        const QString name = watched->objectName();
        if (m_form.has(name)) {
            const ActionScope action;
            if (event->type() == QEvent::FocusOut)
                m_form.leave(name);
            else
                m_form.enter(name);
        }
    }
    return false;
}

void FormBinder::bindWidget(QWidget* widget)
{
    Control& control = m_form.control(widget->objectName());
    bindState(widget, control);
    WidgetBinding binding(m_form, widget, this);
    control.accept(binding);
}

} // namespace selvana
