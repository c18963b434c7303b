/*
 * Turns lists of row descriptions into forms, one page for each identifier of each shape tab.
 * buildPage makes the widgets a row's kind calls for and connects them to the row's action, and
 * the row is stored with them so that showControl can later read the model's values through it.
 * User input leaves as strings through the actions, and reload brings values back for the chosen
 * page. While reload runs, the reloading flag keeps the widgets' own change signals from reaching
 * the actions.
 */
#include "window/ui/VLDGDetailsShapeFace.h"

#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsShapeTabs.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using gdetails_face::localized;
using gdetails_face::qString;

// The drawer is used only to list the tabs and is not kept. Afterwards the stored rows and their
// actions are the link to the model, so what they refer to must live as long as this widget.
VLDGDetailsShapeFace::VLDGDetailsShapeFace(VLDGDetailsDrawer& drawer, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (VLDGDetailsShapeTab* tab : drawer.shapeTabs().tabs())
        for (std::string_view identifier : tab->identifiers())
            buildPage(identifier, tab->rows(identifier));
    column->addStretch(1);
}

void VLDGDetailsShapeFace::buildPage(std::string_view identifier, std::vector<VLDGDetailsRow> rows) {
    Page page;
    page.widget = new QWidget(this);
    page.widget->setObjectName(qString(identifier) + QStringLiteral("Tab"));
    auto* grid = new QGridLayout(page.widget);
    int line = 0;
    for (VLDGDetailsRow& row : rows) {
        Control control;
        control.row = row;
        // Made from the label before localization, so object names are the same in each language.
        const QString name = qString(identifier) + qString(row.label);
        const auto action = row.action;
        // These three kinds carry their own text across the row, so they get no label in column 0.
        if (row.kind != VLDGDetailsRow::Kind::title && row.kind != VLDGDetailsRow::Kind::checkbox &&
            row.kind != VLDGDetailsRow::Kind::button) {
            control.label = new QLabel(localized(row.label), page.widget);
            grid->addWidget(control.label, line, 0);
        }
        switch (row.kind) {
        case VLDGDetailsRow::Kind::title:
            control.title = new QLabel(page.widget);
            grid->addWidget(control.title, line, 0, 1, 3);
            break;
        case VLDGDetailsRow::Kind::checkbox:
            control.check = new QCheckBox(localized(row.label), page.widget);
            control.check->setObjectName(name + QStringLiteral("Checkbox"));
            grid->addWidget(control.check, line, 0, 1, 3);
            // toggled also fires when showControl calls setChecked, hence the reloading test.
            connect(control.check, &QCheckBox::toggled, this, [this, action](bool on) {
                if (!reloading && action)
                    action(on ? "1" : "0");
            });
            break;
        case VLDGDetailsRow::Kind::button:
            control.button = new QPushButton(localized(row.label), page.widget);
            // Spaces are dropped from a button's name: a label "Add Point" would end in
            // AddPointButton. remove edits in place, so it works on a copy.
            control.button->setObjectName(QString(name).remove(QLatin1Char(' ')) + QStringLiteral("Button"));
            grid->addWidget(control.button, line, 0, 1, 3);
            connect(control.button, &QPushButton::clicked, this, [this, action] {
                if (!reloading && action)
                    action({});
            });
            break;
        case VLDGDetailsRow::Kind::popup:
            control.popup = new QComboBox(page.widget);
            control.popup->setObjectName(name + QStringLiteral("Popup"));
            grid->addWidget(control.popup, line, 1, 1, 2);
            connect(control.popup, &QComboBox::textActivated, this, [this, action](const QString& title) {
                if (!reloading && action)
                    action(title.toStdString());
            });
            break;
        // A stepper row gets a spin box in column 2 and, through the fallthrough, a text field in
        // column 1. Both use one action, so steps are marked: stepping to 4 sends "step:4", while
        // typing 4 in the field sends "4".
        case VLDGDetailsRow::Kind::stepper:
            control.stepper = new QSpinBox(page.widget);
            control.stepper->setKeyboardTracking(false);
            grid->addWidget(control.stepper, line, 2);
            connect(control.stepper, &QSpinBox::valueChanged, this, [this, action](int value) {
                if (!reloading && action)
                    action("step:" + std::to_string(value));
            });
            [[fallthrough]];
        case VLDGDetailsRow::Kind::field: {
            auto* edit = new QLineEdit(page.widget);
            control.edit = edit;
            edit->setObjectName(name + QStringLiteral("TextField"));
            // A value shown that nothing here can change yet is not offered for typing.
            edit->setReadOnly(!action);
            grid->addWidget(edit, line, 1);
            // Typed text goes to the tab as it stands: arithmetic, unit marks and bad text are the tab's.
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
                if (!reloading && edit->isModified() && action) {
                    edit->setModified(false);
                    action(edit->text().toStdString());
                }
            });
            break;
        }
        }
        page.controls.push_back(control);
        ++line;
    }
    grid->setRowStretch(line, 1);
    layout()->addWidget(page.widget);
    page.widget->hide();
    pages.emplace(std::string(identifier), std::move(page));
}

// A part is shown only if both the widget and its model side are there, so a row may leave out
// what it does not use. Call it with the reloading flag set, because the setters raise change
// signals.
void VLDGDetailsShapeFace::showControl(Control& control) {
    const VLDGDetailsRow& row = control.row;
    // The model's text replaces the fixed label given at build time.
    if (control.label && row.labelField)
        control.label->setText(qString(row.labelField->stringValue()));
    if (control.title && row.field)
        control.title->setText(qString(row.field->stringValue()));
    if (control.edit && row.field)
        gdetails_face::showField(control.edit, *row.field);
    if (control.popup && row.popup) {
        gdetails_face::showPopup(control.popup, *row.popup);
        control.popup->setCurrentIndex(static_cast<int>(row.popup->indexOfSelectedItem()));
        // A row without popupEnabled leaves its popup enabled.
        control.popup->setEnabled(!row.popupEnabled || *row.popupEnabled);
    }
    if (control.button && row.check)
        control.button->setEnabled(row.check->enabled);
    if (control.check && row.check) {
        control.check->setChecked(row.check->on);
        control.check->setEnabled(row.check->enabled);
    }
    if (control.stepper && row.stepper) {
        // The range comes before the value, because a spin box holds values to its current range:
        // with the default 0 to 99, a value of 120 set first would end as 99.
        control.stepper->setRange(static_cast<int>(row.stepper->minimum), static_cast<int>(row.stepper->maximum));
        control.stepper->setValue(static_cast<int>(row.stepper->value));
        control.stepper->setEnabled(row.stepper->enabled);
    }
}

void VLDGDetailsShapeFace::reload(std::string_view identifier) {
    reloading = true;
    for (auto& [name, page] : pages) {
        const bool shown = name == identifier;
        page.widget->setVisible(shown);
        if (shown)
            for (Control& control : page.controls)
                showControl(control);
    }
    reloading = false;
}
