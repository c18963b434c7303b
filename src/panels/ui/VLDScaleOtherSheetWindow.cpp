/*
 * Shows the state of a scale calculator in a Qt dialog and sends the user's edits back as calls on
 * the sheet object. The constructor builds the controls and fills the pop-ups; orderFront attaches
 * the dialog to its drawing's window, loads the values and opens it. An edit goes from a control's
 * signal to an action of the sheet, and values come back through controlsDidChange, which reads
 * the whole state again. The syncing flag keeps the two directions apart, so that values written
 * by the program are not taken for edits.
 */
#include "panels/ui/VLDScaleOtherSheetWindow.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDScaleOtherSheet.h"
#include "panels/ui/VLDPanelWindow.h"
#include "tools/ui/VLDPaletteWindowWidget.h"
#include "window/VLDDocumentWindowController.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString designSheetText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// An empty title becomes a separator, which Qt counts as an item, so each title keeps its
// position: in a list of "a", "" and "b", the last has index 2. controlsDidChange relies on this
// when it selects the units by index.
void fillDesignTitles(QComboBox* popUp, const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
        if (title.empty())
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(QString::fromStdString(title));
    }
}

// The Qt window of the drawing the sheet belongs to; null when it shows none.
QWidget* drawingWindowOf(const VLDScaleOtherSheet& sheet) {
    const DocumentWindow* controller = sheet.inspectingController();
    if (!controller)
        return nullptr;
    // The sheet hands out a controller, not a Qt window, so the search goes over the application's
    // widgets. Other kinds of widget fail the first cast and are skipped; the second brings both
    // controllers to one pointer type, so that their addresses can be compared.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* face = dynamic_cast<VLDDocumentWindowWidget*>(widget);
            face && dynamic_cast<const DocumentWindow*>(&face->controller()) == controller)
            return face->window();
    return nullptr;
}

} // namespace

// Sets up titles, ranges and connections but no state values; those arrive with controlsDidChange.
// The pop-up titles are read just here, so sheetState must already hold them. The window keeps a
// reference to owner, which must outlive it.
VLDScaleOtherSheetWindow::VLDScaleOtherSheetWindow(VLDScaleOtherSheet& owner) : sheet(owner) {
    const VLDScaleOtherSheetState& state = sheet.sheetState();
    setWindowTitle(designSheetText("Scale Design"));
    scaleScaleDesignText = numberField(&VLDScaleOtherSheet::scaleScaleDesignTextAction);
    scaletoScaleDesignText = numberField(&VLDScaleOtherSheet::scaletoDesignTextAction);
    commonScalesDisplayUnitsPopup =
        titlesPopUp(state.commonScaleTitles, &VLDScaleOtherSheet::commonScalesScaleDesignTextAction);
    measurementPrintAndDisplayScaleDesignText =
        numberField(&VLDScaleOtherSheet::measurementPrintAndDisplayScaleDesignTextAction);
    unitsPrintAndDisplayScaleDesignPopup =
        titlesPopUp(state.unitTitles, &VLDScaleOtherSheet::unitsPrintAndDisplayScaleDesignPopupAction);
    widthPrintAndDisplayScaleDesignText =
        numberField(&VLDScaleOtherSheet::widthPrintAndDisplayScaleDesignTextAction);
    heightPrintAndDisplayScaleDesignText =
        numberField(&VLDScaleOtherSheet::heightPrintAndDisplayScaleDesignTextAction);
    requiredWidthPrintAndDisplayScaleDesignText = new QLineEdit(this);
    requiredHeightPrintAndDisplayScaleDesignText = new QLineEdit(this);
    measurementProjectMeasurementScaleDesignText =
        numberField(&VLDScaleOtherSheet::measurementProjectMeasurementScaleDesignTextAction);
    unitsProjectMeasurementScaleDesignPopup =
        titlesPopUp(state.unitTitles, &VLDScaleOtherSheet::unitsProjectMeasurementScaleDesignPopupAction);
    availableWidthProjectMeasurementScaleDesignText = new QLineEdit(this);
    availableHeightProjectMeasurementScaleDesignText = new QLineEdit(this);
    widthProjectMeasurementScaleDesignText =
        numberField(&VLDScaleOtherSheet::widthProjectMeasurementScaleDesignTextAction);
    heightProjectMeasurementScaleDesignText =
        numberField(&VLDScaleOtherSheet::heightProjectMeasurementScaleDesignTextAction);
    // These four show results, so they are made without numberField and have no path back to the
    // sheet. Their text can still be selected and copied.
    for (QLineEdit* computed :
         {requiredWidthPrintAndDisplayScaleDesignText, requiredHeightPrintAndDisplayScaleDesignText,
          availableWidthProjectMeasurementScaleDesignText, availableHeightProjectMeasurementScaleDesignText})
        computed->setReadOnly(true);
    precisionPrintAndDisplayScaleDesignStepper = new QSpinBox(this);
    precisionProjectMeasurementsScaleDesignStepper = new QSpinBox(this);
    for (QSpinBox* stepper :
         {precisionPrintAndDisplayScaleDesignStepper, precisionProjectMeasurementsScaleDesignStepper})
        stepper->setRange(0, VLDScaleOtherSheet::kHighestPrecision);
    // valueChanged also fires when controlsDidChange calls setValue, hence the syncing test. A
    // refresh from 2 to 3 would otherwise call the precision action while half of the controls
    // still show old values.
    connect(precisionPrintAndDisplayScaleDesignStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!syncing)
            sheet.precisionPrintAndDisplayAction(value);
    });
    connect(precisionProjectMeasurementsScaleDesignStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!syncing)
            sheet.precisionProjectMeasurementsAction(value);
    });
    rescaleGraphicsScaleDesignCheckbox = new QCheckBox(designSheetText("Rescale graphics"), this);
    connect(rescaleGraphicsScaleDesignCheckbox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing)
            sheet.rescaleGraphicsScaleDesignCheckboxAction(on);
    });
    applyScaleDesignButton = new QPushButton(designSheetText("Apply"), this);
    cancelScaleDesignButton = new QPushButton(designSheetText("Cancel"), this);
    // The sheet decides which button is highlighted; Qt must not promote whichever has focus.
    applyScaleDesignButton->setAutoDefault(false);
    cancelScaleDesignButton->setAutoDefault(false);
    connect(applyScaleDesignButton, &QPushButton::clicked, this,
            [this] { sheet.applyScaleDesignButtonAction(); });
    connect(cancelScaleDesignButton, &QPushButton::clicked, this,
            [this] { sheet.cancelDesignButtonAction(); });

    auto* ratio = new QHBoxLayout;
    ratio->addWidget(scaleScaleDesignText);
    ratio->addWidget(new QLabel(QStringLiteral(":"), this));
    ratio->addWidget(scaletoScaleDesignText);
    ratio->addWidget(commonScalesDisplayUnitsPopup);

    auto* paper = new QGroupBox(designSheetText("Print and Display"), this);
    auto* paperForm = new QFormLayout(paper);
    paperForm->addRow(designSheetText("Measurement:"), measurementPrintAndDisplayScaleDesignText);
    paperForm->addRow(designSheetText("Units:"), unitsPrintAndDisplayScaleDesignPopup);
    paperForm->addRow(designSheetText("Width:"), widthPrintAndDisplayScaleDesignText);
    paperForm->addRow(designSheetText("Height:"), heightPrintAndDisplayScaleDesignText);
    paperForm->addRow(designSheetText("Required width:"), requiredWidthPrintAndDisplayScaleDesignText);
    paperForm->addRow(designSheetText("Required height:"), requiredHeightPrintAndDisplayScaleDesignText);
    paperForm->addRow(designSheetText("Precision:"), precisionPrintAndDisplayScaleDesignStepper);

    auto* project = new QGroupBox(designSheetText("Project Measurement"), this);
    auto* projectForm = new QFormLayout(project);
    projectForm->addRow(designSheetText("Measurement:"), measurementProjectMeasurementScaleDesignText);
    projectForm->addRow(designSheetText("Units:"), unitsProjectMeasurementScaleDesignPopup);
    projectForm->addRow(designSheetText("Available width:"), availableWidthProjectMeasurementScaleDesignText);
    projectForm->addRow(designSheetText("Available height:"),
                        availableHeightProjectMeasurementScaleDesignText);
    projectForm->addRow(designSheetText("Width:"), widthProjectMeasurementScaleDesignText);
    projectForm->addRow(designSheetText("Height:"), heightProjectMeasurementScaleDesignText);
    projectForm->addRow(designSheetText("Precision:"), precisionProjectMeasurementsScaleDesignStepper);

    auto* sides = new QHBoxLayout;
    sides->addWidget(paper);
    sides->addWidget(project);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rescaleGraphicsScaleDesignCheckbox);
    buttons->addStretch();
    buttons->addWidget(cancelScaleDesignButton);
    buttons->addWidget(applyScaleDesignButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(ratio);
    column->addLayout(sides);
    column->addLayout(buttons);
}

// The connection holds a copy of action, which gets the sheet as its first argument; that lets
// callers pass a plain member function pointer. The last callback reloads the controls from the
// sheet's state.
QLineEdit* VLDScaleOtherSheetWindow::numberField(std::function<void(VLDScaleOtherSheet&, double)> action) {
    auto* field = new QLineEdit(this);
    connectNumericField(
        field, this, [this] { return syncing; }, [this, action](double value) { action(sheet, value); },
        [this] { controlsDidChange(); });
    return field;
}

QComboBox*
VLDScaleOtherSheetWindow::titlesPopUp(const std::vector<std::string>& titles,
                                      std::function<void(VLDScaleOtherSheet&, const std::string&)> action) {
    auto* popUp = new QComboBox(this);
    fillDesignTitles(popUp, titles);
    // activated fires for user choices alone, even when the current item is chosen again. The
    // title is passed instead of the index, so separators need no allowance, but two equal titles
    // could not be told apart.
    connect(popUp, &QComboBox::activated, this, [this, popUp, action](int index) {
        if (!syncing)
            action(sheet, popUp->itemText(index).toStdString());
    });
    return popUp;
}

// By C++ name lookup this hides QWidget::show in the class, so a plain show() does not compile
// here; orderFront uses open().
void VLDScaleOtherSheetWindow::show(QLineEdit* field, const VLDScaleDesignField& shown) {
    field->setText(QString::fromStdString(shown.text));
}

platform::Rect VLDScaleOtherSheetWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDScaleOtherSheetWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

void VLDScaleOtherSheetWindow::orderFront() {
    // With no window showing the drawing, the active window serves as parent; that one can be null
    // too.
    QWidget* parent = drawingWindowOf(sheet);
    if (!parent)
        parent = QApplication::activeWindow();
    // setParent replaces the window flags and hides the widget, so the flags are given again, and
    // the call is made just when the parent differs.
    if (parent != parentWidget())
        setParent(parent, Qt::Dialog | Qt::Sheet);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Loads the values before the dialog becomes visible, so it does not open with those of an
    // earlier run. open returns at once; the outcome arrives later through the button actions.
    controlsDidChange();
    open();
}

void VLDScaleOtherSheetWindow::controlsDidChange() {
    // Qt setters emit their signals before they return, so the flag must stay set until the last
    // control is written.
    syncing = true;
    const VLDScaleOtherSheetState& state = sheet.sheetState();
    show(scaleScaleDesignText, state.scale);
    show(scaletoScaleDesignText, state.scaleTo);
    // A title missing from the list leaves the earlier choice standing, since setCurrentText on a
    // non-editable box moves just to a match.
    commonScalesDisplayUnitsPopup->setCurrentText(QString::fromStdString(state.commonScaleTitle));
    show(measurementPrintAndDisplayScaleDesignText, state.paperMeasurement);
    unitsPrintAndDisplayScaleDesignPopup->setCurrentIndex(state.paperUnits);
    show(widthPrintAndDisplayScaleDesignText, state.paperWidth);
    show(heightPrintAndDisplayScaleDesignText, state.paperHeight);
    show(requiredWidthPrintAndDisplayScaleDesignText, state.requiredWidth);
    show(requiredHeightPrintAndDisplayScaleDesignText, state.requiredHeight);
    precisionPrintAndDisplayScaleDesignStepper->setValue(state.paperPrecision);
    show(measurementProjectMeasurementScaleDesignText, state.projectMeasurement);
    unitsProjectMeasurementScaleDesignPopup->setCurrentIndex(state.projectUnits);
    show(availableWidthProjectMeasurementScaleDesignText, state.availableWidth);
    show(availableHeightProjectMeasurementScaleDesignText, state.availableHeight);
    show(widthProjectMeasurementScaleDesignText, state.projectWidth);
    show(heightProjectMeasurementScaleDesignText, state.projectHeight);
    precisionProjectMeasurementsScaleDesignStepper->setValue(state.projectPrecision);
    rescaleGraphicsScaleDesignCheckbox->setChecked(state.rescaleGraphics);
    // Neither button is auto-default, so with false here there is no default button and Return in
    // a field presses neither.
    applyScaleDesignButton->setDefault(state.applyHighlighted);
    syncing = false;
}

// Qt calls this for Escape and, through closeEvent, for the close box. While the sheet runs, it is
// told to cancel, as from the Cancel button; the dialog closes by itself just when no run is
// active.
void VLDScaleOtherSheetWindow::reject() {
    if (sheet.isRunning())
        sheet.cancelDesignButtonAction();
    else
        QDialog::reject();
}
