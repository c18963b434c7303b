/*
 * Keeps the row selection of the layers table and carries out moving, copying, pasting and
 * deleting of the document's layers. The selection, rows, holds indices into the document's layer
 * list, so code that changes that list also sets the selection anew, and selectedLayers turns the
 * indices back into layers. Moves go by layer name through revertableMove, which registers the
 * former list and selection for undo; revertToLayers does the same in turn, which gives redo.
 * Pasting, deleting and reverting end by queuing a sync request to the drawer, the delegate, when
 * there is one. Without a document the operations do nothing.
 */
#include "window/VLDLayersTableView.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDataSource.h"
#include "window/VLDLayersDrawer.h"

#include "platform/Alert.h"
#include "platform/Geometry.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"

#include <fmt/format.h>

#include <algorithm>

using platform::Ref;

namespace {

using Layers = std::vector<Ref<VLDLayer>>;

// Compares with the fixed name constant, not its localized form; a layer without a name is no
// paper row.
bool isPaperRow(const VLDLayer& layer) {
    return layer.layerName() == VLDLayer::kPaperLayerName;
}

// entryEnd relies on this to tell a new entry from a line feed inside a name. A state left out of
// this list would no longer end the entry before it, and its line would become part of that
// entry's name.
bool isStateName(std::string_view text) {
    for (const std::int32_t state :
         {VLDLayer::kLayerStateOn, VLDLayer::kLayerStateOff, VLDLayer::kLayerStateActive})
        if (VLDLayer::nameForLayerState(state, false) == text)
            return true;
    return false;
}

// Where the entry starting at start ends: at the line feed that is followed by another "state<TAB>", or
// at the end. Names may hold tabs and line feeds of their own; only the state ends at the first tab.
std::size_t entryEnd(std::string_view text, std::size_t nameStart) {
    std::size_t at = nameStart;
    while ((at = text.find('\n', at)) != std::string_view::npos) {
        const std::size_t next = at + 1;
        const std::size_t tab = text.find('\t', next);
        // A line feed that closes the whole text also ends the entry, so it does not become part
        // of the last name. The tab found may lie beyond further line feeds; the text up to it is
        // then no state name and the search goes on.
        if (next == text.size() ||
            (tab != std::string_view::npos && isStateName(text.substr(next, tab - next))))
            return at;
        at = next;
    }
    return text.size();
}

// The names of a rows string's entries; empty when its first line has no tab.
std::vector<std::string> namesOfRowsString(std::string_view text) {
    // With S for a state name, "S<TAB>Walls<LF>S<TAB>Doors" gives Walls and Doors. In
    // "S<TAB>A<LF>B" the line feed is followed by neither a state nor the end, so the one name is
    // "A<LF>B".
    std::vector<std::string> names;
    const std::size_t firstLineEnd = std::min(text.find('\n'), text.size());
    if (text.substr(0, firstLineEnd).find('\t') == std::string_view::npos)
        return names;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tab = text.find('\t', at);
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        if (tab == std::string_view::npos || tab > lineEnd) {
            // A line that is no entry is passed over.
            at = lineEnd + 1;
            continue;
        }
        const std::size_t end = entryEnd(text, tab + 1);
        names.emplace_back(text.substr(tab + 1, end - tab - 1));
        at = end + 1;
    }
    return names;
}

} // namespace

void VLDLayersTableView::setLayersDoc(VLDDocument* value) {
    document = value;
    // The indices belong to the former document's layers and mean nothing in the new one.
    rows.clear();
}

void VLDLayersTableView::cleanControllerTriad() {
    // The registered undo steps hold a bare this, so they have to go before this object does. The
    // undo manager is reached through the document, hence this comes before the pointer is
    // cleared.
    if (document && document->undoManager())
        document->undoManager()->removeAllActionsWithTarget(this);
    document = nullptr;
    delegate = nullptr;
    rows.clear();
}

void VLDLayersTableView::reloadData() const {
    if (reload)
        reload();
}

// Leaves the selection ascending, without duplicates and within the layer list: with three layers,
// {4, 2, 0, 2} becomes {0, 2}. Sorting comes first because unique only drops neighbours that are
// equal. Without a document the selection becomes empty. The table is not reloaded here.
void VLDLayersTableView::setSelectionsFromNumbers(std::vector<std::size_t> selection) {
    const std::size_t count = document ? document->layers().size() : 0;
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    selection.erase(
        std::remove_if(selection.begin(), selection.end(), [count](std::size_t row) { return row >= count; }),
        selection.end());
    rows = std::move(selection);
}

Layers VLDLayersTableView::selectedLayers() const {
    Layers layers;
    if (!document)
        return layers;
    // The range is checked again because the document's layers can have become fewer since the
    // rows were set.
    for (const std::size_t row : rows)
        if (row < document->layers().size())
            layers.push_back(document->layers()[row]);
    return layers;
}

// Also used after a deletion, to put the selection on the layer that is active then.
void VLDLayersTableView::setForOpeningDrawer() {
    selectLayer(document ? document->activeLayer() : nullptr);
}

void VLDLayersTableView::selectLayer(const VLDLayer* layer) {
    if (!document || !layer)
        return;
    // A layer that is null or not in the document leaves the selection as it was.
    const std::size_t index = document->indexForLayer(layer);
    if (index != platform::kNotFound)
        rows = {index};
}

std::vector<Ref<VLDGraphic>> VLDLayersTableView::graphicsOnSelectedLayers() const {
    return graphicsOfLayers(selectedLayers());
}

void VLDLayersTableView::moveLayersInRowsString(std::string_view rowsString, std::size_t row) {
    if (!document)
        return;
    const std::vector<std::string> names = namesOfRowsString(rowsString);
    if (names.empty())
        return;
    revertableMove(names, row);
}

// Takes the named layers out of the list and puts them back together, in the order of names,
// before the layer that stood at row. Callers must have checked the document and that names is not
// empty.
void VLDLayersTableView::revertableMove(const std::vector<std::string>& names, std::size_t row) {
    Layers layers = document->layers();
    // Captures the list and the selection as they are before the move; layers is a working copy
    // that is changed below.
    document->undoManager()->registerUndo(
        this, [this, former = layers, selection = rows] { revertToLayers(former, selection); });
    Layers collected;
    for (const std::string& name : names) {
        const auto found = std::find_if(layers.begin(), layers.end(), [&name](const Ref<VLDLayer>& layer) {
            return layer->layerName() == name;
        });
        if (found == layers.end())
            continue;
        // A layer already standing at the target row stays where it is and is not collected.
        const auto index = static_cast<std::size_t>(found - layers.begin());
        if (index == row)
            continue;
        collected.push_back(*found);
        layers.erase(found);
        // Taking out a layer above the target moves the target up by one. With A B C D, moving A
        // and B to row 3: A goes from index 0, row becomes 2; B goes from index 0, row becomes 1;
        // inserting at 1 gives C A B D and selects rows 1 and 2.
        if (index < row)
            --row;
    }
    if (collected.empty())
        return;
    // A row past the end appends the layers.
    row = std::min(row, layers.size());
    std::vector<std::size_t> selection;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(row + i), collected[i]);
        selection.push_back(row + i);
    }
    document->setLayers(std::move(layers));
    rows = std::move(selection);
    reloadData();
}

void VLDLayersTableView::moveLayersAtRows(const std::vector<std::size_t>& dragged, std::size_t row) {
    if (!document)
        return;
    // Rows are turned into names first because the indices shift while revertableMove takes layers
    // out one by one. Rows outside the list are dropped.
    std::vector<std::string> names;
    for (const std::size_t index : dragged)
        if (index < document->layers().size())
            names.push_back(document->layers()[index]->layerName().value_or(std::string()));
    if (names.empty())
        return;
    revertableMove(names, row);
    document->undoManager()->setActionName(localizedAppString("Move layer"));
}

void VLDLayersTableView::revertToLayers(Layers layers, std::vector<std::size_t> selection) {
    if (!document || layers.empty())
        return;
    // Registers the present state before replacing it, so undoing this step calls the method again
    // with that state. Undo and redo thus alternate through the same code.
    document->undoManager()->registerUndo(
        this, [this, current = document->layers(), selected = rows] { revertToLayers(current, selected); });
    // The layers go in first, since setSelectionsFromNumbers drops rows that lie outside the
    // document's current list.
    document->setLayers(std::move(layers));
    setSelectionsFromNumbers(std::move(selection));
    reloadData();
    if (delegate)
        enqueueDeferredPanelSync(delegate, kSyncLayersDrawerRequest);
}

// Shared by pasting and by the check for "paste:", so that the action is offered for the same
// types that pasting looks for.
const std::vector<std::string>& VLDLayersTableView::typesWeCanPaste() {
    static const std::vector<std::string> types = {std::string(kLayersPasteboardType),
                                                   std::string(kCopyPasteboardType)};
    return types;
}

// Adds to what the pasteboard holds without clearing it; copy clears beforehand. The layers and
// their graphics go on as separate types, and one for which no data can be made is left out.
void VLDLayersTableView::addOurLayersToPastboard(platform::Pasteboard& pasteboard) {
    const Layers layers = selectedLayers();
    if (!document || layers.empty())
        return;
    if (const std::optional<platform::PlistData> data = layersPasteboardData(layers))
        pasteboard.setData(*data, kLayersPasteboardType);
    if (const std::optional<platform::PlistData> data =
            document->pasteData().documentDataForGraphics(graphicsOfLayers(layers)))
        pasteboard.setData(*data, kGraphicPasteboardType);
}

void VLDLayersTableView::writeDraggedRows(platform::Pasteboard& pasteboard) {
    addOurLayersToPastboard(pasteboard);
    if (delegate)
        delegate->layersDataSource().writeRows(rows, pasteboard);
}

bool VLDLayersTableView::concludeExternalDrop(platform::Pasteboard& pasteboard, std::int64_t row,
                                              bool above) {
    if (!document || !delegate)
        return false;
    VLDLayersDataSource& source = delegate->layersDataSource();
    // acceptDrop runs only when validateDrop has agreed, and a refusal by either leaves the
    // document's layers unpasted.
    if (!source.validateDrop(pasteboard, row) || !source.acceptDrop(pasteboard, row, above))
        return false;
    // A drop without layer data still counts as concluded once the data source has accepted it.
    if (pasteboard.availableTypeFromArray({std::string(kLayersPasteboardType)}))
        pasteLayersFromPasteboard(pasteboard);
    enqueueDeferredPanelSync(delegate, kSyncLayersDrawerRequest);
    return true;
}

void VLDLayersTableView::copy(platform::Pasteboard& pasteboard) {
    const Layers layers = selectedLayers();
    if (!document || layers.empty())
        return;
    // Cleared only after the check above, so copying with nothing selected keeps the pasteboard's
    // contents.
    pasteboard.clearContents();
    addOurLayersToPastboard(pasteboard);
    if (const std::optional<platform::PlistData> pdf =
            document->PDFRepresentationForGraphics(graphicsOfLayers(layers)))
        pasteboard.setData(*pdf, kPDFPasteboardType);
}

// The copy is made before deleteLayers may ask, so it stays on the pasteboard even when the user
// cancels the deletion.
void VLDLayersTableView::cut(platform::Pasteboard& pasteboard) {
    copy(pasteboard);
    deleteLayers();
}

void VLDLayersTableView::paste(platform::Pasteboard& pasteboard) {
    pasteLayersFromPasteboard(pasteboard);
}

void VLDLayersTableView::pasteLayersFromPasteboard(platform::Pasteboard& pasteboard) {
    if (!document)
        return;
    // Inserts at the topmost selected row, which comes first because rows are ascending, or at the
    // end when nothing is selected.
    pasteLayersFromPasteboard(pasteboard, rows.empty() ? document->layers().size() : rows.front());
}

void VLDLayersTableView::pasteLayersFromPasteboard(platform::Pasteboard& pasteboard, std::size_t index) {
    if (!document)
        return;
    const std::optional<std::string> type = pasteboard.availableTypeFromArray(typesWeCanPaste());
    if (!type)
        return;
    VLDDocumentWindowController* controller = delegate ? delegate->graphicController() : nullptr;
    VLDDocumentView* view = controller ? controller->documentView() : nullptr;
    // Copied graphics are not layers; the view's own paste takes them, and without a view nothing
    // happens.
    if (*type == kCopyPasteboardType) {
        if (view)
            PasteCommands(*view).paste();
        return;
    }
    const std::optional<platform::Pasteboard::Data> data = pasteboard.dataForType(kLayersPasteboardType);
    platform::PlistValue dictionary;
    if (!data ||
        !platform::PropertyListSerialization::propertyListFromData(*data, &dictionary, nullptr, nullptr) ||
        !dictionary.isDictionary())
        return;
    // Layers that share the drawing's scale take the one in force before the paste.
    const Ref<VLDScale> sharedScale =
        document->activeLayer() ? document->activeLayer()->vldScale()->copy() : Ref<VLDScale>();
    const Layers layers = document->pasteData().layersFromDocumentDictionary(dictionary);
    index = std::min(index, document->layers().size());
    // Going backwards with a fixed index keeps the layers' order: for A and B at index 1, B is
    // inserted at 1, then A at 1, which pushes B to 2.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // The graphics are taken off and added again through the document below. The local list
        // keeps hold of them in between.
        const std::vector<Ref<VLDGraphic>> graphics = (*layer)->layerGraphics();
        (*layer)->removeAllGraphics();
        if (view)
            PasteCommands(*view).newPasteIDsWithArray(graphics);
        document->insertLayer(*layer, index);
        // addGraphic is given no layer, so the new layer is made active before its graphics are
        // added.
        document->setActiveLayer(layer->get());
        for (const Ref<VLDGraphic>& graphic : graphics) {
            document->addGraphic(graphic);
            graphic->generateAllBounds();
        }
        // A separate pass, so that connectors are snapped only when all graphics of the layer are
        // in the document and have their bounds.
        for (const Ref<VLDGraphic>& graphic : graphics)
            if (graphic->isConnector())
                graphic->snapConnectorEnds();
    }
    if (!layers.empty()) {
        document->setActiveLayer(layers.front().get());
        // Starts at 1 because the first pasted layer stays the active one; the others, each made
        // active in the loop above, are set to on.
        for (std::size_t i = 1; i < layers.size(); ++i)
            layers[i]->setLayerState(VLDLayer::kLayerStateOn);
        document->setLayerSelect(kLayerSelectShowOthers);
        // Each layer gets a copy of its own. There is no shared scale when the document had no
        // active layer before the paste, and the layers then keep the scale they came with.
        if (!document->independentLayerScales() && sharedScale)
            for (const Ref<VLDLayer>& layer : layers)
                layer->setWithoutUndoVLDScale(sharedScale->copy());
        rows.clear();
        for (std::size_t i = 0; i < layers.size(); ++i)
            rows.push_back(index + i);
        if (delegate)
            enqueueDeferredPanelSync(delegate, kSyncLayersDrawerRequest);
    }
    document->undoManager()->setActionName(
        localizedAppString(layers.size() < 2 ? "Paste Layer" : "Paste Layers"));
}

bool VLDLayersTableView::canDelete() const {
    if (!document || rows.empty() || rows.size() >= document->layers().size() ||
        document->layers().size() < 2)
        return false;
    // Several rows may include the paper layer, as performDeleteLayers passes over it. With three
    // layers and two selected, paper among them, one layer is removed.
    if (rows.size() > 1)
        return true;
    return !isPaperRow(*document->layers()[rows.front()]);
}

void VLDLayersTableView::deleteLayers() {
    const Layers layers = selectedLayers();
    if (!document || layers.empty())
        return;
    const std::vector<Ref<VLDGraphic>> graphics = graphicsOfLayers(layers);
    // Layers without graphics are deleted without asking.
    if (graphics.empty()) {
        performDeleteLayers();
        return;
    }
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    if (layers.size() < 2) {
        alert->setMessageText(localizedAppString("Delete Layer"));
        alert->setInformativeText(fmt::format(
            fmt::runtime(localizedAppString("Delete layer {} and {} graphics on this layer?")),
            layers.front()->layerName().value_or(std::string()), layers.front()->layerGraphics().size()));
    } else {
        alert->setMessageText(localizedAppString("Delete Layers"));
        const bool withPaper =
            std::any_of(layers.begin(), layers.end(), [](const auto& layer) { return isPaperRow(*layer); });
        alert->setInformativeText(
            withPaper ? fmt::format(fmt::runtime(localizedAppString(" The {} layer will not be deleted")),
                                    localizedAppString(VLDLayer::kPaperLayerName))
                      : localizedAppString("Delete selected layers and all things drawn on those layers?"));
    }
    // Delete has to be added first: the check below takes the first button's result as consent.
    alert->addButtonWithTitle(localizedAppString("Delete"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    if (alert->runModal() == platform::kAlertFirstButtonReturn)
        performDeleteLayers();
}

void VLDLayersTableView::performDeleteLayers() {
    // The layers are collected before the first removal, since each removal shifts the indices
    // held in rows.
    const Layers layers = selectedLayers();
    if (!document)
        return;
    for (const Ref<VLDLayer>& layer : layers)
        if (!isPaperRow(*layer))
            document->removeLayer(layer.get());
    // Comes after the removals so that the active layer's row is looked up in the shortened list.
    setForOpeningDrawer();
    reloadData();
    if (delegate)
        enqueueDeferredPanelSync(delegate, kSyncLayersDrawerRequest);
    document->undoManager()->setActionName(localizedAppString("Delete Layer"));
}

bool VLDLayersTableView::isFirstResponder() const {
    return document && delegate && delegate->isOpen() && firstResponder && firstResponder();
}

bool VLDLayersTableView::validateAction(std::string_view action, platform::Pasteboard& general) const {
    VLDDocumentWindowController* controller = delegate ? delegate->graphicController() : nullptr;
    // While the controller is creating a graphic, no action is offered.
    if (controller && controller->creatingGraphic())
        return false;
    if (action == "cut:" || action == "delete:")
        return canDelete();
    // A selection of layers that hold no graphics does not enable copying.
    if (action == "copy:")
        return !graphicsOnSelectedLayers().empty();
    if (action == "paste:")
        return general.availableTypeFromArray(typesWeCanPaste()).has_value();
    return false;
}
