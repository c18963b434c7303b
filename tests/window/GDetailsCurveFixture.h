/*
 * Supplies path builders, a path comparison and a window fixture for tests of the vertex tabs. A
 * test lists steps, place turns them into a graphic's path through pathOf, and show adds the
 * graphic, selects it, reloads the tab and empties the undo stack. The test then runs its edits
 * through step and compares the resulting path with samePath or expectPoint. The window, layer
 * scale and drawer must be ready before a graphic is placed, which SetUp sees to.
 */
#pragma once

// A drawing in points with the details drawer open, for the vertex tabs of curves, polygons and
// orthogonal paths: paths built element by element, placed, selected and shown, with the tab's own steps
// as the only undo steps.

#include "window/WindowFixture.h"

#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDBezier.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsCurveTabs.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <array>
#include <functional>
#include <vector>

namespace curve_fixture {

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

// One element: a move-to, line-to, curve-to (control 1, control 2, end) or close.
struct Step {
    PathElement kind;
    std::vector<Point> points;
};

inline Step moveTo(double x, double y) {
    return {PathElement::moveTo, {{x, y}}};
}
inline Step lineTo(double x, double y) {
    return {PathElement::lineTo, {{x, y}}};
}
inline Step curveTo(Point c1, Point c2, Point end) {
    return {PathElement::curveTo, {c1, c2, end}};
}
inline Step closePath() {
    return {PathElement::closePath, {}};
}

// Relies on the point counts that the four helpers above produce: one for a move or a line, three
// for a curve and none for a close. An empty list gives an empty path.
inline Ref<BezierPath> pathOf(const std::vector<Step>& steps) {
    const Ref<BezierPath> path = BezierPath::path();
    for (const Step& step : steps) {
        switch (step.kind) {
        case PathElement::moveTo:
            path->moveTo(step.points[0]);
            break;
        case PathElement::lineTo:
            path->lineTo(step.points[0]);
            break;
        case PathElement::curveTo:
            // BezierPath takes the end point first, whereas a step keeps it last, so the indexes
            // run 2, 0, 1.
            path->curveTo(step.points[2], step.points[0], step.points[1]);
            break;
        case PathElement::closePath:
            path->closePath();
            break;
        }
    }
    return path;
}

// The element's kind and its three points as the path holds them.
struct Element {
    PathElement kind;
    std::array<Point, 3> points{};
};

inline std::vector<Element> elementsOf(const BezierPath& path) {
    std::vector<Element> all;
    for (int i = 0; i < path.elementCount(); ++i) {
        // Value-initialised, so slots that elementAt does not fill hold default points rather than
        // leftovers.
        Element e{};
        e.kind = path.elementAt(i, e.points);
        all.push_back(e);
    }
    return all;
}

// Paths match when they have the same kinds in the same order and their points lie within 1e-9 of
// each other. Two empty paths match.
inline bool samePath(const BezierPath& a, const BezierPath& b) {
    const std::vector<Element> x = elementsOf(a);
    const std::vector<Element> y = elementsOf(b);
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].kind != y[i].kind)
            return false;
        // Only the points that a kind uses are compared: three for a curve, none for a close, one
        // otherwise.
        const int n = x[i].kind == PathElement::curveTo ? 3 : x[i].kind == PathElement::closePath ? 0 : 1;
        for (int p = 0; p < n; ++p)
            if (platform::length(x[i].points[p] - y[i].points[p]) > 1e-9)
                return false;
    }
    return true;
}

// The tolerance applies to x and y separately, while samePath measures distance. An error of
// 0.9e-9 in both passes here but is about 1.27e-9 as a distance and fails there.
inline void expectPoint(Point actual, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

class GDetailsCurveFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // With automatic grouping off, the groups that step opens and closes decide what one undo
        // takes back.
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        // The scale is copied, changed and handed back to the layer; changing the copy alone would
        // leave the layer as it was.
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsCurveTabs& tabs() { return drawer().curveTabs(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // One user step: the action in an undo group of its own.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Path and vertex are set before show, so the tab's first load already sees both.
    template <typename T> Ref<T> place(const std::vector<Step>& steps, std::int64_t vertex = 0) {
        const Ref<T> graphic = platform::make<T>();
        graphic->setBezPath(pathOf(steps));
        graphic->setLastTickledVertex(vertex);
        return show(graphic);
    }
    // selectGraphic adds to the selection, so the old one is cleared first. The undo stack is
    // emptied last, which leaves neither the adding nor the reloading for a test to undo.
    template <typename T> Ref<T> show(const Ref<T>& graphic) {
        document->addGraphic(graphic);
        controller->documentView()->clearSelection();
        controller->documentView()->selectGraphic(graphic);
        drawer().reloadTab();
        undo().removeAllActions();
        return graphic;
    }
    // Picks another vertex without an undo step of its own.
    void pick(VLDBezier& graphic, std::int64_t vertex) {
        graphic.setLastTickledVertex(vertex);
        drawer().reloadTab();
        undo().removeAllActions();
    }
    // Works on a mutable copy of the graphic's lock, or of the shared default when it has none, so
    // the shared default stays unchanged. The tab is not reloaded here.
    static void setMoveLock(VLDGraphic& graphic) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(
            graphic.vldLock() ? *graphic.vldLock() : *VLDLock::sharedDefaultDefault());
        lock->setMoveLock(true);
        graphic.setVLDLock(VLDLock::withLock(*lock));
    }
    std::string undoName() { return undo().undoActionName(); }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }

    // Constructed before SetUp runs and destroyed after TearDown, so it covers the window's whole
    // life.
    FakeAppHooks app;
};

} // namespace curve_fixture
