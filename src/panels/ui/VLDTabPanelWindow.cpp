#include "panels/ui/VLDTabPanelWindow.h"

#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDTabPanel.h"

#include "platform/Color.h"
#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <set>

namespace {

constexpr double kPercentLimit = 1000;
// What the arrow pop-up's items do beyond the four end choices, by their data.
constexpr int kNamedArrowItem = 1;
constexpr int kBiggerItem = 2;
constexpr int kSmallerItem = 3;
constexpr int kFatterItem = 4;
constexpr int kThinnerItem = 5;

} // namespace

VLDTabPanelWindow::VLDTabPanelWindow(VLDTabPanel& owner)
    : VLDPanelWindow(owner), panel(owner), onScreenBox(new QCheckBox(localized("Show Tabs"), this)),
      intervalField(numberField(0, kTypedLengthLimit, 0)), table(new QTableWidget(0, 2, this)),
      addButton(new QPushButton(localized("Add"), this)),
      removeButton(new QPushButton(localized("Remove"), this)), typePopup(new QComboBox(this)),
      leaderPopup(new QComboBox(this)), shiftField(numberField(-kPercentLimit, kPercentLimit, 0)),
      weightField(numberField(0, kPercentLimit, 0)),
      fromTextBox(new QCheckBox(localized("Color from Text"), this)), leaderWell(colorButton()),
      alternateBox(new QCheckBox(localized("Alternate Color"), this)), alternateWell(colorButton()),
      arrowPopup(new QComboBox(this)) {
    table->setHorizontalHeaderLabels({localized("Position"), localized("Width")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setMinimumHeight(120);
    for (const std::string& name : VLDTabStop::typeTabStopNameStrings())
        typePopup->addItem(QString::fromStdString(name));
    shiftField->setSuffix(QStringLiteral(" %"));
    weightField->setSuffix(QStringLiteral(" %"));
    buildLeaderMenu();
    buildArrowMenu();

    auto* form = new QFormLayout(this);
    form->addRow(onScreenBox);
    form->addRow(localized("Default Interval:"), intervalField);
    form->addRow(table);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    form->addRow(buttons);
    form->addRow(localized("Alignment:"), typePopup);
    form->addRow(localized("Leader:"), leaderPopup);
    form->addRow(localized("Shift:"), shiftField);
    form->addRow(localized("Weight:"), weightField);
    form->addRow(fromTextBox, leaderWell);
    form->addRow(alternateBox, alternateWell);
    form->addRow(localized("Arrows:"), arrowPopup);
    connectControls();
}

void VLDTabPanelWindow::buildLeaderMenu() {
    leaderPopup->addItem(localized("None"), 0);
    leaderPopup->insertSeparator(leaderPopup->count());
    for (const std::int32_t type : {kTabLeaderSolid, kTabLeaderDots})
        leaderPopup->addItem(
            QString::fromStdString(VLDTabLeader::nameFromTypeLeader(type, true).value_or("")), type);
    leaderPopup->insertSeparator(leaderPopup->count());
    for (const std::string& name : namedDashNames())
        leaderPopup->addItem(localized(name), 0);
}

void VLDTabPanelWindow::buildArrowMenu() {
    const std::pair<const char*, int> ends[] = {{"None", VLDTabPanel::kNoArrowTag},
                                                {"Start", VLDTabPanel::kStartArrowTag},
                                                {"End", VLDTabPanel::kEndArrowTag},
                                                {"Both", VLDTabPanel::kBothArrowTag}};
    for (const auto& [title, tag] : ends)
        arrowPopup->addItem(localized(title), tag);
    arrowPopup->insertSeparator(arrowPopup->count());
    for (const std::string& name : VLDTabPanel::leaderArrowNames())
        arrowPopup->addItem(QString::fromStdString(name), kNamedArrowItem);
    arrowPopup->insertSeparator(arrowPopup->count());
    const std::pair<const char*, int> steps[] = {{"Bigger", kBiggerItem},
                                                 {"Smaller", kSmallerItem},
                                                 {"Fatter", kFatterItem},
                                                 {"Thinner", kThinnerItem}};
    for (const auto& [title, item] : steps)
        arrowPopup->addItem(localized(title), item);
}

void VLDTabPanelWindow::connectControls() {
    connect(onScreenBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.tabsOnScreenAction(on);
    });
    connect(intervalField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.defaultLengthTabAction(value);
    });
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (writing())
            return;
        bool number = false;
        const double value = item->text().toDouble(&number);
        if (number)
            panel.tabsTableDataSource().setObjectValue(value, item->column(),
                                                       static_cast<std::size_t>(item->row()));
        else
            panel.syncPanel();
    });
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        if (writing())
            return;
        std::set<std::size_t> rows;
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows.insert(static_cast<std::size_t>(index.row()));
        panel.changedSelection(rows);
    });
    connect(addButton, &QPushButton::clicked, this, [this] { panel.addTab(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { panel.removeTab(); });
    connect(typePopup, &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.typeTabStopPopupAction(typePopup->itemText(index).toStdString());
    });
    connect(leaderPopup, &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.leaderTabStopPopupAction(static_cast<std::size_t>(index),
                                           leaderPopup->itemData(index).toInt(),
                                           leaderPopup->itemText(index).toStdString());
    });
    connect(shiftField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.shiftLeaderTabAction(value);
    });
    connect(weightField, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!writing())
            panel.weightLeaderTabAction(value);
    });
    connect(fromTextBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.colorFromTextTabAction(on);
    });
    connect(alternateBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.useAlternateColorTabAction(on);
    });
    connect(leaderWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::black, this);
        if (picked.isValid())
            panel.colorLeaderTabAction(platform::qt::colorFromQColor(picked));
    });
    connect(alternateWell, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(Qt::gray, this);
        if (picked.isValid())
            panel.alternateColorTabAction(platform::qt::colorFromQColor(picked));
    });
    connect(arrowPopup, &QComboBox::activated, this, [this](int index) {
        if (writing())
            return;
        switch (arrowPopup->itemData(index).toInt()) {
        case VLDTabPanel::kNoArrowTag:
            panel.noArrowsAction();
            break;
        case VLDTabPanel::kStartArrowTag:
            panel.startArrowsAction();
            break;
        case VLDTabPanel::kEndArrowTag:
            panel.endArrowsAction();
            break;
        case VLDTabPanel::kBothArrowTag:
            panel.bothArrowsAction();
            break;
        case kNamedArrowItem:
            panel.namedArrowsAction(arrowPopup->itemText(index).toStdString());
            break;
        case kBiggerItem:
            panel.biggerArrowsAction();
            break;
        case kSmallerItem:
            panel.smallerArrowsAction();
            break;
        case kFatterItem:
            panel.fatterArrowsAction();
            break;
        case kThinnerItem:
            panel.thinnerArrowsAction();
            break;
        default:
            break;
        }
    });
}

void VLDTabPanelWindow::showTable() {
    const VLDTabsTableDataSource& source = panel.tabsTableDataSource();
    const std::size_t rows = source.numberOfRows();
    table->setRowCount(static_cast<int>(rows));
    for (std::size_t row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(static_cast<int>(row), column,
                           new QTableWidgetItem(QString::fromStdString(source.objectValue(column, row))));
    table->clearSelection();
    for (const std::size_t row : panel.panelState().selectedRows)
        table->selectRow(static_cast<int>(row));
}

void VLDTabPanelWindow::showPanelState() {
    const VLDTabPanelState& state = panel.panelState();
    onScreenBox->setChecked(state.onScreen);
    const QString unit = QStringLiteral(" ") + QString::fromStdString(state.unitName);
    intervalField->setDecimals(state.precision);
    intervalField->setSuffix(unit);
    intervalField->setValue(state.defaultInterval);
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    showTable();
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    removeButton->setEnabled(state.removeEnabled);
    typePopup->setEnabled(state.stopSelected);
    leaderPopup->setEnabled(state.stopSelected);
    if (state.stopSelected)
        typePopup->setCurrentIndex(static_cast<int>(state.stopType));
    switch (state.leader) {
    case VLDTabPanelState::LeaderChoice::none:
        leaderPopup->setCurrentIndex(static_cast<int>(VLDTabPanel::kNoneLeaderMenuIndex));
        break;
    case VLDTabPanelState::LeaderChoice::solid:
        leaderPopup->setCurrentIndex(leaderPopup->findData(kTabLeaderSolid));
        break;
    case VLDTabPanelState::LeaderChoice::dots:
        leaderPopup->setCurrentIndex(leaderPopup->findData(kTabLeaderDots));
        break;
    case VLDTabPanelState::LeaderChoice::named:
        leaderPopup->setCurrentIndex(leaderPopup->findText(localized(state.leaderName)));
        break;
    }
    for (QWidget* control : {static_cast<QWidget*>(shiftField), static_cast<QWidget*>(weightField),
                             static_cast<QWidget*>(fromTextBox)})
        control->setEnabled(state.leaderActive);
    shiftField->setSpecialValueText(state.leaderActive ? QString() : QStringLiteral("--"));
    weightField->setSpecialValueText(state.leaderActive ? QString() : QStringLiteral("--"));
    shiftField->setValue(state.leaderActive ? state.shiftPercent : shiftField->minimum());
    weightField->setValue(state.leaderActive ? state.weightPercent : weightField->minimum());
    fromTextBox->setChecked(state.colorFromText);
    const bool ownColors = state.leaderActive && !state.colorFromText;
    leaderWell->setEnabled(ownColors);
    alternateBox->setEnabled(ownColors);
    alternateBox->setChecked(state.useAlternate);
    alternateWell->setEnabled(ownColors && state.alternateEnabled);
    showColor(leaderWell, ownColors ? state.leaderColor.get() : platform::Color::black().get());
    showColor(alternateWell, ownColors && state.alternateEnabled ? state.alternateColor.get()
                                                                 : platform::Color::gray().get());
    arrowPopup->setEnabled(state.arrowEnabled);
    arrowPopup->setCurrentIndex(arrowPopup->findData(state.arrowTag));
}
