#include "tools/VLDKnifeTool.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicCursorTape.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDInsertPicker.h"
#include "tools/VLDMultiKnife.h"

#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <functional>
#include <string_view>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The two tools are one routine with these parameters.
struct KnifeToolKind {
    std::function<Ref<VLDMultiKnife>(Point, VLDDocumentView&)> make;
    void (VLDDocumentView::*setOverlay)(Ref<CanvasToolOverlay>);
    // The graphics that replace graphic after the cut or insertion at the knife's focus mark; empty
    // when graphic takes neither.
    std::function<Graphics(VLDGraphic&, const VLDMultiKnife&)> operate;
    std::string_view undoName;
};

// A group runs the knife over its own members, which changes a knife's marks: it gets a copy, so that the
// marks walked here stay as they are. A group the knife did not reach into answers itself: nothing to
// put in its place.
Graphics operateOnGroup(VLDGraphic& group, const VLDMultiKnife& knife, bool insert) {
    const GraphicKnife::Copy copied = knife.copyKnife();
    if (!copied.knife)
        return {};
    Graphics result =
        insert ? group.addVertexWithGraphicKnife(*copied.knife) : group.cutWithGraphicKnife(*copied.knife);
    if (result.size() == 1 && result.front().get() == &group)
        result.clear();
    return result;
}

const KnifeToolKind& knifeKind() {
    static const KnifeToolKind kind{
        [](Point at, VLDDocumentView& view) { return platform::make<VLDMultiKnife>(at, &view); },
        &VLDDocumentView::setKnife,
        [](VLDGraphic& graphic, const VLDMultiKnife& knife) {
            if (graphic.asGroup())
                return operateOnGroup(graphic, knife, false);
            const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
            return path ? path->cutWithKnife(knife.knifeCut()) : Graphics{};
        },
        "Knife Cut"};
    return kind;
}

const KnifeToolKind& insertKind() {
    static const KnifeToolKind kind{[](Point at, VLDDocumentView& view) -> Ref<VLDMultiKnife> {
                                        return platform::make<VLDInsertPicker>(at, &view);
                                    },
                                    &VLDDocumentView::setInsertPicker,
                                    [](VLDGraphic& graphic, const VLDMultiKnife& knife) {
                                        if (graphic.asGroup())
                                            return operateOnGroup(graphic, knife, true);
                                        auto* path = dynamic_cast<VLDBezier*>(&graphic);
                                        const auto* picker = dynamic_cast<const VLDInsertPicker*>(&knife);
                                        return path && picker
                                                   ? path->addVertexWithInsertPicker(picker->insertion())
                                                   : Graphics{};
                                    },
                                    "Insert Vertex"};
    return kind;
}

// With a cursor mode on, the secondary cross-hairs mark the first cut points and the primary one the
// mouse. Command keeps the marks where the graphics were crossed; Option shows them without looking for a
// vertex at each.
void showCutPoints(VLDDocumentView& view, VLDMultiKnife& knife, Point mouse, std::uint64_t flags) {
    view.crossHairs().clearAllCursors();
    if (!(flags & platform::kCommandKeyFlag))
        knife.checkForCutIntersections();
    const VLDMultiKnife::CutMarks& marks = knife.cutMarks();
    const std::size_t shown = std::min(marks.size(), VLDDocumentView::kCursorSlots - 1);
    for (std::size_t i = 0; i < shown; ++i) {
        VLDCutMark& mark = *marks[i];
        if (!(flags & platform::kOptionKeyFlag)) {
            mark.checkForCutVertex();
            view.checkAndUpdateCursor(i + 1, mark.cutPoint());
            mark.setCutVertex(-1);
        } else {
            view.checkAndUpdateCursor(i + 1, mark.cutPoint());
        }
    }
    view.checkAndUpdateCursor(0, mouse);
}

// The line follows the mouse until the release; false when the window lost the focus or closed first.
bool trackKnifeLine(VLDDocumentView& view, VLDMultiKnife& knife, const platform::Event& press) {
    if (press.type() == platform::EventType::leftMouseUp)
        return true;
    platform::EventSource* events = view.eventSource();
    if (events == nullptr)
        return false;
    GraphicCursorTape* tape = view.document() ? view.document()->vldTape() : nullptr;
    while (true) {
        const std::optional<platform::Event> next =
            events->nextEvent(platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask);
        if (!next || next->type() == platform::EventType::leftMouseUp) {
            knife.invalidateVisibleBounds();
            return next.has_value();
        }
        const Point point = view.checkEdgesAndGetPointFromEvent(*next);
        if (tape && tape->showCursorTape())
            tape->loadCursorTapePoint(point);
        knife.invalidateVisibleBounds();
        knife.movePointAtIndex(1, point);
        knife.runIntersectCheckWithFlags(next->modifierFlags());
        knife.invalidateVisibleBounds();
        if (view.cursorMode() != 0)
            showCutPoints(view, knife, point, next->modifierFlags());
    }
}

// Puts pieces where graphic stood, each under the ones before it, and answers what to select.
Graphics placePieces(VLDDocumentView& view, VLDDocument& document, const Ref<VLDGraphic>& graphic,
                     const Graphics& pieces) {
    const std::size_t index = graphic->graphicLayerIndex();
    VLDGraphic* text = graphic->textContained();
    view.deselectGraphic(graphic);
    if (text && pieces.size() == 1 && pieces.front()->acceptsTextInsert()) {
        // The one piece takes the text over.
        view.replaceGraphic(graphic, pieces.front());
        return pieces;
    }
    // Otherwise a text stays, as a graphic of its own, at the cut graphic's place.
    const Ref<VLDGraphic> textCopy = text ? text->copy() : nullptr;
    document.removeGraphic(graphic);
    if (textCopy)
        document.insertGraphic(textCopy, index);
    for (const Ref<VLDGraphic>& piece : pieces) {
        if (auto* path = dynamic_cast<VLDBezier*>(piece.get()))
            path->setLastTickledVertex(0);
        document.insertGraphic(piece, index);
    }
    return pieces;
}

// Cuts or inserts at every mark in turn; marks found later on a graphic already cut move onto its
// pieces first.
void operateAlongMarks(VLDDocumentView& view, VLDMultiKnife& knife, const KnifeToolKind& kind) {
    VLDDocument* document = view.document();
    if (document == nullptr)
        return;
    VLDDocumentView::LayerSwitches switches;
    // The count is read anew after each mark: a recut can change the marks.
    for (std::size_t i = 0; i < knife.cutMarks().size(); ++i) {
        knife.prepForCutMark(i);
        const Ref<VLDGraphic> graphic = Ref<VLDGraphic>::retaining(knife.graphicToCut());
        // A mark left on a graphic already cut away would put its pieces in a second time.
        if (!graphic || graphic->graphicLayer() == nullptr)
            continue;
        view.switchToLayerOfGraphic(*graphic, &switches);
        const Graphics pieces = kind.operate(*graphic, knife);
        if (pieces.empty())
            continue;
        view.selectGraphics(placePieces(view, *document, graphic, pieces));
        document->undoManager()->setActionName(localizedAppString(kind.undoName));
        knife.finishCutMarkWithNewGraphics(pieces);
    }
    view.restoreLayerStates(switches);
}

void runKnifeTool(VLDDocumentView& view, const platform::Event& event, const KnifeToolKind& kind) {
    const Point start = view.convertPointFromWindow(event.locationInWindow());
    const Ref<VLDMultiKnife> knife = kind.make(start, view);
    (view.*kind.setOverlay)(knife);
    const bool released = trackKnifeLine(view, *knife, event);
    view.crossHairs().clearAllCursors();
    if (released && knife->haveCutPoint() && !knife->cutMarks().empty()) {
        operateAlongMarks(view, *knife, kind);
        (view.*kind.setOverlay)(nullptr);
        view.resetToolSelection();
    } else {
        (view.*kind.setOverlay)(nullptr);
    }
    if (const platform::EventSource* events = view.eventSource(); events && view.cursorMode() != 0)
        view.checkAndUpdateCursor(0, view.convertPointFromWindow(events->mouseLocation()));
    flushDeferredPanelSync();
}

} // namespace

void knifeWithEvent(VLDDocumentView& view, const platform::Event& event) {
    runKnifeTool(view, event, knifeKind());
}

void bezInsertPointWithEvent(VLDDocumentView& view, const platform::Event& event) {
    runKnifeTool(view, event, insertKind());
}

void installKnifeTools(bool install) {
    static CanvasPressTool<knifeWithEvent> knife;
    static CanvasPressTool<bezInsertPointWithEvent> insertVertex;
    installCanvasToolHooks(CanvasTool::knife, install ? &knife : nullptr);
    installCanvasToolHooks(CanvasTool::insertVertex, install ? &insertVertex : nullptr);
}
