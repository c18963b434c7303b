/*
 * Presents a VLDFontMapController as a tool window: a menu of map sets, the rows of the current
 * map, fields for a new row and a pop-up of character maps. The window keeps no font data;
 * FontMapRowsModel reads and writes cells through the controller, and the widgets' signals call
 * its actions. The controller knows the window as its view from the end of the constructor until
 * the destructor. showPanelState rewrites the widgets from the controller, with writing set so
 * that the restored table selection isn't reported back.
 */
#include "panels/ui/VLDFontMapPanelWindow.h"

#include "panels/fontmaps/VLDFontAnalysis.h"
#include "panels/ui/VLDFontAnalysisWindow.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include "exchange/fontmaps/VLDCharacterMap.h"
#include "foundation/VLDLocalization.h"

#include "platform/FontManager.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <functional>

namespace {

// The key column's header is tinted, so the user sees which name a row is found by.
const QColor kKeyHeaderColor = QColor::fromRgbF(220 / 255.0, 210 / 255.0, 210 / 255.0, 0.7);
// Shared by the open and save dialogs, so both offer the same kinds of file.
const QString kCharacterMapFilter = QStringLiteral("Character maps (*.plist *.txt)");
// The character-map pop-up's commands after the maps, by their place from the end.
enum CharacterMapCommand { kSaveCommand = 1, kRemoveCommand = 2, kOpenCommand = 3 };

// The pop-up ends in a separator, Save, Remove, Open, a separator and the preview item; 0 gives the first
// separator.
int commandIndex(int count, int command) {
    // With two maps the pop-up holds None, a separator, the maps at 2 and 3, then the six closing
    // items, ten in all. The first closing separator is then at 10 - 6 + 0 = 4, Save at 5, Remove
    // at 6 and Open at 7.
    return count - 6 + command;
}

QString fontMapText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

VLDFontMapColumn fontMapColumnAt(int column) {
    return column == 0 ? VLDFontMapColumn::osxFontName : VLDFontMapColumn::mappedFontName;
}

} // namespace

// The rows of the focused map, with drags that carry the rows under their private type.
class FontMapRowsModel : public QAbstractTableModel {
public:
    FontMapRowsModel(VLDFontMapController& controller, QObject* parent)
        : QAbstractTableModel(parent), panel(controller) {}

    // A reset makes the view read all rows again and also drops its selection, so the caller has
    // to select the rows anew.
    void reload() {
        beginResetModel();
        endResetModel();
    }
    // The table is flat: a valid parent is a cell, and cells have no rows below them.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(panel.numberOfRows());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        // The edit role gives the same text as the display role, so a cell's editor opens with the
        // name already in it.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return QString::fromStdString(
            panel.cellText(fontMapColumnAt(index.column()), static_cast<std::size_t>(index.row())));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return section == 0 ? fontMapText("System Font") : fontMapText("Mapped Font");
        if (role == Qt::BackgroundRole && fontMapColumnAt(section) == panel.keyColumn())
            return kKeyHeaderColor;
        return {};
    }
    // A row itself takes no drops; only the invalid index, which stands for the table as a whole,
    // does. Dragged rows therefore land between rows or at the end, not on top of one.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        // The controller receives the text directly, as the model has no copy of its own to
        // change.
        panel.setCellText(fontMapColumnAt(index.column()), static_cast<std::size_t>(index.row()),
                          value.toString().toStdString());
        return true;
    }
    QStringList mimeTypes() const override { return {QString::fromUtf8(kRowFontMapPasteboardType.data())}; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    // A selected row appears here once for each of its two cells, and the set folds these
    // together: rows 1 and 3 arrive as four indexes and leave as two numbers. Returning null when
    // the controller has no bytes for them keeps the drag from starting.
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        std::set<std::size_t> rows;
        for (const QModelIndex& index : indexes)
            rows.insert(static_cast<std::size_t>(index.row()));
        const std::optional<std::vector<std::uint8_t>> bytes = panel.rowsData(rows);
        if (!bytes)
            return nullptr;
        auto* data = new QMimeData;
        data->setData(mimeTypes().front(), QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                                      static_cast<int>(bytes->size())));
        return data;
    }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                         const QModelIndex& parent) const override {
        // The controller has the last word and is told whether the pointer is over a row, which a
        // valid parent means.
        return data && data->hasFormat(mimeTypes().front()) && panel.validateDrop(parent.isValid());
    }
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override {
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        const QByteArray bytes = data->data(mimeTypes().front());
        // Qt passes row -1 when the drop isn't between two rows; the dragged rows are then added
        // at the end.
        const std::size_t at = row < 0 ? panel.numberOfRows() : static_cast<std::size_t>(row);
        return panel.acceptDrop(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), at, parent.isValid());
    }

private:
    VLDFontMapController& panel;
};

// The controller is borrowed and must outlive the window, since the destructor still calls it. The
// model is a child of the window and goes with it.
VLDFontMapPanelWindow::VLDFontMapPanelWindow(VLDFontMapController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool), panel(controller), model(new FontMapRowsModel(controller, this)),
      setButton(new QToolButton(this)), fileTypes(new QComboBox(this)), directions(new QComboBox(this)),
      table(new QTableView(this)), systemFonts(new QComboBox(this)), mappedField(new QLineEdit(this)),
      addButton(new QPushButton(this)), removeButton(new QPushButton(fontMapText("Remove"), this)),
      characterMaps(new QComboBox(this)), embeddedGlyphs(new QCheckBox(this)) {
    setWindowTitle(fontMapText("Font Maps"));
    setObjectName(QStringLiteral("VLDFontMapPanel"));
    setButton->setPopupMode(QToolButton::InstantPopup);
    setButton->setMenu(new QMenu(setButton));
    // The menu is built each time it is about to open, so its titles and enabling are as current
    // as the controller at that moment.
    QObject::connect(setButton->menu(), &QMenu::aboutToShow, this, [this] { buildSetMenu(); });
    for (const std::string& title : panel.fileTypeTitles())
        fileTypes->addItem(QString::fromStdString(title));
    for (const std::string& title : panel.directionTitles())
        directions->addItem(QString::fromStdString(title));

    // Has to come before the selection is connected below, because setModel gives the table a new
    // selection model and a connection to the earlier one would hear nothing.
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDragDropOverwriteMode(false);
    // The controller moves the rows itself; a move action would make the view remove them again.
    table->setDefaultDropAction(Qt::CopyAction);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { selectionChanged(); });

    std::vector<std::string> families = platform::FontManager::availableFontFamilies();
    for (const std::string& family : families)
        systemFonts->addItem(QString::fromStdString(family));
    // The pop-up is filled before this line because the list is moved away here and can't be read
    // afterwards.
    panel.setOSXFontNames(std::move(families));
    mappedField->setPlaceholderText(fontMapText("Mapped font name"));
    embeddedGlyphs->setToolTip(fontMapText("For SVG imports: draw text with the glyphs the file embeds"));

    auto* top = new QHBoxLayout;
    top->addWidget(setButton, 1);
    top->addWidget(fileTypes);
    top->addWidget(directions);
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("fontMapHelpButton"));
    help->setToolTip(fontMapText("Help"));
    QObject::connect(help, &QPushButton::clicked, this, [] { VLDFontMapController::fontMapHelpAction(); });
    top->addWidget(help);
    auto* entry = new QGridLayout;
    entry->addWidget(systemFonts, 0, 0);
    entry->addWidget(mappedField, 0, 1);
    entry->addWidget(addButton, 1, 0);
    entry->addWidget(removeButton, 1, 1);
    entry->addWidget(characterMaps, 2, 0);
    entry->addWidget(embeddedGlyphs, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table, 1);
    layout->addLayout(entry);
    resize(460, 420);

    // activated is emitted for the user's choices and not when showPanelState sets the text, so
    // these pop-ups need no test for writing.
    QObject::connect(fileTypes, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        panel.fileTypeFontMapPopupAction(fileTypes->currentText().toStdString());
    });
    QObject::connect(directions, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        panel.directionFontMapPopupAction(directions->currentText().toStdString());
    });
    QObject::connect(systemFonts, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int) { panel.osxFontPopupAction(systemFonts->currentText().toStdString()); });
    // textEdited reports typing but not setText, so a refresh of the field doesn't come back as an
    // edit.
    QObject::connect(mappedField, &QLineEdit::textEdited, this,
                     [this](const QString& text) { panel.mappedFontTextAction(text.toStdString()); });
    // Return doesn't pass through the Add button, so its enabling has to be asked for here;
    // otherwise a row could be added while the button is disabled.
    QObject::connect(mappedField, &QLineEdit::returnPressed, this, [this] {
        if (panel.addButtonEnabled())
            panel.addRecordFontMapAction();
    });
    QObject::connect(addButton, &QPushButton::clicked, this, [this] { panel.addRecordFontMapAction(); });
    QObject::connect(removeButton, &QPushButton::clicked, this,
                     [this] { panel.removeRecordFontMapAction(); });
    QObject::connect(characterMaps, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int index) { characterMapChosen(index); });
    // clicked is used because setChecked in showPanelState doesn't emit it.
    QObject::connect(embeddedGlyphs, &QCheckBox::clicked, this,
                     [this](bool on) { panel.useEmbeddedGlyphsAction(on); });
    // The keys work only while the table itself has the focus. In the mapped-name field or a
    // cell's editor, Cut, Copy and Paste still act on the text there.
    const auto shortcut = [this](QKeySequence::StandardKey key, const std::function<void()>& action) {
        auto* keys = new QShortcut(key, table);
        keys->setContext(Qt::WidgetShortcut);
        QObject::connect(keys, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Cut, [this] { panel.cutFontMapAction(); });
    shortcut(QKeySequence::Copy, [this] { panel.copyFontMapAction(); });
    shortcut(QKeySequence::Paste, [this] { panel.pasteFontMapAction(); });

    // Left until the widgets and connections exist, as the controller can call the window from
    // here on.
    panel.setView(this);
    // Starts with the first family when no system font is chosen yet. The test for an empty list
    // must come first, since front needs an element.
    if (!panel.osxFontNames().empty() && panel.osxFontTitle().empty())
        panel.osxFontPopupAction(panel.osxFontNames().front());
}

// The controller lives on after the window and must not keep a pointer to it.
VLDFontMapPanelWindow::~VLDFontMapPanelWindow() {
    panel.setView(nullptr);
}

// writing covers the whole refresh: reloading the model and selecting rows both change the table's
// selection, and selectionChanged would otherwise hand a half-restored selection to the
// controller.
void VLDFontMapPanelWindow::showPanelState() {
    writing = true;
    fileTypes->setCurrentText(QString::fromStdString(panel.fileTypeTitle()));
    directions->setCurrentText(QString::fromStdString(panel.directionTitle()));
    setButton->setText(QString::fromStdString(panel.setMenu().nameTitle));
    model->reload();
    // Each range runs from column 0 to column 1, because selectedRows reports a row only when all
    // its cells are selected.
    QItemSelection rows;
    for (std::size_t row : panel.selectedRows())
        rows.select(model->index(static_cast<int>(row), 0), model->index(static_cast<int>(row), 1));
    table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    const int font = systemFonts->findText(QString::fromStdString(panel.osxFontTitle()));
    // A font that isn't in the list leaves the pop-up as it was instead of blanking it.
    if (font >= 0)
        systemFonts->setCurrentIndex(font);
    // Setting the same text again would move the cursor to the end, so someone typing in the
    // middle of a name would lose their place.
    if (mappedField->text().toStdString() != panel.mappedFontText())
        mappedField->setText(QString::fromStdString(panel.mappedFontText()));
    addButton->setText(QString::fromStdString(panel.addButtonTitle()));
    addButton->setEnabled(panel.addButtonEnabled());
    removeButton->setEnabled(panel.removeButtonEnabled());
    showCharacterMaps();
    embeddedGlyphs->setText(QString::fromStdString(panel.embeddedGlyphsTitle()));
    embeddedGlyphs->setEnabled(panel.embeddedGlyphsEnabled());
    embeddedGlyphs->setChecked(panel.embeddedGlyphsOn());
    writing = false;
}

// Rebuilds the pop-up from nothing. commandIndex counts from the end, so the closing six items
// must keep this number and order, or both the enabling here and characterMapChosen would hit the
// wrong ones.
void VLDFontMapPanelWindow::showCharacterMaps() {
    characterMaps->clear();
    characterMaps->addItem(fontMapText("None"));
    characterMaps->insertSeparator(1);
    for (const std::string& name : panel.characterMapTitles())
        characterMaps->addItem(QString::fromStdString(name));
    characterMaps->insertSeparator(characterMaps->count());
    characterMaps->addItem(fontMapText("Save…"));
    characterMaps->addItem(fontMapText("Remove"));
    characterMaps->addItem(fontMapText("Open…"));
    characterMaps->insertSeparator(characterMaps->count());
    const VLDFontMapController::CharMapPreview preview = panel.charMapPreviewMenu();
    characterMaps->addItem(QString::fromStdString(preview.title) + QStringLiteral(" ▸"));
    const int count = characterMaps->count();
    // Qt's standard item model keeps an item's flags under the role just below UserRole. A 0 there
    // takes away all flags, which disables the item, and an invalid variant brings the default
    // flags back.
    const auto enable = [this](int index, bool on) {
        characterMaps->model()->setData(characterMaps->model()->index(index, 0),
                                        on ? QVariant() : QVariant(0), Qt::UserRole - 1);
    };
    // Open isn't in this list and so stays available even when no character map can be saved or
    // removed.
    for (int command : {kSaveCommand, kRemoveCommand})
        enable(commandIndex(count, command), panel.characterMapItemsEnabled());
    enable(count - 1, preview.map != nullptr);
    const std::optional<std::string>& shown = panel.shownCharacterMap();
    // No shown map means None, at 0. The search covers the commands as well, so a hit at or past
    // the first closing separator is refused below, and like a name not found it falls back to
    // None.
    const int at = shown ? characterMaps->findText(QString::fromStdString(*shown)) : 0;
    characterMaps->setCurrentIndex(at >= 0 && at < commandIndex(count, 0) ? at : 0);
}

// Shows the preview as a menu built on the stack: exec waits until it closes, and the labels and
// actions are destroyed with it on return.
void VLDFontMapPanelWindow::showCharMapPreview() {
    const VLDFontMapController::CharMapPreview preview = panel.charMapPreviewMenu();
    if (!preview.map)
        return;
    // Each entry: its codes in the menu's font at 9 points, then the character in the row's font.
    QMenu menu(this);
    const QString fontFamily = QString::fromStdString(preview.fontName).toHtmlEscaped();
    for (std::size_t i = 0; i < preview.map->entryCount(); ++i) {
        const char32_t scalar = preview.map->unicodeCharAt(i);
        const QString codes =
            QString::fromStdString(VLDCharacterMap::previewEntryText(preview.map->mappedCharAt(i), scalar));
        // The code point is converted as a whole, so a character above U+FFFF becomes the
        // surrogate pair it needs. It is escaped because the label reads its text as HTML, where a
        // bare < would start a tag.
        const QString character = QString::fromUcs4(&scalar, 1).toHtmlEscaped();
        auto* label = new QLabel(QStringLiteral("<span style=\"font-size:9pt\">%1</span>"
                                                "<span style=\"font-family:'%2'; font-size:12pt\">%3</span>")
                                     .arg(codes, fontFamily, character),
                                 &menu);
        label->setContentsMargins(8, 1, 8, 1);
        // A plain action can show just one font, so each row is a label wrapped in an action. The
        // action takes ownership of the label.
        auto* action = new QWidgetAction(&menu);
        action->setDefaultWidget(label);
        menu.addAction(action);
    }
    menu.exec(characterMaps->mapToGlobal(QPoint(0, characterMaps->height())));
}

// Sorts the chosen position into None, a command, the preview or a map's name, with what is left
// over taken as a name. With ten items, 5 saves, 9 opens the preview and 3 sets the second map.
void VLDFontMapPanelWindow::characterMapChosen(int index) {
    // Read before any action runs, as an action may lead to the pop-up being rebuilt with another
    // number of items.
    const int count = characterMaps->count();
    if (index == 0)
        panel.setCharacterMapWithName(std::nullopt);
    else if (index == commandIndex(count, kSaveCommand))
        panel.saveCharacterMapAction();
    else if (index == commandIndex(count, kRemoveCommand))
        panel.removeCharacterMapAction();
    else if (index == commandIndex(count, kOpenCommand))
        panel.openCharacterMapAction();
    else if (index == count - 1)
        showCharMapPreview();
    else
        panel.setCharacterMapWithName(characterMaps->itemText(index).toStdString());
    // Choosing a command makes it the pop-up's current item. The refresh puts the shown map's
    // name, or None, back in its place.
    showPanelState();
}

// Passes on the user's selection only; changes made during a refresh already come from the
// controller.
void VLDFontMapPanelWindow::selectionChanged() {
    if (writing)
        return;
    std::set<std::size_t> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.insert(static_cast<std::size_t>(index.row()));
    panel.tableViewSelectionDidChange(rows);
}

// Runs each time the menu is about to open and begins by clearing the last build, without which
// the entries would pile up.
void VLDFontMapPanelWindow::buildSetMenu() {
    QMenu* menu = setButton->menu();
    menu->clear();
    const VLDFontMapSetMenu sets = panel.setMenu();
    // The current set's name serves as a heading, so it is disabled.
    menu->addAction(QString::fromStdString(sets.nameTitle))->setEnabled(false);
    QMenu* choose = menu->addMenu(fontMapText("Choose"));
    // The title is captured by value, because sets is gone when the user finally picks an entry.
    for (const std::string& title : sets.chooseTitles)
        QObject::connect(choose->addAction(QString::fromStdString(title)), &QAction::triggered, this,
                         [this, title] { panel.chooseFontMapAction(title); });
    choose->setEnabled(!sets.chooseTitles.empty());
    menu->addSeparator();
    // The action is copied into the connection, so the temporary function passed in may end with
    // the call.
    const auto command = [this, menu](const QString& title, bool enabled,
                                      const std::function<void()>& action) {
        QAction* item = menu->addAction(title);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, this, action);
    };
    command(fontMapText("Duplicate"), sets.duplicateEnabled, [this] { panel.duplicateFontMapAction(); });
    command(fontMapText("Rename"), sets.renameEnabled, [this] { panel.renameFontMapAction(); });
    command(QString::fromStdString(sets.removeTitle), sets.removeEnabled,
            [this] { panel.removeFontMapAction(); });
    menu->addSeparator();
    // Cut and Copy share one flag, while Paste has its own.
    command(fontMapText("Cut"), panel.cutCopyEnabled(), [this] { panel.cutFontMapAction(); });
    command(fontMapText("Copy"), panel.cutCopyEnabled(), [this] { panel.copyFontMapAction(); });
    command(fontMapText("Paste"), panel.pasteEnabled(), [this] { panel.pasteFontMapAction(); });
}

void VLDFontMapPanelWindow::setWindowShown(bool shown) {
    if (shown) {
        show();
        raise();
    } else {
        hide();
    }
}

// The dialog returns an empty name when the user cancels, which becomes nullopt, so the caller can
// tell a cancel from a path.
std::optional<std::filesystem::path>
VLDFontMapPanelWindow::chooseCharacterMapToOpen(const std::filesystem::path& folder) {
    const QString file =
        QFileDialog::getOpenFileName(this, fontMapText("Open Character Map"),
                                     QString::fromStdString(folder.string()), kCharacterMapFilter);
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path>
VLDFontMapPanelWindow::chooseCharacterMapToSave(const std::string& name,
                                                const std::filesystem::path& folder) {
    // The dialog opens with a file name already proposed: for a map called Greek it is Greek.plist
    // in the given folder.
    const QString file = QFileDialog::getSaveFileName(
        this, fontMapText("Save Character Map"),
        QString::fromStdString((folder / (name + ".plist")).string()), kCharacterMapFilter);
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

void VLDFontMapPanelWindow::runFontAnalysisSheet(VLDFontAnalysis& analysis) {
    // The sheet is made at the first call and reused for later analyses. As a child of this window
    // it is deleted with it.
    if (!sheet)
        sheet = new VLDFontAnalysisWindow(this);
    sheet->run(analysis);
}

platform::Rect VLDFontMapPanelWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDFontMapPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    // repaint draws at once, where update would wait for the event loop.
    if (display)
        repaint();
}

void VLDFontMapPanelWindow::orderFront() {
    show();
    raise();
}

// The controller hears of the close before the base class handles the event. hide sends no close
// event, so setWindowShown(false) doesn't come through here.
void VLDFontMapPanelWindow::closeEvent(QCloseEvent* event) {
    panel.windowWillClose();
    QWidget::closeEvent(event);
}
