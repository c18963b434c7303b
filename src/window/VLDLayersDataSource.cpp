/*
 * Backs the rows of the layers table: a row and a column become a cell value, and typed names, box
 * clicks and drops become changes of the document. No layer list is kept here; the document is
 * looked up through the window controller and row n is element n of its layers. Accepted cell
 * edits end in afterEdit, which marks the document changed and has the drawer and the view
 * refreshed. Adding a layer does not go through afterEdit, so its caller asks for the refresh.
 */
#include "window/VLDLayersDataSource.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/DocumentHooks.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentLayerNames.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDLayersTableView.h"

#include "platform/Geometry.h"
#include "platform/Pasteboard.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <fmt/format.h>

using platform::Ref;

namespace {

// What the program puts between the base of a new layer's name and its number; users cannot type it.
constexpr std::string_view kGeneratedNameSeparator = "--";

} // namespace

VLDDocument* VLDLayersDataSource::document() const {
    return graphicController ? graphicController->graphicDocument() : nullptr;
}

std::size_t VLDLayersDataSource::numberOfRows() const {
    const VLDDocument* doc = document();
    return doc ? doc->layers().size() : 0;
}

// Fills either the text or the check and leaves the other empty, so the two kinds of cell can be
// told apart. The active layer has both boxes checked, since On stands for every state but off.
VLDLayersCell VLDLayersDataSource::objectValue(std::string_view column, std::size_t row) const {
    VLDLayersCell cell;
    const VLDDocument* doc = document();
    if (!doc || row >= doc->layers().size())
        return cell;
    VLDLayer& layer = *doc->layers()[row];
    if (column == kLayersColumnName) {
        const std::string name = layer.layerName().value_or(std::string());
        // Only the two reserved names are translated, and only for display; the stored name must
        // stay as it is because the code compares it with the constants.
        const bool reserved = name == VLDLayer::kPaperLayerName || name == VLDLayer::kGuidesLayerName;
        cell.text = reserved ? localizedAppString(name) : name;
        cell.guidesName = name == VLDLayer::kGuidesLayerName;
    } else if (column == kLayersColumnActive) {
        cell.check = layer.layerState() == VLDLayer::kLayerStateActive;
    } else if (column == kLayersColumnOn) {
        cell.check = layer.layerState() != VLDLayer::kLayerStateOff;
    } else if (column == kLayersColumnGraphics) {
        cell.text = fmt::format("{}", layer.displayGraphicsCount());
    } else if (column == kLayersColumnLock) {
        cell.check = layer.layerLock();
    }
    return cell;
}

// Takes only layers whose state is exactly on. For A off, B active, C on, with B passed in, the
// result is C; if C were off too, it would be A although A is off. The document must have at least
// one layer, since front() is taken untested.
VLDLayer* VLDLayersDataSource::replacementForActive(const VLDDocument& doc, const VLDLayer& layer) {
    for (const Ref<VLDLayer>& other : doc.layers())
        if (other.get() != &layer && other->layerState() == VLDLayer::kLayerStateOn)
            return other.get();
    return doc.layers().front().get();
}

void VLDLayersDataSource::afterEdit() {
    VLDDocument* doc = document();
    if (doc)
        doc->updateChangeCount(platform::DocumentChange::done);
    VLDLayersDrawer* drawer = graphicController ? graphicController->vldLayersDrawer() : nullptr;
    if (drawer)
        enqueueDeferredPanelSync(drawer, kSyncLayersDrawerRequest);
    flushDeferredPanelSync();
    if (VLDDocumentView* view = graphicController ? graphicController->documentView() : nullptr) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplay(true);
    }
}

// Renames a layer. An unchanged name, a reserved layer or a refused name returns before afterEdit,
// so the document does not count a change.
void VLDLayersDataSource::setObjectValue(std::string_view column, std::size_t row, const std::string& text) {
    VLDDocument* doc = document();
    if (!doc || row >= doc->layers().size())
        return;
    if (column != kLayersColumnName) {
        platform::Sound::beep();
        return;
    }
    VLDLayer& layer = *doc->layers()[row];
    // The reserved layers keep their names; the document refuses what users may not type.
    if (layer.layerName() == text || layer.layerName() == VLDLayer::kPaperLayerName ||
        layer.layerName() == VLDLayer::kGuidesLayerName)
        return;
    if (!VLDDocumentLayerNames(*doc).isAcceptableLayerName(text, graphicController))
        return;
    layer.setLayerName(text);
    afterEdit();
}

// Clearing the box needs another layer to take over, because the active state has to go somewhere.
// The document is dereferenced untested; setObjectValue has checked it.
void VLDLayersDataSource::setActiveBox(VLDLayer& layer, bool checked) {
    VLDDocument& doc = *document();
    if (checked) {
        doc.setActiveLayer(&layer);
        return;
    }
    VLDLayer* replacement = replacementForActive(doc, layer);
    if (replacement == &layer) {
        platform::Sound::beep();
        return;
    }
    // Clearing Active takes the layer to on and not to off, so it stays in sight.
    layer.setLayerState(VLDLayer::kLayerStateOn);
    doc.setActiveLayer(replacement);
}

// Checking lifts only a layer that is off; setting an active layer to on would take its active
// state away. Unchecking has two paths: an inactive layer is simply turned off, while the active
// one must hand over first.
void VLDLayersDataSource::setOnBox(VLDLayer& layer, bool checked) {
    VLDDocument& doc = *document();
    VLDDocumentView* view = graphicController->documentView();
    DocumentGridPair* grids = doc.gridPair();
    if (checked) {
        // Showing the guides layer means snapping to its guides.
        if (layer.isGuidesLayer() && grids) {
            grids->setSnapGuidelines(true);
            grids->setGuidesLayer(true);
        }
        if (layer.layerState() == VLDLayer::kLayerStateOff)
            layer.setLayerState(VLDLayer::kLayerStateOn);
        return;
    }
    if (layer.layerState() != VLDLayer::kLayerStateActive) {
        // Deselecting comes first, so that no graphic stays selected on a layer that is about to
        // be hidden.
        if (view)
            SelectCommands(*view).deselectAll();
        layer.setLayerState(VLDLayer::kLayerStateOff);
        // Mirrors the checked branch: with the guides layer hidden, snapping to its guides ends
        // too.
        if (layer.isGuidesLayer() && grids) {
            grids->setSnapGuidelines(false);
            grids->setGuidesLayer(false);
        }
        return;
    }
    VLDLayer* replacement = replacementForActive(doc, layer);
    if (replacement == &layer) {
        platform::Sound::beep();
        return;
    }
    // Runs only once a replacement is certain, so a refused click keeps the user's selection.
    if (view)
        SelectCommands(*view).deselectAll();
    // The handover comes before the switch to off, so the document does not have a hidden layer as
    // its active one in between.
    doc.setActiveLayer(replacement);
    layer.setLayerState(VLDLayer::kLayerStateOff);
}

void VLDLayersDataSource::setObjectValue(std::string_view column, std::size_t row, bool checked) {
    VLDDocument* doc = document();
    if (!doc || row >= doc->layers().size())
        return;
    VLDLayer& layer = *doc->layers()[row];
    VLDDocumentView* view = graphicController->documentView();
    if (column == kLayersColumnActive || column == kLayersColumnOn) {
        // Text editing in the view is ended before a layer's active or on state changes under it.
        // The lock box leaves a running edit alone.
        if (view)
            view->endEditing();
        if (column == kLayersColumnActive)
            setActiveBox(layer, checked);
        else
            setOnBox(layer, checked);
    } else if (column == kLayersColumnLock) {
        layer.setLayerLock(checked);
    } else {
        platform::Sound::beep();
        return;
    }
    afterEdit();
}

// Rows past the end are skipped and the order given is kept: rows 0 and 5 of a three-layer
// document give a single line, for row 0. The result is empty without a document.
std::string VLDLayersDataSource::rowsAsString(const std::vector<std::size_t>& rows) const {
    const VLDDocument* doc = document();
    std::string text;
    if (!doc)
        return text;
    for (const std::size_t row : rows) {
        if (row >= doc->layers().size())
            continue;
        const VLDLayer& layer = *doc->layers()[row];
        text += layer.layerStateNameLocalize(false).value_or(std::string());
        text += '\t';
        text += layer.layerName().value_or(std::string());
        text += '\n';
    }
    return text;
}

const std::vector<std::string>& VLDLayersDataSource::layerDataSourcePboardTypes() {
    static const std::vector<std::string> types = {std::string(kTabularTextPasteboardType),
                                                   std::string(kPlainTextPasteboardType),
                                                   std::string(kCopyPasteboardType)};
    return types;
}

// Both types get the same string. The second write is tried only after the first succeeded, so
// true means that both are there.
bool VLDLayersDataSource::writeRows(const std::vector<std::size_t>& rows,
                                    platform::Pasteboard& pasteboard) const {
    const std::string text = rowsAsString(rows);
    bool written = pasteboard.setString(text, kTabularTextPasteboardType);
    if (written)
        written = pasteboard.setString(text, kPlainTextPasteboardType);
    return written;
}

// Rows from -1 up to and including the layer count are considered. A drag of layers passes in that
// whole range, while copied graphics need a layer to land in and so are refused at -1.
bool VLDLayersDataSource::validateDrop(platform::Pasteboard& pasteboard, std::int64_t row) const {
    const VLDDocument* doc = document();
    const std::optional<std::string> type = pasteboard.availableTypeFromArray(
        {std::string(kLayersPasteboardType), std::string(kCopyPasteboardType)});
    if (!doc || !type)
        return false;
    const auto count = static_cast<std::int64_t>(doc->layers().size());
    if (row < -1 || row > count)
        return false;
    if (*type == kLayersPasteboardType)
        return true;
    if (row == -1)
        return false;
    // A drop below the last row goes to the last layer: with three layers, row 3 becomes index 2.
    // Hidden layers take no graphics.
    const VLDLayer* target = doc->layers()[static_cast<std::size_t>(std::min(row, count - 1))].get();
    return doc->visibleLayer(target);
}

// Checks again instead of relying on validateDrop, and asks for more: the drawer must exist, row
// must not be negative, and layers are taken only between rows, not onto one.
bool VLDLayersDataSource::acceptDrop(platform::Pasteboard& pasteboard, std::int64_t row, bool above) {
    VLDDocument* doc = document();
    VLDLayersDrawer* drawer = graphicController ? graphicController->vldLayersDrawer() : nullptr;
    const std::optional<std::string> type = pasteboard.availableTypeFromArray(
        {std::string(kLayersPasteboardType), std::string(kCopyPasteboardType)});
    if (!doc || !drawer || !type || row < 0)
        return false;
    if (*type == kLayersPasteboardType) {
        // The dragged layers are described by the rows string, in the tabular form writeRows uses,
        // and the table view carries out the move from it.
        const std::optional<std::string> rows = pasteboard.stringForType(kTabularTextPasteboardType);
        if (!above || !rows)
            return false;
        drawer->layersTableView().moveLayersInRowsString(*rows, static_cast<std::size_t>(row));
        doc->undoManager()->setActionName(localizedAppString("Move layer"));
        return true;
    }
    const auto count = static_cast<std::int64_t>(doc->layers().size());
    if (row > count)
        return false;
    VLDLayer* target = doc->layers()[static_cast<std::size_t>(std::min(row, count - 1))].get();
    const std::optional<platform::Pasteboard::Data> data = pasteboard.dataForType(kCopyPasteboardType);
    // The last refusal comes before the first graphic is added, so a refused drop leaves the layer
    // untouched.
    if (!doc->visibleLayer(target) || !data)
        return false;
    const platform::PlistValue dictionary = doc->pasteData().copeePasteDictionaryFromData(&*data);
    const std::vector<Ref<VLDGraphic>> graphics = doc->pasteData().graphicsFromDocumentDictionary(dictionary);
    for (const Ref<VLDGraphic>& graphic : graphics) {
        graphic->unlockForDuplicate();
        target->addGraphic(graphic);
        graphic->setTravelingScaleDictionary({});
        // Bounds come last, once the graphic belongs to its new layer and its traveling scale is
        // emptied.
        graphic->generateAllBounds();
    }
    if (VLDDocumentView* view = graphicController->documentView()) {
        view->queueUpdateOnScreenGraphics();
        view->setNeedsDisplay(true);
        // The old selection goes in any case; the dropped graphics replace it only if the target
        // layer allows selecting.
        SelectCommands(*view).deselectAll();
        if (doc->selectableLayer(target))
            view->selectGraphics(graphics);
    }
    return true;
}

std::optional<std::string> VLDLayersDataSource::nuLayerName() const {
    const VLDDocument* doc = document();
    if (!doc)
        return std::nullopt;
    const std::string base = localizedAppString("Layer") + std::string(kGeneratedNameSeparator);
    const std::size_t n = doc->layers().size();
    if (n == 0)
        return base + "0";
    // Three layers give the candidates 3 to 15. That is n + 10 numbers for n layers, more than the
    // existing names can occupy.
    for (std::size_t i = n; i <= 2 * n + 9; ++i) {
        std::string candidate = fmt::format("{}{}", base, i);
        if (doc->indexOfLayerWithName(candidate) == platform::kNotFound)
            return candidate;
    }
    return std::nullopt;
}

// The name is found before anything changes, so a failure leaves the mode and the layers as they
// were.
void VLDLayersDataSource::addLayerAction() {
    VLDDocument* doc = document();
    const std::optional<std::string> name = nuLayerName();
    if (!doc || !name)
        return;
    // With one layer "Active Only" is all there is (the drawer shows it and offers nothing else); the
    // second layer must not hide the drawing under a mode nobody chose, while its layers still read
    // "On". The others stay in sight, and only the new active layer takes the clicks.
    if (doc->layers().size() == 1 && doc->layerSelect() == kLayerSelectActiveOnly)
        doc->setLayerSelect(kLayerSelectShowOthers);
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    // A copy, so that later changes to one layer's scale do not reach the other.
    if (const VLDLayer* active = doc->activeLayer())
        layer->setVLDScale(active->vldScale()->copy());
    // The layer gets its document and name before it is inserted, and is made active only once it
    // is in the list. Index 0 is the top row, so every other row moves down by one.
    layer->setLayerLoaded(true);
    layer->setLayerDoc(doc);
    layer->setLayerName(*name);
    doc->rawInsertLayer(layer, 0);
    doc->setActiveLayer(layer.get());
}
