/*
 * Puts the menu-key editor on screen: an outline of menu records with a row of buttons, and a
 * sheet for changing one item. The widgets decide little themselves; user actions are passed to
 * VLDMenuKeysPanel or VLDChangeMenuKeys, and the outline, buttons and sheet are redrawn from what
 * those objects report. Each outline row carries a pointer to its record, so the outline has to be
 * rebuilt when the records are replaced. One window is made on first installation and kept for the
 * run.
 */
#include "app/ui/VLDMenuKeysWindow.h"

#include "foundation/VLDLocalization.h"
#include "preferences/VLDShellActionRouter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The outline's columns, as wide as the items' titles and keys need.
constexpr int kNameColumnWidth = 260;
constexpr int kCommandColumnWidth = 120;
// Each row keeps its record, which the effective set owns.
constexpr int kRecordRole = Qt::UserRole + 1;

QString menuKeysLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// Null for a null row and for a row without a stored record. The pointer is read back as const
// void*, the type fill() stores; QVariant needs the two to match.
const VLDMenuRecord* recordOf(const QTreeWidgetItem* row) {
    return row ? static_cast<const VLDMenuRecord*>(row->data(0, kRecordRole).value<const void*>()) : nullptr;
}

} // namespace

// ---- The change sheet

VLDChangeMenuKeysSheet::VLDChangeMenuKeysSheet(VLDChangeMenuKeys& controller, QWidget* parent)
    : QDialog(parent), sheet(controller) {
    setObjectName(QStringLiteral("VLDChangeMenuKeys"));
    setWindowTitle(menuKeysLocalized("Change Menu Item"));
    setWindowModality(Qt::WindowModal);
    auto* form = new QFormLayout(this);
    path = new QLabel(this);
    title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("titleMenuKeysTextField"));
    key = new QLineEdit(this);
    key->setObjectName(QStringLiteral("keyEquivalentMenuKeysTextField"));
    // Three characters are enough for the longest entry, such as F34.
    key->setMaxLength(3);
    key->setToolTip(menuKeysLocalized("One character, or F1 to F34 for a function key"));
    command = new QCheckBox(menuKeysLocalized("Ctrl"), this);
    command->setObjectName(QStringLiteral("commandChangeMenuKeysButton"));
    shift = new QCheckBox(menuKeysLocalized("Shift"), this);
    option = new QCheckBox(menuKeysLocalized("Alt"), this);
    control = new QCheckBox(menuKeysLocalized("Meta"), this);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* box : {command, shift, option, control})
        boxes->addWidget(box);
    form->addRow(menuKeysLocalized("Item"), path);
    form->addRow(menuKeysLocalized("Title"), title);
    form->addRow(menuKeysLocalized("Key"), key);
    form->addRow(menuKeysLocalized("Modifiers"), boxes);
    auto* buttons = new QDialogButtonBox(this);
    change = buttons->addButton(menuKeysLocalized("Change"), QDialogButtonBox::AcceptRole);
    change->setObjectName(QStringLiteral("changeChangeMenuKeysButton"));
    buttons->addButton(menuKeysLocalized("Cancel"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    // textEdited is emitted for the user's typing and not for setText(), so showState() can write
    // the fields without coming back here.
    connect(title, &QLineEdit::textEdited, this, [this](const QString& text) {
        sheet.setTitleText(text.toStdString());
        sheet.controlTextDidChange();
    });
    connect(key, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The title goes along with the key so that the controller judges both as they stand in
        // the fields.
        sheet.setTitleText(title->text().toStdString());
        sheet.setKeyText(text.toStdString());
        sheet.controlTextDidChange();
    });
    // Passes both text fields on before the modifier's action, so the action works with the
    // current text. clicked, unlike toggled, is not emitted by setChecked(), which keeps
    // showState() from triggering these actions.
    const auto box = [this](QCheckBox* which, std::function<void(bool)> action) {
        connect(which, &QCheckBox::clicked, this, [this, action](bool on) {
            sheet.setTitleText(title->text().toStdString());
            sheet.setKeyText(key->text().toStdString());
            action(on);
        });
    };
    box(command, [this](bool on) { sheet.commandChangeMenuKeysButton(on); });
    box(shift, [this](bool on) { sheet.shiftChangeMenuKeysButton(on); });
    box(option, [this](bool on) { sheet.alternateChangeMenuKeysButton(on); });
    box(control, [this](bool on) { sheet.controlChangeMenuKeysButton(on); });
    // Accepting runs the controller's action and does not close the dialog by itself; the sheet
    // disappears when endChangeSheet() hides it. Cancel works the same way.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        sheet.setTitleText(title->text().toStdString());
        sheet.setKeyText(key->text().toStdString());
        sheet.changeChangeMenuKeysButton();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { sheet.cancelChangeMenuKeysButton(); });
}

void VLDChangeMenuKeysSheet::showState() {
    const VLDChangeMenuKeys::SheetState& state = sheet.sheetState();
    writing = true;
    path->setText(QString::fromStdString(state.fullPath));
    // Setting the text of the field being typed in would move the cursor to its end.
    if (!title->hasFocus())
        title->setText(QString::fromStdString(state.title));
    // While typing, the field keeps what was typed; the state shows once the typing is read.
    if (!key->hasFocus())
        key->setText(QString::fromStdString(state.key));
    key->setEnabled(state.keysEnabled);
    for (QCheckBox* which : {command, option, control})
        which->setEnabled(state.keysEnabled);
    // Shift needs both conditions: with keysEnabled false it is off even when shiftEnabled is
    // true.
    shift->setEnabled(state.shiftEnabled && state.keysEnabled);
    command->setChecked(state.command);
    shift->setChecked(state.shift);
    option->setChecked(state.option);
    control->setChecked(state.control);
    change->setEnabled(state.changeEnabled);
    change->setDefault(state.changeEnabled);
    writing = false;
}

// ---- The window

VLDMenuKeysWindow::VLDMenuKeysWindow(VLDMenuKeysPanel& panel) : owner(panel) {
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("VLDMenuKeys"));
    setWindowTitle(menuKeysLocalized("Menu Keys"));
    auto* column = new QVBoxLayout(this);
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("menuKeysOutlineView"));
    tree->setColumnCount(2);
    tree->setHeaderLabels({menuKeysLocalized("Name"), menuKeysLocalized("Command")});
    tree->setColumnWidth(0, kNameColumnWidth);
    tree->setColumnWidth(1, kCommandColumnWidth);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(tree, 1);
    auto* row = new QHBoxLayout;
    // Makes a button, names it, connects it and appends it to the row, so the order of the calls
    // below is the order on screen. The stretch between them pushes the last four to the right.
    const auto button = [this, row](const char* text, const char* name, std::function<void()> action) {
        auto* made = new QPushButton(menuKeysLocalized(text), this);
        made->setObjectName(QString::fromLatin1(name));
        connect(made, &QPushButton::clicked, this, [action] { action(); });
        row->addWidget(made);
        return made;
    };
    reset = button("Reset All", "resetAllMenuKeysButton", [this] { owner.resetAllMenuKeysAction(); });
    clear = button("Clear", "clearMenuKeysButton", [this] { owner.clearMenuKeysAction(); });
    row->addStretch();
    save = button("Save…", "saveMenuKeysButton", [this] { owner.saveMenuKeysAction(); });
    load = button("Load…", "loadMenuKeysButton", [this] { owner.loadMenuKeysAction(); });
    change = button("Change…", "changeMenuKeysButton", [this] { owner.changeMenuKeysAction(); });
    close = button("Close", "cancelMenuKeysButton", [this] { owner.cancelMenuKeysAction(); });
    column->addLayout(row);
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // reloadOutline() clears and refills the tree, which changes the current item several
        // times. Passing those changes on would overwrite the owner's selection before the reload
        // has read it back.
        if (filling)
            return;
        auto* record = const_cast<VLDMenuRecord*>(recordOf(current));
        // Locked rows and separators are not selectable: the selection stays empty.
        if (current && !owner.shouldSelectItem(record)) {
            // Clearing the current item would emit currentItemChanged again and re-enter this
            // handler. With the signals blocked the owner is told once, below, with null.
            const QSignalBlocker quiet(tree);
            tree->setCurrentItem(nullptr);
            tree->clearSelection();
            record = nullptr;
        }
        owner.outlineViewSelectionDidChange(record);
    });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { owner.doubleClickMenuKeys(); });
    resize(460, 560);
}

void VLDMenuKeysWindow::showWindow() {
    show();
    raise();
    activateWindow();
}

// Writes the text, font, colour and flags of a row in full, so it can be called again at any time
// and a row that is no longer changed or locked goes back to its plain look.
void VLDMenuKeysWindow::showRow(QTreeWidgetItem& row, const VLDMenuRecord& record) {
    row.setText(0, QString::fromStdString(VLDMenuKeysPanel::nameColumnValue(record)));
    row.setText(1, QString::fromStdString(VLDMenuKeysPanel::commandColumnValue(record)));
    const VLDMenuKeysPanel::TextStyle style = VLDMenuKeysPanel::textStyle(record);
    QFont font = tree->font();
    font.setBold(style == VLDMenuKeysPanel::TextStyle::changed);
    // Locked rows: grey text (150, 150, 130 at three quarters).
    const QBrush text = style == VLDMenuKeysPanel::TextStyle::locked ? QBrush(QColor(150, 150, 130, 191))
                                                                     : tree->palette().text();
    for (int columnIndex = 0; columnIndex < 2; ++columnIndex) {
        row.setFont(columnIndex, font);
        row.setForeground(columnIndex, text);
    }
    // These flags replace the defaults of QTreeWidgetItem. Locked rows stay enabled, without which
    // their children would be disabled too; they merely cannot be selected.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (owner.shouldSelectItem(&record))
        flags |= Qt::ItemIsSelectable;
    row.setFlags(flags);
}

// Adds a row for each child of the record and descends into the expandable ones. Null for both
// arguments means the top level. The rows belong to the tree, which deletes them on clear().
void VLDMenuKeysWindow::fill(QTreeWidgetItem* parent, const VLDMenuRecord* record) {
    const std::size_t count = VLDMenuKeysPanel::numberOfChildrenOfItem(record);
    for (std::size_t index = 0; index < count; ++index) {
        VLDMenuRecord* child = VLDMenuKeysPanel::childOfItem(index, record);
        auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        row->setData(0, kRecordRole, QVariant::fromValue(static_cast<const void*>(child)));
        showRow(*row, *child);
        if (VLDMenuKeysPanel::isItemExpandable(child))
            fill(row, child);
    }
}

void VLDMenuKeysWindow::reloadOutline() {
    filling = true;
    // Open rows are remembered by their name, since clear() deletes the items and the records may
    // have been replaced. Rows that share a name are therefore opened together if one of them was
    // open.
    QStringList expanded;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->isExpanded())
            expanded << (*it)->text(0);
    tree->clear();
    fill(nullptr, nullptr);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (expanded.contains((*it)->text(0)))
            (*it)->setExpanded(true);
    // Done while filling is still set: the owner already holds this selection and need not hear of
    // it again.
    if (const VLDMenuRecord* selected = owner.selectedRecord())
        if (QTreeWidgetItem* row = rowOf(*selected, nullptr))
            tree->setCurrentItem(row);
    filling = false;
}

// Compares addresses, not contents, so it finds only a record whose own pointer was stored by
// fill(); null when no row has it.
QTreeWidgetItem* VLDMenuKeysWindow::rowOf(const VLDMenuRecord& record, QTreeWidgetItem*) const {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (recordOf(*it) == &record)
            return *it;
    return nullptr;
}

void VLDMenuKeysWindow::reloadRecord(const VLDMenuRecord& record) {
    if (QTreeWidgetItem* row = rowOf(record, nullptr))
        showRow(*row, record);
    // Another row may have lost its bold face with the user's last change.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (const VLDMenuRecord* shown = recordOf(*it))
            showRow(**it, *shown);
}

// Load and Close are not touched here and stay enabled.
void VLDMenuKeysWindow::buttonsChanged() {
    clear->setEnabled(owner.clearEnabled());
    change->setEnabled(owner.changeEnabled());
    save->setEnabled(owner.saveEnabled());
    reset->setEnabled(owner.resetEnabled());
}

// The sheet is made once, as a child of this window, and reused. Its state is written before
// open(), which returns at once; the outcome arrives later through the sheet's signals.
void VLDMenuKeysWindow::showChangeSheet() {
    if (!sheet)
        sheet = new VLDChangeMenuKeysSheet(owner.changeSheet(), this);
    sheet->showState();
    sheet->open();
}

void VLDMenuKeysWindow::changeSheetChanged() {
    if (sheet)
        sheet->showState();
}

void VLDMenuKeysWindow::endChangeSheet() {
    if (sheet)
        sheet->hide();
    // All rows are redrawn, as a finished change can alter the look of rows other than the
    // selected one.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (const VLDMenuRecord* shown = recordOf(*it))
            showRow(**it, *shown);
}

// The window is connected to the panel before the action is registered, so the action finds a
// view. A repeated call reuses the window and only registers the action with the given router. The
// lambda's reference leads to the shared panel itself and stays good after this function returns.
void installMenuKeysWindow(VLDShellActionRouter& router) {
    VLDMenuKeysPanel& panel = VLDMenuKeysPanel::sharedVLDMenuKeysPanel();
    // Made on first use and kept for the run, as the shared controller is.
    static VLDMenuKeysWindow* window = nullptr;
    if (!window) {
        window = new VLDMenuKeysWindow(panel);
        panel.setWindowView(window);
    }
    router.setAction("showMenuKeysAction:", [&panel] { panel.menuKeysAction(); });
}
