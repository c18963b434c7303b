/*
 * Shows a library's elements as a one-column table of names under a preview pane, and keeps the
 * table, the palette's name view and the data source in step. The table model reads, renames,
 * drags and drops through the data source, while the page carries selection and divider positions
 * to and from the name view. Changes made elsewhere arrive through reload(), which refreshes the
 * model before it restores the selection. Two flags, one in the model and one in the page, keep
 * these updates from re-entering each other.
 */
#include "library/ui/VLDLibNamePage.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDLib.h"
#include "library/VLDLibNameDataSource.h"
#include "library/VLDLibNameGraphicView.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/ViewHost.h"

#include "platform/Pasteboard.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What every drag of library rows or other library material may carry.
QStringList libraryDropTypes() {
    QStringList types;
    for (const std::string& type : VLDLibPresentationView::dragTypesAllowedLibPresentationView())
        types << QString::fromStdString(type);
    return types;
}

} // namespace

// The row count is a copy, not read live: the view must not see rows come or go until refresh()
// announces it.
VLDLibNameTableModel::VLDLibNameTableModel(VLDLibNameDataSource& dataSource, QObject* parent)
    : QAbstractTableModel(parent), source(dataSource), shownRows(static_cast<int>(dataSource.numberOfRows())) {}

int VLDLibNameTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows have no children: the table is flat.
    return parent.isValid() ? 0 : shownRows;
}

int VLDLibNameTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant VLDLibNameTableModel::data(const QModelIndex& index, int role) const {
    // Editing gets the same text as display, so the editor opens with the current name.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(source.objectValueForRow(static_cast<std::size_t>(index.row())));
}

QVariant VLDLibNameTableModel::headerData(int, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(localizedAppString("Name"));
}

bool VLDLibNameTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    source.setObjectValueForRow(value.toString().toStdString(), static_cast<std::size_t>(index.row()));
    return true;
}

Qt::ItemFlags VLDLibNameTableModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the table itself. Accepting drops there is what allows a drop
    // between rows or below the last one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

QStringList VLDLibNameTableModel::mimeTypes() const {
    return libraryDropTypes();
}

QMimeData* VLDLibNameTableModel::mimeData(const QModelIndexList& indexes) const {
    VLDLibPresentationView::IndexSet rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid())
            rows.insert(static_cast<std::size_t>(index.row()));
    // The data source writes to a platform pasteboard, not to Qt's MIME data, so the rows go to
    // one in memory first and each type is then copied into the drag item. When nothing is
    // written, the null result keeps the view from starting a drag.
    const platform::Ref<platform::MemoryPasteboard> written = platform::make<platform::MemoryPasteboard>("rows");
    if (!source.writeRowsWithIndexes(rows, *written))
        return nullptr;
    platform::DraggingItem item;
    for (const std::string& type : written->types())
        if (const std::optional<platform::Pasteboard::Data> data = written->dataForType(type))
            item.data.push_back({type, *data});
    return platform::qt::makeDragMimeData(item, {}, false, false);
}

// Judged by content alone; the position is ignored, so an acceptable drag is welcome anywhere in
// the table.
bool VLDLibNameTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                           const QModelIndex&) const {
    const platform::Ref<platform::Pasteboard> dropped = platform::qt::dragPasteboard(data);
    return dropped && VLDLibNameDataSource::validateDrop(*dropped) == platform::DragOperation::copy;
}

bool VLDLibNameTableModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                        const QModelIndex& parent) {
    const platform::Ref<platform::Pasteboard> dropped = platform::qt::dragPasteboard(data);
    if (!dropped)
        return false;
    const bool onRow = parent.isValid();
    // Qt gives a drop on a row as a valid parent, one between rows as a row number, and one
    // elsewhere as row -1. With 4 rows shown, a drop on row 2 gives 2 with onRow true, one just
    // above row 2 gives 2 with onRow false, and one below the last gives 4.
    const int target = onRow ? parent.row() : (row < 0 ? shownRows : row);
    // The view is still handling its drop: the rows are shown anew once it is done.
    dropping = true;
    // While the flag is set refresh() does nothing, so a reload set off by the drop cannot reset
    // the model under the view.
    const bool taken = source.acceptDrop(*dropped, static_cast<std::size_t>(std::max(0, target)), onRow);
    dropping = false;
    // The model is the timer's context, so the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] { refresh(); });
    return taken;
}

void VLDLibNameTableModel::refresh() {
    if (dropping)
        return;
    const int rows = static_cast<int>(source.numberOfRows());
    // Going from 4 rows to 5 needs a reset, which also clears the table's selection; the page
    // restores it on modelReset. With the count unchanged, announcing new data for rows 0 to 3 is
    // enough and leaves the selection alone. An empty table that stays empty announces nothing.
    if (rows != shownRows) {
        beginResetModel();
        shownRows = rows;
        endResetModel();
    } else if (rows > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0));
    }
}

VLDLibNamePage::VLDLibNamePage(VLDLibPalette& libraryPalette, QWidget* parent)
    : QWidget(parent), palette(libraryPalette), view(libraryPalette.libNameView()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    paneArea = new QWidget(split);
    paneArea->setMinimumHeight(static_cast<int>(VLDLibNameView::kMinPreviewHeight));
    paneHost = new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(&view.nameGraphicView()), paneArea);
    // The pane's resizes reach the page only through this filter; eventFilter() passes them on to
    // the hosted view.
    paneArea->installEventFilter(this);
    tableView = new QTableView(split);
    tableView->setMinimumHeight(static_cast<int>(VLDLibNameView::kMinTableHeight));
    model = new VLDLibNameTableModel(palette.vldLib().dataSourceNameLib(), tableView);
    tableView->setModel(model);
    tableView->setShowGrid(true);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click places the element, as in the element grid; a name is edited by a click on the
    // chosen row or the edit key.
    tableView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    tableView->setDragEnabled(true);
    tableView->setAcceptDrops(true);
    tableView->setDropIndicatorShown(true);
    tableView->setDragDropMode(QAbstractItemView::DragDrop);
    tableView->setDefaultDropAction(Qt::CopyAction);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->horizontalHeader()->setSectionsMovable(false);
    tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tableView->verticalHeader()->setVisible(false);
    // Fixes the order in the splitter, preview first and table second, on which initialLayout()
    // and dividerMoved() rely when they use sizes by position.
    split->addWidget(paneArea);
    split->addWidget(tableView);
    column->addWidget(split);
    // Connected after setModel(), which gives the table a new selection model; a connection made
    // earlier would miss it.
    QObject::connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { selectionChanged(); });
    QObject::connect(tableView, &QAbstractItemView::doubleClicked, this,
                     [this] { palette.useLibElementButtonAction(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, this, [this] { showSelection(); });
    QObject::connect(split, &QSplitter::splitterMoved, this, [this] { dividerMoved(); });
}

// The model goes first, so that the rows to select and scroll to exist in the table. The selection
// is shown again here because a refresh without a reset does not trigger it.
void VLDLibNamePage::reload() {
    model->refresh();
    showSelection();
    if (const std::optional<std::size_t> row = view.takeRowToScrollTo())
        tableView->scrollTo(model->index(static_cast<int>(*row), 0));
    paneHost->update();
}

void VLDLibNamePage::showSelection() {
    // select() emits selectionChanged before it returns; the flag stops the page from reporting
    // the name view's own selection back to it.
    syncing = true;
    QItemSelection rows;
    // The name view may already know rows that the model has not announced, as during a drop;
    // those are skipped until the refresh.
    for (const std::size_t row : view.selectedCollectionIndices())
        if (static_cast<int>(row) < model->rowCount())
            rows.select(model->index(static_cast<int>(row), 0), model->index(static_cast<int>(row), 0));
    tableView->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing = false;
}

void VLDLibNamePage::selectionChanged() {
    if (syncing)
        return;
    VLDLibPresentationView::IndexSet rows;
    for (const QModelIndex& index : tableView->selectionModel()->selectedRows())
        rows.insert(static_cast<std::size_t>(index.row()));
    // The table keeps a row selected while it has rows.
    if (rows.empty() && model->rowCount() > 0) {
        // Put off until the selection model has finished its current change, then the name view's
        // selection, which was not told of the empty one, is shown again.
        QTimer::singleShot(0, this, [this] { showSelection(); });
        return;
    }
    view.tableViewSelectionDidChange(std::move(rows));
    paneHost->update();
}

void VLDLibNamePage::initialLayout() {
    // The heights are worked out from the splitter's present height, so this has to run once the
    // splitter has its real size.
    const VLDLibNameView::SplitHeights heights =
        view.initialSizePresentationLibView(split->height(), split->handleWidth());
    split->setSizes({static_cast<int>(heights.preview), std::max(0, static_cast<int>(heights.table))});
}

void VLDLibNamePage::dividerMoved() {
    const QList<int> sizes = split->sizes();
    if (sizes.size() != 2)
        return;
    const VLDLibNameView::SplitHeights shown{static_cast<double>(sizes[0]), static_cast<double>(sizes[1])};
    // The name view may adjust the dragged heights. Sizes are set only when it did, and setSizes()
    // does not emit splitterMoved, so the correction does not call this method again.
    const VLDLibNameView::SplitHeights kept = view.splitViewDidResizeSubviews(shown);
    if (kept.preview != shown.preview || kept.table != shown.table)
        split->setSizes({static_cast<int>(kept.preview), static_cast<int>(kept.table)});
}

bool VLDLibNamePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == paneArea && event->type() == QEvent::Resize) {
        // The pane fills its part of the split; the host follows the pane's size.
        view.nameGraphicView().setFrameSize(
            {static_cast<double>(paneArea->width()), static_cast<double>(paneArea->height())});
        paneHost->update();
    }
    // The resize is observed, not consumed: the pane still handles it itself.
    return QWidget::eventFilter(watched, event);
}
