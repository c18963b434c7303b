/*
 * Builds three tabs of gradient controls and keeps them in step with the panel's state. Data runs
 * in a circle: a widget's signal calls an action of the panel with the new value, and
 * showPanelState later copies panelState() back into the widgets. Some Qt setters emit the same
 * signals as the user does, so handlers that could be set off that way test writing() first. The
 * page builders create the wells and buttons and register the number fields in rows, so they have
 * to run before showPanelState or a field lookup.
 */
#include "panels/ui/VLDGradientFillPanelWindow.h"

#include "panels/ui/VLDBurstShapeViewWidget.h"

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using State = VLDGradientFillPanelState;
// The plain colour icons made in showItems have this size in pixels. showNamedItems takes its size
// from the constants of the same names in VLDGradientFillPanel.
constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 8;

using ColorMember = platform::Ref<const platform::Color> VLDGradientFillPanelState::*;

} // namespace

// The pop-ups are created in the initialiser list because the page builders place them in their
// forms. connectPopups comes last on purpose: adding the first tab to an empty QTabWidget emits
// currentChanged, and an earlier connection would report that to the panel as a choice of the
// user.
VLDGradientFillPanelWindow::VLDGradientFillPanelWindow(VLDGradientFillPanel& owner)
    : VLDPanelWindow(owner), panel(owner), tabView(new QTabWidget(this)), typePopup(new QComboBox(this)),
      namedPopup(new QComboBox(this)), burstPopup(new QComboBox(this)),
      burstViewHost(new VLDBurstShapeViewWidget(owner.burstShapeView(), this)),
      stopPopup(new QComboBox(this)),
      colorSpacePopup(new QComboBox(this)), convergencePopup(new QComboBox(this)) {
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabView);
    // The order of these calls fixes the tab numbers exchanged with the panel: Colors is 0,
    // Geometry 1 and Ramp 2.
    tabView->addTab(colorsPage(), localized("Colors"));
    tabView->addTab(geometryPage(), localized("Geometry"));
    tabView->addTab(rampPage(), localized("Ramp"));
    connectPopups();
}

QWidget* VLDGradientFillPanelWindow::colorsPage() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    form->addRow(localized("Named:"), namedPopup);
    form->addRow(localized("Type:"), typePopup);
    // showPanelState uses the wells without a null test, so they must be set while the window is
    // constructed.
    startWell = colorWell(&State::startColor, &VLDGradientFillPanel::startGradientColorWellAction);
    endWell = colorWell(&State::endColor, &VLDGradientFillPanel::endGradientColorWellAction);
    auto* ends = new QHBoxLayout();
    ends->addWidget(startWell);
    ends->addStretch();
    ends->addWidget(endWell);
    form->addRow(localized("Start / End:"), ends);
    intermediateWell =
        colorWell(&State::intermediateColor, &VLDGradientFillPanel::intermediateGradientColorWellAction);
    auto* stops = new QHBoxLayout();
    stops->addWidget(stopPopup, 1);
    stops->addWidget(intermediateWell);
    form->addRow(localized("Intermediate:"), stops);
    form->addRow(localized("Transition:"),
                 numberRow(&State::transition, &VLDGradientFillPanel::transitionGradientAction));
    addButton = new QPushButton(localized("Add"), page);
    dropButton = new QPushButton(localized("Drop"), page);
    evenButton = new QPushButton(localized("Even Up"), page);
    auto* buttons = new QHBoxLayout();
    for (QPushButton* button : {addButton, dropButton, evenButton})
        buttons->addWidget(button);
    form->addRow(buttons);
    // The three buttons need no writing() test, since clicked comes from a press and not from
    // setEnabled, the one setter showPanelState uses on such a button.
    connect(addButton, &QPushButton::clicked, this, [this] { panel.addColorGradientAction(); });
    connect(dropButton, &QPushButton::clicked, this, [this] { panel.dropColorGradientAction(); });
    connect(evenButton, &QPushButton::clicked, this, [this] { panel.evenTransitionsAction(); });
    form->addRow(localized("Levels:"),
                 numberRow(&State::levels, &VLDGradientFillPanel::levelsOfGradientAction));
    form->addRow(localized("Overlap:"),
                 numberRow(&State::overlap, &VLDGradientFillPanel::overlapPercentAction));
    return page;
}

QWidget* VLDGradientFillPanelWindow::geometryPage() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    adjustBox = new QCheckBox(localized("On Screen Adjust"), page);
    form->addRow(adjustBox);
    // toggled is also emitted when showPanelState calls setChecked with a new value. Without the
    // test, showing the state would run the action again.
    connect(adjustBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!writing())
            panel.onScreenAdjustAction(on);
    });
    form->addRow(localized("Angle:"), numberRow(&State::angle, &VLDGradientFillPanel::angleGradientAction));
    form->addRow(localized("Radius:"),
                 numberRow(&State::radius, &VLDGradientFillPanel::radiusGradientAction));
    form->addRow(localized("Symmetry:"),
                 numberRow(&State::symmetry, &VLDGradientFillPanel::symmetryGradientAction));
    form->addRow(localized("Burst:"), burstPopup);
    form->addRow(burstViewHost);
    // The burst rectangle's four numbers have no slider, so their rows hold a null one and
    // sliderFor returns null for them.
    form->addRow(localized("Burst X:"),
                 numberRow(&State::burstX, &VLDGradientFillPanel::burstXAction, false));
    form->addRow(localized("Burst Y:"),
                 numberRow(&State::burstY, &VLDGradientFillPanel::burstYAction, false));
    form->addRow(localized("Burst Width:"),
                 numberRow(&State::burstWidth, &VLDGradientFillPanel::burstWidthAction, false));
    form->addRow(localized("Burst Height:"),
                 numberRow(&State::burstHeight, &VLDGradientFillPanel::burstHeightAction, false));
    return page;
}

QWidget* VLDGradientFillPanelWindow::rampPage() {
    auto* page = new QWidget(tabView);
    auto* form = new QFormLayout(page);
    form->addRow(localized("Color Space:"), colorSpacePopup);
    form->addRow(localized("Convergence:"), convergencePopup);
    form->addRow(localized("Start:"), numberRow(&State::start, &VLDGradientFillPanel::startGradientAction));
    form->addRow(localized("Finish:"),
                 numberRow(&State::finish, &VLDGradientFillPanel::finishGradientAction));
    return page;
}

// Makes the widgets for one number of the state and ties them to one action of the panel. shown is
// a pointer to member, so the row names a field of the state without holding its value, and
// showPanelState reads the current value through it. The widgets start as children of the window
// and move to the page when its form takes the layout.
QLayout* VLDGradientFillPanelWindow::numberRow(FieldMember shown,
                                               std::function<void(VLDGradientFillPanel&, double)> action,
                                               bool withSlider) {
    auto* line = new QHBoxLayout();
    auto* field = new QLineEdit(this);
    QSlider* slider = withSlider ? new QSlider(Qt::Horizontal, this) : nullptr;
    if (slider) {
        line->addWidget(slider, 1);
        // sliderReleased comes once, at the end of a drag, so the panel gets the final position
        // and not each one on the way. The slider holds whole steps, and dividing by
        // kPanelSliderSteps turns them into the action's value.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action] {
            if (!writing())
                action(panel, slider->value() / kPanelSliderSteps);
        });
    }
    field->setMaximumWidth(80);
    line->addWidget(field);
    connectNumericField(
        field, this, [this] { return writing(); }, [this, action](double value) { action(panel, value); },
        [this] { controlsDidChange(); });
    // This entry is what makes showPanelState refresh the field and lets textFieldFor and
    // sliderFor find it.
    rows.push_back({shown, field, slider});
    return line;
}

// Makes a button that opens the colour dialog. The state's colour is looked up at each click
// through shown, so the dialog starts from the colour the panel has then, not from the one at
// construction. A null colour makes it start from gray.
QPushButton* VLDGradientFillPanelWindow::colorWell(
    ColorMember shown,
    std::function<void(VLDGradientFillPanel&, const platform::Ref<const platform::Color>&)> action) {
    QPushButton* well = colorButton();
    connect(well, &QPushButton::clicked, this, [this, shown, action] {
        const platform::Ref<const platform::Color>& current = panel.panelState().*shown;
        const QColor start = current ? platform::qt::qColor(*current) : QColor(Qt::gray);
        const QColor picked = QColorDialog::getColor(start, this, {}, QColorDialog::ShowAlphaChannel);
        // A cancelled dialog returns an invalid colour, and then the panel is not called.
        if (picked.isValid())
            action(panel, platform::qt::colorFromQColor(picked));
    });
    return well;
}

// Wires the pop-ups and the tab view to the panel. activated and textActivated come from the
// user's choice and not from setCurrentIndex, so refilling a menu does not set them off; choosing
// the entry already shown does.
void VLDGradientFillPanelWindow::connectPopups() {
    connect(typePopup, &QComboBox::activated, this, [this](int index) {
        // The row number can index typeMenu because showItems adds one row for each item,
        // separators included. The bounds test keeps a row the menu does not have from being read,
        // and a separator has no action.
        const std::vector<State::Item>& menu = panel.panelState().typeMenu;
        if (writing() || index < 0 || static_cast<std::size_t>(index) >= menu.size() ||
            menu[static_cast<std::size_t>(index)].separator)
            return;
        panel.gradientPopupAction(menu[static_cast<std::size_t>(index)].title);
    });
    connect(namedPopup, &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.namedGradientMenuAction(index);
    });
    connect(burstPopup, &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.burstNameAction(index);
    });
    connect(stopPopup, &QComboBox::activated, this, [this](int index) {
        if (!writing())
            panel.transitionPopupAction(index);
    });
    // The colour space and convergence menus are plain lists of titles, so the title itself is
    // passed on instead of a row number.
    connect(colorSpacePopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.colorSpaceGradientFillAction(title.toStdString());
    });
    connect(convergencePopup, &QComboBox::textActivated, this, [this](const QString& title) {
        if (!writing())
            panel.convergencePopupAction(title.toStdString());
    });
    // Unlike activated, currentChanged also follows setCurrentIndex, so writing() matters here.
    // The index is -1 when no tab is current, which the cast to unsigned would turn into a huge
    // number.
    connect(tabView, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            panel.tabViewDidSelectTabViewItem(static_cast<std::uint64_t>(index));
    });
}

// Finds the row by comparing pointers to members, for example &State::angle. A member for which no
// numberRow was made gives null.
QLineEdit* VLDGradientFillPanelWindow::textFieldFor(FieldMember shown) const {
    for (const NumberRow& row : rows)
        if (row.shown == shown)
            return row.field;
    return nullptr;
}

// Null means either that no row shows this member or that its row has no slider, as with
// &State::burstX.
QSlider* VLDGradientFillPanelWindow::sliderFor(FieldMember shown) const {
    for (const NumberRow& row : rows)
        if (row.shown == shown)
            return row.slider;
    return nullptr;
}

// Rebuilds the whole menu at each call, which loses the current row, so the caller has to set the
// selection afterwards.
void VLDGradientFillPanelWindow::showItems(QComboBox& popup, const std::vector<State::Item>& items) {
    popup.clear();
    for (const State::Item& item : items) {
        if (item.separator) {
            // A separator takes up a row of its own. With the items A, separator, B, the last one
            // is row 2 in both the menu and the vector, which the loop below and the action
            // handlers count on.
            popup.insertSeparator(popup.count());
            continue;
        }
        if (item.swatch) {
            QPixmap swatch(kSwatchWidth, kSwatchHeight);
            swatch.fill(platform::qt::qColor(*item.swatch));
            popup.addItem(QIcon(swatch), QString::fromStdString(item.title));
        } else {
            popup.addItem(QString::fromStdString(item.title));
        }
    }
    // A combo box has no call to grey a single entry, so this goes through its default model, a
    // QStandardItemModel. Separators are passed over because insertSeparator has already disabled
    // them and setEnabled could undo that.
    if (auto* model = qobject_cast<QStandardItemModel*>(popup.model()))
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!items[i].separator)
                if (QStandardItem* entry = model->item(static_cast<int>(i)))
                    entry->setEnabled(items[i].enabled);
}

// The caller owns *shownGeneration, which remembers the generation of the items now in the pop-up.
// While it matches, the entries and their images are kept, and only the enabled flags and the
// selection are written.
void VLDGradientFillPanelWindow::showNamedItems(QComboBox& popup, const State& state,
                                                std::uint64_t* shownGeneration) {
    using Kind = State::NamedItem::Kind;
    // The count is compared as well because the window's counter starts at 0. If the first state
    // also has generation 0 and holds five items, the empty pop-up gives 0 against 5 and is filled
    // all the same.
    if (*shownGeneration != state.namedMenuGeneration ||
        popup.count() != static_cast<int>(state.namedMenu.size())) {
        *shownGeneration = state.namedMenuGeneration;
        popup.clear();
        popup.setIconSize(QSize(static_cast<int>(VLDGradientFillPanel::kSwatchWidth) * 2,
                                static_cast<int>(VLDGradientFillPanel::kSwatchHeight) * 2));
        for (const State::NamedItem& item : state.namedMenu) {
            if (item.kind == Kind::separator)
                popup.insertSeparator(popup.count());
            else if (item.swatch)
                popup.addItem(QIcon(platform::qt::pixmapForImage(*item.swatch)),
                              QString::fromStdString(item.title));
            else
                popup.addItem(QString::fromStdString(item.title));
        }
    }
    // This stays outside the test above, so an entry can be greyed or enabled without a new
    // generation.
    if (auto* model = qobject_cast<QStandardItemModel*>(popup.model()))
        for (std::size_t i = 0; i < state.namedMenu.size(); ++i)
            if (state.namedMenu[i].kind != Kind::separator)
                if (QStandardItem* entry = model->item(static_cast<int>(i)))
                    entry->setEnabled(state.namedMenu[i].enabled);
    popup.setCurrentIndex(static_cast<int>(state.namedSelection));
}

// Copies the state into the widgets. Each menu is filled before its selection is set, because
// clearing a pop-up drops the current row. The check box and the tab view emit their signals when
// changed here, and their handlers rely on writing() to ignore them.
void VLDGradientFillPanelWindow::showPanelState() {
    const State& state = panel.panelState();
    showNamedItems(*namedPopup, state, &shownNamedGeneration);
    showItems(*burstPopup, state.burstMenu);
    burstPopup->setCurrentIndex(static_cast<int>(state.burstSelection));
    burstViewHost->update();
    // A selection beyond the last tab leaves the present tab in place.
    if (panel.panelTabSelection() < static_cast<std::uint64_t>(VLDGradientFillPanel::kTabCount))
        tabView->setCurrentIndex(static_cast<int>(panel.panelTabSelection()));
    showItems(*typePopup, state.typeMenu);
    typePopup->setCurrentIndex(static_cast<int>(state.typeSelection));
    for (QPushButton* well : {startWell, endWell})
        well->setEnabled(state.colorWellsEnabled);
    showColor(startWell, state.startColor.get());
    showColor(endWell, state.endColor.get());
    showItems(*stopPopup, state.stopMenu);
    stopPopup->setCurrentIndex(static_cast<int>(state.stopSelection));
    stopPopup->setEnabled(state.stopMenuEnabled);
    intermediateWell->setEnabled(state.intermediateColorEnabled);
    showColor(intermediateWell, state.intermediateColor.get());
    dropButton->setEnabled(state.dropEnabled);
    adjustBox->setEnabled(state.onScreenAdjustEnabled);
    adjustBox->setChecked(state.onScreenAdjust);
    // The count alone decides whether to refill, so the titles are treated as fixed once they are
    // in the pop-up.
    if (colorSpacePopup->count() != static_cast<int>(state.colorSpaceMenu.size())) {
        colorSpacePopup->clear();
        for (const std::string& title : state.colorSpaceMenu)
            colorSpacePopup->addItem(QString::fromStdString(title));
    }
    // On a pop-up that cannot be edited, setCurrentText selects the entry with this title and
    // changes nothing if there is none.
    colorSpacePopup->setCurrentText(QString::fromStdString(state.colorSpace));
    if (convergencePopup->count() != static_cast<int>(state.convergenceMenu.size())) {
        convergencePopup->clear();
        for (const std::string& title : state.convergenceMenu)
            convergencePopup->addItem(QString::fromStdString(title));
    }
    convergencePopup->setCurrentText(QString::fromStdString(state.convergence));
    convergencePopup->setEnabled(state.convergenceEnabled);
    for (const NumberRow& row : rows) {
        const State::Field& shown = state.*row.shown;
        if (row.slider) {
            showFieldWithSlider(row.field, row.slider, shown);
        } else {
            row.field->setText(QString::fromStdString(shown.text));
            // Marks the text as shown by the program, so that isModified() tells of the user's
            // typing.
            row.field->setModified(false);
            row.field->setEnabled(shown.enabled);
        }
    }
}
