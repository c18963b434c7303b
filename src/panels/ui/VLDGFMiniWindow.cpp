/*
 * Wires the rows of a compact gradient form to a panel object and shows the panel's state in them.
 * The constructor makes the row widgets, then connects them to panel actions; showPanelState goes
 * the other way and copies the panel's state into the same widgets. Both directions find a widget
 * by its row's tag, and the constant tables tie those tags to state fields and actions. The menu
 * and slider handlers do nothing while writing() is true, so a value put in by the program is not
 * taken for the user's.
 */
#include "panels/ui/VLDGFMiniWindow.h"

#include "panels/ui/VLDGradientFillPanelWindow.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace {

using State = VLDGradientFillPanelState;
using Mini = VLDGFMini;

// A value shown as a slider row and a text row, both passing the user's number to the same action.
struct GFNumberRows {
    std::int32_t sliderTag;
    std::int32_t textTag;
    // Member pointers let one loop serve all the numbers: state.*shown reads the field and
    // (panel.*action)(value) calls the action.
    State::Field State::*shown;
    void (VLDGradientFillPanel::*action)(double);
};

// The enumerator itself is the index into the row table, so the table has to keep the order of the
// enum.
std::int32_t tagOf(Mini::Row row) {
    return Mini::rowTable()[static_cast<std::size_t>(row)].tag;
}

// Each entry is used twice, by connectNumbers to wire the pair and by showPanelState to fill it,
// so both tags must belong to rows of the form.
const GFNumberRows kNumberRows[] = {
    {tagOf(Mini::kTransitionSlider), tagOf(Mini::kTransitionTextField), &State::transition,
     &VLDGradientFillPanel::transitionGradientAction},
    {tagOf(Mini::kLevelsOfGradientSlider), tagOf(Mini::kLevelsOfGradientTextField), &State::levels,
     &VLDGradientFillPanel::levelsOfGradientAction},
    {tagOf(Mini::kOverlapPercentSlider), tagOf(Mini::kOverlapPercentTextField), &State::overlap,
     &VLDGradientFillPanel::overlapPercentAction},
    {tagOf(Mini::kAngleGradientSlider), tagOf(Mini::kAngleGradientTextField), &State::angle,
     &VLDGradientFillPanel::angleGradientAction},
    {tagOf(Mini::kRadiusGradientSlider), tagOf(Mini::kRadiusGradientTextField), &State::radius,
     &VLDGradientFillPanel::radiusGradientAction},
    {tagOf(Mini::kSymmetryGradientSlider), tagOf(Mini::kSymmetryGradientTextField), &State::symmetry,
     &VLDGradientFillPanel::symmetryGradientAction},
    {tagOf(Mini::kStartGradientSlider), tagOf(Mini::kStartGradientTextField), &State::start,
     &VLDGradientFillPanel::startGradientAction},
    {tagOf(Mini::kFinishGradientSlider), tagOf(Mini::kFinishGradientTextField), &State::finish,
     &VLDGradientFillPanel::finishGradientAction},
};

// The rows whose check box stands in for a push button, with the button's title and action.
struct GFButtonRow {
    Mini::Row row;
    const char* title;
    void (VLDGradientFillPanel::*action)();
};
// The position in this table is also the position in the buttons member, which has room for three;
// a fourth entry needs a larger array.
const GFButtonRow kButtonRows[] = {
    {Mini::kAddColorButton, "Add", &VLDGradientFillPanel::addColorGradientAction},
    {Mini::kDropColorButton, "Drop", &VLDGradientFillPanel::dropColorGradientAction},
    {Mini::kEvenTransitionsButton, "Even Up", &VLDGradientFillPanel::evenTransitionsAction},
};

} // namespace

VLDGFMiniWindow::VLDGFMiniWindow(VLDGFMini& owner) : VLDMiniFormWindow(owner, kTallFormHeight), panel(owner) {
    // The widgets must exist before anything below, because every connection looks its widget up
    // by tag.
    makeRowWidgets(owner.miniRows());
    QComboBox* type = popUpRow(tagOf(Mini::kGradientPopupButton));
    connect(type, &QComboBox::activated, this, [this](int index) {
        const std::vector<State::Item>& menu = panel.panelState().typeMenu;
        // The index comes from the combo box but is used on the panel's menu, so it is checked
        // against that list; separators hold a place in it and are not choices.
        if (writing() || index < 0 || static_cast<std::size_t>(index) >= menu.size() ||
            menu[static_cast<std::size_t>(index)].separator)
            return;
        panel.gradientPopupAction(menu[static_cast<std::size_t>(index)].title);
    });
    connect(popUpRow(tagOf(Mini::kIntermediatePopupButton)), &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.transitionPopupAction(index);
    });
    // This action takes the title and not the index, hence textActivated where the other menus use
    // activated.
    connect(popUpRow(tagOf(Mini::kConvergencePopupButton)), &QComboBox::textActivated, this,
            [this](const QString& title) {
                if (!writing())
                    panel.convergencePopupAction(title.toStdString());
            });
    connect(popUpRow(tagOf(Mini::kBurstNamePopupButton)), &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.burstNameAction(index);
    });
    connectNumbers();
    connectColorsAndButtons();
}

void VLDGFMiniWindow::connectNumbers() {
    const auto refresh = [this] { panel.queueSyncPanel(); };
    const auto isWriting = [this] { return writing(); };
    for (const GFNumberRows& row : kNumberRows) {
        // The member pointer is copied so that the handlers hold it by value after the loop has
        // moved on.
        const auto action = row.action;
        connectNumericField(
            textRow(row.textTag), this, isWriting, [this, action](double v) { (panel.*action)(v); }, refresh);
        QSlider* slider = sliderRow(row.sliderTag);
        // Acting on release gives one call for a whole drag instead of one for each step on the
        // way.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
            if (!writing())
                (panel.*action)(slider->value() / kPanelSliderSteps);
        });
    }
}

void VLDGFMiniWindow::connectColorsAndButtons() {
    using ColorAction = void (VLDGradientFillPanel::*)(const platform::Ref<const platform::Color>&);
    const struct {
        Mini::Row row;
        platform::Ref<const platform::Color> State::*shown;
        ColorAction action;
    } wells[] = {
        {Mini::kStartGradientColorWell, &State::startColor,
         &VLDGradientFillPanel::startGradientColorWellAction},
        {Mini::kEndGradientColorWell, &State::endColor, &VLDGradientFillPanel::endGradientColorWellAction},
        {Mini::kIntermediateColorWell, &State::intermediateColor,
         &VLDGradientFillPanel::intermediateGradientColorWellAction},
    };
    for (const auto& well : wells) {
        // The handler outlives the local wells array, so it captures copies of both member
        // pointers and not a reference to the entry.
        const auto shown = well.shown;
        const ColorAction action = well.action;
        connect(colorWellRow(tagOf(well.row)), &QPushButton::clicked, this, [this, shown, action] {
            const platform::Ref<const platform::Color>& current = panel.panelState().*shown;
            // The color is read at the click, so the dialog opens on the current one; with no
            // color set it starts from gray.
            const QColor start = current ? platform::qt::qColor(*current) : QColor(Qt::gray);
            const QColor picked = QColorDialog::getColor(start, this, {}, QColorDialog::ShowAlphaChannel);
            // A cancelled dialog returns an invalid color, and then no action is called.
            if (picked.isValid())
                (panel.*action)(platform::qt::colorFromQColor(picked));
        });
    }
    for (std::size_t i = 0; i < std::size(kButtonRows); ++i) {
        // The check box made for the row stays but is hidden; placedWidgets later gives its place
        // to the button.
        checkboxRow(tagOf(kButtonRows[i].row))->hide();
        buttons[i] = new QPushButton(localized(kButtonRows[i].title), this);
        const auto action = kButtonRows[i].action;
        connect(buttons[i], &QPushButton::clicked, this, [this, action] { (panel.*action)(); });
    }
}

QPushButton* VLDGFMiniWindow::colorWellRow(std::int32_t tag) const {
    return qobject_cast<QPushButton*>(rowWidget(tag));
}

// Gives null for a tag that is not in kButtonRows, so callers that use the result directly must
// pass one of those rows.
QPushButton* VLDGFMiniWindow::buttonRow(std::int32_t tag) const {
    for (std::size_t i = 0; i < std::size(kButtonRows); ++i)
        if (tagOf(kButtonRows[i].row) == tag)
            return buttons[i];
    return nullptr;
}

VLDMiniFormWindow::Placed VLDGFMiniWindow::placedWidgets() const {
    Placed placed = VLDMiniFormWindow::placedWidgets();
    // The reference binding changes the list itself: where the base class placed a hidden check
    // box, the push button takes over the same place.
    for (auto& [widget, place] : placed)
        for (std::size_t i = 0; i < std::size(kButtonRows); ++i)
            if (widget == rowWidget(tagOf(kButtonRows[i].row)))
                widget = buttons[i];
    return placed;
}

void VLDGFMiniWindow::showPanelState() {
    const State& state = panel.panelState();
    QComboBox* type = popUpRow(tagOf(Mini::kGradientPopupButton));
    // Items go in before the selection is set, because the index refers to the new list; the other
    // menus below keep this order.
    VLDGradientFillPanelWindow::showItems(*type, state.typeMenu);
    type->setCurrentIndex(static_cast<int>(state.typeSelection));
    QComboBox* stops = popUpRow(tagOf(Mini::kIntermediatePopupButton));
    VLDGradientFillPanelWindow::showItems(*stops, state.stopMenu);
    stops->setCurrentIndex(static_cast<int>(state.stopSelection));
    stops->setEnabled(state.stopMenuEnabled);
    QComboBox* convergence = popUpRow(tagOf(Mini::kConvergencePopupButton));
    // The list is refilled only when its length changes, which relies on lists of equal length
    // having the same titles.
    if (convergence->count() != static_cast<int>(state.convergenceMenu.size())) {
        convergence->clear();
        for (const std::string& title : state.convergenceMenu)
            convergence->addItem(QString::fromStdString(title));
    }
    // In a combo box that is not editable this selects the item with the same text and leaves the
    // choice alone if none matches.
    convergence->setCurrentText(QString::fromStdString(state.convergence));
    convergence->setEnabled(state.convergenceEnabled);
    QComboBox* burst = popUpRow(tagOf(Mini::kBurstNamePopupButton));
    VLDGradientFillPanelWindow::showItems(*burst, state.burstMenu);
    burst->setCurrentIndex(static_cast<int>(state.burstSelection));
    for (QPushButton* well : {colorWellRow(tagOf(Mini::kStartGradientColorWell)),
                              colorWellRow(tagOf(Mini::kEndGradientColorWell))})
        well->setEnabled(state.colorWellsEnabled);
    showColor(colorWellRow(tagOf(Mini::kStartGradientColorWell)), state.startColor.get());
    showColor(colorWellRow(tagOf(Mini::kEndGradientColorWell)), state.endColor.get());
    QPushButton* intermediate = colorWellRow(tagOf(Mini::kIntermediateColorWell));
    intermediate->setEnabled(state.intermediateColorEnabled);
    showColor(intermediate, state.intermediateColor.get());
    // Of the three push buttons, this is the one whose enabling follows the state here.
    buttonRow(tagOf(Mini::kDropColorButton))->setEnabled(state.dropEnabled);
    for (const GFNumberRows& row : kNumberRows)
        showFieldWithSlider(textRow(row.textTag), sliderRow(row.sliderTag), state.*row.shown);
    placeRows();
}
