/*
 * Builds the full wall form on two tabs, one for the wall itself and one for its corners, and
 * links it with the panel in both directions. User changes go to the panel's actions, and
 * showPanelState writes the panel's state into the controls. Those writes set off the same signals
 * as the user does, so the handlers connected here check writing() before they act.
 */
#include "panels/ui/VLDWallSpecPanelWindow.h"

#include "attributes/VLDWallSpec.h"
#include "foundation/VLDNumberStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A disabled pop-up still shows its name, so the user can read a setting that cannot be changed at
// the moment.
void showWallChoice(QComboBox* popUp, const std::string& name, bool enabled) {
    popUp->setCurrentText(QString::fromStdString(name));
    popUp->setEnabled(enabled);
}

} // namespace

// namePopUp and numberField are called among the initialisers, which works because the base class
// is complete by then. The callback made in namePopUp reads panel only when it is called.
VLDWallSpecPanelWindow::VLDWallSpecPanelWindow(VLDWallSpecPanel& owner)
    : VLDPanelWindow(owner), panel(owner), tabs(new QTabWidget(this)), thicknessField(new QLineEdit(this)),
      startMatch(namePopUp(VLDWallSpec::wallMatchStyleNameStrings(),
                           [](VLDWallSpecPanel& p, std::string_view t) { p.startWallMatchAction(t); })),
      nodesMatch(namePopUp(VLDWallSpec::wallMatchStyleNameStrings(),
                           [](VLDWallSpecPanel& p, std::string_view t) { p.nodesWallMatchAction(t); })),
      endMatch(namePopUp(VLDWallSpec::wallMatchStyleNameStrings(),
                         [](VLDWallSpecPanel& p, std::string_view t) { p.endWallMatchAction(t); })),
      miterSlider(new QSlider(Qt::Horizontal, this)), miterField(numberField(0, 1000, 0)),
      dimension(namePopUp(VLDWallSpec::wallDimensionNameStrings(),
                          [](VLDWallSpecPanel& p, std::string_view t) { p.dimensionWallAction(t); })),
      autoMate(new QCheckBox(localized("Auto-Mate"), this)), matedStart(new QLabel(this)),
      matedEnd(new QLabel(this)),
      startLeft(namePopUp(VLDWallSpec::WallCornerShapeNameStrings(),
                          [](VLDWallSpecPanel& p, std::string_view t) { p.startLeftWallMateAction(t); })),
      endLeft(namePopUp(VLDWallSpec::WallCornerShapeNameStrings(),
                        [](VLDWallSpecPanel& p, std::string_view t) { p.endLeftWallMateAction(t); })),
      startRight(namePopUp(VLDWallSpec::WallCornerShapeNameStrings(),
                           [](VLDWallSpecPanel& p, std::string_view t) { p.startRightWallMateAction(t); })),
      endRight(namePopUp(VLDWallSpec::WallCornerShapeNameStrings(),
                         [](VLDWallSpecPanel& p, std::string_view t) { p.endRightWallMateAction(t); })) {
    // The controls were created as children of the window; adding them to a tab's form layout
    // moves them under that tab's page.
    auto* wallTab = new QWidget(tabs);
    auto* wallForm = new QFormLayout(wallTab);
    wallForm->addRow(localized("Thickness:"), thicknessField);
    wallForm->addRow(localized("Start:"), startMatch);
    wallForm->addRow(localized("Nodes:"), nodesMatch);
    wallForm->addRow(localized("End:"), endMatch);
    // The slider and the number field sit on one row and edit the same limit through the same
    // action.
    auto* miterRow = new QHBoxLayout();
    miterRow->addWidget(miterSlider);
    miterRow->addWidget(miterField);
    wallForm->addRow(localized("Miter Limit:"), miterRow);
    wallForm->addRow(localized("Dimension:"), dimension);
    wallForm->addRow(autoMate);
    tabs->addTab(wallTab, localized("Wall"));

    auto* cornerTab = new QWidget(tabs);
    auto* cornerForm = new QFormLayout(cornerTab);
    cornerForm->addRow(matedStart);
    // The form captions the left corner as outside and the right one as inside, while the actions
    // and the state speak of left and right. Keep the pairs matched when changing either.
    cornerForm->addRow(localized("Start Outside:"), startLeft);
    cornerForm->addRow(localized("Start Inside:"), startRight);
    cornerForm->addRow(matedEnd);
    cornerForm->addRow(localized("End Outside:"), endLeft);
    cornerForm->addRow(localized("End Inside:"), endRight);
    tabs->addTab(cornerTab, localized("Corners"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    // The unit name is part of the field's text, so the whole string is handed over and not a
    // number.
    connect(thicknessField, &QLineEdit::editingFinished, this, [this] {
        if (!writing())
            panel.wallThicknessAction(thicknessField->text().toStdString());
    });
    // Unlike the slider, the field sends each change of its value at once.
    connect(miterField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.miterLimitAction(value);
    });
    // Only the position at release is sent, so a long drag makes one change and not a stream of
    // them.
    connect(miterSlider, &QSlider::sliderReleased, this, [this] {
        if (!writing())
            panel.miterLimitAction(miterSlider->value());
    });
    connect(autoMate, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.autoMateAction(on);
    });
    // Connected after the tabs are added, since adding the first one makes it current and emits
    // currentChanged, which would reach the panel as a choice. The index is -1 when there is no
    // tab; cast to an unsigned 64-bit number that would become 18446744073709551615, hence the
    // test.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            panel.tabViewDidSelectTabViewItem(static_cast<std::uint64_t>(index));
    });
}

// The callback keeps its own copy of the action, so the caller's temporary may go once this
// returns. The window is the pop-up's first parent.
QComboBox* VLDWallSpecPanelWindow::namePopUp(const std::vector<std::string>& names, TitleAction action) {
    auto* popUp = new QComboBox(this);
    fillNamePopUp(popUp, names, [this, action](const std::string& title) { action(panel, title); });
    return popUp;
}

void VLDWallSpecPanelWindow::showPanelState() {
    const VLDWallSpecPanelState& state = panel.panelState();
    // Number and unit are joined with a space, so 12 with the unit cm reads "12 cm", provided the
    // number is formatted as plain digits.
    thicknessField->setText(QString::fromStdString(fieldNumberText(state.wallThickness)) +
                            QStringLiteral(" ") + QString::fromStdString(state.thicknessUnitName));
    showWallChoice(startMatch, state.startMatch, state.startMatchEnabled);
    showWallChoice(nodesMatch, state.nodesMatch, state.nodesMatchEnabled);
    showWallChoice(endMatch, state.endMatch, state.endMatchEnabled);
    // The limits come before the value, or setValue would clamp to the old ones. Fractions are cut
    // for the slider: a limit of 12.6 stands at 12, and the field is set from the limit itself.
    miterSlider->setRange(static_cast<int>(state.miterSliderMin), static_cast<int>(state.miterSliderMax));
    miterSlider->setValue(static_cast<int>(state.miterLimit));
    miterField->setValue(state.miterLimit);
    // The dimension choice is passed a fixed true, as the state holds no flag for it.
    showWallChoice(dimension, state.dimension, true);
    autoMate->setChecked(state.autoMate);
    matedStart->setText(QString::fromStdString(state.matedStartText));
    matedEnd->setText(QString::fromStdString(state.matedEndText));
    // One flag serves both corners of an end, so the start pair can be locked while the end pair
    // stays open.
    showWallChoice(startLeft, state.startLeftCorner, state.startCornersEnabled);
    showWallChoice(startRight, state.startRightCorner, state.startCornersEnabled);
    showWallChoice(endLeft, state.endLeftCorner, state.endCornersEnabled);
    showWallChoice(endRight, state.endRightCorner, state.endCornersEnabled);
    // With no selection in the panel, the tab now showing is kept. Otherwise setCurrentIndex may
    // emit currentChanged, and the writing() test in its handler keeps that from going back to the
    // panel as a new choice.
    if (panel.panelTabSelection() != VLDWindowController::kNotFound)
        tabs->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
}
