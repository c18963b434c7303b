// Duplicate, Duplicate in Place, the option-drag duplicate and the repetitions of the duplicate array
// panel: each makes its copies with dupGraphics, gives them new tags, inserts them just above the
// originals and selects them.
#include "canvas/VLDDocumentView.h"

#include "annotations/VLDConnector.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = VLDDocumentView::Graphics;

// Passed by duplicateWithOffset alone; duplicateInPlace passes zero, which makes the placer skip
// the move.
constexpr Point kDuplicateOffset{20, 20};
// A linear step turning by this many degrees or fewer turns no copy.
constexpr double kLinearRotationThreshold = 0.5;

// The comparison is exact on purpose: just a true zero vector skips the move, and however small
// another vector is, it still registers an undoable one.
bool isZero(Point vector) {
    return vector.x == 0 && vector.y == 0;
}

// Null when the graphic is on no layer or on another kind of GraphicLayer, so callers that use the
// layer must check it first.
VLDLayer* layerOf(const VLDGraphic& graphic) {
    return dynamic_cast<VLDLayer*>(graphic.graphicLayer());
}

// The graphic turned, scaled or both about its own native centre, between two changes.
void transformAboutCenter(VLDGraphic& graphic, const platform::AffineTransform& change) {
    // The centre is read once, before anything changes, because both translations need the same
    // point. With centre (10, 20) and a scaling by 2, the point (12, 20) goes to (2, 0), then (4,
    // 0), then (14, 20), while the centre itself stays put.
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
    // Tracks the scale whose list is held in runList. Graphics without a layer or scale are
    // skipped and do not end the run, so the list is rebuilt only when a different scale object
    // turns up.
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

void clearTravelingScaleDictionariesForGraphics(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->setTravelingScaleDictionary({});
}

// Makes one detached copy that belongs to no selection yet. The result is null when the graphic
// gives no copy, and the callers then drop it, so a batch can be shorter than the set it was made
// from.
Ref<VLDGraphic> duplicateOf(const VLDGraphic& original) {
    Ref<VLDGraphic> copy = original.copyIncludingConnections();
    if (!copy)
        return copy;
    copy->setSelected(false);
    // Hands on the scale that performLayerDupToLayers puts on the originals beforehand; with none
    // set, the copy's own value is left alone.
    if (!original.travelingScaleDictionary().isNull())
        copy->setTravelingScaleDictionary(original.travelingScaleDictionary());
    copy->unlockForDuplicate();
    return copy;
}

} // namespace

// The copies keep the order of the originals, but positions need not match, since an original
// without a copy leaves no gap. The copies are not in the document until the caller inserts them.
Graphics VLDDocumentView::dupGraphics(const Graphics& graphics) {
    Graphics copies;
    copies.reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (Ref<VLDGraphic> copy = duplicateOf(*graphic))
            copies.push_back(std::move(copy));
    return copies;
}

// Used for copies that are about to be turned. A graphic that cannot take a rotation but names a
// class to convert to is replaced by its converted graphics, which may be several or none, so
// nothing may pair the result with the originals by index.
Graphics VLDDocumentView::dupGraphicsForRotation(const Graphics& graphics) {
    Graphics copies;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->conversionClassForRotation().empty() && !graphic->acceptsRotationTransform()) {
            for (Ref<VLDGraphic>& converted : graphic->convertForRotation())
                if (converted)
                    copies.push_back(std::move(converted));
            // Converted graphics do not pass through duplicateOf, so its changes to selection,
            // travelling scale and lock are not applied to them here.
            continue;
        }
        if (Ref<VLDGraphic> copy = duplicateOf(*graphic))
            copies.push_back(std::move(copy));
    }
    return copies;
}

// Call this after the graphics are inserted, because the connectors are registered with the layer
// found on each graphic. A group is opened to reach the connectors inside it, and these use the
// layer of the group they came from. Registration comes before the ends are snapped.
void VLDDocumentView::checkAndSnapConnectors(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        GraphicLayer* layer = graphic->graphicLayer();
        Graphics leaves;
        graphic->addIndividualGraphicsToMutableArray(&leaves);
        for (const Ref<VLDGraphic>& leaf : leaves)
            if (auto* connector = dynamic_cast<VLDConnector*>(leaf.get()); connector && layer)
                connector->registerConnectorWithLayer(*layer);
        graphic->snapConnectorEnds();
    }
}

namespace {

// One batch of copies of set inserted at index and moved by vector; the view moves it with its own
// undoable move.
struct BatchPlacer {
    // Held by reference, so a placer must not outlive the command that builds it.
    VLDDocumentView& view;
    VLDDocument& document;

    Graphics place(const Graphics& set, std::size_t index, Point vector, bool forRotation = false) const {
        Graphics batch =
            forRotation ? VLDDocumentView::dupGraphicsForRotation(set) : VLDDocumentView::dupGraphics(set);
        // The order matters: the copies get their own tags before they enter the document, and
        // they are in the document before the undoable move names them. The drag and layer
        // commands keep the same order of tagging and inserting.
        view.newPasteIDsWithArray(batch);
        document.insertPreparedGraphics(batch, index);
        if (!isZero(vector))
            move(batch, vector);
        return batch;
    }

    // Moves with undo: the move registers its way back.
    void move(const Graphics& batch, Point vector) const {
        // The start is the zero point and the end is the vector, so the graphics shift by the
        // whole vector from where they stand.
        view.undoMoveSelectedGraphics(batch, Point{0, 0}, vector, nullptr);
    }
};

// The insertion index one above the last or the first graphic of set. The callers compute it once
// per set or run, before they insert any copies.
std::size_t indexAbove(const VLDDocumentView& view, const Graphics& set, bool last) {
    if (set.empty())
        return platform::kNotFound;
    const std::size_t key = view.keyIndexWithGraphic(last ? *set.back() : *set.front());
    // The not-found marker is passed on unchanged, since adding one would turn it into something
    // that no longer reads as not found.
    return key == platform::kNotFound ? key : key + 1;
}

void append(Graphics* to, const Graphics& from) {
    to->insert(to->end(), from.begin(), from.end());
}

} // namespace

void VLDDocumentView::duplicateWithOffset() {
    dupWithOffset(kDuplicateOffset);
    flushDeferredPanelSync();
}

void VLDDocumentView::duplicateInPlace() {
    dupWithOffset({0, 0});
    flushDeferredPanelSync();
}

void VLDDocumentView::dupWithOffset(Point offset) {
    if (document_ == nullptr)
        return;
    // A copy of the selection, because clearSelection and selectGraphics below change
    // orderedSelected while the graphics are still needed.
    const Graphics ordered = orderedSelected;
    // One graphic off the active layer is enough to take the route that switches layers. An empty
    // selection gives false, so it falls to the simple branch, where nothing is copied.
    const bool otherLayer =
        std::any_of(ordered.begin(), ordered.end(), [this](const Ref<VLDGraphic>& graphic) {
            return graphic->graphicLayer() != document_->activeLayer();
        });
    if (otherLayer) {
        multiLayerDupWithOffset(offset);
    } else {
        CanvasWindow* window = canvasWindow();
        // Each push is matched by the pop further down. In between, the selection is emptied and
        // filled again, and the hold covers both steps.
        if (window)
            window->pushHoldOffSync(kHoldOffBoth);
        if (!ordered.empty()) {
            const Graphics set = expandToIncludeContainedText(ordered);
            const Graphics batch =
                BatchPlacer{*this, *document_}.place(set, indexAbove(*this, ordered, true), offset);
            // Connectors are dealt with after place has inserted and moved the batch, so their
            // ends are snapped from the final positions.
            checkAndSnapConnectors(batch);
            clearSelection();
            selectGraphics(batch);
        }
        if (window)
            window->popHoldOffSync();
    }
    setUndoActionName("Duplicate");
}

void VLDDocumentView::multiLayerDupWithOffset(Point offset) {
    const Graphics ordered = orderedSelected;
    if (ordered.empty() || document_ == nullptr)
        return;
    // Runs of graphics on one layer; the ordered selection keeps each layer's graphics together.
    std::vector<Graphics> runs;
    // Neighbours with the same layer share a run: A and B on one layer followed by C on another
    // give {A, B} and {C}. A new run gets its first graphic at once, so runs.back().back() always
    // exists when it is read.
    for (const Ref<VLDGraphic>& graphic : ordered) {
        if (runs.empty() || runs.back().back()->graphicLayer() != graphic->graphicLayer())
            runs.emplace_back();
        runs.back().push_back(graphic);
    }
    // The layer states are recorded before the loop switches layers and are put back after the
    // last run, before the new selection is made.
    const platform::PlistArray initial = VLDDocument::recordLayerStates(document_->layers());
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushHoldOffSync(kHoldOffBoth);
    Graphics result;
    LayerSwitches switches;
    for (const Graphics& run : runs) {
        // The switch comes before the index is looked up and the copies are inserted, so both
        // happen with the run's own layer current.
        switchToLayerOfGraphic(*run.front(), &switches);
        const Graphics batch = BatchPlacer{*this, *document_}.place(expandToIncludeContainedText(run),
                                                                    indexAbove(*this, run, true), offset);
        // Batches are gathered and selected together at the end, so the copies from every layer
        // end up selected, not just those of the last run.
        append(&result, batch);
        checkAndSnapConnectors(batch);
    }
    document_->setValuesForLayersWithRecordArray(initial);
    clearSelection();
    selectGraphics(result);
    if (window)
        window->popHoldOffSync();
}

// The counts include the originals, which fill cell (0, 0). With 3 across by 50 and 2 down by 40,
// five batches are made, at (50, 0), (100, 0), (0, 40), (50, 40) and (100, 40). Counts of 1 by 1,
// or a count below 1, make no copies.
void VLDDocumentView::performArrayDup(std::int64_t xCopies, double xOffset, std::int64_t yCopies,
                                      double yOffset) {
    if (document_ == nullptr)
        return;
    const Graphics set = expandToIncludeContainedText(orderedSelected);
    // Taken once, so each batch goes in at the same index, right above the first original, and not
    // on top of the batch before it.
    const std::size_t index = indexAbove(*this, set, false);
    CanvasWindow* window = canvasWindow();
    if (window)
        window->pushHoldOffSync(kHoldOffBoth);
    clearSelection();
    Graphics result;
    if (!set.empty() && xCopies >= 1 && yCopies >= 1) {
        const BatchPlacer placer{*this, *document_};
        double y = 0;
        // Both offsets are running sums that start at zero; x starts again with each row.
        for (std::int64_t i = 0; i < yCopies; ++i, y += yOffset) {
            double x = 0;
            for (std::int64_t j = 0; j < xCopies; ++j, x += xOffset) {
                if (i == 0 && j == 0)
                    continue;
                append(&result, placer.place(set, index, {x, y}));
                clearSelection();
            }
        }
    }
    if (window)
        window->popHoldOffSync();
    // Runs once for all batches, when every copy is in the document and in its place.
    checkAndSnapConnectors(result);
    selectGraphics(result);
    setUndoActionName("Duplicate Array");
}

// Unlike the array's counts, copies counts new batches only. The angle starts at startDegrees and
// grows by stepDegrees. With centre (100, 100), radius 50, start 0 and step 90, the first targets
// are (150, 100), (100, 150) and (50, 100).
void VLDDocumentView::performPolarDup(std::int64_t copies, double radius, double startDegrees,
                                      double stepDegrees, Point center, bool relative, bool spin) {
    if (document_ == nullptr)
        return;
    const Graphics set = expandToIncludeContainedText(orderedSelected);
    const std::size_t index = indexAbove(*this, set, false);
    double angle = degreesToRadians(startDegrees);
    clearSelection();
    Graphics result;
    const BatchPlacer placer{*this, *document_};
    for (std::int64_t k = 0; k < copies && !set.empty(); ++k) {
        // The batch goes in unmoved, because its way to the target depends on relative. With spin,
        // graphics that cannot rotate are converted while they are copied.
        const Graphics batch = placer.place(set, index, {0, 0}, spin);
        // In absolute mode each graphic is first brought with its centre to the origin, so the
        // move below puts that centre exactly on the target. Each graphic is centred by itself, so
        // all graphics of a batch share the target. In relative mode the vector is simply added to
        // the original position.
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
        // The turn comes after the move and is about each graphic's own centre, so it does not
        // shift the graphic. It uses the full angle, start angle included.
        if (spin)
            for (const Ref<VLDGraphic>& graphic : batch)
                transformAboutCenter(*graphic, platform::AffineTransform::rotationByRadians(angle));
        clearSelection();
        append(&result, batch);
        // Normalizing keeps the angle from growing over many copies.
        angle = normalizedAngle(angle + degreesToRadians(stepDegrees));
    }
    checkAndSnapConnectors(result);
    selectGraphics(result);
    setUndoActionName("Duplicate Polar");
}

// Position, rotation and scale build up from copy to copy. With a step of (10, 0), scale 0.5 and
// rotation 30, the copies lie at 10, 20 and 30 across, turned by 30, 60 and 90 degrees, at 0.5,
// 0.25 and 0.125 of the original size.
void VLDDocumentView::performLinearDup(std::int64_t copies, double dx, double dy, double scale,
                                       double rotationDegrees) {
    if (document_ == nullptr)
        return;
    const Graphics set = expandToIncludeContainedText(orderedSelected);
    const std::size_t index = indexAbove(*this, set, false);
    clearSelection();
    Graphics result;
    const BatchPlacer placer{*this, *document_};
    Point position{0, 0};
    double rotation = rotationDegrees;
    double factor = scale;
    for (std::int64_t k = 0; k < copies && !set.empty(); ++k) {
        position = position + Point{dx, dy};
        // The magnitude is tested, so turns in the negative direction count too. Only copies that
        // really turn are made with the conversion for rotation.
        const bool turns = std::abs(rotation) > kLinearRotationThreshold;
        const double used = turns ? rotation : 0;
        const Graphics batch = placer.place(set, index, position, turns);
        clearSelection();
        platform::AffineTransform change = platform::AffineTransform::rotationByDegrees(used);
        change.appendTransform(platform::AffineTransform::scaling(factor, factor));
        for (const Ref<VLDGraphic>& graphic : batch)
            transformAboutCenter(*graphic, change);
        append(&result, batch);
        // Adding to the used angle, not the wanted one, keeps steps at or under the threshold from
        // building up: 0.4 degrees gives 0 for every copy, never 0.8 for the second.
        rotation = used + rotationDegrees;
        factor *= scale;
    }
    checkAndSnapConnectors(result);
    selectGraphics(result);
    setUndoActionName("Duplicate Linear");
}

void VLDDocumentView::performLayerDupToLayers(const std::vector<Ref<VLDLayer>>& layers) {
    if (document_ == nullptr)
        return;
    const Graphics set = expandToIncludeContainedText(orderedSelected);
    VLDLayer* active = document_->activeLayer();
    // The scales must be on the originals before dupGraphics runs, since duplicateOf carries them
    // over to the copies.
    const bool scaled = document_->independentLayerScales();
    if (scaled)
        setTravelingScaleDictionariesFromLayers(set);
    Graphics copies;
    for (const Ref<VLDLayer>& layer : layers) {
        document_->setActiveLayer(layer.get());
        Graphics batch = dupGraphics(set);
        newPasteIDsWithArray(batch);
        // The index is the layer's current count, so the copies go on at the end of its list.
        document_->insertPreparedGraphics(batch, layer->layerGraphics().size());
        append(&copies, batch);
    }
    if (scaled) {
        // Cleared from originals and copies alike once all insertions are done; until then each
        // layer's batch still takes them from the originals.
        clearTravelingScaleDictionariesForGraphics(set);
        clearTravelingScaleDictionariesForGraphics(copies);
    }
    clearSelection();
    document_->setActiveLayer(active);
    checkAndSnapConnectors(copies);
    // The originals are selected again here, unlike in the other commands, which select the
    // copies.
    selectGraphics(set);
    setUndoActionName("Duplicate To Layers");
}

void VLDDocumentView::duplicateDragWithEvent(const platform::Event&, const platform::Event&) {
    if (document_ == nullptr)
        return;
    const Graphics set = expandToIncludeContainedText(orderedSelected);
    if (set.empty())
        return;
    // The expanded set is remembered, so text that was added to the selection counts among the
    // originals too.
    optionDraggingOriginals_ = set;
    optionDraggingWentOffscreen_ = false;
    static constexpr std::int32_t kPerLayerModes[] = {4, 7, 9, 11, 13};
    const std::int32_t mode = document_->layerSelect();
    VLDLayer* active = document_->activeLayer();
    // Copies go to their originals' layers only in one of the listed modes, and only when some
    // graphic lies off the active layer. Otherwise all copies go to the active layer.
    const bool perLayer =
        std::find(std::begin(kPerLayerModes), std::end(kPerLayerModes), mode) != std::end(kPerLayerModes) &&
        std::any_of(set.begin(), set.end(),
                    [active](const Ref<VLDGraphic>& graphic) { return layerOf(*graphic) != active; });
    Graphics copies;
    if (perLayer) {
        for (const Ref<VLDGraphic>& original : set) {
            VLDLayer* layer = layerOf(*original);
            Ref<VLDGraphic> copy = duplicateOf(*original);
            // An original without a copy or a layer is passed over, and the drag goes on with the
            // rest.
            if (!copy || layer == nullptr)
                continue;
            copy->setGraphicDocument(document_);
            const std::size_t key = keyIndexWithGraphic(*original);
            // The minimum keeps the index within the layer's count, also when the lookup found
            // nothing and passes its marker on.
            const std::size_t index =
                std::min(key == platform::kNotFound ? key : key + 1, layer->layerGraphics().size());
            document_->setActiveLayer(layer);
            const Graphics one{copy};
            newPasteIDsWithArray(one);
            document_->insertPreparedGraphics(one, index);
            copies.push_back(copy);
        }
        document_->setActiveLayer(active);
    } else {
        copies = dupGraphics(set);
        const std::size_t key = keyIndexWithGraphic(*set.front());
        // With no active layer the count is 0, which also caps the index at 0.
        const std::size_t count = active ? active->layerGraphics().size() : 0;
        newPasteIDsWithArray(copies);
        document_->insertPreparedGraphics(copies,
                                          std::min(key == platform::kNotFound ? key : key + 1, count));
    }
    deselectGraphics(set);
    checkAndSnapConnectors(copies);
    selectGraphics(copies);
    setUndoActionName("Drag Duplicate");
}
