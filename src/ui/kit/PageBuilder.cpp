/*
 * Builds a form page from the named controls of a Form, top to bottom, into a stack of vertical
 * layouts. WidgetMaker uses double dispatch to create the widget that matches each control's
 * class. Successive field and fieldWith calls share one QFormLayout in m_fields; every other call
 * nulls it, so the next field starts a new form layout below. beginPanel pushes a panel's layout
 * so that later items go inside it until endPanel, and m_panels runs one entry behind m_stack,
 * pairing each nested layout with its panel widget. Caption labels carry the control name in a
 * property rather than text.
 */
#include "ui/kit/PageBuilder.h"

#include "forms/Form.h"
#include "ui/kit/DateEdit.h"
#include "ui/kit/DropDown.h"
#include "ui/kit/FormBinder.h"
#include "ui/kit/KeyNavigator.h"
#include "ui/kit/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace selvana {

PageBuilder::PageBuilder(Form& form, QWidget* page) : m_form(form), m_page(page)
{
    // The root layout stays at m_stack[0]; endPanel never pops it.
    auto* layout = new QVBoxLayout(page);
    m_stack.push_back(layout);
}

namespace {

constexpr int kChoiceChars = 18;
constexpr int kGridMinHeight = 120;

// Makes the widget of a control's class, one function per class.
class WidgetMaker final : public ControlVisitor {
public:
    WidgetMaker(QWidget* parent, const QString& name) : m_parent(parent), m_name(name) {}
    // Holds the widget made by the visit that ran; createWidget reads it after accept.
    QWidget* widget = nullptr;

    void visit(TextField& field) override
    {
        if (!field.isMultiLine()) {
            make<QLineEdit>();
            return;
        }
        auto* memo = make<QPlainTextEdit>();
        // Tab leaves the memo instead of inserting a tab character.
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(70);
    }
    void visit(NumberField&) override { make<NumberEdit>(); }
    void visit(DateField&) override { make<DateEdit>(); }
    void visit(TimeField&) override { make<QTimeEdit>(); }
    void visit(ChoiceList&) override
    {
        // As wide as the layout makes it, not as its longest entry: filling it moves nothing.
        auto* combo = make<DropDown>();
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(kChoiceChars);
    }
    void visit(CheckBox&) override { make<QCheckBox>(); }
    void visit(RadioGroup& group) override
    {
        // The form knows the items as buttons named group + "_" + index.
        auto* box = make<QGroupBox>();
        box->setTitle(group.caption());
        auto* layout = new QVBoxLayout(box);
        const QStringList items = group.items();
        for (int i = 0; i < items.size(); ++i) {
            auto* radio = new QRadioButton(items[i], box);
            // Example: a group named pay with three items gives buttons pay_0, pay_1 and pay_2,
            // while the box itself takes the plain name in createWidget.
            radio->setObjectName(m_name + u'_' + QString::number(i));
            layout->addWidget(radio);
        }
    }
    void visit(Button&) override { make<QPushButton>(); }
    void visit(Label&) override { make<QLabel>(); }
    void visit(Panel&) override { make<QWidget>(); }
    void visit(PageControl&) override { make<QWidget>(); }
    void visit(GridControl&) override
    {
        auto* view = make<QTableView>();
        // The row numbers a model may give for the vertical header are not shown.
        view->verticalHeader()->setVisible(false);
        view->setMinimumHeight(kGridMinHeight);
    }

private:
    template <class W> W* make()
    {
        // The widget is parented at once, so the parent owns it.
        auto* w = new W(m_parent);
        widget = w;
        return w;
    }

    QWidget* m_parent;
    QString m_name;
};

// Buttons, check boxes and labels show their caption themselves.
bool showsOwnCaption(const Control& control)
{
    return qobject_cast<const Button*>(&control) || qobject_cast<const CheckBox*>(&control) ||
           qobject_cast<const Label*>(&control);
}

} // namespace

QWidget* PageBuilder::createWidget(Form& form, const QString& name, QWidget* parent)
{
    WidgetMaker maker(parent, name);
    // accept calls the visit for the control's class, which sets maker.widget.
    form.control(name).accept(maker);
    // Each widget takes its control's name as object name; swap copies it onto a replacement.
    maker.widget->setObjectName(name);
    return maker.widget;
}

QFormLayout* PageBuilder::formLayout()
{
    // Created lazily when a field follows something that closed the previous form layout.
    if (!m_fields) {
        m_fields = new QFormLayout;
        m_fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        m_stack.last()->addLayout(m_fields);
    }
    return m_fields;
}

namespace {

// Entry fields have one width per kind, so that the fields of a form line up and keep their
// width whatever they hold. A text beside a field, or one only a picker writes, is a short
// one (a date, a time).
void limitWidth(QWidget* widget, const Control& control, bool companion = false)
{
    const auto* text = qobject_cast<const TextField*>(&control);
    const bool shortText = companion || (text && text->isReadOnly());
    // Branch order matters: the QDateTimeEdit branch catches QTimeEdit. Example: a read-only
    // TextField or any companion line edit gets 120 instead of 300; a companion combo gets 200.
    // Check boxes, memos and tables match no branch and keep their size.
    if (qobject_cast<NumberEdit*>(widget))
        widget->setFixedWidth(130);
    else if (qobject_cast<DateEdit*>(widget))
        widget->setFixedWidth(120);
    else if (qobject_cast<QDateTimeEdit*>(widget))
        widget->setFixedWidth(80);
    else if (qobject_cast<QComboBox*>(widget))
        widget->setFixedWidth(companion ? 200 : 300);
    else if (qobject_cast<QLineEdit*>(widget))
        widget->setFixedWidth(shortText ? 120 : 300);
}

QLabel* captionLabel(const QString& name, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // No text is set; the label holds only the control name under FormBinder's caption property,
    // and the buddy ties it to its field.
    label->setProperty(FormBinder::captionProperty(), name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

QWidget* PageBuilder::field(const QString& name)
{
    QWidget* widget = createWidget(m_form, name, m_page);
    limitWidth(widget, m_form.control(name));
    formLayout()->addRow(captionLabel(name, widget, m_page), widget);
    return widget;
}

QWidget* PageBuilder::fieldWith(const QString& name, const QStringList& companions)
{
    QWidget* widget = createWidget(m_form, name, m_page);
    limitWidth(widget, m_form.control(name));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(widget);
    for (const QString& companion : companions) {
        // Names missing from the form are skipped, so one list of companions can serve forms that
        // lack some of them.
        if (!m_form.has(companion))
            continue;
        QWidget* extra = createWidget(m_form, companion, m_page);
        const Control& control = m_form.control(companion);
        limitWidth(extra, control, true);
        // A list beside a field only helps to fill it: the keys that move on pass it over.
        if (qobject_cast<const ChoiceList*>(&control))
            KeyNavigator::markHelper(extra);
        // Only buttons are left unlabelled here, whereas row also leaves check boxes and labels
        // unlabelled.
        if (!control.caption().isEmpty() && !qobject_cast<const Button*>(&control))
            line->addWidget(captionLabel(companion, extra, m_page));
        line->addWidget(extra);
    }
    // The stretch keeps the fixed-width field and companions packed to the left.
    line->addStretch();
    formLayout()->addRow(captionLabel(name, widget, m_page), line);
    return widget;
}

QWidget* PageBuilder::wide(const QString& name)
{
    QWidget* widget = createWidget(m_form, name, m_page);
    // Closes the current form layout so that later fields start below this widget.
    m_fields = nullptr;
    // A grid takes the height left over, and so does every panel around it.
    const bool grows = qobject_cast<QTableView*>(widget) != nullptr;
    // Only grids grow; other wide widgets keep their height.
    m_stack.last()->addWidget(widget, grows ? 1 : 0);
    // Example: for a grid two panels deep, m_stack has 3 layouts and m_panels 2 panels; i=2
    // stretches m_panels[1] inside m_stack[1], then i=1 stretches m_panels[0] inside m_stack[0].
    if (grows)
        for (qsizetype i = m_stack.size() - 1; i > 0; --i)
            m_stack[i - 1]->setStretchFactor(m_panels[i - 1], 1);
    return widget;
}

QList<QWidget*> PageBuilder::row(const QStringList& names)
{
    auto* layout = new QHBoxLayout;
    QList<QWidget*> widgets;
    for (const QString& name : names) {
        if (!m_form.has(name))
            continue;
        const Control& control = m_form.control(name);
        // Decided from the control before the widget exists; unlike field, widgets in a row get no
        // width limit.
        const bool labelled = !control.caption().isEmpty() && !showsOwnCaption(control);
        widgets.push_back(createWidget(m_form, name, m_page));
        if (labelled)
            layout->addWidget(captionLabel(name, widgets.last(), m_page));
        layout->addWidget(widgets.last());
    }
    // Packs the row's items to the left.
    layout->addStretch();
    m_fields = nullptr;
    m_stack.last()->addLayout(layout);
    return widgets;
}

void PageBuilder::heading(const QString& text)
{
    auto* label = new QLabel(text, m_page);
    QFont font = label->font();
    font.setBold(true);
    // The heading is 1.3 times the label's default point size.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    m_fields = nullptr;
    m_stack.last()->addWidget(label);
}

QWidget* PageBuilder::beginPanel(const QString& name)
{
    auto* panel = new QWidget(m_page);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    // Zero margins keep the panel's contents aligned with the items outside it.
    layout->setContentsMargins(0, 0, 0, 0);
    m_fields = nullptr;
    m_stack.last()->addWidget(panel);
    m_stack.push_back(layout);
    m_panels.push_back(panel);
    return panel;
}

void PageBuilder::endPanel()
{
    // The root layout is never popped, so an unmatched endPanel only closes the form layout.
    if (m_stack.size() > 1) {
        m_stack.removeLast();
        m_panels.removeLast();
    }
    m_fields = nullptr;
}

void PageBuilder::swap(QWidget* page, QWidget* built, QWidget* replacement)
{
    replacement->setObjectName(built->objectName());
    // The search reaches nested layouts; the layout item that held built is deleted, and labels
    // buddied to built are then pointed at the replacement.
    delete page->layout()->replaceWidget(built, replacement, Qt::FindChildrenRecursively);
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy() == built)
            label->setBuddy(replacement);
    // built is deleted only after it has been taken out of the layout and no label refers to it.
    delete built;
}

void PageBuilder::stretch()
{
    m_fields = nullptr;
    // The stretch takes the leftover height and pushes everything above it to the top.
    m_stack.last()->addStretch();
}

} // namespace selvana
