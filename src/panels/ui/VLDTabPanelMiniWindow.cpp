/*
 * Builds one widget per row of the mini form and gathers them twice: by role in controls, which
 * the static functions of VLDTabPanelWindow fill, connect and refresh, and by row in widgets,
 * which placedWidgets pairs with the places that miniRows gives. A refresh writes the panel state
 * into the controls first and then places the rows.
 */
#include "panels/ui/VLDTabPanelMiniWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

namespace {

using TabRows = VLDTabPanelMini;

constexpr double kMiniPercentLimit = 1000;

} // namespace

VLDTabPanelMiniWindow::VLDTabPanelMiniWindow(VLDTabPanelMini& owner)
    : VLDMiniFormWindow(owner, kTallFormHeight), panel(owner) {
    for (std::size_t i = 0; i < TabRows::kRowCount; ++i)
        labels[i] = new VLDRowLabel(owner, *owner.miniRows().label(i), this);
    controls.table = new QTableWidget(0, 2, this);
    controls.add = new QPushButton(localized("Add"), this);
    controls.remove = new QPushButton(localized("Remove"), this);
    controls.onScreen = new QCheckBox(this);
    controls.type = new QComboBox(this);
    controls.leader = new QComboBox(this);
    controls.shift = numberField(-kMiniPercentLimit, kMiniPercentLimit, 0);
    controls.shiftSlider = new QSlider(Qt::Horizontal, this);
    controls.weight = numberField(0, kMiniPercentLimit, 0);
    controls.weightSlider = new QSlider(Qt::Horizontal, this);
    controls.arrow = new QComboBox(this);
    controls.interval = numberField(0, kTypedLengthLimit, 0);
    controls.leaderWell = colorButton();
    controls.alternateWell = colorButton();
    controls.fromText = new QCheckBox(this);
    controls.alternate = new QCheckBox(this);
    // The entries stand in the order of VLDTabPanelMini's rows, since rowWidget and placedWidgets
    // index this array by row; a row added or moved there needs the same change here. Add and
    // remove are left out because they share the table's row.
    widgets = {controls.table,    controls.onScreen,    controls.type,       controls.leader,
               controls.shift,    controls.shiftSlider, controls.weight,     controls.weightSlider,
               controls.arrow,    controls.interval,    controls.leaderWell, controls.alternateWell,
               controls.fromText, controls.alternate};
    VLDTabPanelWindow::fillTabPopups(controls);
    VLDTabPanelWindow::connectTabControls(controls, panel, this, [this] { return writing(); });
}

VLDMiniFormWindow::Placed VLDTabPanelMiniWindow::placedWidgets() const {
    Placed placed;
    const VLDMiniFormRows& rows = panel.miniRows();
    for (std::size_t i = 0; i < TabRows::kRowCount; ++i) {
        placed.emplace_back(widgets[i], rows.control(i));
        placed.emplace_back(labels[i], rows.label(i));
    }
    // The table row carries three widgets: the table itself, placed in the loop, and these two
    // buttons at places of their own.
    placed.emplace_back(controls.add, rows.addButton(TabRows::kTabsTable));
    placed.emplace_back(controls.remove, rows.removeButton(TabRows::kTabsTable));
    return placed;
}

void VLDTabPanelMiniWindow::showPanelState() {
    VLDTabPanelWindow::showTabControls(controls, panel);
    placeRows();
}
