/*
 * Builds the two tabs of the brushes window and carries values both ways between its controls and
 * the panel. User edits go from a control's signal to a panel action; the panel's state comes back
 * through showPanelState, which rewrites the controls. Many of those setters fire the same signals
 * as a user would, so the handlers for them first check writing() and drop what the window itself
 * caused. The two artwork views are owned here by reference, shown through their own widgets, and
 * given the panel as their host.
 */
#include "panels/ui/VLDBrushesPanelWindow.h"

#include "panels/VLDBrushInspectionBezierView.h"
#include "panels/VLDBrushPlaceholderBezierView.h"
#include "panels/ui/VLDBrushBezierViewWidget.h"
#include "panels/ui/VLDUseBrushListWidget.h"

#include "effects/VLDBrushPaths.h"

#include "platform/BezierPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Hides or disables the field as the state asks, but sets its text in either case, and leaves it
// unmodified so that the shown text does not count as the user's edit.
void showBrushField(QLineEdit* field, const VLDBrushesPanelState::Field& shown) {
    field->setVisible(shown.shown);
    field->setEnabled(shown.enabled);
    field->setText(QString::fromStdString(shown.text));
    field->setModified(false);
}

// An empty title stands for a separator, which takes up an index of its own. With the titles "A",
// "" and "B", "B" sits at index 2, so a choice from such a list is better told by its text than by
// its index.
void fillBrushPopUp(QComboBox* popUp, const std::vector<std::string>& titles) {
    popUp->clear();
    for (const std::string& title : titles) {
        if (title.empty())
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(QString::fromStdString(title));
    }
}

} // namespace

// Members are initialized in the order the header declares them, so both views must stay declared
// before the artwork widgets that dereference them. useList is the exception: it is null until the
// body creates it, and showPanelState uses it without a test, so no state may be shown before
// then.
VLDBrushesPanelWindow::VLDBrushesPanelWindow(VLDBrushesPanel& owner)
    : VLDPanelWindow(owner), panel(owner), tabs(new QTabWidget(this)), typePopUp(new QComboBox(this)),
      stylePopUp(new QComboBox(this)), inspectionView(platform::make<VLDBrushInspectionBezierView>(platform::makeRect(0, 0, 220, 110))),
      placeholderView(platform::make<VLDBrushPlaceholderBezierView>(platform::makeRect(0, 0, 220, 70))),
      artwork(new VLDBrushBezierViewWidget(*inspectionView, this)),
      placeholderArtwork(new VLDBrushBezierViewWidget(*placeholderView, this)),
      addButton(button("Add", &VLDBrushesPanel::placeholderAddAction)),
      deleteButton(button("Delete", &VLDBrushesPanel::placeholderDeleteAction)),
      toInspectorButton(button("\u2191", &VLDBrushesPanel::placeholderToInspectorAction)),
      fromInspectorButton(button("\u2193", &VLDBrushesPanel::inspectorToPlaceholderAction)),
      editPathButton(button("Edit", &VLDBrushesPanel::placeholderEditPathAction)),
      placeholderStepper(new QSpinBox(this)), namePopUp(new QComboBox(this)), nameField(new QLineEdit(this)),
      transformButton(button("Transform", &VLDBrushesPanel::transformBrushAction)),
      sequenceButton(button("Sequence", &VLDBrushesPanel::sequenceBrushAction)),
      startField(new QLineEdit(this)), endField(new QLineEdit(this)), intervalField(new QLineEdit(this)),
      intervalSlider(new QSlider(Qt::Horizontal, this)), countStepper(new QSpinBox(this)),
      phaseField(new QLineEdit(this)), xScaleField(new QLineEdit(this)),
      xScaleSlider(new QSlider(Qt::Horizontal, this)),
      curveLinearCheckbox(new QCheckBox(localized("Curve Linear"), this)),
      syncCycleCheckbox(new QCheckBox(localized("Sync"), this)), usePopUp(new QComboBox(this)),
      toUseButton(new QPushButton(localized("To Use"), this)), countLine(new QLabel(this)) {
    inspectionView->setHostPanel(&panel);
    placeholderView->setHostPanel(&panel);
    auto* editTab = new QWidget(tabs);
    buildEditTab(editTab);
    tabs->addTab(editTab, localized("Edit"));
    auto* useTab = new QWidget(tabs);
    auto* useColumn = new QVBoxLayout(useTab);
    useList = new VLDUseBrushListWidget(panel, useTab);
    useColumn->addWidget(useList);
    useColumn->addWidget(countLine, 0, Qt::AlignRight);
    tabs->addTab(useTab, localized("Use"));
    // A form as the window's own layout, so that the option buttons join it.
    auto* layout = new QFormLayout(this);
    layout->addRow(tabs);
    connectFields();
    // Connected after both tabs are in place, because adding the first tab to an empty QTabWidget
    // emits currentChanged and would report a selection nobody made. Qt passes -1 when no tab is
    // current, and that must not be cast to an unsigned index.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            panel.tabViewDidSelectTabViewItem(static_cast<std::uint64_t>(index));
    });
}

// Defined here because the header only forward-declares the view types, and releasing the
// references needs them complete.
VLDBrushesPanelWindow::~VLDBrushesPanelWindow() = default;

// Makes a push button with a localized title that calls the given panel method. The constructor's
// initializer list uses it, so it may touch only the base class and must leave other members to
// the click handler.
QPushButton* VLDBrushesPanelWindow::button(const char* title, void (VLDBrushesPanel::*action)()) {
    auto* made = new QPushButton(localized(title), this);
    connect(made, &QPushButton::clicked, this, [this, action] {
        if (!writing())
            (panel.*action)();
    });
    return made;
}

// The controls were created as children of the window; adding them to the tab's layout moves them
// under the tab, so they show and hide with it. Signals are left to connectFields, apart from the
// style list's, whose action is handed over as the list is filled.
void VLDBrushesPanelWindow::buildEditTab(QWidget* tab) {
    fillBrushPopUp(typePopUp, VLDBrushesPanel::brushTypeMenuTitles());
    fillNamePopUp(stylePopUp, VLDBrush::brushStyleMenuTitles(),
                  [this](const std::string& title) { panel.brushStyleAction(title); });
    placeholderStepper->setWrapping(false);
    // These two ranges are fixed, and Qt clamps to them: a count of 0 from the state would show as
    // 1. The placeholder stepper and the interval slider get their ranges from the state at each
    // refresh instead.
    countStepper->setRange(1, 100);
    xScaleSlider->setRange(50, 200);
    auto* form = new QFormLayout(tab);
    auto* top = new QHBoxLayout();
    top->addWidget(typePopUp);
    top->addWidget(stylePopUp);
    top->addWidget(usePopUp);
    top->addWidget(toUseButton);
    form->addRow(top);
    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(transformButton);
    nameRow->addWidget(nameField);
    nameRow->addWidget(curveLinearCheckbox);
    nameRow->addWidget(syncCycleCheckbox);
    nameRow->addWidget(sequenceButton);
    form->addRow(nameRow);
    auto* scaleRow = new QHBoxLayout();
    scaleRow->addWidget(xScaleField);
    scaleRow->addWidget(xScaleSlider);
    form->addRow(scaleRow);
    form->addRow(artwork);
    auto* marks = new QHBoxLayout();
    for (QWidget* widget :
         {static_cast<QWidget*>(intervalField), static_cast<QWidget*>(intervalSlider),
          static_cast<QWidget*>(startField), static_cast<QWidget*>(phaseField),
          static_cast<QWidget*>(toInspectorButton), static_cast<QWidget*>(fromInspectorButton),
          static_cast<QWidget*>(endField), static_cast<QWidget*>(countStepper)})
        marks->addWidget(widget);
    form->addRow(marks);
    form->addRow(placeholderArtwork);
    auto* placeholders = new QHBoxLayout();
    placeholders->addWidget(editPathButton);
    placeholders->addWidget(namePopUp);
    placeholders->addWidget(placeholderStepper);
    placeholders->addWidget(deleteButton);
    placeholders->addWidget(addButton);
    form->addRow(placeholders);
    for (QLineEdit* field : {startField, endField, intervalField, phaseField, xScaleField})
        field->setMaximumWidth(60);
}

void VLDBrushesPanelWindow::connectFields() {
    connect(usePopUp, &QComboBox::activated, this, [this](int index) {
        if (writing())
            return;
        // Item 0 means no brush, and the library's brushes follow from item 1, hence the
        // subtraction. With three brushes, items 1 to 3 choose brushes 0 to 2, and a higher item
        // loads the factory brushes if the panel offers them.
        const std::size_t count = panel.useBrushes().size();
        if (index == 0)
            panel.nothingUseBrushAction();
        else if (static_cast<std::size_t>(index) <= count)
            panel.useBrushPopupAction(static_cast<std::size_t>(index - 1));
        else if (panel.offersFactoryBrushes())
            panel.loadFactoryBrushes();
    });
    connect(toUseButton, &QPushButton::clicked, this, [this] { panel.toUseTableAction(); });
    connect(typePopUp, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.typeBrushPopupAction(title.toStdString());
    });
    // The item's stored tag is passed on, not its index, since separators in the list shift the
    // indexes.
    connect(namePopUp, &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.placeHolderNameAction(namePopUp->itemData(index).toLongLong());
    });
    connect(placeholderStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!writing())
            panel.placeholderStepperAction(value);
    });
    connect(countStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (!writing())
            panel.countAction(value);
    });
    // editingFinished comes on Return and again when the field loses focus, even if nothing was
    // typed. The modified flag lets one edit through once: Return clears it and renames, and the
    // later loss of focus finds it clear.
    connect(nameField, &QLineEdit::editingFinished, this, [this] {
        if (!writing() && nameField->isModified()) {
            nameField->setModified(false);
            panel.nameInspectingAction(nameField->text().toStdString());
        }
    });
    const auto refresh = [this] { panel.queueSyncPanel(); };
    const auto isWriting = [this] { return writing(); };
    // Pairs each numeric field with its panel action so that one loop can connect them all.
    const struct {
        QLineEdit* field;
        void (VLDBrushesPanel::*action)(double);
    } fields[] = {
        {startField, &VLDBrushesPanel::startBetweenAction}, {endField, &VLDBrushesPanel::endBetweenAction},
        {intervalField, &VLDBrushesPanel::intervalAction},  {phaseField, &VLDBrushesPanel::phaseMarkAction},
        {xScaleField, &VLDBrushesPanel::xScaleCycleAction},
    };
    for (const auto& entry : fields) {
        // The method pointer is copied because the table is local and gone by the time an edit
        // arrives.
        const auto action = entry.action;
        connectNumericField(
            entry.field, this, isWriting, [this, action](double v) { (panel.*action)(v); }, refresh);
    }
    // Acts when the handle is let go, so a drag sends one change instead of one for each step. The
    // position is divided by kPanelSliderSteps to get the panel's value.
    connect(intervalSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.intervalAction(intervalSlider->value() / kPanelSliderSteps);
    });
    // This slider holds the scale itself, so a position of 150 is sent as 150, with no division as
    // for the interval.
    connect(xScaleSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.xScaleCycleAction(xScaleSlider->value());
    });
    connect(curveLinearCheckbox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.curveLinearAction(on);
    });
    connect(syncCycleCheckbox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.syncCycleAction(on);
    });
}

// Copies the panel's state into every tab's controls, whichever tab is in front. Setting a check
// box, stepper or tab to a new value emits its change signal, so this relies on writing() being
// true meanwhile; otherwise a refresh would call panel actions.
void VLDBrushesPanelWindow::showPanelState() {
    const VLDBrushesPanelState& state = panel.panelState();
    tabs->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
    countLine->setText(QString::fromStdString(state.countLine));
    useList->showRows();
    // For a title that is not in the list, setCurrentText leaves the earlier choice standing.
    typePopUp->setCurrentText(QString::fromStdString(state.type));
    stylePopUp->setCurrentText(QString::fromStdString(state.style));
    inspectionView->showBrush(panel.brushPanelTarget().get());
    inspectionView->setNeedsDisplay(true);
    placeholderView->setNeedsDisplay(true);
    addButton->setEnabled(state.placeholderAddEnabled);
    deleteButton->setEnabled(state.placeholderDeleteEnabled);
    toInspectorButton->setEnabled(state.placeholderToInspectorEnabled);
    fromInspectorButton->setEnabled(state.inspectorToPlaceholderEnabled);
    editPathButton->setEnabled(state.placeholderEditPathEnabled);
    placeholderStepper->setEnabled(state.stepperEnabled);
    // The range must come before the value, which Qt clamps to the current range: with an old
    // maximum of 2, a new value of 5 would be cut to 2.
    placeholderStepper->setRange(0, static_cast<int>(state.stepperMax));
    placeholderStepper->setValue(static_cast<int>(state.stepperValue));
    namePopUp->clear();
    for (const VLDBrushesPanelState::Item& item : state.placeholderNames) {
        if (item.title.empty())
            namePopUp->insertSeparator(namePopUp->count());
        else
            namePopUp->addItem(QString::fromStdString(item.title), QVariant::fromValue<qlonglong>(item.tag));
    }
    // The tag is looked up with the same variant type it was stored with. When no item carries it,
    // the index is left alone, because setting -1 would blank the list.
    if (const int index = namePopUp->findData(QVariant::fromValue<qlonglong>(state.placeholderNameTag));
        index >= 0)
        namePopUp->setCurrentIndex(index);
    namePopUp->setEnabled(state.placeholderNameEnabled);
    nameField->setVisible(state.nameShown);
    nameField->setEnabled(state.nameEnabled);
    nameField->setText(QString::fromStdString(state.name));
    nameField->setModified(false);
    transformButton->setVisible(state.transformShown);
    sequenceButton->setVisible(state.sequenceShown);
    curveLinearCheckbox->setVisible(state.curveLinearShown);
    curveLinearCheckbox->setChecked(state.curveLinear);
    syncCycleCheckbox->setVisible(state.syncCycleShown);
    syncCycleCheckbox->setChecked(state.syncCycle);
    showBrushField(startField, state.start);
    showBrushField(endField, state.end);
    showBrushField(intervalField, state.interval);
    intervalField->setToolTip(QString::fromStdString(state.intervalToolTip));
    showBrushField(phaseField, state.phase);
    showBrushField(xScaleField, state.xScale);
    xScaleSlider->setVisible(state.xScale.shown);
    // The fraction is dropped, so 87.6 puts the slider at 87, while the field shows the state's
    // own text.
    xScaleSlider->setValue(static_cast<int>(state.xScale.value));
    intervalSlider->setVisible(state.intervalSlider.shown);
    intervalSlider->setEnabled(state.intervalSlider.enabled);
    // Both ends and the value go through the same conversion, and again the range is set first so
    // that the value is not clamped to the old one.
    intervalSlider->setRange(panelSliderPosition(state.intervalSlider.low),
                             panelSliderPosition(state.intervalSlider.high));
    intervalSlider->setValue(panelSliderPosition(state.intervalSlider.value));
    countStepper->setVisible(state.count.shown);
    countStepper->setEnabled(state.count.enabled);
    countStepper->setValue(static_cast<int>(state.count.value));
    usePopUp->clear();
    // A separator keeps its place in the list, so that the items keep the panel's indexes.
    for (const std::string& title : state.useTitles)
        usePopUp->addItem(title.empty() ? QStringLiteral("────") : QString::fromStdString(title));
    // useSelection counts every title, the separators included, which holds because each was added
    // as one item above.
    usePopUp->setCurrentIndex(static_cast<int>(state.useSelection));
    toUseButton->setEnabled(state.toUseEnabled);
}
