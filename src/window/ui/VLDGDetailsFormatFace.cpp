/*
 * Builds four sub-tabs of display format controls with a shared example field and slider below
 * them, and keeps them in step with the model that the tab function returns. User choices go
 * straight to the model's actions; the handlers do not refresh the widgets, which take new values
 * when reload() runs. The reloading flag is set during reload() so that signals it causes are not
 * sent back as choices. The sub-tabs, the rows array and the model's tab index share one order:
 * lengths, percent, angle, help tips.
 */
#include "window/ui/VLDGDetailsFormatFace.h"

#include "foundation/VLDLocalization.h"
#include "window/VLDGDetailsFormatTab.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include "platform/Menu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using gdetails_face::localized;
using gdetails_face::qString;

// The function is kept and called at each use, so no reference to the model is stored, and
// building the widgets does not call it.
VLDGDetailsFormatFace::VLDGDetailsFormatFace(std::function<VLDGDetailsFormatTab&()> model, QWidget* parent)
    : QWidget(parent), tab(std::move(model)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("DisplaySpecTabView"));
    tabs->setUsesScrollButtons(false);
    tabs->addTab(buildPage(rows[0], &VLDGDetailsFormatTab::displayUnitsPopupAction,
                           &VLDGDetailsFormatTab::displayPrecisionAction),
                 localized("Lengths"));
    tabs->widget(0)->setObjectName(qString(VLDGDetailsFormatTab::kLengthsTabIdentifier));
    widthField = new QLineEdit(tabs->widget(0));
    widthField->setObjectName(QStringLiteral("DisplayWidthTextField"));
    // The cast relies on buildPage having given the page a QFormLayout; a page with another layout
    // type would make it invalid.
    static_cast<QFormLayout*>(tabs->widget(0)->layout())->addRow(localized("Width"), widthField);
    tabs->addTab(buildPage(rows[1], &VLDGDetailsFormatTab::percentUnitsPopupAction,
                           &VLDGDetailsFormatTab::percentPrecisionAction),
                 localized("Pct"));
    percentBasis = combo(tabs->widget(1), &VLDGDetailsFormatTab::percentBasisPopupAction);
    static_cast<QFormLayout*>(tabs->widget(1)->layout())->addRow(localized("Basis"), percentBasis);
    tabs->addTab(buildPage(rows[2], &VLDGDetailsFormatTab::angleUnitsPopupAction,
                           &VLDGDetailsFormatTab::anglePrecisionAction),
                 localized("Angle"));
    angleBasis = new QToolButton(tabs->widget(2));
    angleBasis->setPopupMode(QToolButton::InstantPopup);
    angleBasis->setMenu(new QMenu(angleBasis));
    static_cast<QFormLayout*>(tabs->widget(2)->layout())->addRow(localized("Basis"), angleBasis);
    tabs->addTab(buildPage(rows[3], &VLDGDetailsFormatTab::helpTipUnitsPopupAction,
                           &VLDGDetailsFormatTab::helpTipPrecisionAction),
                 localized("Tips"));
    column->addWidget(tabs);
    column->addWidget(buildSharedRows());
    column->addStretch(1);
    // Connected after the pages are added, because the first page added to an empty QTabWidget
    // changes the current index and would call the model during construction.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!reloading)
            tab().selectDisplaySpecTab(index);
    });
    // The signal also fires when focus leaves an untouched field; the isModified test then keeps
    // the unchanged text from being sent.
    connect(widthField, &QLineEdit::editingFinished, this, [this] {
        if (!reloading && widthField->isModified()) {
            widthField->setModified(false);
            tab().displayWidthAction(widthField->text().toStdString());
        }
    });
}

// The example and the slider belong to whichever sub-tab is shown: they sit below the pages.
QWidget* VLDGDetailsFormatFace::buildSharedRows() {
    auto* shared = new QWidget(this);
    auto* rows = new QFormLayout(shared);
    rows->setContentsMargins(4, 0, 4, 0);
    example = new QLineEdit(shared);
    example->setObjectName(QStringLiteral("DisplayExampleTextField"));
    slider = new QSlider(Qt::Horizontal, shared);
    slider->setObjectName(QStringLiteral("DisplayExampleSlider"));
    slider->setRange(static_cast<int>(VLDGDetailsFormatTab::exampleSliderMinimum()),
                     static_cast<int>(VLDGDetailsFormatTab::exampleSliderMaximum()));
    auto* help = new QPushButton(QStringLiteral("?"), shared);
    help->setObjectName(QStringLiteral("DisplayDetailsHelpButton"));
    rows->addRow(localized("Example"), example);
    rows->addRow(localized("Width"), slider);
    rows->addRow(QString(), help);
    connect(example, &QLineEdit::editingFinished, this, [this] {
        if (!reloading && example->isModified()) {
            example->setModified(false);
            tab().exampleWidthTextAction(example->text().toStdString());
        }
    });
    // One drag gives one call, with the value at release: sliding from 100 to 180 sends 180 and
    // none of the steps between.
    connect(slider, &QSlider::sliderReleased, this, [this] {
        if (!reloading)
            tab().exampleWidthSliderAction(slider->value());
    });
    connect(help, &QPushButton::clicked, this, [this] { tab().displayDetailsCallHelpAction(); });
    return shared;
}

QComboBox* VLDGDetailsFormatFace::combo(QWidget* owner,
                                        void (VLDGDetailsFormatTab::*action)(const std::string&)) {
    auto* box = new QComboBox(owner);
    // textActivated fires for a user's choice and not when showPopup refills the box. The action
    // receives the item's title, not its index.
    connect(box, &QComboBox::textActivated, this, [this, action](const QString& title) {
        if (!reloading)
            (tab().*action)(title.toStdString());
    });
    return box;
}

// Fills the given row with widgets owned by the page. The form button needs no action pointer: its
// menu stays empty until showMenuButton fills it, and the items then perform their own model
// actions.
QWidget* VLDGDetailsFormatFace::buildPage(Row& row, void (VLDGDetailsFormatTab::*units)(const std::string&),
                                          void (VLDGDetailsFormatTab::*precision)(const std::string&)) {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    row.units = combo(page, units);
    row.form = new QToolButton(page);
    row.form->setPopupMode(QToolButton::InstantPopup);
    row.form->setMenu(new QMenu(row.form));
    row.precision = combo(page, precision);
    form->addRow(localized("Units"), row.units);
    form->addRow(localized("Form"), row.form);
    form->addRow(localized("Precision"), row.precision);
    return page;
}

void VLDGDetailsFormatFace::showMenuButton(QToolButton* button, const platform::PopUpButton& popup) {
    button->setText(qString(popup.titleOfSelectedItem()));
    // fillMenu appends, so without this each reload would list the items again. The button must
    // already have a menu, which buildPage and the constructor give it.
    button->menu()->clear();
    gdetails_face::fillMenu(button->menu(), popup.menu());
}

void VLDGDetailsFormatFace::showRow(const Row& row, const platform::PopUpButton& units,
                                    const platform::PopUpButton& form,
                                    const platform::PopUpButton& precision) {
    gdetails_face::showPopup(row.units, units);
    showMenuButton(row.form, form);
    gdetails_face::showPopup(row.precision, precision);
}

void VLDGDetailsFormatFace::reload() {
    VLDGDetailsFormatTab& model = tab();
    // Set before the first widget changes: setCurrentIndex emits currentChanged when the index
    // differs, and the handler would otherwise pass the model's own index back to
    // selectDisplaySpecTab.
    reloading = true;
    tabs->setCurrentIndex(static_cast<int>(model.displaySpecTabIndex()));
    showRow(rows[0], model.displayUnitsPopUpButton(), model.displayFormPopUpButton(),
            model.displayPrecisionPopUpButton());
    // setText clears the modified flag, so a value shown here is not taken for an edit when the
    // field loses focus.
    widthField->setText(qString(model.displayWidthTextField().stringValue()));
    showRow(rows[1], model.percentUnitsPopUpButton(), model.percentFormPopUpButton(),
            model.percentPrecisionPopUpButton());
    gdetails_face::showPopup(percentBasis, model.percentBasisPopUpButton());
    showRow(rows[2], model.angleUnitsPopUpButton(), model.angleFormPopUpButton(),
            model.anglePrecisionPopUpButton());
    showMenuButton(angleBasis, model.angleBasisPopUpButton());
    showRow(rows[3], model.helpTipUnitsPopUpButton(), model.helpTipFormPopUpButton(),
            model.helpTipPrecisionPopUpButton());
    gdetails_face::showField(example, model.displayExampleTextField());
    // QSlider holds whole numbers, so 72.6 is shown as 73; setValue also limits the result to the
    // range set in buildSharedRows.
    slider->setValue(static_cast<int>(std::lround(model.displayExampleSlider().doubleValue())));
    reloading = false;
}
