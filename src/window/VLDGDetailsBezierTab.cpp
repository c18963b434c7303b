/*
 * Shows one vertex of a bezier path in the drawer and turns edits of its fields into undoable
 * changes. Loading takes the vertex last picked on the bezier, reports its position and control
 * points, rebuilds the type popup and marks the vertex on the canvas. Edits then take two routes:
 * coordinate fields act on the number the tab displays, while types and operations work the vertex
 * out from the bezier again and hand the document a changed copy to swap in. A vertex number
 * serves directly as an element index, whereas the segment ending at that vertex has an index one
 * lower.
 */
#include "window/VLDGDetailsBezierTab.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "geometry/SegmentShape.h"
#include "geometry/SegmentTypes.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/VLDBezier.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"

#include "platform/BezierPath.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kBezierSegmentUndo = "Change Bezier Segment";

// The type items carry their codes as tags; the operation items 1022 and 1023.
void fillTypeItems(platform::PopUpButton& popup) {
    // The loop relies on the type codes being consecutive from start to zero curve. A code without
    // a name still gets an item, with an empty title, so its tag can be found.
    for (int code = kSegmentTypeStart; code <= kSegmentTypeZeroCurve; ++code) {
        popup.addItemWithTitle(segmentTypeName(code, true).value_or(""));
        popup.itemAtIndex(popup.numberOfItems() - 1)->setTag(code);
    }
}

// Looks the item up by tag, not by position, because positions say nothing about the code. A popup
// without that code is left as it is.
void enableTypeItem(platform::PopUpButton& popup, int code) {
    if (platform::MenuItem* item = popup.menu().itemWithTag(code))
        item->setEnabled(true);
}

// The document registered the swap; the step takes the tab's name.
void nameUndo(VLDDocument& document) {
    if (platform::UndoManager* manager = document.undoManager())
        manager->setActionName(localizedAppString(kBezierSegmentUndo));
}

} // namespace

VLDGDetailsBezierTab::VLDGDetailsBezierTab(VLDGDetailsDrawer& owner, VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {
    // Done once: later loads only switch these items on and off, and add or remove the operation
    // items behind them.
    fillTypeItems(*tab.type);
}

// Reads the number back from the field, not from the bezier, so it can be out of step with the
// path. A caller that indexes the path with it has to check the range, as endAction does.
int VLDGDetailsBezierTab::shownVertex() const {
    return static_cast<int>(tab.number->doubleValue());
}

bool VLDGDetailsBezierTab::bezierLoadTabViewForGraphic(VLDGraphic& graphic) {
    auto* bezier = dynamic_cast<VLDBezier*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    const Ref<BezierPath> path = bezier ? bezier->bezPath() : nullptr;
    if (!path || !details)
        return false;
    const std::int64_t n = segmentCountOfPath(path.get());
    const std::int64_t v = shownVertexOf(*bezier);
    const bool closed = pathIsExplicitlyClosed(*path);
    // On a closed path vertex 0 and vertex n coincide, so the stepper leaves 0 out.
    tab.stepperMinimum = closed ? 1 : 0;
    tab.stepperMaximum = n;
    tab.stepper = v;
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    // The numeric value matters as much as the text, since shownVertex reads it for the coordinate
    // actions.
    tab.number->setDoubleValue(static_cast<double>(v));
    tab.number->setStringValue(std::to_string(v));
    tab.count->setDoubleValue(static_cast<double>(n));
    tab.count->setStringValue(std::to_string(n));
    tab.count->setTextColor(color);
    // Old marks go before the new one is added at the end, otherwise stepping from vertex 2 to
    // vertex 3 would leave both marked.
    bezier->clearAllHighlighters();
    VLDHighlighter highlighter{v, true, false, false};
    // Control fields start out unavailable, which is how they stay for vertex 0, for straight
    // segments and for a close. The curved branch below switches them on again.
    for (platform::TextField* field : {tab.xC1.get(), tab.yC1.get(), tab.xC2.get(), tab.yC2.get()}) {
        field->setStringValue(notAvailableString());
        field->setToolTip({});
        field->setEnabled(false);
    }
    // Floored at 0 before the cast, because a negative vertex would become a huge unsigned index.
    const int type = bezSegTypeAtIndex(*path, static_cast<std::size_t>(std::max<std::int64_t>(v, 0)));
    enableTypeBezPath(*path, v, *tab.type);
    // The segment that ends at vertex v has index v - 1: vertex 3 ends segment 2. For vertex 0 the
    // first segment is taken and its start point is used below.
    const VLDBezSegment segment(path.get(), static_cast<int>(std::max<std::int64_t>(v - 1, 0)));
    const GraphicLayer* layer = graphic.graphicLayer();
    if (v != 0) {
        details->reportAcross(tab.xEnd.get(), segment.end().x, layer);
        details->reportDown(tab.yEnd.get(), segment.end().y, layer);
        if (type == kSegmentTypeClose) {
            // A close leads back to an earlier point, so the mark moves to the index found there.
            // If none is found it stays on v.
            const std::size_t back = closeIndexBackFromIndex(*path, static_cast<std::size_t>(v));
            if (back != platform::kNotFound)
                highlighter.hIndex = static_cast<std::int64_t>(back);
        } else if (segment.curved()) {
            details->reportAcross(tab.xC1.get(), segment.control1().x, layer);
            details->reportDown(tab.yC1.get(), segment.control1().y, layer);
            details->reportAcross(tab.xC2.get(), segment.control2().x, layer);
            details->reportDown(tab.yC2.get(), segment.control2().y, layer);
            highlighter.hControl1 = true;
            highlighter.hControl2 = true;
            for (platform::TextField* field : {tab.xC1.get(), tab.yC1.get(), tab.xC2.get(), tab.yC2.get()})
                field->setEnabled(true);
        }
    } else {
        // No segment ends at vertex 0, so its position comes from the start of the first segment.
        details->reportAcross(tab.xEnd.get(), segment.start().x, layer);
        details->reportDown(tab.yEnd.get(), segment.start().y, layer);
    }
    for (platform::TextField* field :
         {tab.xEnd.get(), tab.yEnd.get(), tab.xC1.get(), tab.yC1.get(), tab.xC2.get(), tab.yC2.get()})
        field->setTextColor(color);
    // Added after the branches above, once its index and control flags are final.
    bezier->addHighlighter(highlighter);
    drawer.invalidateGraphic(graphic);
    return true;
}

// Brings the menu back to plain, disabled type items, then enables what the segment at the vertex
// can become and appends its operations. It runs on each load, so without the clean-up the
// operations of earlier vertices would pile up.
void VLDGDetailsBezierTab::enableTypeBezPath(const BezierPath& path, std::int64_t vertex,
                                             platform::PopUpButton& popup) {
    platform::Menu& menu = popup.menu();
    // Automatic enabling would override the item states set by hand below.
    menu.setAutoenablesItems(false);
    // Runs from the back so that a removal shifts only items already visited. Testing before the
    // decrement also keeps the unsigned index from wrapping on an empty menu.
    for (std::size_t i = menu.numberOfItems(); i-- > 0;) {
        platform::MenuItem* item = menu.itemAtIndex(i);
        if (item->isSeparatorItem() || item->tag() == kOperationTag || item->tag() == kDeleteTag)
            menu.removeItem(item);
        else
            item->setEnabled(false);
    }
    const std::int64_t count = path.elementCount();
    const std::size_t v = static_cast<std::size_t>(std::max<std::int64_t>(vertex, 0));
    const int type = bezSegTypeAtIndex(path, v);
    bool drop = false;
    bool split = false;
    bool remove = false;
    bool join = false;
    switch (type) {
    case kSegmentTypeLine:
        enableTypeItem(popup, kSegmentTypeLinear);
        drop = split = remove = true;
        break;
    case kSegmentTypeCurve:
        for (int code : {kSegmentTypeLine, kSegmentTypeLinear, kSegmentTypeStutter})
            enableTypeItem(popup, code);
        drop = split = remove = true;
        // Delete needs two curves in a row, this one and the one after it.
        join = vertex < count && bezSegTypeAtIndex(path, v + 1) == kSegmentTypeCurve;
        break;
    case kSegmentTypeClose:
        // A close can be dropped only at the tail of the path. With 6 elements that means vertex
        // 5, or vertex 4 when element 5 is a join.
        drop = vertex == count - 1 ||
               (vertex == count - 2 && bezSegTypeAtIndex(path, v + 1) == kSegmentTypeJoin);
        break;
    case kSegmentTypeLinear:
        enableTypeItem(popup, kSegmentTypeLine);
        enableTypeItem(popup, kSegmentTypeStutter);
        drop = split = remove = true;
        break;
    case kSegmentTypeStutter:
        enableTypeItem(popup, kSegmentTypeLine);
        enableTypeItem(popup, kSegmentTypeLinear);
        drop = split = true;
        break;
    case kSegmentTypeZeroLine:
    case kSegmentTypeZeroCurve:
        drop = true;
        break;
    default:
        break;
    }
    // The separator appears only when at least one operation follows it.
    if (drop || split || remove || join)
        menu.addItem(platform::MenuItem::separatorItem());
    // The item's closure copies the tab pointer and the method pointer, because it runs long after
    // this function has returned. The tab therefore has to outlive the items it puts into the
    // popup.
    const auto addOperation = [&](bool offered, const char* title, std::int64_t tag,
                                  void (VLDGDetailsBezierTab::*run)()) {
        if (!offered)
            return;
        const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
            localizedAppString(title), [this, run](platform::MenuItem&) { (this->*run)(); });
        item->setTag(tag);
        menu.addItem(item);
    };
    // Drop, Split and Remove share one tag, so the tag only tells an operation from a type. Which
    // operation runs is decided by the item's own closure.
    addOperation(drop, "Drop", kOperationTag, &VLDGDetailsBezierTab::dropSeg);
    addOperation(split, "Split", kOperationTag, &VLDGDetailsBezierTab::splitSeg);
    addOperation(remove, "Remove", kOperationTag, &VLDGDetailsBezierTab::removeSeg);
    addOperation(join, "Delete", kDeleteTag, &VLDGDetailsBezierTab::deleteSeg);
    for (std::size_t i = 0; i < menu.numberOfItems(); ++i) {
        platform::MenuItem* item = menu.itemAtIndex(i);
        // Separators are ruled out before the tags are compared, since the tag of a separator
        // stands for no type. The present type is enabled as well so that it can show as the
        // selection.
        if (!item->isSeparatorItem() && item->tag() == type) {
            item->setEnabled(true);
            popup.selectItemAtIndex(i);
        }
    }
}

// Picks another vertex without touching the path: what changes is the bezier's last picked vertex,
// from which the next load starts.
void VLDGDetailsBezierTab::bSegNumTextFieldAction(std::int64_t number) {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const std::int64_t count = bezier->bezPath()->elementCount();
    // With 5 elements, -2 gives 0, 3 stays 3 and 9 gives 4. An empty path gives 0.
    const std::int64_t vertex = number < 0       ? 0
                                : number < count ? number
                                                 : std::max<std::int64_t>(count - 1, 0);
    const std::int64_t old = bezier->lastTickledVertex();
    // Undo calls this method again with the old number, which registers the opposite step for
    // redo. Picking the same vertex again registers nothing.
    if (vertex != old)
        edits.registerUndo([this, old] { bSegNumTextFieldAction(old); }, kBezierSegmentUndo);
    tab.number->setDoubleValue(static_cast<double>(vertex));
    tab.number->setStringValue(std::to_string(vertex));
    bezier->setLastTickledVertex(vertex);
    edits.finish(*bezier);
}

void VLDGDetailsBezierTab::bSegIndexStepperAction(std::int64_t value) {
    bSegNumTextFieldAction(value);
}

// Moves the shown vertex along one axis; x chooses which, and the other coordinate is kept from
// the old point. Both the typed value and the comparison are in document coordinates.
void VLDGDetailsBezierTab::endAction(bool x, const VLDFieldEntry& entry) {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const int v = shownVertex();
    const std::optional<double> typed = VLDFieldEditStep::readLength(entry, edits.activeUnits());
    // A stale vertex number or an entry without a finite number changes nothing.
    if (v < 0 || v >= bezier->bezPath()->elementCount() || !typed || !std::isfinite(*typed)) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const Point old = bezier->docPointAtIndex(v);
    const double shown = x ? old.x : old.y;
    // The value the field shows already moves nothing: a typed vertex is placed exactly, not snapped.
    if (!(std::fabs(*typed - shown) > VLDGDetailsPathEdits::changeLimit(*bezier))) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // Registered with the old coordinate before the point moves. The replay goes through the
    // public action for the same axis and so registers its own reverse.
    edits.registerUndo(
        [this, x, shown] {
            if (x)
                bSegXEndTextFieldAction(VLDFieldEntry::recorded(shown));
            else
                bSegYEndTextFieldAction(VLDFieldEntry::recorded(shown));
        },
        x ? "Change X of Curve" : "Change Y of Curve");
    // Invalidated while the graphic still covers its old place; after the move that area would no
    // longer be known from the graphic.
    drawer.invalidateGraphic(*bezier);
    bezier->movePointAtIndexToDocPoint(v, x ? Point{*typed, old.y} : Point{old.x, *typed});
    edits.finish(*bezier);
}

void VLDGDetailsBezierTab::bSegXEndTextFieldAction(const VLDFieldEntry& entry) {
    endAction(true, entry);
}

void VLDGDetailsBezierTab::bSegYEndTextFieldAction(const VLDFieldEntry& entry) {
    endAction(false, entry);
}

// The third argument picks the control point, 0 for C1 and 1 for C2. The closure lets
// pathSetCoordinate come back to this same field with another entry.
void VLDGDetailsBezierTab::bSegXC1TextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(true, shownVertex(), 0, entry,
                            [this](const VLDFieldEntry& again) { bSegXC1TextFieldAction(again); });
}

void VLDGDetailsBezierTab::bSegYC1TextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(false, shownVertex(), 0, entry,
                            [this](const VLDFieldEntry& again) { bSegYC1TextFieldAction(again); });
}

void VLDGDetailsBezierTab::bSegXC2TextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(true, shownVertex(), 1, entry,
                            [this](const VLDFieldEntry& again) { bSegXC2TextFieldAction(again); });
}

void VLDGDetailsBezierTab::bSegYC2TextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(false, shownVertex(), 1, entry,
                            [this](const VLDFieldEntry& again) { bSegYC2TextFieldAction(again); });
}

// Callers must have checked that the bezier has a path, as it is dereferenced here. With 4
// segments, a last picked vertex of 7 gives 4; 0 gives 4 on a closed path and 0 on an open one.
std::int64_t VLDGDetailsBezierTab::shownVertexOf(const VLDBezier& bezier) {
    const BezierPath& path = *bezier.bezPath();
    const std::int64_t n = segmentCountOfPath(&path);
    const std::int64_t v = std::min(bezier.lastTickledVertex(), n);
    if (pathIsExplicitlyClosed(path) && v <= 0)
        return n;
    return std::max<std::int64_t>(v, 0);
}

// Rebuilds the segment that ends at the shown vertex as the chosen type and swaps just that
// segment, not a whole path as swapPath does.
void VLDGDetailsBezierTab::bSegSegTypePopupAction(const std::string& title) {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    VLDDocument* document = drawer.document();
    if (title.empty() || !bezier || !bezier->bezPath() || !document)
        return;
    const int type = segmentTypeFromName(title, true);
    const Ref<BezierPath> path = bezier->bezPath();
    const std::int64_t v = shownVertexOf(*bezier);
    // Vertex 0 is refused because no segment ends there. The type already present stops here too,
    // so choosing the selected item leaves no undo step.
    if (v <= 0 || v >= path->elementCount() || type == bezSegTypeAtIndex(*path, static_cast<std::size_t>(v)))
        return;
    const Ref<VLDBezSegment> old = platform::make<VLDBezSegment>(path.get(), static_cast<int>(v - 1));
    // Changes go into a second segment, because the document also receives the old one and that
    // has to keep its previous shape.
    const Ref<VLDBezSegment> changed = VLDBezSegment::segmentWithBezSegment(*old);
    if (type == kSegmentTypeStutter) {
        // A stutter stays a curve whose controls sit on its end points: from (0,0) to (9,0) the
        // controls become (0,0) and (9,0).
        changed->setControl1(changed->start());
        changed->setControl2(changed->end());
        changed->setCurved(true);
    } else if (type == kSegmentTypeLinear) {
        // Still a curve element, unlike a line, which drops the curved flag and clears both
        // controls.
        changed->setLinearControls();
        changed->setCurved(true);
    } else if (type == kSegmentTypeLine) {
        changed->setCurved(false);
        changed->setControl1({});
        changed->setControl2({});
    }
    changed->setSegValid(true);
    document->swapWithUndoVLDBezier(*bezier, changed, old, static_cast<std::size_t>(v - 1));
    nameUndo(*document);
    edits.finish(*bezier);
}

void VLDGDetailsBezierTab::performTypePopupItem(std::size_t index) {
    platform::MenuItem* item = tab.type->itemAtIndex(index);
    if (!item || item->isSeparatorItem() || !item->isEnabled())
        return;
    // Tested before the title is used, since "Drop" or "Split" is not the name of a type.
    if (item->tag() == kOperationTag || item->tag() == kDeleteTag) {
        item->performAction();
        return;
    }
    bSegSegTypePopupAction(item->title());
}

// Runs operation on a copy, so the old path stays intact for undo and a refusal simply discards
// the copy. The document has to register the swap before nameUndo can name the step.
void VLDGDetailsBezierTab::swapPath(VLDBezier& bezier, const std::function<bool(BezierPath&)>& operation) {
    VLDDocument* document = drawer.document();
    const Ref<BezierPath> old = bezier.bezPath();
    if (!document || !old)
        return;
    const Ref<BezierPath> changed = old->copy();
    if (!operation(*changed))
        return;
    document->swapWithUndoVLDBezier(bezier, changed, old);
    nameUndo(*document);
    edits.finish(bezier);
}

// Vertex v is used as element v, and element 0 is out of bounds here: with 5 elements, 1 to 4 are
// accepted. removeSeg and splitSeg follow the same steps with a different path function.
void VLDGDetailsBezierTab::deleteSeg() {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const std::int64_t v = shownVertexOf(*bezier);
    if (v < 1 || v >= bezier->bezPath()->elementCount())
        return;
    swapPath(*bezier, [v](BezierPath& path) {
        deleteElementAtIndex(path, static_cast<std::size_t>(v));
        return true;
    });
}

void VLDGDetailsBezierTab::removeSeg() {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const std::int64_t v = shownVertexOf(*bezier);
    if (v < 1 || v >= bezier->bezPath()->elementCount())
        return;
    swapPath(*bezier, [v](BezierPath& path) {
        removeElementAtIndex(path, static_cast<std::size_t>(v));
        return true;
    });
}

void VLDGDetailsBezierTab::splitSeg() {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const std::int64_t v = shownVertexOf(*bezier);
    if (v < 1 || v >= bezier->bezPath()->elementCount())
        return;
    swapPath(*bezier, [v](BezierPath& path) {
        splitElementAtIndex(path, static_cast<std::size_t>(v));
        return true;
    });
}

void VLDGDetailsBezierTab::dropSeg() {
    auto* bezier = drawer.focusGraphicWithClass<VLDBezier>();
    if (!bezier || !bezier->bezPath())
        return;
    const std::int64_t v = shownVertexOf(*bezier);
    const std::int64_t count = bezier->bezPath()->elementCount();
    // Unlike the other operations, Drop also accepts vertex 0.
    if (v < 0 || v >= count)
        return;
    // The count comes from the live path and holds for the copy too, because nothing has changed
    // the copy yet. A path of a single element at vertex 0 skips both branches and is refused by
    // the size test.
    swapPath(*bezier, [v, count](BezierPath& path) {
        if (v > 0) {
            dropElementAtIndex(path, static_cast<std::size_t>(v));
        } else if (count >= 2) {
            // Vertex 0 of a closed path is its closing vertex: the close goes and the path opens.
            const auto last = static_cast<std::size_t>(count - 1);
            if (bezSegTypeAtIndex(path, last - 1) == kSegmentTypeClose)
                dropElementAtIndex(path, bezSegTypeAtIndex(path, last) == kSegmentTypeJoin ? last - 1 : last);
            else
                dropElementAtIndex(path, 0);
        }
        // What is left must still be a path one can see and pick.
        return path.elementCount() >= 2;
    });
}
