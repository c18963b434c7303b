/*
 * Keeps a set of Qt widgets in step with the layers drawer model that the window controller holds.
 * Signals call actions on the model, its table view or its data source. The handlers set on the
 * model queue one reload() and place() for when control returns to the event loop. reload()
 * rebuilds rows and controls with the reloading flag up, and the slots that could echo a value
 * back check it. A row move inside the table is made in the model, never in the table's own items.
 */
#include "window/ui/VLDLayersDrawerFace.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDLocalization.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDataSource.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDLayersTableView.h"
#include "window/ui/VLDDocumentWindowWidget.h"

#include "platform/Pasteboard.h"
#include "platform/Sound.h"
#include "platform/qt/ClipboardPasteboard.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/Dragging.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The width of the resize strip on the drawer's side facing the drawing.
constexpr int kResizeStripWidth = 5;
// Sliders hold whole numbers, so a fraction from 0 to 1 is shown as 0 to 100 and divided by this
// again when it is sent.
constexpr int kLayersDrawerFaceSliderSteps = 100;

// The position here is the table's column number: reload() and cellChanged() index this array with
// it. The header labels are listed by hand in the same order, and column 0 must stay the name,
// since the stretching and the edit rules test for 0.
const std::string_view kColumns[] = {kLayersColumnName, kLayersColumnActive, kLayersColumnOn,
                                     kLayersColumnGraphics, kLayersColumnLock};

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

// The types a drag of rows carries and a drop from elsewhere is read in.
const std::string_view kDragTypes[] = {kLayersPasteboardType, kTabularTextPasteboardType,
                                       kPlainTextPasteboardType, kGraphicPasteboardType, kCopyPasteboardType};

// startDrag() writes under these names and the drop side reads under them, so both must go through
// this one mapping.
QString mimeType(std::string_view type) {
    return platform::qt::ClipboardPasteboard::mimeTypeForType(type);
}

// The drag's data as a pasteboard: the program's own drags first, then what other programs offer.
platform::Ref<platform::MemoryPasteboard> pasteboardOfDrop(const QMimeData* mime) {
    auto pasteboard = platform::make<platform::MemoryPasteboard>(std::string(platform::kDragPasteboardName));
    for (const std::string_view type : kDragTypes) {
        // Data found by localDragData() wins, and the continue keeps the bytes of the MIME data
        // from replacing it.
        if (std::optional<std::vector<std::uint8_t>> local = platform::qt::localDragData(mime, type)) {
            pasteboard->setData(*local, type);
            continue;
        }
        // A type the drag lacks is left out of the pasteboard rather than stored empty, so a
        // reader can tell it is absent.
        if (!mime->hasFormat(mimeType(type)))
            continue;
        const QByteArray bytes = mime->data(mimeType(type));
        pasteboard->setData(platform::Pasteboard::Data(bytes.begin(), bytes.end()), type);
    }
    return pasteboard;
}

// This test is narrower than the list pasteboardOfDrop() reads: a drag offering nothing but text
// is turned away on entry, even though the text types are read once a drag has been let in.
bool offersLayers(const QMimeData* mime) {
    return mime->hasFormat(mimeType(kLayersPasteboardType)) ||
           platform::qt::localDragData(mime, kCopyPasteboardType).has_value();
}

} // namespace

// The table: row drags reorder layers through the model and carry the layers to other windows; drops of
// layers or graphics from elsewhere are pasted; Delete deletes the selected layers.
class VLDLayersDrawerFace::LayersTable : public QTableWidget {
public:
    LayersTable(VLDLayersDrawerFace& face, QWidget* parent) : QTableWidget(parent), owner(face) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
        // Whole rows are selected because the code around this table works on row numbers;
        // selectedRows() reports a row only when all of its columns are selected.
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }

protected:
    // Replaces Qt's version, which would remove the dragged rows from the view after a move. Here
    // the result of exec() is not used, so the rows stay until the model has moved its layers and
    // reload() shows them.
    void startDrag(Qt::DropActions) override {
        const QModelIndexList indexes = selectedIndexes();
        if (indexes.isEmpty())
            return;
        // The item data lets the table's own handling follow the drag within it; the rest goes elsewhere.
        QMimeData* mime = model()->mimeData(indexes);
        if (!mime)
            return;
        // The model writes to a memory pasteboard first; its types are then copied one by one into
        // the MIME data beside the table's own item data.
        const auto pasteboard =
            platform::make<platform::MemoryPasteboard>(std::string(platform::kDragPasteboardName));
        owner.drawer().layersTableView().writeDraggedRows(*pasteboard);
        for (const std::string& type : pasteboard->types())
            if (const std::optional<platform::Pasteboard::Data> data = pasteboard->dataForType(type))
                mime->setData(mimeType(type), QByteArray(reinterpret_cast<const char*>(data->data()),
                                                         static_cast<qsizetype>(data->size())));
        auto* drag = new QDrag(this);
        // The drag takes over ownership of the MIME data, so it must not be deleted here.
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    }

    // A drag from this table keeps Qt's own handling. One from elsewhere is offered as a copy, so
    // its source is not asked to give up its layers.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->source() == this) {
            QTableWidget::dragEnterEvent(event);
        } else if (offersLayers(event->mimeData())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->source() == this) {
            QTableWidget::dragMoveEvent(event);
            return;
        }
        // The table's own handling places the drop indicator; the answer is the model's.
        QTableWidget::dragMoveEvent(event);
        // The base class call has to come first, because dropRow() depends on the indicator
        // position that the call works out. The answer set below then overrides the one the base
        // class gave the event.
        const auto pasteboard = pasteboardOfDrop(event->mimeData());
        if (owner.drawer().layersDataSource().validateDrop(*pasteboard, dropRow(event->position().toPoint()))) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    void dropEvent(QDropEvent* event) override {
        const QPoint at = event->position().toPoint();
        // A drag from another table, even one in another window of the program, has a different
        // source and is pasted through the model. Only a drag begun here is a reordering.
        if (event->source() != this) {
            const auto pasteboard = pasteboardOfDrop(event->mimeData());
            // The drop counts as above unless the indicator is on an item, so past the last row it
            // is also true.
            const bool above = dropIndicatorPosition() != QAbstractItemView::OnItem;
            if (owner.drawer().layersTableView().concludeExternalDrop(*pasteboard, dropRow(at), above)) {
                event->setDropAction(Qt::CopyAction);
                event->accept();
                flushDeferredPanelSync();
            } else {
                event->ignore();
            }
            return;
        }
        // The target row is counted with the dragged rows still in place, since nothing has been
        // removed from the table at this point.
        const auto row = static_cast<std::size_t>(dropRow(at));
        std::vector<std::size_t> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows.push_back(static_cast<std::size_t>(index.row()));
        // Qt does not promise an order for selectedRows(); sorting hands the model the rows from
        // top to bottom. Rows picked as 4, 1, 2 go on as 1, 2, 4.
        std::sort(rows.begin(), rows.end());
        // The model moves the layers; the table shows them again from it.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // Goes through the face because the model has to change and the panels have to be synced
        // in one step.
        owner.rowsDropped(rows, row);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // While a name is being edited, both keys keep their text meaning and fall through to the
        // base class. Otherwise they are used up here, with a beep when the model refuses the
        // deletion.
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
            state() != QAbstractItemView::EditingState) {
            VLDLayersTableView& model = owner.drawer().layersTableView();
            if (model.canDelete())
                owner.drawer().layerDeleteButtonAction();
            else
                platform::Sound::beep();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    // The row a drop at a point goes to: the row under it, the one after when below its middle, the end
    // past the rows.
    std::int64_t dropRow(QPoint at) const {
        // rowAt() gives -1 below the last row, which becomes rowCount(), the insertion point at
        // the end. In a table of 5 rows, a drop in the lower half of row 2 gives 3 and one in the
        // empty space gives 5.
        int row = rowAt(at.y());
        if (row < 0)
            return rowCount();
        if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
            ++row;
        return row;
    }

    VLDLayersDrawerFace& owner;
};

VLDLayersDrawerFace::VLDLayersDrawerFace(VLDDocumentWindowController& controller, QWidget* parent)
    : QWidget(parent), windowController(controller) {
    setObjectName(QStringLiteral("LayersDrawer"));
    setAutoFillBackground(true);
    buildControls();
    // The flag is shared because the handler is stored twice, on the drawer and on its table view.
    // Both copies must see the same flag, or a change reported by both would reload twice.
    auto pendingReload = std::make_shared<bool>(false);
    // Models change from inside the table's own signals: the face catches up once control returns.
    const auto later = [this, pendingReload] {
        // Several changes within one event therefore lead to a single reload.
        if (*pendingReload)
            return;
        *pendingReload = true;
        // With this as the timer's context, Qt drops the call if the face is destroyed first. The
        // flag is cleared before the reload, so a change reported during it can queue another.
        QTimer::singleShot(0, this, [this, pendingReload] {
            *pendingReload = false;
            reload();
            place();
        });
    };
    drawer().setFaceHandler(later);
    drawer().layersTableView().setReloadHandler(later);
    // The Edit menu works on layers while the table has the keyboard in its window.
    drawer().layersTableView().setFirstResponderQuery(
        [this] { return isVisible() && window()->focusWidget() == table; });
    // The face stays hidden until place() finds the drawer open.
    hide();
}

// The handlers hold a bare pointer to this face, so they must be taken off a model that lives on.
// The controller is asked directly since the drawer may already be gone, which drawer() does not
// allow for.
VLDLayersDrawerFace::~VLDLayersDrawerFace() {
    if (VLDLayersDrawer* model = windowController.vldLayersDrawer()) {
        model->setFaceHandler(nullptr);
        model->layersTableView().setReloadHandler(nullptr);
        model->layersTableView().setFirstResponderQuery(nullptr);
    }
}

// Dereferences without a check, so callers need a live drawer. place(), reload() and the
// destructor test the pointer themselves instead.
VLDLayersDrawer& VLDLayersDrawerFace::drawer() const {
    return *windowController.vldLayersDrawer();
}

// Creates the widgets first and connects them last, so that setting ranges and items up does not
// reach the model.
void VLDLayersDrawerFace::buildControls() {
    auto* column = new QVBoxLayout(this);
    // The side margins leave the strip's width free plus 3 pixels, on both sides because the strip
    // changes sides with the drawer's edge.
    column->setContentsMargins(kResizeStripWidth + 3, 4, kResizeStripWidth + 3, 4);
    column->setSpacing(4);

    auto* configRow = new QHBoxLayout();
    configPopup = new QComboBox(this);
    configPopup->setObjectName(QStringLiteral("LayerConfigPopup"));
    configAddButton = new QPushButton(QStringLiteral("+"), this);
    configDeleteButton = new QPushButton(QStringLiteral("\u2212"), this);
    for (QPushButton* button : {configAddButton, configDeleteButton})
        button->setFixedWidth(28);
    configRow->addWidget(configPopup, 1);
    configRow->addWidget(configAddButton);
    configRow->addWidget(configDeleteButton);
    column->addLayout(configRow);

    table = new LayersTable(*this, this);
    table->setObjectName(QStringLiteral("LayersTable"));
    table->setColumnCount(static_cast<int>(std::size(kColumns)));
    table->setHorizontalHeaderLabels({text(localizedAppString("Name")), text(localizedAppString("Active")),
                                      text(localizedAppString("On")), QStringLiteral("#"),
                                      text(localizedAppString("Lock"))});
    // The name takes what the narrow check-box and count columns leave.
    QFont small = table->font();
    // Scaled from the table's own font, so it follows the platform's size: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    table->setFont(small);
    table->horizontalHeader()->setFont(small);
    table->horizontalHeader()->setMinimumSectionSize(18);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The loop starts at 1 to leave column 0 stretching. The fixed widths count on the lowered
    // minimum section size above, which would otherwise hold the narrow columns wider.
    for (int i = 1; i < table->columnCount(); ++i) {
        table->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Fixed);
        table->setColumnWidth(i, kColumns[i] == kLayersColumnGraphics ? 26 : 34);
    }
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(20);
    column->addWidget(table, 1);

    auto* buttons = new QHBoxLayout();
    addButton = new QPushButton(text(localizedAppString("Add")), this);
    deleteButton = new QPushButton(text(localizedAppString("Delete")), this);
    flattenButton = new QPushButton(text(localizedAppString("Flatten")), this);
    for (QPushButton* button : {addButton, deleteButton, flattenButton})
        buttons->addWidget(button);
    column->addLayout(buttons);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    const auto labelled = [&](std::string_view label, QWidget* widget) {
        grid->addWidget(new QLabel(text(localizedAppString(label)), this), row, 0);
        grid->addWidget(widget, row++, 1, 1, 2);
    };
    statePopup = new QComboBox(this);
    statePopup->setObjectName(QStringLiteral("LayerStatePopup"));
    labelled("State", statePopup);
    selectPopup = new QComboBox(this);
    selectPopup->setObjectName(QStringLiteral("LayerSelectPopup"));
    labelled("Enable", selectPopup);
    activeAbove = new QCheckBox(text(localizedAppString("Active Above")), this);
    grid->addWidget(activeAbove, row++, 0, 1, 3);
    colorModOn = new QCheckBox(text(localizedAppString("Color Modification")), this);
    grid->addWidget(colorModOn, row++, 0, 1, 3);
    // The pointers come in by reference, so the call fills the members themselves. Slider and
    // field share one grid row and show the same value, the field as 0 to 1 with two decimals.
    const auto valueRow = [&](std::string_view label, QSlider*& slider, QDoubleSpinBox*& field) {
        slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, kLayersDrawerFaceSliderSteps);
        field = new QDoubleSpinBox(this);
        field->setRange(0, 1);
        field->setDecimals(2);
        field->setSingleStep(0.05);
        grid->addWidget(new QLabel(text(localizedAppString(label)), this), row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(field, row++, 2);
    };
    valueRow("Opacity", opacitySlider, opacityField);
    valueRow("Tint", tintSlider, tintField);
    tintWell = new QPushButton(this);
    tintWell->setObjectName(QStringLiteral("LayerTintColorWell"));
    tintWell->setFixedHeight(20);
    labelled("Tint Color", tintWell);
    hideDimensions = new QCheckBox(text(localizedAppString("Hide Dimensions")), this);
    grid->addWidget(hideDimensions, row++, 0, 1, 3);
    colorSpacePopup = new QComboBox(this);
    labelled("Color Space", colorSpacePopup);
    column->addLayout(grid);

    // The strip is placed by hand in place(), not by the layout, and its mouse events are handled
    // in eventFilter() rather than in a class of its own.
    resizeStrip = new QWidget(this);
    resizeStrip->setCursor(Qt::SizeHorCursor);
    resizeStrip->installEventFilter(this);

    // Unlike the click signals below, these two also fire when the code changes the table, so
    // their slots have to check reloading.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellChanged(item); });
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    // The choice is sent as the item's text, so the titles are what the model must recognise.
    // activated fires for a user's choice and not for setCurrentIndex().
    const auto onChoice = [this](QComboBox* box, void (VLDLayersDrawer::*action)(const std::string&)) {
        connect(box, &QComboBox::activated, this, [this, box, action](int index) {
            if (!reloading)
                (drawer().*action)(box->itemText(index).toStdString());
        });
    };
    onChoice(statePopup, &VLDLayersDrawer::layerStatePopupButtonAction);
    onChoice(selectPopup, &VLDLayersDrawer::layerSelectPopupButtonAction);
    onChoice(colorSpacePopup, &VLDLayersDrawer::layerColorSpaceAction);
    onChoice(configPopup, &VLDLayersDrawer::loadLayerConfig);
    connect(activeAbove, &QCheckBox::clicked, this, [this] { drawer().layerActiveAboveAction(); });
    connect(colorModOn, &QCheckBox::clicked, this, [this](bool on) { drawer().layerColorModOnAction(on); });
    connect(hideDimensions, &QCheckBox::clicked, this,
            [this](bool on) { drawer().layerHideDimensionsAction(on); });
    // A slider drag is one change, made when it is let go.
    connect(opacitySlider, &QSlider::sliderReleased, this,
            [this] { drawer().layerOpacityAction(opacitySlider->value() / double(kLayersDrawerFaceSliderSteps)); });
    connect(tintSlider, &QSlider::sliderReleased, this,
            [this] { drawer().layerTintFractionAction(tintSlider->value() / double(kLayersDrawerFaceSliderSteps)); });
    // editingFinished comes with Return and also when the field loses the focus, which a reload
    // can cause by disabling it; hence the check.
    connect(opacityField, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!reloading)
            drawer().layerOpacityAction(opacityField->value());
    });
    connect(tintField, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!reloading)
            drawer().layerTintFractionAction(tintField->value());
    });
    connect(tintWell, &QPushButton::clicked, this, [this] { chooseTintColor(); });
    connect(addButton, &QPushButton::clicked, this, [this] { drawer().layerAddButton(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { drawer().layerDeleteButtonAction(); });
    connect(flattenButton, &QPushButton::clicked, this, [this] { drawer().layerFlattenButton(); });
    connect(configAddButton, &QPushButton::clicked, this, [this] { addConfiguration(); });
    connect(configDeleteButton, &QPushButton::clicked, this, [this] { drawer().layerConfigDeleteAction(); });
}

// Brings visibility and position in line with the model and can be called at any time. It copes
// with a missing drawer, a closed one and a face without a parent by hiding.
void VLDLayersDrawerFace::place() {
    VLDLayersDrawer* model = windowController.vldLayersDrawer();
    if (!model || !model->isOpen() || !parentWidget()) {
        hide();
        return;
    }
    platform::View& pane = model->vldDrawerScrollView();
    // The pane's bounds are converted into the parent's coordinates, since setGeometry() works in
    // those.
    setGeometry(widgetRectOfViewRect(pane, pane.bounds(), *parentWidget()));
    const bool onLeft = model->vldDrawerEdge() == VLDDrawer::kEdgeLeft;
    // The strip lies along the inner side: for a drawer on the left that is 240 wide it starts at
    // 235, for one on the right at 0.
    resizeStrip->setGeometry(onLeft ? width() - kResizeStripWidth : 0, 0, kResizeStripWidth, height());
    // Reloads when the face is about to appear, so it does not come up with old values; a mere
    // change of position leaves the rows alone.
    if (!isVisible())
        reload();
    show();
    raise();
}

void VLDLayersDrawerFace::showPopup(QComboBox* box, const VLDDrawerPopup& popup) {
    box->clear();
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    for (const VLDDrawerPopup::Item& item : popup.items) {
        // An empty title stands for a separator. It takes up an index of its own, so positions in
        // the box stay equal to those in popup.items.
        if (item.title.empty()) {
            box->insertSeparator(box->count());
            continue;
        }
        box->addItem(text(item.title));
        // QComboBox cannot disable a single entry itself; that goes through the standard item
        // model behind it, at the index of the entry just added.
        if (items)
            items->item(box->count() - 1)->setEnabled(item.enabled);
    }
    // A title that is not listed gives -1, which leaves the box without a choice.
    box->setCurrentIndex(box->findText(text(popup.selectedTitle)));
    box->setEnabled(popup.enabled);
}

// Other widgets than check boxes get the enabled state alone; reload() sets their values
// separately.
void VLDLayersDrawerFace::showControl(QWidget* widget, const VLDDrawerControl& control) {
    widget->setEnabled(control.enabled);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        box->setChecked(control.on);
}

// Shows the model from scratch and sends nothing back to it. Without a drawer or its graphic
// controller it returns before touching the widgets.
void VLDLayersDrawerFace::reload() {
    VLDLayersDrawer* model = windowController.vldLayersDrawer();
    if (!model || !model->graphicController())
        return;
    // Must be set before the first table call: setRowCount(), setItem() and the selection below
    // emit signals that would otherwise be written to the model as edits.
    reloading = true;
    VLDLayersDataSource& source = model->layersDataSource();
    const auto rows = static_cast<int>(source.numberOfRows());
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < table->columnCount(); ++col) {
            const VLDLayersCell cell = source.objectValue(kColumns[col], static_cast<std::size_t>(row));
            auto* item = new QTableWidgetItem();
            // Drop-enabled is left out on purpose of the layout: Qt then reports a point inside a
            // row as above or below it, never on it, which is what dropRow() relies on.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
            // A cell with a check value becomes a check box, any other one text. cellChanged()
            // later tells the two apart by this same flag.
            if (cell.check) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(*cell.check ? Qt::Checked : Qt::Unchecked);
            } else {
                item->setText(text(cell.text.value_or(std::string())));
            }
            if (col == 0) {
                const VLDLayersCell name = cell;
                // The test uses the name stored in the document, not the text shown in the cell.
                // It indexes the layers by table row, so the data source must list them in the
                // document's order.
                const std::string stored = model->layersTableView()
                                               .layersDoc()
                                               ->layers()[static_cast<std::size_t>(row)]
                                               ->layerName()
                                               .value_or(std::string());
                if (stored != VLDLayer::kPaperLayerName && stored != VLDLayer::kGuidesLayerName)
                    flags |= Qt::ItemIsEditable;
                if (name.guidesName)
                    item->setForeground(QColor(230, 30, 30));
            }
            item->setFlags(flags);
            // The table takes ownership of the item and deletes the one that was in the cell, so
            // item pointers do not survive a reload.
            table->setItem(row, col, item);
        }
    // Selected rows survive a rebuild in the table, so they are cleared before the model's
    // selection is added row by row.
    table->clearSelection();
    for (const std::size_t row : model->layersTableView().selectedRows())
        table->selectionModel()->select(table->model()->index(static_cast<int>(row), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    showPopup(statePopup, model->layerStatePopup());
    showPopup(selectPopup, model->layerSelectPopup());
    showPopup(colorSpacePopup, model->layerColorSpacePopup());
    showPopup(configPopup, model->layerConfigPopup());
    showControl(colorModOn, model->layerColorModOnCheckBox());
    showControl(hideDimensions, model->layerHideDimensionsCheckBox());
    showControl(activeAbove, model->layerActiveAboveCheckBox());
    showControl(deleteButton, model->layerDeleteButton());
    showControl(configAddButton, model->layerConfigAddButton());
    showControl(configDeleteButton, model->layerConfigDeleteButton());
    for (QWidget* widget : {static_cast<QWidget*>(opacitySlider), static_cast<QWidget*>(opacityField)})
        showControl(widget, model->layerOpacity());
    for (QWidget* widget : {static_cast<QWidget*>(tintSlider), static_cast<QWidget*>(tintField)})
        showControl(widget, model->layerTintFraction());
    // Rounding matters here: 0.29 times 100 is slightly below 29 in floating point, and a plain
    // cast would show 28.
    opacitySlider->setValue(static_cast<int>(std::lround(model->layerOpacity().value * kLayersDrawerFaceSliderSteps)));
    opacityField->setValue(model->layerOpacity().value);
    tintSlider->setValue(static_cast<int>(std::lround(model->layerTintFraction().value * kLayersDrawerFaceSliderSteps)));
    tintField->setValue(model->layerTintFraction().value);
    showControl(tintWell, model->layerTintColorWell());
    const QColor tint =
        model->layerTintColor() ? platform::qt::qColor(*model->layerTintColor()) : QColor(Qt::white);
    // name() gives the colour as red, green and blue without its alpha, so the button shows the
    // tint opaque.
    tintWell->setStyleSheet(QStringLiteral("background-color: %1;").arg(tint.name()));
    reloading = false;
}

// Passes an edited cell to the data source, as a bool for a check box and as text for the name. An
// edit in any other text cell changes nothing and is undone by the reload.
void VLDLayersDrawerFace::cellChanged(QTableWidgetItem* item) {
    if (reloading || !item)
        return;
    VLDLayersDataSource& source = drawer().layersDataSource();
    const std::string_view column = kColumns[item->column()];
    const auto row = static_cast<std::size_t>(item->row());
    if (item->flags() & Qt::ItemIsUserCheckable)
        source.setObjectValue(column, row, item->checkState() == Qt::Checked);
    else if (column == kLayersColumnName)
        source.setObjectValue(column, row, item->text().toStdString());
    // Refused edits show the model's values again.
    reload();
}

// Sends the table's selection to the model, then refreshes the drawer so that its controls can
// follow the layers now selected.
void VLDLayersDrawerFace::selectionChanged() {
    if (reloading)
        return;
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    drawer().layersTableView().setSelectionsFromNumbers(rows);
    drawer().refreshLayersDrawer();
}

// Called for drops that began in this table; rows come sorted upwards and toRow may equal the row
// count.
void VLDLayersDrawerFace::rowsDropped(const std::vector<std::size_t>& rows, std::size_t toRow) {
    drawer().layersTableView().moveLayersAtRows(rows, toRow);
    // The request is queued before the flush so that the flush finds it, instead of leaving it for
    // a later one.
    enqueueDeferredPanelSync(&drawer(), kSyncLayersDrawerRequest);
    flushDeferredPanelSync();
}

void VLDLayersDrawerFace::chooseTintColor() {
    VLDLayersDrawer& model = drawer();
    const QColor start =
        model.layerTintColor() ? platform::qt::qColor(*model.layerTintColor()) : QColor(Qt::white);
    const QColor chosen = QColorDialog::getColor(start, this, text(localizedAppString("Tint Color")));
    // Cancelling the dialog gives an invalid colour, and the tint then stays as it was.
    if (chosen.isValid())
        model.layerTintColorWellAction(*platform::qt::colorFromQColor(chosen));
}

void VLDLayersDrawerFace::addConfiguration() {
    bool accepted = false;
    const QString name =
        QInputDialog::getText(this, text(localizedAppString("Name")), text(localizedAppString("Name")),
                              QLineEdit::Normal, QString(), &accepted);
    if (!accepted)
        return;
    // The names are read after the dialog has closed, so the check uses the list as it is at that
    // moment.
    const std::vector<std::string> taken = drawer().currentDashNames();
    // Trimming comes before the checks: a name of blanks counts as empty, and " A " clashes with a
    // listed "A". The comparison is case-sensitive, so "a" would pass.
    const std::string chosen = name.trimmed().toStdString();
    // An empty name or one already listed is refused, as the save-name sheet does.
    if (chosen.empty() || std::find(taken.begin(), taken.end(), chosen) != taken.end()) {
        platform::Sound::beep();
        return;
    }
    drawer().addCurrentDashWithName(chosen);
}

// Handles dragging the strip; returning true uses the event up, and whatever is not a press or a
// left-button move goes on to QWidget.
bool VLDLayersDrawerFace::eventFilter(QObject* watched, QEvent* event) {
    if (watched != resizeStrip)
        return QWidget::eventFilter(watched, event);
    VLDLayersDrawer& model = drawer();
    const bool onLeft = model.vldDrawerEdge() == VLDDrawer::kEdgeLeft;
    if (event->type() == QEvent::MouseButtonPress) {
        // Global positions are needed because the strip moves along with the drawer while it is
        // being dragged, which would shift local ones.
        dragStartX = static_cast<QMouseEvent*>(event)->globalPosition().x();
        dragStartWidth = model.drawerWidth();
        return true;
    }
    if (event->type() == QEvent::MouseMove &&
        (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
        const double x = static_cast<QMouseEvent*>(event)->globalPosition().x();
        // The width is worked out from the one at the press, not from the last move, so clamped or
        // rounded steps do not add up. Pulling from x 300 to 340 asks for 40 more on a left
        // drawer; on a right one the same comes from pulling to 260.
        model.resizeToWidth(
            VLDLayersDrawer::clampedDrawerWidth(dragStartWidth, onLeft ? x - dragStartX : dragStartX - x));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
