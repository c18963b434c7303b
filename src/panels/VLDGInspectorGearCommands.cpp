/*
 * Carries out the inspector's commands on its selected rows: restacking, grouping, ungrouping,
 * copying and zooming to them. Restacking turns rows into the layers or graphics they stand for,
 * works out a new front-first order of their parent's children, and hands that to the document,
 * layer or group in the order each stores. Grouping and ungrouping go through the drawing view
 * instead, by making the rows' layer active, selecting their graphics there and running the
 * ordinary group commands. The enabling methods use the same row helpers as the actions, so both
 * judge a selection by the same parent.
 */
#include "panels/VLDGInspectorPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/GroupCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentPrinting.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "foundation/VLDFineScale.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "panels/VLDGRecord.h"
#include "window/VLDLayersTableView.h"

#include "platform/Pasteboard.h"

#include <algorithm>
#include <unordered_set>

using platform::Ref;

namespace {

// Zooming to the selection leaves a margin: tight keeps 85 % of the view, plain 55 %.
constexpr double kZoomTightFill = 0.85;
constexpr double kZoomFill = 0.55;
// A selection smaller than this is only centred.
constexpr double kMinimumZoomExtent = 3;

// The layer is asked for first, then the graphic; a row with neither gives null. The pointer
// serves as the row's identity when orders are compared, so it is compared by address.
const platform::Object* rowObject(const VLDGRecord* record) {
    if (!record)
        return nullptr;
    if (const VLDLayer* layer = record->targetLayer())
        return layer;
    return record->targetGraphic();
}

// Null both for no document and for a graphic view of another type, so callers need one test for
// either.
VLDDocumentView* gearDrawingOf(VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

// The children of a parent record's object, front first: the document's layers as listed, a layer's
// graphics and a group's members from the topmost down.
std::vector<const platform::Object*> childrenFrontFirst(const VLDGRecord& parent) {
    // The pointers are not retained and serve for the length of one command. Layers and groups
    // store their graphics bottom-up, hence the reverse walks, while the document's layers are
    // already front first. A parent that is a graphic but no group gives an empty list.
    std::vector<const platform::Object*> children;
    if (const VLDDocument* document = parent.targetDocument()) {
        for (const Ref<VLDLayer>& layer : document->layers())
            children.push_back(layer.get());
    } else if (const VLDLayer* layer = parent.targetLayer()) {
        for (auto graphic = layer->layerGraphics().rbegin(); graphic != layer->layerGraphics().rend();
             ++graphic)
            children.push_back(graphic->get());
    } else if (const auto* group = dynamic_cast<const VLDGroup*>(parent.targetGraphic())) {
        for (auto member = group->groupArray().rbegin(); member != group->groupArray().rend(); ++member)
            children.push_back(member->get());
    }
    return children;
}

bool holdsObject(const std::vector<const platform::Object*>& list, const platform::Object* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

using ObjectSet = std::unordered_set<const platform::Object*>;

// The new front-first order after a stacking command; the objects keep their order among themselves.
// Each command is one walk of the list, so thousands of rows sent cost no more than the list's length.
std::vector<const platform::Object*> restacked(std::vector<const platform::Object*> order,
                                               const std::vector<const platform::Object*>& objects,
                                               VLDGInspectorPanel::SendCommand command) {
    using Command = VLDGInspectorPanel::SendCommand;
    const ObjectSet sent(objects.begin(), objects.end());
    const auto isObject = [&sent](const platform::Object* o) { return sent.count(o) != 0; };
    const std::size_t n = order.size();
    switch (command) {
    case Command::front:
        // Stable, so both the sent objects and the rest keep their order: A B C D with B and D
        // sent becomes B D A C.
        std::stable_partition(order.begin(), order.end(), isObject);
        break;
    case Command::back:
        std::stable_partition(order.begin(), order.end(),
                              [&](const platform::Object* o) { return !isObject(o); });
        break;
    case Command::forward:
        // Walking from the front lets neighbours move as a block: A B C D with B and C sent goes
        // to B A C D, then B C A D. The other direction would swap C with B first and break up
        // their order.
        for (std::size_t i = 1; i < n; ++i)
            if (isObject(order[i]))
                std::swap(order[i - 1], order[i]);
        break;
    case Command::backward:
        // The walk starts at the last entry but one and goes towards the front, so a block again
        // stays together: A B C D with A and B sent goes to A C B D, then C A B D.
        for (std::size_t i = n - 1; i-- > 0;)
            if (isObject(order[i]))
                std::swap(order[i], order[i + 1]);
        break;
    case Command::swap: {
        // Reads two objects without checking the count, which sendGInspector has done before.
        // Whatever lies between the two keeps its place: A B C D with A and D becomes D B C A.
        const auto first = std::find(order.begin(), order.end(), objects[0]);
        const auto second = std::find(order.begin(), order.end(), objects[1]);
        if (first != order.end() && second != order.end())
            std::iter_swap(first, second);
        break;
    }
    case Command::above:
    case Command::below: {
        // The objects gather at the first (above) or last (below) of them, which stays where it is: the
        // others come directly in front of it (above) or behind it (below), nearest first.
        const bool above = command == Command::above;
        // With B, D and E sent out of A B C D E, Above keeps B and gives A D E B C. Below walks
        // from the back, keeps E and collects D, B; inserting them reversed gives A C E B D, so
        // the moved ones keep their order.
        std::vector<const platform::Object*> moving;
        const platform::Object* anchor = nullptr;
        for (std::size_t k = 0; k < n; ++k) {
            const platform::Object* o = order[above ? k : n - 1 - k];
            if (!isObject(o))
                continue;
            if (!anchor)
                anchor = o;
            else
                moving.push_back(o);
        }
        if (!anchor)
            break;
        const ObjectSet moved(moving.begin(), moving.end());
        std::erase_if(order, [&moved](const platform::Object* o) { return moved.count(o) != 0; });
        // The anchor is looked up after the erasure, which shifts positions and invalidates
        // iterators. It was never put among the moving objects, so it is still in the list.
        auto at = std::find(order.begin(), order.end(), anchor);
        if (above)
            order.insert(at, moving.begin(), moving.end());
        else
            order.insert(at + 1, moving.rbegin(), moving.rend());
        break;
    }
    }
    return order;
}

// A layer's graphics bottom-up from a front-first order, each contained text directly above its shape
// again, so that no restacking separates a shape from the text laid out in it.
std::vector<Ref<VLDGraphic>> layerOrderKeepingTexts(const VLDLayer& layer,
                                                    const std::vector<const platform::Object*>& frontFirst) {
    // Only texts lying on this layer are collected; a shape's text on another layer must not be
    // pulled into this layer's order.
    std::unordered_set<const VLDGraphic*> texts;
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
        if (const VLDGraphic* text = graphic->textContained(); text && text->graphicLayer() == &layer)
            texts.insert(text);
    std::vector<Ref<VLDGraphic>> order;
    order.reserve(frontFirst.size());
    for (auto object = frontFirst.rbegin(); object != frontFirst.rend(); ++object) {
        auto* graphic = const_cast<VLDGraphic*>(static_cast<const VLDGraphic*>(*object));
        // A text is passed over where it stands and added right after its shape, which is directly
        // above it in a bottom-up list. Front first S, T, A, with T the text of S, becomes A, S,
        // T.
        if (texts.count(graphic))
            continue;
        order.push_back(Ref<VLDGraphic>::retaining(graphic));
        if (VLDGraphic* text = graphic->textContained(); text && texts.count(text))
            order.push_back(Ref<VLDGraphic>::retaining(text));
    }
    return order;
}

} // namespace

// Narrows a selection to the rows sharing the first row's parent, in selection order: two graphics
// of one layer and a third of another give the first two. A row without a parent record counts as
// a child of the root. The parent is set to null first, so an early return leaves no stale pointer
// with the caller.
std::vector<VLDGRecord*> VLDGInspectorPanel::sendObjectsParent(VLDGRecord** parent) const {
    std::vector<VLDGRecord*> rows;
    if (parent)
        *parent = nullptr;
    if (!view)
        return rows;
    const std::vector<VLDGRecord*> selected = view->selectedRecords();
    if (selected.empty())
        return rows;
    VLDGRecord* first = selected.front();
    VLDGRecord* container = first->parentRecord() ? first->parentRecord() : root;
    for (VLDGRecord* row : selected)
        if ((row == first || (row->parentRecord() ? row->parentRecord() : root) == container) &&
            rowObject(row))
            rows.push_back(row);
    if (parent)
        *parent = container;
    return rows;
}

VLDGInspectorPanel::SendFlags VLDGInspectorPanel::cheeckEnableSent() const {
    SendFlags flags;
    VLDGRecord* parent = nullptr;
    const std::vector<VLDGRecord*> rows = sendObjectsParent(&parent);
    if (rows.empty() || !parent)
        return flags;
    const std::vector<const platform::Object*> children = childrenFrontFirst(*parent);
    // With fewer than two children there is no other order to offer, and the front and back
    // lookups below need a list that is not empty.
    if (children.size() < 2)
        return flags;
    std::vector<const platform::Object*> objects;
    for (const VLDGRecord* row : rows)
        objects.push_back(rowObject(row));
    // One sent row at an end is enough to switch off that direction. With A and C sent out of A B
    // C, front, forward, back and backward are all off, while swap, above and below stay on.
    flags.front = flags.forward = !holdsObject(objects, children.front());
    flags.back = flags.backward = !holdsObject(objects, children.back());
    flags.swap = objects.size() == 2;
    flags.above = flags.below = objects.size() >= 2;
    return flags;
}

// Works out the whole new order before changing anything, then takes one of three ways by the kind
// of parent. The selected rows are found again at the end, when their places have changed.
void VLDGInspectorPanel::sendGInspector(SendCommand command) {
    VLDGRecord* parent = nullptr;
    const std::vector<VLDGRecord*> rows = sendObjectsParent(&parent);
    VLDDocument* document = rootDocument();
    if (rows.empty() || !parent || !document)
        return;
    std::vector<const platform::Object*> objects;
    for (const VLDGRecord* row : rows)
        objects.push_back(rowObject(row));
    if (command == SendCommand::swap && objects.size() != 2)
        return;
    const std::vector<const platform::Object*> before = childrenFrontFirst(*parent);
    const std::vector<const platform::Object*> after = restacked(before, objects, command);
    // An order that comes out the same ends here, before the drawing's selection is cleared or the
    // document is told of a change.
    if (after == before)
        return;
    if (parent->targetDocument()) {
        std::vector<Ref<VLDLayer>> layers;
        for (const platform::Object* layer : after)
            layers.push_back(
                Ref<VLDLayer>::retaining(const_cast<VLDLayer*>(static_cast<const VLDLayer*>(layer))));
        // Layers are listed front first, so the new order goes in as it is, without the reversal
        // that layers' graphics and group members need.
        document->swapWithUndoNewLayers(std::move(layers), document->layers());
    } else if (VLDLayer* layer = parent->targetLayer()) {
        // The layer takes its new order as one step. The document reports its active layer's changes
        // itself; another layer's rows are read again here, and the drawing's selection there goes.
        // The drawing's selection becomes the graphics sent where they lie on the active layer, and
        // is cleared otherwise and around Above and Below.
        const bool active = document->activeLayer() == layer;
        if (VLDDocumentView* drawing = gearDrawingOf(document)) {
            drawing->clearSelection();
            if (active && command != SendCommand::above && command != SendCommand::below) {
                VLDDocumentView::Graphics sent;
                for (const platform::Object* object : objects)
                    sent.push_back(Ref<VLDGraphic>::retaining(
                        const_cast<VLDGraphic*>(static_cast<const VLDGraphic*>(object))));
                drawing->selectGraphics(sent);
            }
        }
        document->reorderLayerGraphics(*layer, layerOrderKeepingTexts(*layer, after));
        if (!active)
            invalidateRecords(document, layer, nullptr, {}, false);
    } else if (auto* group = dynamic_cast<VLDGroup*>(parent->targetGraphic())) {
        // One change of the member list, back first, where sending each member to its place would
        // search and shift the list for each.
        VLDDocumentView::Graphics order;
        order.reserve(after.size());
        for (auto it = after.rbegin(); it != after.rend(); ++it)
            order.push_back(
                Ref<VLDGraphic>::retaining(const_cast<VLDGraphic*>(static_cast<const VLDGraphic*>(*it))));
        group->reorderGroupGraphics(std::move(order));
        invalidateRecords(document, dynamic_cast<VLDLayer*>(group->graphicLayer()), group, {}, true);
    }
    // The rows of the objects sent are selected again.
    const ObjectSet sent(objects.begin(), objects.end());
    // Rows are matched by the object they stand for, since their index under the parent has
    // changed. The result follows the new order, and when no row matches, the inspector's
    // selection is left alone.
    std::vector<VLDGRecord*> reselected;
    for (std::size_t i = 0; i < parent->childRecordCount(); ++i)
        if (VLDGRecord* row = parent->gPropertyChildAtIndex(i); row && sent.count(rowObject(row)))
            reselected.push_back(row);
    if (view && !reselected.empty())
        view->selectRecords(reselected);
}

namespace {

// The graphics of the selected rows, in row order; null rows and layers skipped.
VLDDocumentView::Graphics graphicsOfRows(const std::vector<VLDGRecord*>& rows) {
    // The row pointers themselves must not be null; it is a row's graphic that may be missing, as
    // with a layer's row.
    VLDDocumentView::Graphics graphics;
    for (const VLDGRecord* row : rows)
        if (VLDGraphic* graphic = row->targetGraphic())
            graphics.push_back(Ref<VLDGraphic>::retaining(graphic));
    return graphics;
}

// The one layer every row lies directly in; null when they lie in several or not in layers.
VLDLayer* commonParentLayer(const std::vector<VLDGRecord*>& rows) {
    // A member of a group has the group as its parent, not a layer, so one such row makes the
    // result null. No rows at all give null too, which the callers rely on.
    VLDLayer* layer = nullptr;
    for (const VLDGRecord* row : rows) {
        VLDLayer* parent = row->parentRecord() ? row->parentRecord()->targetLayer() : nullptr;
        if (!parent || !row->targetGraphic() || (layer && parent != layer))
            return nullptr;
        layer = parent;
    }
    return layer;
}

} // namespace

bool VLDGInspectorPanel::enableGroupGInspect() const {
    const std::vector<VLDGRecord*> rows = view ? view->selectedRecords() : std::vector<VLDGRecord*>();
    return rows.size() >= 2 && commonParentLayer(rows);
}

bool VLDGInspectorPanel::enableUngroupGInspect() const {
    const std::vector<VLDGRecord*> rows = view ? view->selectedRecords() : std::vector<VLDGRecord*>();
    // The test for an empty list matters because all_of is true for no rows. A row without a
    // graphic fails the cast and so switches the command off.
    return !rows.empty() && commonParentLayer(rows) &&
           std::all_of(rows.begin(), rows.end(), [](VLDGRecord* row) {
               return dynamic_cast<const VLDGroup*>(row->targetGraphic()) != nullptr;
           });
}

void VLDGInspectorPanel::groupGInspectAction() {
    VLDDocument* document = rootDocument();
    VLDDocumentView* drawing = gearDrawingOf(document);
    const std::vector<VLDGRecord*> rows = view ? view->selectedRecords() : std::vector<VLDGRecord*>();
    VLDLayer* layer = commonParentLayer(rows);
    if (!drawing || !layer || rows.size() < 2)
        return;
    // The group command works on the drawing's selection, so the rows' layer is made active and
    // their graphics selected first. The selection is cleared before the switch so that nothing
    // from the former layer is grouped along. The former active layer is put back at the end.
    VLDLayer* previous = document->activeLayer();
    drawing->clearSelection();
    document->setActiveLayer(layer);
    drawing->selectGraphics(graphicsOfRows(rows));
    GroupCommands(*drawing).groupGraphicsAction();
    document->setActiveLayer(previous);
}

void VLDGInspectorPanel::ungroupGInspectAction() {
    VLDDocument* document = rootDocument();
    VLDDocumentView* drawing = gearDrawingOf(document);
    if (!drawing || !enableUngroupGInspect())
        return;
    // The view needs no test of its own here: without one, enableUngroupGInspect sees no rows and
    // has already returned false.
    VLDLayer* layer = commonParentLayer(view->selectedRecords());
    // Taken as retained references before the loop, because ungrouping takes the groups out of the
    // drawing and the selected rows may change with them.
    const VLDDocumentView::Graphics groups = graphicsOfRows(view->selectedRecords());
    VLDLayer* previous = document->activeLayer();
    document->setActiveLayer(layer);
    // Each group is selected alone and ungrouped by itself, so the members released by one are not
    // in the selection when the next is ungrouped.
    for (const Ref<VLDGraphic>& group : groups) {
        drawing->clearSelection();
        drawing->selectGraphic(group);
        GroupCommands(*drawing).unGroupGraphicsAction();
    }
    document->setActiveLayer(previous);
}

void VLDGInspectorPanel::copyGInspectAction() {
    VLDDocument* document = rootDocument();
    VLDDocumentView* drawing = gearDrawingOf(document);
    const std::vector<VLDGRecord*> rows = view ? view->selectedRecords() : std::vector<VLDGRecord*>();
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    if (!drawing || rows.empty() || !pasteboard)
        return;
    // Graphics win over layers: with a layer's row and two graphics' rows selected, the two
    // graphics are copied and the layer is not. Layers are copied when no selected row has a
    // graphic.
    if (const VLDDocumentView::Graphics graphics = graphicsOfRows(rows); !graphics.empty()) {
        std::vector<std::string> promised;
        pasteboard->clearContents();
        drawing->pasteboardPromises().loadCopyPasteboardItem(
            *pasteboard, drawing->pasteboardPromises().expandToIncludeContainedText(graphics), &promised);
        // Registered after loading, because the load call is what fills the list of promised
        // types.
        drawing->pasteboardPromises().registerPendingPasteboard(pasteboard, promised);
        return;
    }
    std::vector<Ref<VLDLayer>> layers;
    for (const VLDGRecord* row : rows)
        if (VLDLayer* layer = row->targetLayer())
            layers.push_back(Ref<VLDLayer>::retaining(layer));
    copyLayersToPasteboard(*document, layers, *pasteboard);
}

bool VLDGInspectorPanel::copyLayersToPasteboard(VLDDocument& document,
                                                const std::vector<Ref<VLDLayer>>& layers,
                                                platform::Pasteboard& pasteboard) {
    // The layers' data is made before the pasteboard is cleared, so a failure returns false with
    // the earlier contents still there. The graphics' data and the PDF are extras: if either
    // cannot be made, its type is left out and the copy still succeeds.
    const std::optional<platform::PlistData> layerData = layersPasteboardData(layers);
    if (!layerData)
        return false;
    // Whole layers travel as the layers drawer copies them. No TIFF picture is offered: a type declared
    // without data would leave readers asking for nothing.
    const std::vector<Ref<VLDGraphic>> graphics = graphicsOfLayers(layers);
    const std::optional<platform::PlistData> graphicData =
        document.pasteData().documentDataForGraphics(graphics);
    pasteboard.clearContents();
    if (graphicData)
        pasteboard.setData(*graphicData, kGraphicPasteboardType);
    pasteboard.setData(*layerData, kLayersPasteboardType);
    if (const std::optional<platform::PlistData> pdf = document.PDFRepresentationForGraphics(graphics))
        pasteboard.setData(*pdf, platform::kPasteboardTypePDF);
    return true;
}

// A mode of 0 keeps the zoom, a negative one fits tightly and a positive one loosely. Either
// extent at or below the minimum also keeps it, so a flat horizontal line is just centred and
// nothing is divided by zero.
double VLDGInspectorPanel::zoomPercentForSelection(const platform::Rect& bounds,
                                                   const platform::Rect& visible, double zoomPercent,
                                                   int mode) {
    if (mode == 0 || bounds.size.width <= kMinimumZoomExtent || bounds.size.height <= kMinimumZoomExtent)
        return zoomPercent;
    // The visible rectangle is in document units and shrinks as the zoom grows, so the ratio is
    // relative to the current zoom and is multiplied by it. A 200 by 100 selection in a 400 by 300
    // view at 100 % gives min(2, 3) = 2, hence 170 tight or 110 plain.
    const double fit =
        std::min(visible.size.width / bounds.size.width, visible.size.height / bounds.size.height) *
        (zoomPercent / 100);
    return fit * (mode < 0 ? kZoomTightFill : kZoomFill) * 100;
}

void VLDGInspectorPanel::centerSelectionGInspectWithZoom(int mode) {
    VLDDocument* document = rootDocument();
    VLDDocumentView* drawing = gearDrawingOf(document);
    const VLDDocumentView::Graphics graphics =
        view ? graphicsOfRows(view->selectedRecords()) : VLDDocumentView::Graphics();
    if (!drawing || !drawing->canvasWindow() || graphics.empty())
        return;
    // Starts from the first graphic rather than an empty rectangle, which could draw the origin
    // into the union. Taking that graphic again in the loop changes nothing.
    platform::Rect bounds = graphics.front()->hiddenBounds();
    for (const Ref<VLDGraphic>& graphic : graphics)
        bounds = platform::unionRect(bounds, graphic->hiddenBounds());
    const platform::Point center{bounds.origin.x + 0.5 * bounds.size.width,
                                 bounds.origin.y + 0.5 * bounds.size.height};
    const double zoom = zoomPercentForSelection(bounds, drawing->onScreen().documentVisibleRect(),
                                                document->zoomPercent(), mode);
    // Looking at the selection changes nothing in the drawing, so it leaves no undo step.
    document->setZoomPercent(zoom, center.x, center.y, false);
}
