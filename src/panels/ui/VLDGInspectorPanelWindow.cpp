/*
 * Presents a tree of records as an outline in a tool window, with a preview, a drawing chooser and
 * a gear menu. The item model keeps no copy of the tree: its indexes carry raw record pointers and
 * its answers come from the data source, so a new root must be followed by a model reset. The
 * selection is also kept as paths of row numbers, which outlast such a reset and let reloadData
 * select the rows again. Clicks, expansions and menu choices are passed on to the inspector's own
 * methods, and those reach the widgets again through calls such as reloadData and selectRecords.
 */
#include "panels/ui/VLDGInspectorPanelWindow.h"

#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDGNameChange.h"
#include "panels/VLDGRecord.h"
#include "panels/VLDGViewGInspector.h"

#include "platform/Alert.h"
#include "platform/qt/ViewHost.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace {

// The key is what the data source is asked for, the header is English text localized when shown,
// and the width is in pixels.
struct Column {
    std::string_view key;
    std::string_view header;
    int width;
};

// The first column carries the outline's disclosure triangles.
constexpr std::array<Column, 6> kColumns{{
    {VLDGraphic::kGPropertyType, "Type", 120},
    {VLDGraphic::kGPropertyName, "Name", 120},
    {VLDGraphic::kGPropertySecond, "Property 1", 150},
    {VLDGraphic::kGPropertyProperty2, "Property 2", 150},
    {VLDGraphic::kGPropertyProperty3, "Property 3", 150},
    {VLDGraphic::kGPropertyTag, " ID ", 45},
}};
// Zero-based place of "Property 2" in kColumns: Type is 0, Name 1, Property 1 is 2. It must change
// if the columns are reordered.
constexpr int kProperty2Column = 3;

// The preview's own frame and the widget that hosts it both use this size, so the two agree.
constexpr int kInspectorPreviewWidth = 420;
constexpr int kInspectorPreviewHeight = 180;

QString inspectorText(std::string_view english) {
    return QString::fromStdString(localizedAppString(english));
}

// Reads back the pointer that createIndex stored. The invalid index, which Qt uses for the parent
// of the top rows, becomes null, and the data source receives null as the parent in that case.
VLDGRecord* recordOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<VLDGRecord*>(index.internalPointer()) : nullptr;
}

// A layer's refusal of a name shows as an alert over the inspector.
class InspectorSheetWindow : public SheetWindow {
public:
    void beginSheetWithAlert(const platform::Ref<platform::Alert>& alert) override { alert->runModal(); }
};

// The marker drawn over the row whose graphic the preview points at.
class RowMarkerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only compared by address here, never followed; null means that no row is marked.
    const VLDGRecord* marked = nullptr;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is drawn first so that the translucent marker lies over its text. Painting goes
        // cell by cell, so each column of the marked row gets its own rounded box.
        QStyledItemDelegate::paint(painter, option, index);
        if (!marked || recordOf(index) != marked)
            return;
        // The view uses one painter for many cells, so the changed render hint must not leak into
        // the next one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The box is drawn one pixel inside the cell on each side: a cell of 150 by 20 gets a box
        // of 148 by 18.
        path.addRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), 2.5, 2.5);
        painter->fillPath(path, QColor(185, 35, 35, 102));
        painter->restore();
    }
};

// Rows dragged from an outline carry the outline they came from: tag trees are read back only by the
// outline that wrote them, never from another program's drag of the same type.
class OutlineRowsMimeData : public QMimeData {
public:
    explicit OutlineRowsMimeData(const QAbstractItemModel* from) : source(from) {}
    // Serves as an identity mark: draggedData compares it with its own address.
    const QAbstractItemModel* const source;
};

} // namespace

// The records of the panel's root as the outline's rows.
class GInspectorItemModel : public QAbstractItemModel {
public:
    explicit GInspectorItemModel(VLDDataSourceGInspector& source, QObject* parent)
        : QAbstractItemModel(parent), dataSource(source) {}

    // Makes the views give up their indexes, whose record pointers may no longer hold, and ask for
    // the rows again. The callers set the new root on the data source first.
    void reset() {
        beginResetModel();
        endResetModel();
    }

    // The row is the record's position among its parent's children, so the third child gets row 2.
    // A record without a parent, such as the root, has no row and gives an invalid index.
    QModelIndex indexOfRecord(VLDGRecord* record, int column = 0) const {
        VLDGRecord* parent = record ? record->parentRecord() : nullptr;
        if (!parent)
            return {};
        const std::optional<std::size_t> row = parent->indexOfChild(record);
        return row ? createIndex(static_cast<int>(*row), column, record) : QModelIndex();
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        if (row < 0 || column < 0 || column >= static_cast<int>(kColumns.size()))
            return {};
        VLDGRecord* child = dataSource.child(static_cast<std::size_t>(row), recordOf(parent));
        return child ? createIndex(row, column, child) : QModelIndex();
    }

    QModelIndex parent(const QModelIndex& index) const override {
        VLDGRecord* record = recordOf(index);
        VLDGRecord* parent = record ? record->parentRecord() : nullptr;
        // The root itself is not a row. Its children must report an invalid parent, or the view
        // would look for them under a row it never shows.
        if (!parent || parent == dataSource.rootGRecord())
            return {};
        return indexOfRecord(parent);
    }

    int rowCount(const QModelIndex& parent) const override {
        // By Qt's convention only the first column has children; without this test each cell of a
        // row would seem to have its own subtree.
        if (parent.column() > 0)
            return 0;
        return static_cast<int>(dataSource.numberOfChildren(recordOf(parent)));
    }

    int columnCount(const QModelIndex&) const override { return static_cast<int>(kColumns.size()); }

    bool hasChildren(const QModelIndex& parent) const override {
        // The invalid index has column -1 and passes the first test. An expandable record with no
        // children gets no disclosure triangle, because both conditions must hold.
        return parent.column() <= 0 && dataSource.isItemExpandable(recordOf(parent)) && rowCount(parent) > 0;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const std::optional<std::string> value =
            dataSource.objectValue(recordOf(index), kColumns[static_cast<std::size_t>(index.column())].key);
        // A record with no value for the column leaves the cell blank.
        return value ? QVariant(QString::fromStdString(*value)) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(kColumns.size()))
            return {};
        return inspectorText(kColumns[static_cast<std::size_t>(section)].header);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractItemModel::flags(index);
        if (index.isValid())
            flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
        return flags;
    }

    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    // Offering only a copy keeps the view from removing the dragged rows afterwards, as it does
    // when a drag ends as a move; changes to the tree are left to acceptDrop.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    QStringList mimeTypes() const override {
        return {QString::fromUtf8(VLDDataSourceGInspector::kGTagPasteboardType.data(),
                                  static_cast<int>(VLDDataSourceGInspector::kGTagPasteboardType.size()))};
    }

    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        std::vector<VLDGRecord*> items;
        for (const QModelIndex& index : indexes)
            if (index.column() == 0)
                items.push_back(recordOf(index));
        const platform::PlistData data = dataSource.writeItems(items);
        auto* mime = new OutlineRowsMimeData(this);
        mime->setData(mimeTypes().front(),
                      QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size())));
        return mime;
    }

    // The row is -1 when the drop falls on a record and not between two. It is passed on
    // unchanged, so the data source has to tell the cases apart; the action and the column play no
    // part.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                         const QModelIndex& parent) const override {
        const std::optional<platform::PlistData> dragged = draggedData(data);
        return dragged && dataSource.validateDrop(*dragged, recordOf(parent), row);
    }

    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override {
        // The repeated check also ensures that draggedData has a value, which the next statement
        // dereferences.
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        return dataSource.acceptDrop(*draggedData(data), recordOf(parent), row);
    }

private:
    std::optional<platform::PlistData> draggedData(const QMimeData* data) const {
        // A drag from another program arrives as a different QMimeData class and fails this cast,
        // as does null. The source test then turns away rows from another outline in this program.
        const auto* rows = dynamic_cast<const OutlineRowsMimeData*>(data);
        if (!rows || rows->source != this || !data->hasFormat(mimeTypes().front()))
            return std::nullopt;
        const QByteArray bytes = data->data(mimeTypes().front());
        return platform::PlistData(bytes.begin(), bytes.end());
    }

    VLDDataSourceGInspector& dataSource;
};

namespace {

// The chooser lists the open drawings as they are when it opens.
class DrawingChooser : public QComboBox {
public:
    DrawingChooser(std::function<void()> rebuild, QWidget* parent)
        : QComboBox(parent), beforePopup(std::move(rebuild)) {}

    void showPopup() override {
        // The refill comes before the base call, since that lays out and opens the list from the
        // items present at that moment.
        beforePopup();
        QComboBox::showPopup();
    }

private:
    std::function<void()> beforePopup;
};

} // namespace

VLDGInspectorPanelWindow::VLDGInspectorPanelWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), model(new GInspectorItemModel(dataSource, this)),
      outline(new QTreeView(this)), chooser(new DrawingChooser([this] { rebuildChooser(); }, this)),
      gear(nullptr), preview(platform::make<VLDGViewGInspector>(
                         platform::Rect{{0, 0}, {kInspectorPreviewWidth, kInspectorPreviewHeight}})),
      previewHost(nullptr) {
    // Registers this window as the inspector's outline; the destructor withdraws it.
    setOutline(this);
    setWindowTitle(QString::fromStdString(panelNameForMenu()));
    outline->setModel(model);
    outline->setItemDelegate(new RowMarkerDelegate(outline));
    outline->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole rows must be selected, because selectedRows reports a row only when all its columns
    // are.
    outline->setSelectionBehavior(QAbstractItemView::SelectRows);
    outline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outline->setDragEnabled(true);
    outline->setAcceptDrops(true);
    outline->setDropIndicatorShown(true);
    outline->setDragDropMode(QAbstractItemView::DragDrop);
    outline->setDefaultDropAction(Qt::CopyAction);
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        outline->setColumnWidth(static_cast<int>(i), kColumns[i].width);

    preview->setHostGInspectorPanel(this);
    preview->setSelectedRecordsSource([this] { return selectedRecords(); });
    previewHost = new platform::qt::ViewHost(preview, this);
    previewHost->setFixedSize(kInspectorPreviewWidth, kInspectorPreviewHeight);
    // As a child of the preview's host, the button is placed in the host's coordinates, which is
    // why the preview's gear frame can be used directly.
    gear = new QToolButton(previewHost);
    gear->setText(QStringLiteral("\u2699"));
    gear->setPopupMode(QToolButton::InstantPopup);
    gear->setMenu(new QMenu(gear));
    const platform::Rect gearFrame = preview->gearFrame();
    gear->setGeometry(static_cast<int>(gearFrame.origin.x), static_cast<int>(gearFrame.origin.y),
                      static_cast<int>(gearFrame.size.width), static_cast<int>(gearFrame.size.height));
    // The menu is built anew at each opening, so its enabled items match the selection and drawing
    // of that moment.
    QObject::connect(gear->menu(), &QMenu::aboutToShow, this, [this] { buildGearMenu(); });

    rebuildChooser();
    QObject::connect(chooser, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // Entry 0 stands for the top drawing and entry 1 is the separator, which is ignored. From
        // 2 on, the drawing is looked up by its title.
        if (index == 0)
            inspectTopWindowAction();
        else if (index > 1)
            inspectSelectWindowAction(chooser->itemText(index).toStdString());
    });

    QObject::connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // reloadData selects rows itself and records the result when it is done, so the signals it
        // causes on the way are skipped.
        if (rebuilding)
            return;
        rememberSelection();
        redisplayPreview();
    });
    QObject::connect(outline, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (VLDGRecord* record = recordOf(index))
            outlineItemDidExpand(*record);
    });
    QObject::connect(outline, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (VLDGRecord* record = recordOf(index))
            outlineItemDidCollapse(*record);
    });
    QObject::connect(outline, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click in the Property 2 column edits that property if the record permits it; in
        // any other case the name is edited.
        if (VLDGRecord* record = recordOf(index))
            renameRecord(*record, index.column() == kProperty2Column && record->property2ChangeAllowed());
    });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(previewHost);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(chooser, 0, Qt::AlignLeft);
    layout->addWidget(outline, 1);
    // The width depends on the layout's left margin, so it can be set only once the layout exists.
    chooser->setFixedWidth(static_cast<int>(
        sizeWindowGInspectorPopup(kInspectorPreviewWidth, layout->contentsMargins().left())));
    resize(760, 520);
}

VLDGInspectorPanelWindow::~VLDGInspectorPanelWindow() {
    // The records go with the panel before the widgets do: the outline shows nothing from here on.
    dataSource.setRootGRecord(nullptr);
    model->reset();
    // The preview is reference-counted and could outlast this window, so its pointer back is
    // cleared along with the inspector's.
    setOutline(nullptr);
    preview->setHostGInspectorPanel(nullptr);
}

// The order matters: the new root goes in, the reset drops the old indexes, and only then are the
// saved paths followed through the new tree.
void VLDGInspectorPanelWindow::reloadData() {
    dataSource.setRootGRecord(rootGRecord());
    rebuilding = true;
    model->reset();
    // The same rows stay selected where they still exist.
    QItemSelection selection;
    // A path is followed from the top: {2, 0} is the first child of the third top row. It holds
    // positions, not records, so what gets selected is whatever now stands there.
    for (const std::vector<int>& path : selectedPaths) {
        QModelIndex index;
        for (const int row : path) {
            index = model->index(row, 0, index);
            // A step that no longer exists ends the walk with an invalid index, and that path is
            // dropped.
            if (!index.isValid())
                break;
        }
        // The range runs to the last column so that the row counts as fully selected.
        if (index.isValid())
            selection.select(index, index.siblingAtColumn(static_cast<int>(kColumns.size()) - 1));
    }
    outline->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    rebuilding = false;
    // Saves the paths again, now without those that led nowhere.
    rememberSelection();
}

void VLDGInspectorPanelWindow::reloadItem(VLDGRecord& record) {
    // The root has no row of its own, so a change to it or to a record outside the tree signals
    // the header instead.
    const QModelIndex first = model->indexOfRecord(&record);
    if (first.isValid())
        Q_EMIT model->dataChanged(first, first.siblingAtColumn(static_cast<int>(kColumns.size()) - 1));
    else
        Q_EMIT model->headerDataChanged(Qt::Horizontal, 0, 0);
}

void VLDGInspectorPanelWindow::deselectAll() {
    outline->clearSelection();
    // Clearing the view normally empties this through selectionChanged, but no signal comes when
    // nothing was selected, and it is ignored during a reload.
    selectedPaths.clear();
}

std::vector<VLDGRecord*> VLDGInspectorPanelWindow::selectedRecords() const {
    QModelIndexList rows = outline->selectionModel()->selectedRows(0);
    // The selection model promises no order, so the rows are sorted by their top edge: tops of 40,
    // 0 and 20 come out as 0, 20 and 40, the order on screen.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return outline->visualRect(a).top() < outline->visualRect(b).top();
    });
    std::vector<VLDGRecord*> records;
    for (const QModelIndex& index : rows)
        if (VLDGRecord* record = recordOf(index))
            records.push_back(record);
    return records;
}

// Replaces the selection; records without a row are passed over, and an empty list selects
// nothing. The rebuilding flag stays off, so the saved paths and the preview follow through
// selectionChanged.
void VLDGInspectorPanelWindow::selectRecords(const std::vector<VLDGRecord*>& records) {
    QItemSelection selection;
    for (VLDGRecord* record : records) {
        const QModelIndex index = model->indexOfRecord(record);
        if (index.isValid())
            selection.select(index, index.siblingAtColumn(static_cast<int>(kColumns.size()) - 1));
    }
    outline->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Scrolling also opens any collapsed parents of the first selected row.
    if (!selection.isEmpty())
        outline->scrollTo(selection.indexes().front());
}

void VLDGInspectorPanelWindow::expandRecord(VLDGRecord& record) {
    const QModelIndex index = model->indexOfRecord(&record);
    if (index.isValid())
        outline->expand(index);
}

void VLDGInspectorPanelWindow::setPanelTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void VLDGInspectorPanelWindow::redisplayPreview() {
    preview->setNeedsDisplay(true);
}

void VLDGInspectorPanelWindow::highlightRecord(VLDGRecord* record) {
    // The cast relies on the delegate installed in the constructor; replacing it with another
    // class would break this.
    static_cast<RowMarkerDelegate*>(outline->itemDelegate())->marked = record;
    // The whole viewport is repainted so that the previously marked row loses its marker too.
    outline->viewport()->update();
}

void VLDGInspectorPanelWindow::setWindowShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    show();
    raise();
    // The chooser lists the drawings only when it opens.
    chooser->clear();
    chooser->addItem(QString::fromStdString(localizedAppString("Top Drawing")));
}

void VLDGInspectorPanelWindow::closeEvent(QCloseEvent* event) {
    // Closing by the window's own frame does not go through setWindowShown, so the inspector is
    // told here that the panel is no longer visible.
    setPanelVisible(false);
    QWidget::closeEvent(event);
}

void VLDGInspectorPanelWindow::rememberSelection() {
    selectedPaths.clear();
    for (const QModelIndex& selected : outline->selectionModel()->selectedRows(0)) {
        std::vector<int> path;
        // The walk goes from the row up to the top, so each number is put in front: the first
        // child of row 2 gives {0}, then {2, 0}.
        for (QModelIndex index = selected; index.isValid(); index = index.parent())
            path.insert(path.begin(), index.row());
        selectedPaths.push_back(std::move(path));
    }
}

void VLDGInspectorPanelWindow::renameRecord(VLDGRecord& record, bool property2) {
    // Only the name is checked here; whoever asks for property 2 must already have checked that
    // the record allows it.
    if (!property2 && !record.nameChangeAllowed())
        return;
    // The controller must be started on the record before its title and value are read for the
    // dialog below.
    VLDGNameChange& editor = getNameChangeController();
    if (property2)
        editor.runGProperty2ChangeWithGRecord(record);
    else
        editor.runGNameChangeWithGRecord(record);
    // The dialog is made at the first rename and then reused, so its handlers are connected only
    // once.
    if (!nameDialog)
        makeNameDialog();
    // The link label is shown as it stands, while every other title is localized.
    nameLabel->setText(editor.titleText() == VLDGNameChange::kLinkLabel
                           ? QString::fromUtf8(VLDGNameChange::kLinkLabel)
                           : inspectorText(editor.titleText()));
    nameField->setText(QString::fromStdString(editor.valueText()));
    nameField->selectAll();
    // Like a sheet: the inspector waits for the editor, the rest of the program does not.
    nameDialog->open();
}

void VLDGInspectorPanelWindow::makeNameDialog() {
    nameDialog = new QDialog(this);
    nameDialog->setWindowTitle(inspectorText("Rename"));
    nameLabel = new QLabel(nameDialog);
    nameField = new QLineEdit(nameDialog);
    nameField->setMinimumWidth(260);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, nameDialog);
    auto* layout = new QVBoxLayout(nameDialog);
    auto* row = new QHBoxLayout;
    row->addWidget(nameLabel);
    row->addWidget(nameField, 1);
    layout->addLayout(row);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, nameDialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, nameDialog, &QDialog::reject);
    // Cancel, Escape and closing the dialog all finish with a result other than Accepted, so each
    // of them ends the controller's edit as a cancel.
    QObject::connect(nameDialog, &QDialog::finished, this, [this](int result) {
        VLDGNameChange& editor = getNameChangeController();
        if (result != QDialog::Accepted) {
            editor.cancelGNameChangeButton();
            return;
        }
        // The typed text has to reach the controller before the OK call that applies it.
        editor.setValueText(nameField->text().toStdString());
        InspectorSheetWindow errors;
        editor.okGNameChangeButton(&errors);
    });
}

void VLDGInspectorPanelWindow::rebuildChooser() {
    const std::vector<std::string> titles = drawingChooserTitles();
    chooser->clear();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The second title only holds the separator's place. Titles and combo box entries
        // therefore share their indexes, and drawingChooserSelection can be used below without
        // adjustment.
        if (i == 1)
            chooser->insertSeparator(1);
        else
            chooser->addItem(QString::fromStdString(titles[i]));
    }
    chooser->setCurrentIndex(static_cast<int>(drawingChooserSelection()));
}

void VLDGInspectorPanelWindow::buildGearMenu() {
    QMenu* menu = gear->menu();
    menu->clear();
    // The enabling facts are gathered once per opening and shared by the items they govern.
    const FromDrawingFlags fromDrawing = checkGraphicsFromDrawingToSelect();
    const bool rowsSelection = anyGraphicsSelectedInTableView();
    const bool anyRow = !selectedRecords().empty();
    const auto add = [this](QMenu* to, const QString& title, bool enabled, std::function<void()> command) {
        QAction* action = to->addAction(title);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, this, std::move(command));
    };
    add(menu, inspectorText("Copy"), anyRow, [this] { copyGInspectAction(); });
    menu->addSeparator();
    QMenu* selection = menu->addMenu(inspectorText("Selection"));
    const QString from = inspectorText("From Drawing");
    const QString to = inspectorText("To Drawing");
    // The number gives the way of combining: 0 replaces the selection, 1 adds to it and -1 takes
    // away. The To Drawing items below use the same scheme.
    add(selection, from, fromDrawing.select, [this] { selectionFromDrawingAdd(0); });
    add(selection, from + QStringLiteral(" +"), fromDrawing.add, [this] { selectionFromDrawingAdd(1); });
    add(selection, from + QStringLiteral(" -"), fromDrawing.deselect,
        [this] { selectionFromDrawingAdd(-1); });
    selection->addSeparator();
    add(selection, to, rowsSelection, [this] { selectionToDrawing(0); });
    add(selection, to + QStringLiteral(" +"), rowsSelection, [this] { selectionToDrawing(1); });
    add(selection, to + QStringLiteral(" -"), rowsSelection, [this] { selectionToDrawing(-1); });

    const SendFlags flags = cheeckEnableSent();
    QMenu* send = menu->addMenu(inspectorText("Send"));
    // The helper captures by reference because it is used only within this call; the inner handler
    // runs later, so it holds its own copy of the command.
    const auto sendItem = [&](const char* title, bool enabled, SendCommand command) {
        add(send, inspectorText(title), enabled, [this, command] { sendGInspector(command); });
    };
    sendItem("Front", flags.front, SendCommand::front);
    sendItem("Back", flags.back, SendCommand::back);
    sendItem("Forward", flags.forward, SendCommand::forward);
    sendItem("Backward", flags.backward, SendCommand::backward);
    send->addSeparator();
    sendItem("Swap", flags.swap, SendCommand::swap);
    sendItem("Above", flags.above, SendCommand::above);
    sendItem("Below", flags.below, SendCommand::below);
    menu->addSeparator();
    add(menu, inspectorText("Group"), enableGroupGInspect(), [this] { groupGInspectAction(); });
    add(menu, inspectorText("Ungroup"), enableUngroupGInspect(), [this] { ungroupGInspectAction(); });
    menu->addSeparator();
    // Here the number picks the kind of zoom and has nothing to do with the adding and removing
    // above; the three items need at least one selected row.
    add(menu, inspectorText("Center"), anyRow, [this] { centerSelectionGInspectWithZoom(0); });
    add(menu, inspectorText("Zoom"), anyRow, [this] { centerSelectionGInspectWithZoom(1); });
    add(menu, inspectorText("Zoom Tight"), anyRow, [this] { centerSelectionGInspectWithZoom(-1); });
}
