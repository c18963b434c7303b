// Duplicate, Duplicate in Place, the option-drag duplicate and the repetitions of the duplicate array
// panel: each makes its copies with dupGraphics, gives them new tags, inserts them just above the
// originals and selects them.
#include "canvas/commands/DuplicateCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"

#include "annotations/VLDConnector.h"
#include "document/GraphicReplacement.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = VLDDocumentView::Graphics;

// How much of a duplicate's time goes to the copies; moving them to their offset takes the rest.
constexpr double kCopyingShareOfDuplicate = 0.5;

// Given by duplicateWithOffset alone; duplicateInPlace passes a zero offset, for which
// BatchPlacer::place leaves out the move.
constexpr Point kDuplicateOffset{20, 20};
// A linear step turning by this many degrees or fewer turns no copy.
constexpr double kLinearRotationThreshold = 0.5;

// An exact comparison, so a vector a rounding error away from zero still counts as a move.
bool isZero(Point vector) {
    return vector.x == 0 && vector.y == 0;
}

// Null both for a graphic on no layer and for one whose layer is not a VLDLayer, so callers test
// the result or compare it with a known layer.
VLDLayer* layerOf(const VLDGraphic& graphic) {
    return dynamic_cast<VLDLayer*>(graphic.graphicLayer());
}

// The graphic turned, scaled or both about its own native centre, between two changes.
void transformAboutCenter(VLDGraphic& graphic, const platform::AffineTransform& change) {
    // The centre is brought to the origin, the change applied there and the centre put back, so
    // the graphic stays in place while it turns or scales. With centre (30, 10) and a scaling by
    // 2, the point (20, 5) goes to (-10, -5), then (-20, -10), then (10, 0).
    const Point c = graphic.nativeCenterGraphic();
    platform::AffineTransform t = platform::AffineTransform::translation(-c.x, -c.y);
    t.appendTransform(change);
    t.appendTransform(platform::AffineTransform::translation(c.x, c.y));
    graphic.didChange();
    graphic.transformGraphicAndGradientFill(VLDAffineTrans(t));
    graphic.didChange();
}

// Travelling scales made once per run of graphics whose layers share one scale object.
void setTravelingScaleDictionariesFromLayers(const Graphics& graphics) {
    // Scales are compared by address, so two layers with equal but separate scale objects get a
    // list each. A graphic without a layer or scale is passed over and does not end the run.
    const VLDScale* runScale = nullptr;
    platform::PlistValue runList;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const VLDLayer* layer = layerOf(*graphic);
        const VLDScale* scale = layer ? layer->vldScale().get() : nullptr;
        if (scale == nullptr)
            continue;
        if (scale != runScale) {
            runScale = scale;
            runList = scale->propertyListRepresentation();
        }
        graphic->setTravelingScaleDictionary(runList);
    }
}

// Run on originals and copies alike, because duplicateOf hands a dictionary still set on an
// original to its copy.
void clearTravelingScaleDictionariesForGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->setTravelingScaleDictionary({});
}

// Null when the graphic yields no copy. Callers drop such a result, so a list of copies can be
// shorter than the list of originals and the two must not be matched by index.
Ref<VLDGraphic> duplicateOf(const VLDGraphic& original) {
    Ref<VLDGraphic> copy = original.copyIncludingConnections();
    if (!copy)
        return copy;
    // Copies start unselected; the commands select them through the view once they are in the
    // document.
    copy->setSelected(false);
    if (!original.travelingScaleDictionary().isNull())
        copy->setTravelingScaleDictionary(original.travelingScaleDictionary());
    copy->unlockForDuplicate();
    return copy;
}

} // namespace

// Keeps the order of the originals. The progress it reports is a share of the portion its caller
// has open, which in BatchPlacer::place is the first half.
Graphics DuplicateCommands::dupGraphics(const Graphics& graphics) {
    Graphics copies;
    copies.reserve(graphics.size());
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, graphics.size()));
        if (Ref<VLDGraphic> copy = duplicateOf(*graphics[i]))
            copies.push_back(std::move(copy));
    }
    return copies;
}

// Like dupGraphics, but a graphic that names a conversion class and does not accept a rotation is
// replaced by what convertForRotation makes of it. One original can therefore give several copies,
// or none.
Graphics DuplicateCommands::dupGraphicsForRotation(const Graphics& graphics) {
    Graphics copies;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->conversionClassForRotation().empty() && !graphic->acceptsRotationTransform()) {
            for (Ref<VLDGraphic>& converted : graphic->convertForRotation())
                if (converted)
                    copies.push_back(std::move(converted));
            // Reached even when the conversion gave nothing, so there is no fallback to a plain
            // copy that could not be turned.
            continue;
        }
        if (Ref<VLDGraphic> copy = duplicateOf(*graphic))
            copies.push_back(std::move(copy));
    }
    return copies;
}

// Call this once the copies are in their layers: both the lookups and the registration start from
// each graphic's layer. Commands making several batches on one layer call it once at the end, over
// all of them.
void DuplicateCommands::checkAndSnapConnectors(const Graphics& graphics) {
    // Each connector's ends look up their graphics in its layer by tag: an index per layer keeps many
    // duplicated connectors from searching it once for each.
    std::deque<VLDLayer::TagLookupBatch> batches;
    // insert reports true the first time a layer is seen, so graphics sharing a layer open one
    // batch between them. The batches live until the function returns and so cover the whole loop
    // below.
    std::unordered_set<const VLDLayer*> batched;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (const auto* layer = dynamic_cast<const VLDLayer*>(graphic->graphicLayer());
            layer && batched.insert(layer).second)
            batches.emplace_back(layer->tagLookups());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // The layer is taken from the outer graphic and used for each of its leaves, so a
        // connector inside a group registers with the layer that holds the group.
        GraphicLayer* layer = graphic->graphicLayer();
        Graphics leaves;
        graphic->addIndividualGraphicsToMutableArray(&leaves);
        for (const Ref<VLDGraphic>& leaf : leaves)
            if (auto* connector = dynamic_cast<VLDConnector*>(leaf.get()); connector && layer)
                connector->registerConnectorWithLayer(*layer);
        // Comes after the leaves are registered, since snapping needs the connectors to know the
        // layer in which their ends are looked up.
        graphic->snapConnectorEnds();
    }
}

namespace {

// One batch of copies of set inserted at index and moved by vector; the view moves it with its own
// undoable move.
struct BatchPlacer {
    // Holds references and owns nothing. Its makers check that the view has a document before they
    // dereference it here.
    VLDDocumentView& view;
    VLDDocument& document;

    // Copies, tags, inserts and then moves, in that order: the tags are new before the document
    // sees the copies, and the undoable move works on graphics already inserted. Snapping
    // connectors and selecting the batch are left to the caller.
    Graphics place(const Graphics& set, std::size_t index, Point vector, bool forRotation = false) const {
        // The lambda ends the copying portion as soon as the copies exist, before the moving
        // portion is opened below.
        Graphics batch = [&] {
            const platform::WorkProgress::Portion copying(0, kCopyingShareOfDuplicate);
            return forRotation ? DuplicateCommands::dupGraphicsForRotation(set)
                               : DuplicateCommands::dupGraphics(set);
        }();
        PasteCommands(view).newPasteIDsWithArray(batch);
        document.insertPreparedGraphics(batch, index);
        // Without an offset no move is made, so none is registered for undo.
        if (!isZero(vector)) {
            const platform::WorkProgress::Portion moving(kCopyingShareOfDuplicate, 1);
            move(batch, vector);
        }
        return batch;
    }

    // Moves with undo: the move registers its way back.
    void move(const Graphics& batch, Point vector) const {
        view.selectionDrag().undoMoveSelectedGraphics(batch, Point{0, 0}, vector, nullptr);
    }
};

// The index just above the last or the first graphic of the set. With key indexes 2 for the first
// and 5 for the last, last gives 6 and otherwise the result is 3. kNotFound is handed on as it is,
// since adding one would turn it into a different index.
std::size_t indexAbove(const VLDDocumentView& view, const Graphics& set, bool last) {
    if (set.empty())
        return platform::kNotFound;
    const std::size_t key = view.keyIndexWithGraphic(last ? *set.back() : *set.front());
    return key == platform::kNotFound ? key : key + 1;
}

// The two lists must be different ones: a vector cannot insert a range of its own elements.
void append(Graphics* to, const Graphics& from) {
    to->insert(to->end(), from.begin(), from.end());
}

} // namespace

void DuplicateCommands::duplicateWithOffset() {
    dupWithOffset(kDuplicateOffset);
    // Runs after dupWithOffset has released its hold on the window's syncing.
    flushDeferredPanelSync();
}

void DuplicateCommands::duplicateInPlace() {
    dupWithOffset({0, 0});
    flushDeferredPanelSync();
}

// Does nothing without a document. With an empty selection it makes no copies but still sets the
// undo name.
void DuplicateCommands::dupWithOffset(Point offset) {
    if (view.document() == nullptr)
        return;
    // On a large drawing the copies, and the walls among them looking for mates, take a while.
    const platform::WorkProgress work(localizedAppString("Duplicating the graphics…"));
    const Graphics ordered = view.orderedSelectedGraphics();
    // One graphic off the active layer is enough to send the whole selection through
    // multiLayerDupWithOffset, including the graphics that are on the active layer.
    const bool otherLayer =
        std::any_of(ordered.begin(), ordered.end(), [&view = view](const Ref<VLDGraphic>& graphic) {
            return graphic->graphicLayer() != view.document()->activeLayer();
        });
    if (otherLayer) {
        multiLayerDupWithOffset(offset);
    } else {
        // The window is fetched once so that the hold is released on the same window that took it;
        // each push needs its pop.
        CanvasWindow* window = view.canvasWindow();
        if (window)
            window->pushHoldOffSync(kHoldOffBoth);
        if (!ordered.empty()) {
            const Graphics set = view.pasteboardPromises().expandToIncludeContainedText(ordered);
            // The place comes from the selection itself, not from the expanded set, so text added
            // by the expansion has no say in where the copies go.
            const Graphics batch =
                BatchPlacer{view, *view.document()}.place(set, indexAbove(view, ordered, true), offset);
            checkAndSnapConnectors(batch);
            view.clearSelection();
            view.selectGraphics(batch);
        }
        if (window)
            window->popHoldOffSync();
    }
    view.setUndoActionName("Duplicate");
}

void DuplicateCommands::multiLayerDupWithOffset(Point offset) {
    const Graphics ordered = view.orderedSelectedGraphics();
    if (ordered.empty() || view.document() == nullptr)
        return;
    // Runs of graphics on one layer; the ordered selection keeps each layer's graphics together.
    std::vector<Graphics> runs;
    for (const Ref<VLDGraphic>& graphic : ordered) {
        // Each graphic is compared with the last one of the newest run: layers A, A, B give the
        // runs {A, A} and {B}. A run receives a graphic as soon as it is made, so front and back
        // are valid on each.
        if (runs.empty() || runs.back().back()->graphicLayer() != graphic->graphicLayer())
            runs.emplace_back();
        runs.back().push_back(graphic);
    }
    // Recorded before the first switch of layer, because the loop below changes layer states and
    // they are put back from this record.
    const platform::PlistArray initial = VLDDocument::recordLayerStates(view.document()->layers());
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushHoldOffSync(kHoldOffBoth);
    Graphics result;
    LayerSwitches switches;
    for (const Graphics& run : runs) {
        // The switch has to come before the copies are placed: insertPreparedGraphics is given an
        // index but no layer, and works on the active one.
        view.switchToLayerOfGraphic(*run.front(), &switches);
        const Graphics batch = BatchPlacer{view, *view.document()}.place(
            view.pasteboardPromises().expandToIncludeContainedText(run), indexAbove(view, run, true), offset);
        append(&result, batch);
        checkAndSnapConnectors(batch);
    }
    // Layer states return to what they were before the copies of all runs are selected together.
    view.document()->setValuesForLayersWithRecordArray(initial);
    view.clearSelection();
    view.selectGraphics(result);
    if (window)
        window->popHoldOffSync();
}

// The counts include the originals, which fill the first cell. With 3 columns 50 apart and 2 rows
// 40 apart, five batches go to (50, 0), (100, 0), (0, 40), (50, 40) and (100, 40). A count below 1
// in either direction makes no copies and leaves nothing selected.
void DuplicateCommands::performArrayDup(std::int64_t xCopies, double xOffset, std::int64_t yCopies,
                                        double yOffset) {
    if (view.document() == nullptr)
        return;
    const Graphics set =
        view.pasteboardPromises().expandToIncludeContainedText(view.orderedSelectedGraphics());
    // Worked out once, from the first graphic of the set. Each batch goes in at this same index,
    // so later batches lie below earlier ones.
    const std::size_t index = indexAbove(view, set, false);
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushHoldOffSync(kHoldOffBoth);
    view.clearSelection();
    Graphics result;
    if (!set.empty() && xCopies >= 1 && yCopies >= 1) {
        const BatchPlacer placer{view, *view.document()};
        double y = 0;
        for (std::int64_t i = 0; i < yCopies; ++i, y += yOffset) {
            double x = 0;
            for (std::int64_t j = 0; j < xCopies; ++j, x += xOffset) {
                // The originals stand here. Skipping still runs the loop's increments, so the next
                // column starts at xOffset.
                if (i == 0 && j == 0)
                    continue;
                append(&result, placer.place(set, index, {x, y}));
                view.clearSelection();
            }
        }
    }
    if (window)
        window->popHoldOffSync();
    checkAndSnapConnectors(result);
    view.selectGraphics(result);
    view.setUndoActionName("Duplicate Array");
}

// Here copies counts the new batches alone, without the originals. With relative set, the vector
// to each place on the circle is an offset from where the original lies; otherwise it is where the
// centre of each copy ends up. For centre (200, 200), radius 100, start 0 and step 90 degrees, the
// vectors are (300, 200), (200, 300) and (100, 200).
void DuplicateCommands::performPolarDup(std::int64_t copies, double radius, double startDegrees,
                                        double stepDegrees, Point center, bool relative, bool spin) {
    if (view.document() == nullptr)
        return;
    const Graphics set =
        view.pasteboardPromises().expandToIncludeContainedText(view.orderedSelectedGraphics());
    const std::size_t index = indexAbove(view, set, false);
    double angle = degreesToRadians(startDegrees);
    view.clearSelection();
    Graphics result;
    const BatchPlacer placer{view, *view.document()};
    for (std::int64_t k = 0; k < copies && !set.empty(); ++k) {
        // Placed without an offset, since the copies may first have to be centred on the origin.
        // With spin, place uses the rotation copies, so graphics that cannot be turned are
        // converted before the turn below.
        const Graphics batch = placer.place(set, index, {0, 0}, spin);
        // Each graphic is brought to the origin by its own centre, so the graphics of one batch
        // come to share a centre and do not keep their arrangement. The move that follows then
        // puts that centre at the vector.
        if (!relative)
            for (const Ref<VLDGraphic>& graphic : batch) {
                const Point c = graphic->nativeCenterGraphic();
                graphic->didChange();
                graphic->transformGraphicAndGradientFill(
                    VLDAffineTrans(platform::AffineTransform::translation(-c.x, -c.y)));
                graphic->didChange();
            }
        const Point vector{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
        if (!isZero(vector))
            placer.move(batch, vector);
        // Turned by the full angle of its place, start included: a start of 30 and a step of 90
        // degrees turn the first copies by 30 and the next by 120.
        if (spin)
            for (const Ref<VLDGraphic>& graphic : batch)
                transformAboutCenter(*graphic, platform::AffineTransform::rotationByRadians(angle));
        view.clearSelection();
        append(&result, batch);
        angle = normalizedAngle(angle + degreesToRadians(stepDegrees));
    }
    checkAndSnapConnectors(result);
    view.selectGraphics(result);
    view.setUndoActionName("Duplicate Polar");
}

// Each batch is copied afresh from the originals, so offset, turn and scale build up in variables
// instead of in the copies. With dx 10, dy 0, scale 0.5 and 15 degrees, three batches lie 10, 20
// and 30 along, turned by 15, 30 and 45 degrees and scaled by 0.5, 0.25 and 0.125.
void DuplicateCommands::performLinearDup(std::int64_t copies, double dx, double dy, double scale,
                                         double rotationDegrees) {
    if (view.document() == nullptr)
        return;
    const Graphics set =
        view.pasteboardPromises().expandToIncludeContainedText(view.orderedSelectedGraphics());
    const std::size_t index = indexAbove(view, set, false);
    view.clearSelection();
    Graphics result;
    const BatchPlacer placer{view, *view.document()};
    Point position{0, 0};
    double rotation = rotationDegrees;
    double factor = scale;
    for (std::int64_t k = 0; k < copies && !set.empty(); ++k) {
        position = position + Point{dx, dy};
        // Decides both the angle used and the kind of copy: graphics are converted for rotation
        // only when the batch really turns.
        const bool turns = std::abs(rotation) > kLinearRotationThreshold;
        const double used = turns ? rotation : 0;
        const Graphics batch = placer.place(set, index, position, turns);
        view.clearSelection();
        platform::AffineTransform change = platform::AffineTransform::rotationByDegrees(used);
        change.appendTransform(platform::AffineTransform::scaling(factor, factor));
        for (const Ref<VLDGraphic>& graphic : batch)
            transformAboutCenter(*graphic, change);
        append(&result, batch);
        // Goes on from the angle used, so steps under the threshold do not add up: at 0.3 degrees
        // each batch tries 0.3 again and none turns.
        rotation = used + rotationDegrees;
        factor *= scale;
    }
    checkAndSnapConnectors(result);
    view.selectGraphics(result);
    view.setUndoActionName("Duplicate Linear");
}

// Puts a copy of the selection on top of each given layer, in the same position. Unlike the other
// commands here it leaves the originals selected, and the active layer is the same afterwards as
// before.
void DuplicateCommands::performLayerDupToLayers(const std::vector<Ref<VLDLayer>>& layers) {
    if (view.document() == nullptr)
        return;
    const Graphics set =
        view.pasteboardPromises().expandToIncludeContainedText(view.orderedSelectedGraphics());
    VLDLayer* active = view.document()->activeLayer();
    const bool scaled = view.document()->independentLayerScales();
    // The originals carry their layer's scale while they are copied, and duplicateOf passes it on,
    // so the copies have it when they are inserted. It is removed from both once the last layer is
    // done.
    if (scaled)
        setTravelingScaleDictionariesFromLayers(set);
    Graphics copies;
    for (const Ref<VLDLayer>& layer : layers) {
        view.document()->setActiveLayer(layer.get());
        Graphics batch = dupGraphics(set);
        PasteCommands(view).newPasteIDsWithArray(batch);
        // The index is one past the layer's last graphic, read anew for each layer.
        view.document()->insertPreparedGraphics(batch, layer->layerGraphics().size());
        append(&copies, batch);
    }
    if (scaled) {
        clearTravelingScaleDictionariesForGraphics(set);
        clearTravelingScaleDictionariesForGraphics(copies);
    }
    view.clearSelection();
    view.document()->setActiveLayer(active);
    checkAndSnapConnectors(copies);
    view.selectGraphics(set);
    view.setUndoActionName("Duplicate To Layers");
}

DuplicateCommands::Graphics DuplicateCommands::duplicateOnOwnLayers(const Graphics& set) {
    // Each copy is tagged on its own and goes in directly above the graphic its original's key index names
    // (the original, or the text laid out in it), or on top where that index is unknown; later copies above
    // one graphic come below earlier ones, as inserting each in turn just above it leaves them.
    struct Placed {
        VLDLayer* layer;
        // The graphic itself rather than its index, which would shift as copies go in. Null sends
        // the copy to the top of its layer.
        const VLDGraphic* key;
        Ref<VLDGraphic> copy;
    };
    std::vector<Placed> placed;
    bool eachInTurn = false;
    for (const Ref<VLDGraphic>& original : set) {
        VLDLayer* layer = layerOf(*original);
        Ref<VLDGraphic> copy = duplicateOf(*original);
        if (!copy || layer == nullptr)
            continue;
        copy->setGraphicDocument(view.document());
        PasteCommands(view).newPasteIDsWithArray({copy});
        // Nothing is inserted during this loop, so each index refers to the layer's list as it was
        // at the start.
        const std::size_t key = view.keyIndexWithGraphic(*original);
        const Graphics& list = layer->layerGraphics();
        // A guide line goes to the guides layer, and a copy needs a graphic of the layer to go in beside.
        eachInTurn = eachInTurn || copy->isGuideLine() || list.empty();
        placed.push_back({layer, key < list.size() ? list[key].get() : nullptr, std::move(copy)});
    }
    Graphics copies;
    for (const Placed& one : placed)
        copies.push_back(one.copy);
    if (eachInTurn) {
        for (const Placed& one : placed) {
            const Graphics& list = one.layer->layerGraphics();
            // Looked up anew for each copy because earlier insertions may have moved the key
            // graphic. An unknown key is cut down to the list's size, which puts the copy on top.
            const std::size_t key = one.key ? one.key->graphicLayerIndex() : platform::kNotFound;
            // The active layer is left changed here; duplicateDragWithEvent sets it back.
            view.document()->setActiveLayer(one.layer);
            view.document()->insertPreparedGraphics(
                {one.copy}, std::min(key == platform::kNotFound ? key : key + 1, list.size()));
        }
        return copies;
    }
    // Each layer's copies go in in one pass over its list: one at a time, each would move every graphic
    // above it.
    std::vector<VLDLayer*> layers;
    // Copies grouped by layer and then by the graphic they go above. The maps have no useful
    // order, so layers keeps the layers as first met and the walk over each list gives the order
    // of the graphics.
    std::unordered_map<const VLDLayer*, std::unordered_map<const VLDGraphic*, Graphics>> above;
    std::unordered_map<const VLDLayer*, Graphics> onTop;
    for (const Placed& one : placed) {
        if (above.count(one.layer) == 0 && onTop.count(one.layer) == 0)
            layers.push_back(one.layer);
        if (one.key)
            above[one.layer][one.key].push_back(one.copy);
        else
            onTop[one.layer].push_back(one.copy);
    }
    for (VLDLayer* layer : layers) {
        std::unordered_map<const VLDGraphic*, Graphics>& copiesAbove = above[layer];
        const Graphics& list = layer->layerGraphics();
        std::vector<GraphicReplacement> runs;
        for (const Ref<VLDGraphic>& graphic : list) {
            const auto found = copiesAbove.find(graphic.get());
            if (found == copiesAbove.end())
                continue;
            // The graphic is replaced by itself followed by its copies, the latest lowest: copies
            // c1 and c2 above g give g, c2, c1, the same as inserting c1 and then c2 directly
            // above g.
            GraphicReplacement run{{graphic}, {graphic}};
            run.in.insert(run.in.end(), found->second.rbegin(), found->second.rend());
            runs.push_back(std::move(run));
        }
        if (const auto top = onTop.find(layer); top != onTop.end()) {
            // Copies for the top join the run of the layer's last graphic, and one is made if it
            // has none, so that no graphic is named by two runs. The list has a last graphic here,
            // since an empty one takes the path above.
            if (runs.empty() || runs.back().out.front() != list.back())
                runs.push_back({{list.back()}, {list.back()}});
            runs.back().in.insert(runs.back().in.end(), top->second.begin(), top->second.end());
        }
        view.document()->replacePreparedGraphics(*layer, GraphicReplacementRuns::of(runs));
    }
    return copies;
}

// Makes the copies exactly over the originals and passes the selection to them; neither event is
// read.
void DuplicateCommands::duplicateDragWithEvent(const platform::Event&, const platform::Event&) {
    if (view.document() == nullptr)
        return;
    const Graphics set =
        view.pasteboardPromises().expandToIncludeContainedText(view.orderedSelectedGraphics());
    if (set.empty())
        return;
    view.setOptionDraggingOriginalGraphics(set);
    view.setOptionDraggingWentOffscreen(false);
    static constexpr std::int32_t kPerLayerModes[] = {4, 7, 9, 11, 13};
    const std::int32_t mode = view.document()->layerSelect();
    VLDLayer* active = view.document()->activeLayer();
    // Copies stay on their originals' layers when the mode is one of these and at least one
    // graphic is off the active layer. Otherwise they all go into the active layer, whichever
    // layers the originals are on.
    const bool perLayer =
        std::find(std::begin(kPerLayerModes), std::end(kPerLayerModes), mode) != std::end(kPerLayerModes) &&
        std::any_of(set.begin(), set.end(),
                    [active](const Ref<VLDGraphic>& graphic) { return layerOf(*graphic) != active; });
    Graphics copies;
    if (perLayer) {
        copies = duplicateOnOwnLayers(set);
        view.document()->setActiveLayer(active);
    } else {
        copies = dupGraphics(set);
        const std::size_t key = view.keyIndexWithGraphic(*set.front());
        const std::size_t count = active ? active->layerGraphics().size() : 0;
        PasteCommands(view).newPasteIDsWithArray(copies);
        // The index is limited to the active layer's length, because the first graphic may be on
        // another layer: key index 12 with 5 graphics in the active layer gives 5, the top.
        view.document()->insertPreparedGraphics(copies,
                                                std::min(key == platform::kNotFound ? key : key + 1, count));
    }
    view.deselectGraphics(set);
    checkAndSnapConnectors(copies);
    view.selectGraphics(copies);
    view.setUndoActionName("Drag Duplicate");
}
