/*
 * Builds the full transfer palette window and mirrors the palette's state in it. The constructor
 * creates the pop-ups and scope boxes through two small makers, which attach a palette action to
 * each, then arranges them on two tabs under a target menu. Clicks go straight to the palette;
 * showPanelState brings the resulting state back, rebuilding the target menu and rewriting the
 * boxes, pop-ups and current tab. The instructions tab is veiled by paint alone and stays
 * clickable, so the tab handler has to check with the palette whether a switch was accepted.
 */
#include "panels/ui/VLDTransferPaletteWindow.h"

#include "attributes/VLDTransfer.h"

#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A tab bar that veils the label of the palette's instructions tab while the tab is disabled.
class TransferVeilingTabBar : public QTabBar {
public:
    TransferVeilingTabBar(const VLDTransferPalette& palette, QWidget* parent)
        : QTabBar(parent), palette(palette) {}

protected:
    // The base class paints first, because the veil has to lie over the finished label. tabRect is
    // in the bar's own coordinates, the same ones the painter uses, so no conversion is needed.
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        const int index = static_cast<int>(VLDTransferPalette::kInstructionsTab);
        // The index test covers a bar that does not hold the instructions tab yet.
        if (palette.instructionsTabViewItem().enabledTabViewItem() || index >= count())
            return;
        const QRect tab = tabRect(index);
        const platform::Rect veil =
            VLDEnableTabViewItem::veilRect(platform::makeRect(tab.x(), tab.y(), tab.width(), tab.height()));
        QPainter painter(this);
        painter.fillRect(QRectF(veil.origin.x, veil.origin.y, veil.size.width, veil.size.height),
                         platform::qt::qColor(VLDEnableTabViewItem::veilColor()));
    }

private:
    const VLDTransferPalette& palette;
};

// QTabWidget::setTabBar is protected, so a subclass is needed to install another bar. It has to
// happen before the first tab is added, which the constructor ensures.
class TransferVeiledTabWidget : public QTabWidget {
public:
    TransferVeiledTabWidget(const VLDTransferPalette& palette, QWidget* parent) : QTabWidget(parent) {
        setTabBar(new TransferVeilingTabBar(palette, this));
    }
};

// Enables or disables one item of a pop-up.
void setTransferItemEnabled(QComboBox* popUp, int index, bool enabled) {
    // An index of -1, as findText returns for a missing title, yields no item and the call does
    // nothing.
    if (auto* model = qobject_cast<QStandardItemModel*>(popUp->model()))
        if (QStandardItem* item = model->item(index))
            item->setEnabled(enabled);
}

// setChecked emits toggled but not clicked, and the scope boxes listen to clicked, so showing a
// state does not run their actions.
void showTransferBox(QCheckBox* box, const VLDTransferPaletteState::Box& shown) {
    box->setEnabled(shown.enabled);
    box->setChecked(shown.on);
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order of this list.
// The makers merely store their action and capture this; palette is used later, when a signal
// fires.
VLDTransferPaletteWindow::VLDTransferPaletteWindow(VLDTransferPalette& owner)
    : VLDPanelWindow(owner), palette(owner), targetPopup(new QPushButton(this)), targetMenu(new QMenu(this)),
      targetName(new QLabel(this)),
      useInstructions(scopeBox("Use Instructions",
                               [](VLDTransferPalette& p, bool on) { p.useInstructionsTransferAction(on); })),
      tabs(new TransferVeiledTabWidget(owner, this)),
      reference(namePopUp(VLDTransfer::referenceTransfers(),
                          [](VLDTransferPalette& p, std::string_view t) { p.referenceTransferAction(t); })),
      position(namePopUp(VLDTransfer::positionTransfers(),
                         [](VLDTransferPalette& p, std::string_view t) { p.positionTransferAction(t); })),
      size(namePopUp(VLDTransfer::sizeTransfers(),
                     [](VLDTransferPalette& p, std::string_view t) { p.sizeTransferAction(t); })),
      format(namePopUp(VLDTransfer::formatTransfers(),
                       [](VLDTransferPalette& p, std::string_view t) { p.formatTransferAction(t); })),
      interaction(
          namePopUp(VLDTransfer::interactionTransfers(),
                    [](VLDTransferPalette& p, std::string_view t) { p.interactionTransferAction(t); })),
      graphicScope(scopeBox("Whole Graphic",
                            [](VLDTransferPalette& p, bool on) { p.graphicScopeTransferAction(on); })),
      colorAndStyle(scopeBox("Color and Style",
                             [](VLDTransferPalette& p, bool on) { p.colorAndStyleScopeTransferAction(on); })),
      fillColor(
          scopeBox("Fill Color", [](VLDTransferPalette& p, bool on) { p.fillColorScopeTransferAction(on); })),
      lineStyle(
          scopeBox("Line Style", [](VLDTransferPalette& p, bool on) { p.lineStyleScopeTransferAction(on); })),
      gradient(
          scopeBox("Gradient", [](VLDTransferPalette& p, bool on) { p.gradientScopeTransferAction(on); })),
      pattern(scopeBox("Pattern", [](VLDTransferPalette& p, bool on) { p.patternScopeTransferAction(on); })),
      hatch(scopeBox("Hatch", [](VLDTransferPalette& p, bool on) { p.hatchScopeTransferAction(on); })),
      dashes(scopeBox("Dashes", [](VLDTransferPalette& p, bool on) { p.dashesScopeTransferAction(on); })),
      crossOver(
          scopeBox("Cross Over", [](VLDTransferPalette& p, bool on) { p.crossOverScopeTransferAction(on); })),
      arrows(scopeBox("Arrows", [](VLDTransferPalette& p, bool on) { p.arrowsScopeTransferAction(on); })),
      brush(scopeBox("Brush", [](VLDTransferPalette& p, bool on) { p.brushScopeTransferAction(on); })),
      shadow(scopeBox("Shadow", [](VLDTransferPalette& p, bool on) { p.shadowScopeTransferAction(on); })),
      annotation(scopeBox("Annotation",
                          [](VLDTransferPalette& p, bool on) { p.annotationScopeTransferAction(on); })),
      dimension(
          scopeBox("Dimension", [](VLDTransferPalette& p, bool on) { p.dimensionScopeTransferAction(on); })) {
    // The button opens this one menu for the window's whole life; rebuildTargetMenu changes its
    // contents and not the menu object.
    targetPopup->setMenu(targetMenu);
    auto* layout = new QVBoxLayout(this);
    auto* targetRow = new QHBoxLayout();
    targetRow->addWidget(new QLabel(localized("From:"), this));
    targetRow->addWidget(targetPopup, 1);
    layout->addLayout(targetRow);
    layout->addWidget(targetName);
    layout->addWidget(useInstructions);

    // The boxes were created as children of the window. Adding them to a layout that belongs to
    // the tab page moves them under that page, so they show and hide with it.
    auto* scopeTab = new QWidget(tabs);
    auto* scopeGrid = new QGridLayout(scopeTab);
    // The whole-graphic box takes row 0 across both columns, so the others start at row 1.
    scopeGrid->addWidget(graphicScope, 0, 0, 1, 2);
    const QCheckBox* boxes[] = {colorAndStyle, fillColor, lineStyle, gradient, pattern,    hatch,    dashes,
                                crossOver,     arrows,    brush,     shadow,   annotation, dimension};
    // Fills the grid left to right, two to a row: the column flips between 0 and 1, and the row
    // grows when it returns to 0. Color and Style lands at row 1, column 0, Fill Color at row 1,
    // column 1, Line Style at row 2, column 0, and the thirteenth box, Dimension, stands alone at
    // row 7, column 0.
    int row = 1;
    int column = 0;
    for (const QCheckBox* box : boxes) {
        // The array holds pointers to const while addWidget needs a mutable widget, hence the
        // cast; the boxes themselves are not const objects.
        scopeGrid->addWidget(const_cast<QCheckBox*>(box), row, column);
        column = 1 - column;
        row += column == 0 ? 1 : 0;
    }
    tabs->addTab(scopeTab, localized("Transfer"));
    auto* placeTab = new QWidget(tabs);
    auto* placeForm = new QFormLayout(placeTab);
    placeForm->addRow(localized("Reference:"), reference);
    placeForm->addRow(localized("Position:"), position);
    placeForm->addRow(localized("Size:"), size);
    placeForm->addRow(localized("Format:"), format);
    placeForm->addRow(localized("Interaction:"), interaction);
    // The order of the addTab calls matters. Qt's tab index is passed to the palette as its tab
    // number, and the veil looks for this tab at kInstructionsTab.
    tabs->addTab(placeTab, localized("Instructions"));
    layout->addWidget(tabs);

    // Connected after the tabs are in place, since adding the first tab to an empty widget already
    // emits currentChanged. Qt reports -1 when no tab is current, and the cast to unsigned below
    // would turn that into a huge number.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (writing() || index < 0)
            return;
        // The palette is asked first and its own selection is read back afterwards. If the two
        // differ, setCurrentIndex emits currentChanged again and this handler runs a second time
        // inside the first; the chain ends once the index and the palette's selection agree.
        palette.tabViewDidSelectTabViewItem(static_cast<std::uint64_t>(index));
        // A click on the veiled tab goes back to the first.
        if (static_cast<std::uint64_t>(index) != palette.panelTabSelection())
            tabs->setCurrentIndex(static_cast<int>(palette.panelTabSelection()));
    });
}

// The action is copied into the handler, so it remains valid after this call returns.
QComboBox* VLDTransferPaletteWindow::namePopUp(const std::vector<std::string>& names, TitleAction action) {
    auto* popUp = new QComboBox(this);
    fillNamePopUp(popUp, names, [this, action](const std::string& title) { action(palette, title); });
    return popUp;
}

QCheckBox* VLDTransferPaletteWindow::scopeBox(const char* title, BoxAction action) {
    auto* box = new QCheckBox(localized(title), this);
    // The click passes the box's new state, and the action hands it on to the matching palette
    // method. Clicks during a refresh are ignored.
    connect(box, &QCheckBox::clicked, this, [this, action](bool on) {
        if (!writing())
            action(palette, on);
    });
    return box;
}

// Remakes the menu from the state at each refresh, so titles, enabled flags and the inspection
// mark need no separate update.
void VLDTransferPaletteWindow::rebuildTargetMenu() {
    using Item = VLDTransferPaletteState::TargetItem;
    const VLDTransferPaletteState& state = palette.panelState();
    targetMenu->clear();
    for (const Item& item : state.targetItems) {
        if (item.kind == Item::Kind::separator) {
            targetMenu->addSeparator();
            continue;
        }
        QAction* action = targetMenu->addAction(QString::fromStdString(item.title));
        action->setEnabled(item.enabled);
        // item refers into the palette's state, which may have changed by the time the entry is
        // picked, so the handlers carry their own copy of the title.
        const std::string title = item.title;
        // An entry of some other kind is still listed but has no handler, so picking it does
        // nothing.
        if (item.kind == Item::Kind::library)
            connect(action, &QAction::triggered, this,
                    [this, title] { palette.libraryTargetPopupAction(title); });
        else if (item.kind == Item::Kind::drawing)
            connect(action, &QAction::triggered, this,
                    [this, title] { palette.drawingTargetPopupAction(title); });
    }
    // The submenu is added even when there are no inspection items.
    QMenu* inspect = targetMenu->addMenu(localized("Inspect"));
    for (const std::string& name : state.inspectItems) {
        QAction* action = inspect->addAction(QString::fromStdString(name));
        action->setCheckable(true);
        // The mark comes from comparing names, not from an action group. Qt flips a checkable
        // entry when it is clicked, and the next rebuild sets the mark from the state again.
        action->setChecked(name == state.checkedInspectItem);
        connect(action, &QAction::triggered, this,
                [this, name] { palette.inspectionSelectionPopupAction(name); });
    }
}

void VLDTransferPaletteWindow::showPanelState() {
    const VLDTransferPaletteState& state = palette.panelState();
    rebuildTargetMenu();
    targetPopup->setEnabled(state.targetPopupEnabled);
    // With no selection in the state, the button keeps the text it had.
    if (!state.targetSelection.empty())
        targetPopup->setText(QString::fromStdString(state.targetSelection));
    targetName->setText(QString::fromStdString(state.targetName));
    showTransferBox(useInstructions, state.useInstructions);
    showTransferBox(graphicScope, state.graphicScope);
    for (QComboBox* popUp : {reference, position, size, format, interaction})
        popUp->setEnabled(state.placementEnabled);
    // Disabled pop-ups keep their last texts. When enabled, a non-editable pop-up selects the item
    // whose text matches and stays as it was if none does.
    if (state.placementEnabled) {
        reference->setCurrentText(QString::fromStdString(state.reference));
        position->setCurrentText(QString::fromStdString(state.position));
        size->setCurrentText(QString::fromStdString(state.size));
        format->setCurrentText(QString::fromStdString(state.format));
        interaction->setCurrentText(QString::fromStdString(state.interaction));
    }
    const std::string scaled = VLDTransfer::nameFromSizeTransfer(kTransferSizeScaled, true).value_or("");
    // The item is looked up by its title, so it is found wherever it stands in the names list.
    // This follows the pop-up's own setEnabled above and governs one item inside it.
    setTransferItemEnabled(size, size->findText(QString::fromStdString(scaled)), state.scaledItemEnabled);
    showTransferBox(colorAndStyle, state.colorAndStyle);
    showTransferBox(fillColor, state.fillColor);
    showTransferBox(lineStyle, state.lineStyle);
    showTransferBox(gradient, state.gradient);
    showTransferBox(pattern, state.pattern);
    showTransferBox(hatch, state.hatch);
    showTransferBox(dashes, state.dashes);
    showTransferBox(crossOver, state.crossOver);
    showTransferBox(arrows, state.arrows);
    showTransferBox(brush, state.brush);
    showTransferBox(shadow, state.shadow);
    showTransferBox(annotation, state.annotation);
    showTransferBox(dimension, state.dimension);
    // Changing the tab emits currentChanged, which is why that handler tests writing() before it
    // calls the palette.
    tabs->setCurrentIndex(static_cast<int>(state.selectedTab));
    // The instructions tab can become enabled or disabled while the current tab stays the same. Qt
    // then sees no change that calls for a repaint, so the bar is updated by hand to draw or drop
    // the veil.
    tabs->tabBar()->update();
}
