/*
 * Builds the Grids and Snap tabs and ties their controls to the panel's actions. A change by the
 * user goes to the panel as an action, and showPanelState brings the resulting state back into the
 * widgets. Those writes emit the same valueChanged, toggled and currentChanged signals as the
 * user's changes, so the handlers of these signals do nothing while writing() is true. Interval
 * counts and the snap radius each have a field and a slider that call the same action and are
 * brought together again through the state.
 */
#include "panels/ui/VLDGridPanelWindow.h"

#include "foundation/VLDNumberStrings.h"
#include "foundation/ui/VLDFillSoundsMenu.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The radius slider moves in tenths.
constexpr double kRadiusSliderSteps = 10;

// setValue limits a slider to its range, so 50 intervals would show here as 20 while the state
// keeps 50. The writing() test stops that limited value from going back to the panel.
QSlider* intervalSlider(QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(1, 20);
    return slider;
}

} // namespace

// Members are initialised in the order the class declares them. gridControls therefore runs for
// major and minor before the boxes declared after them exist, and may use just the base class, the
// panel and what it creates itself.
VLDGridPanelWindow::VLDGridPanelWindow(VLDGridPanel& owner)
    : VLDPanelWindow(owner), panel(owner), tabs(new QTabWidget(this)), majorX(new QLineEdit(this)),
      majorY(new QLineEdit(this)), intervalsX(numberField(0, 1000, 0)), intervalsY(numberField(0, 1000, 0)),
      intervalsXSlider(intervalSlider(this)), intervalsYSlider(intervalSlider(this)),
      major(gridControls(true)), minor(gridControls(false)),
      linkBox(new QCheckBox(localized("Link Grid to Rulers"), this)),
      aboveBox(new QCheckBox(localized("Grid Above Graphics"), this)), radiusField(numberField(0, 1000, 1)),
      radiusSlider(new QSlider(Qt::Horizontal, this)), dynamicBox(new QCheckBox(localized("Dynamic"), this)),
      softBox(new QCheckBox(localized("Soft Snap"), this)),
      verticesBox(new QCheckBox(localized("Vertices"), this)),
      guidelinesBox(new QCheckBox(localized("Guidelines"), this)),
      guidesLayerBox(new QCheckBox(localized("Guides Layer"), this)), soundMenu(new QComboBox(this)) {
    auto* gridTab = new QWidget(tabs);
    auto* gridForm = new QFormLayout(gridTab);
    gridForm->addRow(localized("Major across:"), majorX);
    gridForm->addRow(localized("Major down:"), majorY);
    gridForm->addRow(localized("Intervals across:"), intervalsX);
    gridForm->addRow(QString(), intervalsXSlider);
    gridForm->addRow(localized("Intervals down:"), intervalsY);
    gridForm->addRow(QString(), intervalsYSlider);
    for (const GridControls* controls : {&major, &minor}) {
        gridForm->addRow(controls->shows);
        gridForm->addRow(controls->prints);
        gridForm->addRow(controls->snaps);
        gridForm->addRow(localized("Print width:"), controls->printLineWidth);
        gridForm->addRow(localized("Color:"), controls->color);
    }
    gridForm->addRow(linkBox);
    gridForm->addRow(aboveBox);
    tabs->addTab(gridTab, localized("Grids"));

    auto* snapTab = new QWidget(tabs);
    auto* snapForm = new QFormLayout(snapTab);
    snapForm->addRow(localized("Snap radius:"), radiusField);
    snapForm->addRow(QString(), radiusSlider);
    for (QCheckBox* box : {dynamicBox, softBox, verticesBox, guidelinesBox, guidesLayerBox})
        snapForm->addRow(box);
    // The menu must be filled before showPanelState runs, since that selects the sound by its
    // title.
    fillSoundsMenu(soundMenu);
    snapForm->addRow(localized("Snap sound:"), soundMenu);
    tabs->addTab(snapTab, localized("Snap"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    // Wraps an action so that it runs for the user's changes alone. The returned lambda takes
    // whatever arguments the signal has and puts the panel before them: toggled(true) becomes
    // action(panel, true). writing() is read when the signal arrives, not when the connection is
    // made.
    const auto ifUser = [this](auto action) {
        return [this, action](auto... values) {
            if (!writing())
                action(panel, values...);
        };
    };
    // The first pass connects the horizontal controls, the second the vertical ones. across is
    // captured by value because the loop variable is gone when a signal arrives.
    for (const bool across : {true, false}) {
        QLineEdit* field = across ? majorX : majorY;
        connect(field, &QLineEdit::editingFinished, this, [this, field, across] {
            // The text goes to the panel as it stands, including the unit that showPanelState
            // appends, so reading the number is left to the action.
            if (!writing())
                panel.majorSpacingAction(across, field->text().toStdString());
        });
        connect(across ? intervalsX : intervalsY, &QDoubleSpinBox::valueChanged, this,
                ifUser([across](VLDGridPanel& p, double v) { p.minorIntervalsAction(across, v); }));
        connect(across ? intervalsXSlider : intervalsYSlider, &QSlider::valueChanged, this,
                ifUser([across](VLDGridPanel& p, int v) { p.minorIntervalsAction(across, v); }));
    }
    connect(linkBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.linkGridToRulersAction(on); }));
    connect(aboveBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.gridAboveGraphicsAction(on); }));
    connect(radiusField, &QDoubleSpinBox::valueChanged, this,
            ifUser([](VLDGridPanel& p, double v) { p.snapRadiusAction(v); }));
    // The slider counts whole tenths: position 25 is passed on as 2.5. The constant is a double,
    // so the division keeps the fraction.
    connect(radiusSlider, &QSlider::valueChanged, this,
            ifUser([](VLDGridPanel& p, int v) { p.snapRadiusAction(v / kRadiusSliderSteps); }));
    connect(dynamicBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.dynamicSnapAction(on); }));
    connect(softBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.softSnapAction(on); }));
    connect(verticesBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.verticesSnapAction(on); }));
    connect(guidelinesBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.guidelinesSnapAction(on); }));
    connect(guidesLayerBox, &QCheckBox::toggled, this,
            ifUser([](VLDGridPanel& p, bool on) { p.guidesLayerAction(on); }));
    connect(soundMenu, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.snapSoundAction(title.toStdString());
    });
    // Connected after both addTab calls, as adding the first tab emits currentChanged too. The
    // selection is stored before the sync is queued because showPanelState sets the tab from
    // panelTabSelection() and would otherwise switch back to the old one.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0) {
            panel.setPanelTabSelection(static_cast<std::uint64_t>(index));
            panel.queueSyncPanel();
        }
    });
}

// Creates and connects the five controls of one grid. The returned struct holds plain pointers, so
// copying it is harmless: the handlers capture the window and isMajor, not the struct.
VLDGridPanelWindow::GridControls VLDGridPanelWindow::gridControls(bool isMajor) {
    const QString which = isMajor ? QStringLiteral("Major") : QStringLiteral("Minor");
    // The values must follow the order of the struct's fields. The first three have the same type,
    // so the compiler would not notice a swap. Each title is put together before localized() gets
    // it, for example as "Show Major Grid".
    GridControls controls{new QCheckBox(localized(("Show " + which + " Grid").toStdString()), this),
                          new QCheckBox(localized(("Print " + which + " Grid").toStdString()), this),
                          new QCheckBox(localized(("Snap to " + which + " Grid").toStdString()), this),
                          numberField(0, kTypedLengthLimit, 2), colorButton()};
    connect(controls.shows, &QCheckBox::toggled, this, [this, isMajor](bool on) {
        if (!writing())
            panel.showsGridAction(isMajor, on);
    });
    connect(controls.prints, &QCheckBox::toggled, this, [this, isMajor](bool on) {
        if (!writing())
            panel.printsGridAction(isMajor, on);
    });
    connect(controls.snaps, &QCheckBox::toggled, this, [this, isMajor](bool on) {
        if (!writing())
            panel.snapsToGridAction(isMajor, on);
    });
    connect(controls.printLineWidth, &QDoubleSpinBox::valueChanged, this, [this, isMajor](double value) {
        if (!writing())
            panel.printLineWidthAction(isMajor, value);
    });
    // A press is the one source of clicked, so writing() is not tested. Cancelling the dialog
    // gives an invalid colour and leaves the grid's colour alone.
    connect(controls.color, &QPushButton::clicked, this, [this, isMajor] {
        const QColor picked = QColorDialog::getColor(Qt::gray, this, {}, QColorDialog::ShowAlphaChannel);
        if (picked.isValid())
            panel.gridColorAction(isMajor, platform::qt::colorFromQColor(picked));
    });
    return controls;
}

void VLDGridPanelWindow::showGridRow(const GridControls& controls, const VLDGridPanelState::GridRow& row) {
    controls.shows->setChecked(row.shows.on);
    controls.prints->setChecked(row.prints.on);
    controls.snaps->setChecked(row.snaps.on);
    controls.printLineWidth->setEnabled(row.printLineWidthEnabled);
    controls.printLineWidth->setValue(row.printLineWidth);
    showColor(controls.color, row.color.get());
}

// Writes the state into both tabs. Many of these setters emit signals, and the handlers depend on
// writing() being true during this call to keep the values from returning to the panel as edits.
void VLDGridPanelWindow::showPanelState() {
    const VLDGridPanelState& state = panel.panelState();
    // The major spacing has its own unit name, separate from the one used below for the line
    // widths and the radius. With a unit named cm, a spacing whose text is 1 reads "1 cm".
    const QString spacingUnit = QStringLiteral(" ") + QString::fromStdString(state.spacingUnitName);
    majorX->setText(QString::fromStdString(fieldNumberText(state.majorSpacingAcross)) + spacingUnit);
    majorY->setText(QString::fromStdString(fieldNumberText(state.majorSpacingDown)) + spacingUnit);
    intervalsX->setValue(state.intervalsAcross);
    intervalsY->setValue(state.intervalsDown);
    intervalsXSlider->setValue(state.intervalsAcross);
    intervalsYSlider->setValue(state.intervalsDown);
    // The list type is spelled out because the controls are of three different classes, from which
    // the loop could not deduce a common one.
    for (QWidget* spacing : std::initializer_list<QWidget*>{majorX, majorY, intervalsX, intervalsY,
                                                            intervalsXSlider, intervalsYSlider})
        spacing->setEnabled(state.spacingEnabled);
    showGridRow(major, state.major);
    showGridRow(minor, state.minor);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    for (QDoubleSpinBox* width : {major.printLineWidth, minor.printLineWidth}) {
        width->setDecimals(state.precision);
        width->setSuffix(unit);
    }
    const auto showBox = [](QCheckBox* box, const VLDGridPanelState::Box& shown) {
        box->setEnabled(shown.enabled);
        box->setChecked(shown.on);
    };
    showBox(linkBox, state.linkToRulers);
    showBox(aboveBox, state.gridAboveGraphics);
    showBox(dynamicBox, state.dynamicSnap);
    showBox(softBox, state.softSnap);
    showBox(verticesBox, state.vertices);
    showBox(guidelinesBox, state.guidelines);
    showBox(guidesLayerBox, state.guidesLayer);
    radiusField->setEnabled(state.snapRadiusEnabled);
    radiusSlider->setEnabled(state.snapRadiusEnabled);
    // A spin box rounds a value to its decimals when it is set, so the precision comes first. With
    // one decimal still in force, 0.26 would be stored as 0.3.
    radiusField->setDecimals(state.snapRadiusPrecision);
    // The radius is shown without a unit while dynamic snapping is on.
    radiusField->setSuffix(state.dynamicSnap.on ? QString() : unit);
    radiusField->setValue(state.snapRadius);
    // The range is set before the position, since the slider would limit the new value to the old
    // range. lround picks the nearest tenth: a radius of 2.26 gives 22.6 and so position 23, where
    // a plain cast would give 22.
    radiusSlider->setRange(static_cast<int>(std::lround(state.snapRadiusMin * kRadiusSliderSteps)),
                           static_cast<int>(std::lround(state.snapRadiusMax * kRadiusSliderSteps)));
    radiusSlider->setValue(static_cast<int>(std::lround(state.snapRadius * kRadiusSliderSteps)));
    soundMenu->setCurrentText(QString::fromStdString(state.snapSound));
    // If this changes the tab, currentChanged follows, and without the writing() test its handler
    // would queue another sync.
    tabs->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
}
