/*
 * Connects the tab panel's controls to the panel in both directions, for whichever controls a form
 * has. Setup goes in order: the window creates its controls, fillTabPopups loads the menus, and
 * connectTabControls turns signals into panel actions. On a refresh showTabControls copies
 * VLDTabPanelState back into the same controls. Such writes can raise the same signals as the
 * user's edits, so the handlers of those signals ask writing() first. The arrow menu is one shared
 * list, and its pop-up stores indexes into it.
 */
#include "panels/ui/VLDTabPanelWindow.h"

#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDTabPanel.h"

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include <set>

namespace {

constexpr double kPercentLimit = 1000;
// The pictures' sizes in the pop-ups.
constexpr QSize kLeaderPictureSize{40, 8};
constexpr QSize kArrowPictureSize{23, 11};
// The shift and weight sliders' ranges, in percent.
constexpr double kShiftSliderMin = -20;
constexpr double kWeightSliderMin = 2;
constexpr double kLeaderSliderMax = 100;

// The arrow pop-up's items, built once with their pictures; each pop-up item keeps its index here.
const std::vector<VLDTabMenuItem>& arrowMenu() {
    static const std::vector<VLDTabMenuItem> items = VLDTabPanel::constructArrowLeaderMenu();
    return items;
}

// Appends the items in order, with a separator also taking a pop-up row, so in a pop-up that
// starts empty row i is item i. The data is either the item's index, for a caller that needs the
// whole item back, or its tag, for lookup with findData. With items A, separator, B, the last gets
// data 2 by index.
void fillMenu(QComboBox& popUp, const std::vector<VLDTabMenuItem>& items, bool dataIsIndex) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const VLDTabMenuItem& item = items[i];
        if (item.separator) {
            popUp.insertSeparator(popUp.count());
            continue;
        }
        const QVariant data = dataIsIndex ? QVariant(static_cast<int>(i)) : QVariant(item.tag);
        if (item.image)
            popUp.addItem(QIcon(platform::qt::pixmapForImage(*item.image)),
                          QString::fromStdString(item.title), data);
        else
            popUp.addItem(QString::fromStdString(item.title), data);
    }
}

// Finds the pop-up row whose stored index leads to an item with this tag, or -1, which clears the
// pop-up's choice. A separator row has no data and reads as 0, that is item 0, but item 0's own
// row comes earlier and has already been tested.
int arrowItemWithTag(const QComboBox& popUp, std::int32_t tag) {
    const std::vector<VLDTabMenuItem>& items = arrowMenu();
    for (int i = 0; i < popUp.count(); ++i) {
        const int index = popUp.itemData(i).toInt();
        if (index >= 0 && static_cast<std::size_t>(index) < items.size() &&
            items[static_cast<std::size_t>(index)].tag == tag &&
            !items[static_cast<std::size_t>(index)].separator)
            return i;
    }
    return -1;
}

// Calls set on the widget when the form shows it.
template <typename Widget, typename Set> void ifShown(Widget* widget, Set set) {
    if (widget)
        set(*widget);
}

} // namespace

VLDTabPanelWindow::VLDTabPanelWindow(VLDTabPanel& owner) : VLDPanelWindow(owner), panel(owner) {
    controls.onScreen = new QCheckBox(localized("Show Tabs"), this);
    controls.interval = numberField(0, kTypedLengthLimit, 0);
    controls.table = new QTableWidget(0, 2, this);
    controls.add = new QPushButton(localized("Add"), this);
    controls.remove = new QPushButton(localized("Remove"), this);
    controls.type = new QComboBox(this);
    controls.leader = new QComboBox(this);
    controls.shift = numberField(-kPercentLimit, kPercentLimit, 0);
    controls.weight = numberField(0, kPercentLimit, 0);
    controls.fromText = new QCheckBox(localized("Color from Text"), this);
    controls.leaderWell = colorButton();
    controls.alternate = new QCheckBox(localized("Alternate Color"), this);
    controls.alternateWell = colorButton();
    controls.arrow = new QComboBox(this);
    controls.table->setMinimumHeight(120);
    fillTabPopups(controls);

    auto* form = new QFormLayout(this);
    form->addRow(controls.onScreen);
    form->addRow(localized("Default Interval:"), controls.interval);
    form->addRow(controls.table);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(controls.add);
    buttons->addWidget(controls.remove);
    form->addRow(buttons);
    form->addRow(localized("Alignment:"), controls.type);
    form->addRow(localized("Leader:"), controls.leader);
    form->addRow(localized("Shift:"), controls.shift);
    form->addRow(localized("Weight:"), controls.weight);
    form->addRow(controls.fromText, controls.leaderWell);
    form->addRow(controls.alternate, controls.alternateWell);
    form->addRow(localized("Arrows:"), controls.arrow);
    // Connecting comes last, once the controls exist and are filled. The two sliders stay null as
    // this form has none, and the shared functions pass over them.
    connectTabControls(controls, panel, this, [this] { return writing(); });
}

void VLDTabPanelWindow::fillTabPopups(const VLDTabControls& controls) {
    ifShown(controls.table, [](QTableWidget& table) {
        table.setHorizontalHeaderLabels({localized("Position"), localized("Width")});
        table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
    });
    ifShown(controls.type, [](QComboBox& type) {
        for (const std::string& name : VLDTabStop::typeTabStopNameStrings())
            type.addItem(QString::fromStdString(name));
    });
    ifShown(controls.leader, [](QComboBox& leader) {
        leader.setIconSize(kLeaderPictureSize);
        fillMenu(leader, VLDTabPanel::constructNamedLeaderMenu(), false);
    });
    ifShown(controls.arrow, [](QComboBox& arrow) {
        arrow.setIconSize(kArrowPictureSize);
        fillMenu(arrow, arrowMenu(), true);
    });
    for (QDoubleSpinBox* field : {controls.shift, controls.weight})
        ifShown(field, [](QDoubleSpinBox& f) { f.setSuffix(QStringLiteral(" %")); });
}

void VLDTabPanelWindow::connectTabControls(const VLDTabControls& c, VLDTabPanel& panel, QWidget* window,
                                           const std::function<bool()>& writing) {
    // Wraps an action so that it runs only when the window is not writing its controls. Without it
    // a refresh would feed its own values back into the panel as if they were edits. The result
    // takes whatever arguments the signal has and passes them on, and it copies writing, so it can
    // outlive this call.
    const auto user = [writing](auto action) {
        return [writing, action](auto... values) {
            if (!writing())
                action(values...);
        };
    };
    // The handlers keep this bare pointer, so the panel must live as long as the window can send
    // signals; window is the context object, so the connections end with it.
    VLDTabPanel* p = &panel;
    if (c.onScreen)
        QObject::connect(c.onScreen, &QCheckBox::toggled, window,
                         user([p](bool on) { p->tabsOnScreenAction(on); }));
    if (c.interval)
        QObject::connect(c.interval, &QDoubleSpinBox::valueChanged, window,
                         user([p](double value) { p->defaultLengthTabAction(value); }));
    if (QTableWidget* table = c.table) {
        QObject::connect(table, &QTableWidget::itemChanged, window, user([p](QTableWidgetItem* item) {
                             // Text that is no number, such as abc, does not reach the data
                             // source; syncPanel is called instead. A number goes in with its
                             // column, 0 for position and 1 for width.
                             bool number = false;
                             const double value = item->text().toDouble(&number);
                             if (number)
                                 p->tabsTableDataSource().setObjectValue(
                                     value, item->column(), static_cast<std::size_t>(item->row()));
                             else
                                 p->syncPanel();
                         }));
        QObject::connect(table, &QTableWidget::itemSelectionChanged, window, user([p, table] {
                             // Sends the whole selection each time, not the change, and an empty
                             // set when nothing is selected. The set keeps the rows sorted and
                             // without repeats.
                             std::set<std::size_t> rows;
                             for (const QModelIndex& index : table->selectionModel()->selectedRows())
                                 rows.insert(static_cast<std::size_t>(index.row()));
                             p->changedSelection(rows);
                         }));
    }
    // A click signal comes from a press, not from the values a refresh writes, so the buttons need
    // no writing() check.
    if (c.add)
        QObject::connect(c.add, &QPushButton::clicked, window, [p] { p->addTab(); });
    if (c.remove)
        QObject::connect(c.remove, &QPushButton::clicked, window, [p] { p->removeTab(); });
    if (QComboBox* type = c.type)
        QObject::connect(type, &QComboBox::activated, window, user([p, type](int index) {
                             p->typeTabStopPopupAction(type->itemText(index).toStdString());
                         }));
    // The index counts separators as rows, since fillMenu adds them to the pop-up; the data is the
    // item's tag.
    if (QComboBox* leader = c.leader)
        QObject::connect(leader, &QComboBox::activated, window, user([p, leader](int index) {
                             p->leaderTabStopPopupAction(static_cast<std::size_t>(index),
                                                         leader->itemData(index).toInt(),
                                                         leader->itemText(index).toStdString());
                         }));
    if (c.shift)
        QObject::connect(c.shift, &QDoubleSpinBox::valueChanged, window,
                         user([p](double value) { p->shiftLeaderTabAction(value); }));
    if (c.weight)
        QObject::connect(c.weight, &QDoubleSpinBox::valueChanged, window,
                         user([p](double value) { p->weightLeaderTabAction(value); }));
    // The slider acts on release, so a drag gives one action rather than one for each step. Its
    // position is a whole number of steps, and dividing by kPanelSliderSteps turns it back into
    // percent.
    if (QSlider* slider = c.shiftSlider)
        QObject::connect(slider, &QSlider::sliderReleased, window,
                         user([p, slider] { p->shiftLeaderTabAction(slider->value() / kPanelSliderSteps); }));
    if (QSlider* slider = c.weightSlider)
        QObject::connect(slider, &QSlider::sliderReleased, window, user([p, slider] {
                             p->weightLeaderTabAction(slider->value() / kPanelSliderSteps);
                         }));
    if (c.fromText)
        QObject::connect(c.fromText, &QCheckBox::toggled, window,
                         user([p](bool on) { p->colorFromTextTabAction(on); }));
    if (c.alternate)
        QObject::connect(c.alternate, &QCheckBox::toggled, window,
                         user([p](bool on) { p->useAlternateColorTabAction(on); }));
    if (c.leaderWell)
        QObject::connect(c.leaderWell, &QPushButton::clicked, window, [p, window] {
            const QColor picked = QColorDialog::getColor(Qt::black, window);
            // A cancelled dialog returns an invalid colour, and then no action is called.
            if (picked.isValid())
                p->colorLeaderTabAction(platform::qt::colorFromQColor(picked));
        });
    if (c.alternateWell)
        QObject::connect(c.alternateWell, &QPushButton::clicked, window, [p, window] {
            const QColor picked = QColorDialog::getColor(Qt::gray, window);
            if (picked.isValid())
                p->alternateColorTabAction(platform::qt::colorFromQColor(picked));
        });
    if (QComboBox* arrow = c.arrow)
        QObject::connect(arrow, &QComboBox::activated, window, user([p, arrow](int index) {
                             // The stored index leads back to the whole item, whose choose
                             // function does the work; an item without one does nothing when
                             // picked.
                             const int item = arrow->itemData(index).toInt();
                             const std::vector<VLDTabMenuItem>& items = arrowMenu();
                             if (item >= 0 && static_cast<std::size_t>(item) < items.size() &&
                                 items[static_cast<std::size_t>(item)].choose)
                                 items[static_cast<std::size_t>(item)].choose(
                                     *p, items[static_cast<std::size_t>(item)].title);
                         }));
}

namespace {

// Rebuilds the cells and then the selection from the panel. It relies on writing() being true
// meanwhile: otherwise clearSelection alone could report an empty set to changedSelection while
// the panel's own selection is still being shown.
void showTable(QTableWidget& table, const VLDTabPanel& panel) {
    const VLDTabsTableDataSource& source = panel.tabsTableDataSource();
    const std::size_t rows = source.numberOfRows();
    // In MultiSelection mode selectRow adds to the rows already selected. In the extended mode
    // each call would replace the last, so rows 1 and 3 would end as row 3 alone.
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    table.setRowCount(static_cast<int>(rows));
    for (std::size_t row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column)
            table.setItem(static_cast<int>(row), column,
                          new QTableWidgetItem(QString::fromStdString(source.objectValue(column, row))));
    table.clearSelection();
    for (const std::size_t row : panel.panelState().selectedRows)
        table.selectRow(static_cast<int>(row));
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Solid and dots are looked up by the tag that fillMenu stored, none by its fixed place, and a
// named leader by its localized title. A failed lookup gives -1, which leaves the pop-up with no
// item chosen.
void showLeaderChoice(QComboBox& leader, const VLDTabPanelState& state) {
    switch (state.leader) {
    case VLDTabPanelState::LeaderChoice::none:
        leader.setCurrentIndex(static_cast<int>(VLDTabPanel::kNoneLeaderMenuIndex));
        break;
    case VLDTabPanelState::LeaderChoice::solid:
        leader.setCurrentIndex(leader.findData(kTabLeaderSolid));
        break;
    case VLDTabPanelState::LeaderChoice::dots:
        leader.setCurrentIndex(leader.findData(kTabLeaderDots));
        break;
    case VLDTabPanelState::LeaderChoice::named:
        leader.setCurrentIndex(leader.findText(QString::fromStdString(localizedAppString(state.leaderName))));
        break;
    }
}

// Shows one leader percentage in its field and slider, either of which may be null. The slider
// covers only low to 100 while the field reaches 1000, so a weight of 250 reads 250 in the field
// and puts the slider at its end. Setting that clamped position sends nothing to the panel, since
// the sliders report only on release.
void showLeaderNumber(QDoubleSpinBox* field, QSlider* slider, bool active, double percent, double low) {
    if (field) {
        field->setEnabled(active);
        // A spin box shows its special text in place of its minimum, so an inactive leader is set
        // to the minimum to read --. The text is emptied when active; otherwise a real weight of 0
        // would also read --.
        field->setSpecialValueText(active ? QString() : QStringLiteral("--"));
        field->setValue(active ? percent : field->minimum());
    }
    if (slider) {
        slider->setEnabled(active);
        // The range goes before the value, as setValue clamps to the range in force.
        slider->setRange(panelSliderPosition(low), panelSliderPosition(kLeaderSliderMax));
        slider->setValue(panelSliderPosition(active ? percent : low));
    }
}

} // namespace

void VLDTabPanelWindow::showTabControls(const VLDTabControls& c, const VLDTabPanel& panel) {
    const VLDTabPanelState& state = panel.panelState();
    ifShown(c.onScreen, [&](QCheckBox& box) { box.setChecked(state.onScreen); });
    ifShown(c.interval, [&](QDoubleSpinBox& field) {
        // Decimals come before the value because the spin box rounds what it is given: 0.375 set
        // at 0 decimals would be stored as 0.
        field.setDecimals(state.precision);
        field.setSuffix(QStringLiteral(" ") + QString::fromStdString(state.unitName));
        field.setValue(state.defaultInterval);
    });
    ifShown(c.table, [&](QTableWidget& table) { showTable(table, panel); });
    ifShown(c.remove, [&](QPushButton& button) { button.setEnabled(state.removeEnabled); });
    ifShown(c.type, [&](QComboBox& type) {
        type.setEnabled(state.stopSelected);
        // With no stop selected the pop-up is only disabled and keeps its last item. The cast
        // needs the names from typeTabStopNameStrings to be in the order of the stop types.
        if (state.stopSelected)
            type.setCurrentIndex(static_cast<int>(state.stopType));
    });
    ifShown(c.leader, [&](QComboBox& leader) {
        leader.setEnabled(state.stopSelected);
        showLeaderChoice(leader, state);
    });
    showLeaderNumber(c.shift, c.shiftSlider, state.leaderActive, state.shiftPercent, kShiftSliderMin);
    showLeaderNumber(c.weight, c.weightSlider, state.leaderActive, state.weightPercent, kWeightSliderMin);
    ifShown(c.fromText, [&](QCheckBox& box) {
        box.setEnabled(state.leaderActive);
        box.setChecked(state.colorFromText);
    });
    // The leader's own colours count only when a leader is active and does not take the text's
    // colour. With leaderActive and colorFromText both true this is false: both wells and the
    // alternate switch are disabled, and the wells show black and gray.
    const bool ownColors = state.leaderActive && !state.colorFromText;
    ifShown(c.leaderWell, [&](QPushButton& well) {
        well.setEnabled(ownColors);
        showColor(&well, ownColors ? state.leaderColor.get() : platform::Color::black().get());
    });
    ifShown(c.alternate, [&](QCheckBox& box) {
        box.setEnabled(ownColors);
        box.setChecked(state.useAlternate);
    });
    ifShown(c.alternateWell, [&](QPushButton& well) {
        well.setEnabled(ownColors && state.alternateEnabled);
        showColor(&well, ownColors && state.alternateEnabled ? state.alternateColor.get()
                                                             : platform::Color::gray().get());
    });
    ifShown(c.arrow, [&](QComboBox& arrow) {
        arrow.setEnabled(state.arrowEnabled);
        arrow.setCurrentIndex(arrowItemWithTag(arrow, state.arrowTag));
    });
}

void VLDTabPanelWindow::showPanelState() {
    showTabControls(controls, panel);
}
