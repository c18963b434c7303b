/*
 * Shows one vertex of an orthogonal path and writes typed changes back to it. The path remembers
 * which vertex that is; loading copies its number into the corner field, and position and radius
 * edits read it from there, so a load has to come before them. An edit converts the entry, records
 * an undo that replays the old value through the same action, changes the path and ends in the
 * shared finish(), which notifies the graphic and syncs the drawer.
 */
#include "window/VLDGDetailsOrthPathTab.h"

#include "annotations/VLDConnectionTarget.h"
#include "annotations/VLDOrthogonalPath.h"
#include "attributes/VLDConnectorSpec.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "geometry/VLDBezExtensions.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"

#include "platform/BezierPath.h"
#include "platform/Menu.h"

#include <cmath>

using platform::Point;
using platform::Ref;

namespace {

using Edits = VLDGDetailsPathEdits;

// Finds the menu item by its title, so the titles added in the constructor must equal the
// localised join names. If none matches, the selection stays as it was.
void selectJoin(platform::PopUpButton& popup, std::int32_t join) {
    const std::string name = VLDConnectorSpec::nameFromOrthogonalJoin(join, true).value_or("");
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
        if (popup.itemAtIndex(i)->title() == name)
            popup.selectItemAtIndex(i);
}

} // namespace

VLDGDetailsOrthPathTab::VLDGDetailsOrthPathTab(VLDGDetailsDrawer& owner, VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {
    for (const std::string& name : VLDConnectorSpec::allNamesForOrthogonalJoin())
        tab.shape->addItemWithTitle(name);
}

// Position and radius edits take the vertex from the field rather than from the path, so they act
// on the number the user sees. A fraction is dropped.
int VLDGDetailsOrthPathTab::shownCorner() const {
    return static_cast<int>(tab.corner->doubleValue());
}

bool VLDGDetailsOrthPathTab::orthogonalPathLoadTabViewForGraphic(VLDGraphic& graphic) {
    auto* orthogonal = dynamic_cast<VLDOrthogonalPath*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!orthogonal || !orthogonal->bezPath() || !details)
        return false;
    const platform::BezierPath& path = *orthogonal->bezPath();
    const std::int64_t n = path.elementCount();
    const std::int64_t g = orthogonal->lastTickledVertex();
    const std::int32_t join = orthogonal->connectorSpec().orthogonalJoin();
    selectJoin(*tab.shape, join);
    // An index outside the path shows the origin instead of being read: with 5 elements, 0 to 4
    // are read and 5 is not.
    const Point vertex = n > 0 && g >= 0 && g < n ? pointAtBezierIndex(path, g) : Point{};
    // One more than the last vertex, so that the stepper can go past the end and
    // orthPathCornerAction can carry on at vertex 0.
    tab.stepperMaximum = n;
    tab.stepper = g;
    tab.corner->setDoubleValue(static_cast<double>(g));
    tab.corner->setStringValue(std::to_string(g));
    // Cleared first, or the mark of the vertex shown before would stay beside the new one.
    orthogonal->clearAllHighlighters();
    orthogonal->addHighlighter({g, true, false, false});
    const GraphicLayer* layer = graphic.graphicLayer();
    tab.x->setEnabled(true);
    tab.y->setEnabled(true);
    details->reportAcross(tab.x.get(), vertex.x, layer);
    details->reportDown(tab.y.get(), vertex.y, layer);
    const bool noRadius = join == kOrthogonalJoinSquare || (g <= 0 && g >= n - 1);
    details->reportLength(tab.radius.get(), noRadius ? 0 : orthogonal->radiusForPoint(g), layer);
    tab.radius->setEnabled(!noRadius);
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    tab.x->setTextColor(color);
    tab.y->setTextColor(color);
    drawer.invalidateGraphic(graphic);
    return true;
}

// With 5 elements, -1 gives vertex 4, 5 gives 0 and 3 stays 3. This is no modulo: 7 also gives 0.
void VLDGDetailsOrthPathTab::orthPathCornerAction(std::int64_t value) {
    auto* orthogonal = drawer.focusGraphicWithClass<VLDOrthogonalPath>();
    if (!orthogonal || !orthogonal->bezPath())
        return;
    const std::int64_t n = orthogonal->bezPath()->elementCount();
    // The stepper's -1 and n carry on at the other end.
    const std::int64_t vertex = value < 0 ? n - 1 : value < n ? value : 0;
    const std::int64_t old = orthogonal->lastTickledVertex();
    if (vertex != old)
        edits.registerUndo([this, old] { orthPathCornerAction(old); }, "Change Orthogonal Path Segment");
    // Runs even when the vertex is unchanged, so that the sync in finish() shows a wrapped or
    // retyped number again.
    orthogonal->setLastTickledVertex(vertex);
    edits.finish(*orthogonal);
}

void VLDGDetailsOrthPathTab::positionAction(bool x, const VLDFieldEntry& entry) {
    auto* orthogonal = drawer.focusGraphicWithClass<VLDOrthogonalPath>();
    if (!orthogonal || !orthogonal->bezPath())
        return;
    const int g = shownCorner();
    const GraphicLayer* layer = orthogonal->graphicLayer();
    const std::optional<double> typed = Edits::typedPosition(entry, x, layer, edits.activeUnits());
    // An unreadable entry or a vertex outside the path changes nothing and records no undo; the
    // sync shows the current values again.
    if (g < 0 || g >= orthogonal->bezPath()->elementCount() || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    const Point at = pointAtBezierIndex(*orthogonal->bezPath(), g);
    const double current = x ? at.x : at.y;
    // A vertex already there does not move: a knob move by nothing could still jump off its neighbour.
    if (!(std::fabs(*typed - current) > kChangeLimit)) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // Undo keeps the value as the tab shows it, because the replay converts it to a path
    // coordinate just as it does a typed one.
    const double shownOld = Edits::shownPosition(current, x, layer);
    // The vertex number is not stored: the replay acts on the corner in the field at that time,
    // and relies on corner choices being undo steps of their own.
    edits.registerUndo(
        [this, x, shownOld] {
            if (x)
                orthPathXTextFieldAction(VLDFieldEntry::recorded(shownOld));
            else
                orthPathYTextFieldAction(VLDFieldEntry::recorded(shownOld));
        },
        x ? "Change Orthogonal Path X" : "Change Orthogonal Path Y");
    drawer.invalidateGraphic(*orthogonal);
    // The knob takes a shift, not a target: a vertex at x 20 with 35 typed gives (15, 0).
    Point vector = x ? Point{*typed - current, 0} : Point{0, *typed - current};
    // A typed position is placed exactly, so that its undo puts the vertex back where it was.
    VLDDocument* document = drawer.document();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    // Taken out for this one knob move and put back right after it; a return added in between
    // would lose the snap state.
    const std::uint64_t snapState = grid ? grid->returnAndClearSnapState() : 0;
    orthogonal->resizeByMovingKnob(VLDBezier::kFirstVertexKnob + g, &vector, 0);
    if (grid)
        grid->restoreSnapState(snapState);
    edits.finish(*orthogonal);
}

void VLDGDetailsOrthPathTab::orthPathXTextFieldAction(const VLDFieldEntry& entry) {
    positionAction(true, entry);
}

void VLDGDetailsOrthPathTab::orthPathYTextFieldAction(const VLDFieldEntry& entry) {
    positionAction(false, entry);
}

void VLDGDetailsOrthPathTab::orthPathRadiusTextFieldAction(const VLDFieldEntry& entry) {
    auto* orthogonal = drawer.focusGraphicWithClass<VLDOrthogonalPath>();
    if (!orthogonal || !orthogonal->bezPath())
        return;
    const int g = shownCorner();
    const GraphicLayer* layer = orthogonal->graphicLayer();
    const std::optional<double> typed = Edits::typedLength(entry, layer, edits.activeUnits());
    if (g < 0 || g >= orthogonal->bezPath()->elementCount() || !typed) {
        drawer.syncGDetailsDrawer();
        return;
    }
    // No corner has a negative radius.
    const double radius = std::max(*typed, 0.0);
    const double old = orthogonal->radiusForPoint(g);
    // Only the undo depends on the limit; the radius is set either way. With an old radius of 3,
    // an entry of -4 becomes 0 and the undo records 3.
    if (std::fabs(radius - old) > kChangeLimit) {
        const double shownOld = Edits::shownLength(old, layer);
        edits.registerUndo(
            [this, shownOld] { orthPathRadiusTextFieldAction(VLDFieldEntry::recorded(shownOld)); },
            "Change Orthogonal Path Radius");
    }
    drawer.invalidateGraphic(*orthogonal);
    orthogonal->setRadius(radius, g);
    orthogonal->invalidateBounds();
    edits.finish(*orthogonal);
}

void VLDGDetailsOrthPathTab::orthPathShapeAction(const std::string& title) {
    callOrthogonalShapeAction(title);
}

void VLDGDetailsOrthPathTab::callOrthogonalShapeAction(const std::string& name) {
    auto* orthogonal = drawer.focusGraphicWithClass<VLDOrthogonalPath>();
    if (!orthogonal)
        return;
    const std::int32_t join = VLDConnectorSpec::orthogonalJoinFromName(name, true);
    const std::int32_t old = orthogonal->connectorSpec().orthogonalJoin();
    if (join == old)
        return;
    // Kept as a name, since the replay looks the join up by name as the menu does.
    const std::string oldName = VLDConnectorSpec::nameFromOrthogonalJoin(old, true).value_or("");
    edits.registerUndo([this, oldName] { callOrthogonalShapeAction(oldName); },
                       "Change Orthogonal Path Shape");
    drawer.invalidateGraphic(*orthogonal);
    orthogonal->connectionTargetRecord().connectorSpecRef()->setOrthogonalJoin(join);
    orthogonal->invalidateBounds();
    edits.finish(*orthogonal);
}
