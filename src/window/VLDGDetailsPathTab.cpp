/*
 * Chooses the details tab for a path-like graphic and runs the Path tab, which shows one polyline
 * segment at a time. The graphic's last tickled vertex decides which segment is loaded. Loading
 * writes the segment's number into the number field, and the coordinate, length and angle actions
 * read it back from there, so they work on whatever segment was loaded last. Segment n runs from
 * path element n - 1 to element n, which makes the number also the index of its end element. Value
 * edits go to the shared edits with a callback that replays the same action, while picking a
 * segment goes through pickVertex.
 */
#include "window/VLDGDetailsPathTab.h"

#include "annotations/VLDOrthRadiusPath.h"
#include "annotations/VLDOrthogonalPath.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "shapes/VLDBezWall.h"
#include "shapes/VLDBrushBez.h"
#include "shapes/VLDContinuousBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDPencilBez.h"
#include "shapes/VLDPolygon.h"
#include "shapes/VLDSilhouette.h"
#include "shapes/VLDSmoothWall.h"
#include "shapes/VLDWallFreePath.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsTabRules.h"

#include <cmath>
#include <typeinfo>

using platform::Point;
using platform::Ref;

using gdetails_class::exactly;
using gdetails_class::kindOf;

Ref<const platform::Color> pathTabValueColor(bool moveLocked) {
    // Made on the first call and shared by later ones, so reloading a tab does not build a new
    // colour.
    static const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    return moveLocked ? red : platform::Color::black();
}

VLDGDetailsPathTab::PathTab VLDGDetailsPathTab::pathTabForGraphic(const VLDGraphic& graphic) {
    // This test has to come before the Path test: a VLDPath with one segment fits both, and in the
    // other order it would never reach the Line tab.
    if (kindOf<VLDLine>(graphic) || exactly<VLDWallFreePath>(graphic) ||
        (exactly<VLDPath>(graphic) && static_cast<const VLDPath&>(graphic).numSegments() == 1))
        return PathTab::line;
    if (exactly<VLDPath>(graphic) || exactly<VLDPathPath>(graphic))
        return PathTab::path;
    if (exactly<VLDBezier>(graphic) || exactly<VLDBezWall>(graphic) || exactly<VLDSilhouette>(graphic) ||
        exactly<VLDPencilBez>(graphic) || exactly<VLDBrushBez>(graphic))
        return PathTab::bezier;
    if (kindOf<VLDContinuousBezier>(graphic) || exactly<VLDSmoothWall>(graphic))
        return PathTab::continuousBezier;
    if (exactly<VLDPolygon>(graphic))
        return PathTab::polygonSide;
    if (exactly<VLDOrthogonalPath>(graphic) || exactly<VLDOrthRadiusPath>(graphic))
        return PathTab::orthogonal;
    return PathTab::none;
}

// The switch has no default, so a compiler that checks enum switches can point out a new tab that
// lacks an identifier.
std::string_view VLDGDetailsPathTab::identifierOf(PathTab which) {
    switch (which) {
    case PathTab::line:
        return "Line";
    case PathTab::path:
        return "Path";
    case PathTab::bezier:
        return "Bez";
    case PathTab::continuousBezier:
        return "continuousBezier";
    case PathTab::polygonSide:
        return "Polygon";
    case PathTab::orthogonal:
        return "OrthogonalPath";
    case PathTab::none:
        break;
    }
    return {};
}

// Both references are kept, so the drawer and the shared edits must outlive this tab.
VLDGDetailsPathTab::VLDGDetailsPathTab(VLDGDetailsDrawer& owner, VLDGDetailsPathEdits& shared)
    : drawer(owner), edits(shared) {}

bool VLDGDetailsPathTab::pathLoadTabViewForGraphic(VLDGraphic& graphic) {
    auto* bezier = dynamic_cast<VLDBezier*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    // A graphic that is not a bezier, or has no path, ends up with a count of 0 and leaves through
    // the same early return as a path that is too short.
    const Ref<platform::BezierPath> path = bezier ? bezier->bezPath() : nullptr;
    const int count = path ? path->elementCount() : 0;
    if (count <= 2 || !details) {
        drawer.invalidateGraphic(graphic);
        return false;
    }
    const std::int64_t vertex = bezier->lastTickledVertex();
    // The vertex is the segment's end, so the start is one less. With 5 elements, vertex 3 gives i
    // = 2, the segment from element 2 to element 3; vertex 0 or 5 falls back to the first segment.
    // This keeps i + 1 inside the path.
    int i = vertex <= 0 || vertex >= count ? 0 : static_cast<int>(vertex - 1);
    Point start = VLDGDetailsPathEdits::vertexOf(*path, i).value_or(Point{});
    Point end = VLDGDetailsPathEdits::vertexOf(*path, i + 1).value_or(Point{});
    std::int64_t shownCount = bezier->numSegments();
    // The empty closing step of a closed polyline shows the segment before it.
    if (i == count - 2 && i > 0 && platform::length(end - start) < VLDGDetailsPathEdits::kCoincident) {
        // For a move-to, three line-tos of which the last returns to the start, and a close,
        // vertex 4 gives i = 3, a step of no length. The tab then shows i = 2 as segment 3, and
        // the count drops by one.
        --i;
        start = VLDGDetailsPathEdits::vertexOf(*path, i).value_or(Point{});
        end = VLDGDetailsPathEdits::vertexOf(*path, i + 1).value_or(Point{});
        --shownCount;
    }
    // One more than the highest vertex index, which is the value pSegNumTextFieldAction turns back
    // into 1.
    tab.stepperMaximum = count;
    tab.stepper = i + 1;
    // shownSegment reads this numeric value, so it must be set along with the text.
    tab.number->setDoubleValue(i + 1);
    tab.number->setStringValue(std::to_string(i + 1));
    tab.count->setDoubleValue(static_cast<double>(shownCount));
    tab.count->setStringValue(std::to_string(shownCount));
    const GraphicLayer* layer = graphic.graphicLayer();
    details->reportAcross(tab.xStart.get(), start.x, layer);
    details->reportDown(tab.yStart.get(), start.y, layer);
    // Two ends in one place have no direction, so the end, length and angle read as not available;
    // the start is still shown. Tool tips are cleared because they would describe an earlier
    // segment.
    if (platform::length(end - start) < VLDGDetailsPathEdits::kCoincident) {
        for (platform::TextField* field : {tab.xEnd.get(), tab.yEnd.get(), tab.length.get(), tab.angle.get()}) {
            field->setStringValue(notAvailableString());
            field->setToolTip({});
        }
    } else {
        details->reportAcross(tab.xEnd.get(), end.x, layer);
        details->reportDown(tab.yEnd.get(), end.y, layer);
        details->reportLength(tab.length.get(), platform::length(end - start), layer);
        details->reportAngle(tab.angle.get(), angleOfVector(end.x - start.x, end.y - start.y), layer);
    }
    const Ref<const platform::Color> color = pathTabValueColor(graphic.moveLock());
    for (platform::TextField* field : {tab.length.get(), tab.angle.get(), tab.xEnd.get(), tab.yEnd.get(),
                                       tab.xStart.get(), tab.yStart.get()})
        field->setTextColor(color);
    // The old marks go first, so that just the two ends of the shown segment stay highlighted.
    bezier->clearAllHighlighters();
    bezier->addHighlighter({i, true, false, false});
    bezier->addHighlighter({i + 1, true, false, false});
    drawer.invalidateGraphic(graphic);
    return true;
}

int VLDGDetailsPathTab::shownSegment() const {
    return static_cast<int>(tab.number->doubleValue());
}

void VLDGDetailsPathTab::pSegNumTextFieldAction(std::int64_t number) {
    auto* polyline = drawer.focusGraphicWithClass<VLDPath>();
    if (!polyline || !polyline->bezPath())
        return;
    // Valid vertices run from 1 to count - 1. With 4 elements, 4 or more picks 1, and 0 or less
    // picks 3.
    const std::int64_t count = polyline->bezPath()->elementCount();
    std::int64_t vertex = number;
    if (number >= count)
        vertex = 1;
    else if (number <= 0)
        vertex = count - 1;
    pickVertex(*polyline, vertex);
}

// Sets the vertex as given, without wrapping. The undo step looks the focus graphic up again
// instead of holding this one, and by calling back here it registers the opposite step.
void VLDGDetailsPathTab::pickVertex(VLDBezier& polyline, std::int64_t vertex) {
    const std::int64_t old = polyline.lastTickledVertex();
    // The undo gives back the vertex itself: replayed as a segment number, 0 would wrap to the last.
    if (vertex != old)
        edits.registerUndo(
            [this, old] {
                if (auto* again = drawer.focusGraphicWithClass<VLDPath>())
                    pickVertex(*again, old);
            },
            "Change Selected Segment");
    // Done even when the vertex is unchanged, so that the drawer is refreshed after a number that
    // wrapped to the present segment.
    polyline.setLastTickledVertex(vertex);
    edits.finish(polyline);
}

void VLDGDetailsPathTab::pathIndexStepperAction(std::int64_t value) {
    tab.number->setDoubleValue(static_cast<double>(value));
    tab.number->setStringValue(std::to_string(value));
    pSegNumTextFieldAction(value);
}

void VLDGDetailsPathTab::pSegXStartTextFieldAction(const VLDFieldEntry& entry) {
    // The start of segment n is element n - 1. The replay reads the shown segment when it runs,
    // not when it was registered; picks made through pickVertex are undo steps too, so undoing in
    // order brings their segment back first.
    edits.pathSetCoordinate(true, shownSegment() - 1, 0, entry,
                            [this](const VLDFieldEntry& again) { pSegXStartTextFieldAction(again); });
}

void VLDGDetailsPathTab::pSegYStartTextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(false, shownSegment() - 1, 0, entry,
                            [this](const VLDFieldEntry& again) { pSegYStartTextFieldAction(again); });
}

void VLDGDetailsPathTab::pSegXEndTextFieldAction(const VLDFieldEntry& entry) {
    // The end of segment n is element n itself, hence no subtraction here.
    edits.pathSetCoordinate(true, shownSegment(), 0, entry,
                            [this](const VLDFieldEntry& again) { pSegXEndTextFieldAction(again); });
}

void VLDGDetailsPathTab::pSegYEndTextFieldAction(const VLDFieldEntry& entry) {
    edits.pathSetCoordinate(false, shownSegment(), 0, entry,
                            [this](const VLDFieldEntry& again) { pSegYEndTextFieldAction(again); });
}

void VLDGDetailsPathTab::pSegLengthTextFieldAction(const VLDFieldEntry& entry) {
    // Length and angle edits take the index of the segment's first element; the edit finds the end
    // at the next one.
    edits.setLengthOfSegment(shownSegment() - 1, entry,
                             [this](const VLDFieldEntry& again) { pSegLengthTextFieldAction(again); });
}

void VLDGDetailsPathTab::pSegAngleTextFieldAction(const VLDFieldEntry& entry) {
    edits.setAngleOfSegment(shownSegment() - 1, entry,
                            [this](const VLDFieldEntry& again) { pSegAngleTextFieldAction(again); });
}
