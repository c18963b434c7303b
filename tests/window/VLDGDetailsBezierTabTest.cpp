// The details drawer's Bez tab: vertex numbering on open and closed paths, the type popup per segment
// type, type changes and the Drop, Split, Remove and Delete operations, each one undo step restoring the
// whole path, and typed vertices.

#include "window/GDetailsCurveFixture.h"

#include "canvas/grids/VLDGridPair.h"
#include "geometry/SegmentTypes.h"
#include "geometry/VLDBezExtensions.h"
#include "window/VLDGDetailsBezierTab.h"

#include "platform/Menu.h"

#include <string>
#include <vector>

namespace {

using namespace curve_fixture;

// Two curves and a line: vertex 1 joins two curves, vertex 2 a curve and a line.
std::vector<Step> openCurves() {
    return {moveTo(0, 0), curveTo({10, -30}, {40, -30}, {50, 0}), curveTo({60, 30}, {90, 30}, {100, 0}),
            lineTo(150, 0)};
}

class GDetailsBezierTabTest : public GDetailsCurveFixture {
protected:
    VLDGDetailsBezierTab& bez() { return tabs().bezierTab(); }
    // The enabled type items and the operation items of the popup.
    std::vector<std::string> enabledTypes() {
        std::vector<std::string> titles;
        const platform::PopUpButton& popup = *bez().fields().type;
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i) {
            const platform::MenuItem* item = popup.itemAtIndex(i);
            if (!item->isSeparatorItem() && item->isEnabled() &&
                item->tag() < VLDGDetailsBezierTab::kOperationTag)
                titles.push_back(item->title());
        }
        return titles;
    }
    std::vector<std::string> operations() {
        std::vector<std::string> titles;
        const platform::PopUpButton& popup = *bez().fields().type;
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
            if (popup.itemAtIndex(i)->tag() >= VLDGDetailsBezierTab::kOperationTag)
                titles.push_back(popup.itemAtIndex(i)->title());
        return titles;
    }
    // Chooses the popup item titled so, as the user does.
    void choose(const std::string& title) {
        const platform::PopUpButton& popup = *bez().fields().type;
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i)
            if (!popup.itemAtIndex(i)->isSeparatorItem() && popup.itemAtIndex(i)->title() == title) {
                step([&] { bez().performTypePopupItem(i); });
                return;
            }
        ADD_FAILURE() << "no item " << title;
    }
    static std::string name(int type) { return segmentTypeName(type, true).value_or(""); }
};

TEST_F(GDetailsBezierTabTest, AClosedPathShowsVertexZeroAsTheLastAndTheFieldClamps) {
    const auto path = place<VLDBezier>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 100), closePath()});
    EXPECT_EQ(drawer().detailsTabIdentifier(), "Bez");
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kCurveTab);
    const VLDBezierTabFields& f = bez().fields();
    EXPECT_EQ(f.number->stringValue(), "3");
    EXPECT_EQ(f.count->stringValue(), "3");
    EXPECT_EQ(f.stepperMinimum, 1);
    EXPECT_EQ(f.stepperMaximum, 3);
    // A straight segment has no controls to show.
    for (const auto* field : {f.xC1.get(), f.yC1.get(), f.xC2.get(), f.yC2.get()}) {
        EXPECT_EQ(field->stringValue(), notAvailableString());
        EXPECT_FALSE(field->isEnabled());
    }

    step([&] { bez().bSegNumTextFieldAction(99); });
    EXPECT_EQ(path->lastTickledVertex(), path->bezPath()->elementCount() - 1);
    EXPECT_EQ(undoName(), localizedAppString("Change Bezier Segment"));
    step([&] { bez().bSegNumTextFieldAction(-4); });
    EXPECT_EQ(path->lastTickledVertex(), 0);
    undo().undo();
    EXPECT_EQ(path->lastTickledVertex(), path->bezPath()->elementCount() - 1);

    // An open path starts at vertex 0.
    place<VLDBezier>(openCurves());
    EXPECT_EQ(bez().fields().number->stringValue(), "0");
    EXPECT_EQ(bez().fields().stepperMinimum, 0);
}

TEST_F(GDetailsBezierTabTest, ThePopupOffersWhatEachTypeAllows) {
    const auto path = place<VLDBezier>({moveTo(0, 0), curveTo({10, -30}, {40, -30}, {50, 0}),
                                        curveTo({60, 30}, {90, 30}, {100, 0}), lineTo(150, 0),
                                        curveTo({150, 0}, {200, 0}, {200, 0})});
    const std::vector<std::string> allOps = {"Drop", "Split", "Remove"};
    const struct {
        std::int64_t vertex;
        int type;
        std::vector<std::string> types;
        std::vector<std::string> operations;
    } cases[] = {
        {1, kSegmentTypeCurve, {name(2), name(3), name(5), name(6)}, {"Drop", "Split", "Remove", "Delete"}},
        {2, kSegmentTypeCurve, {name(2), name(3), name(5), name(6)}, allOps},
        {3, kSegmentTypeLine, {name(2), name(5)}, allOps},
        {4, kSegmentTypeStutter, {name(2), name(5), name(6)}, {"Drop", "Split"}},
        {0, kSegmentTypeStart, {name(0)}, {}},
    };
    for (const auto& c : cases) {
        pick(*path, c.vertex);
        EXPECT_EQ(bez().fields().type->titleOfSelectedItem(), name(c.type)) << c.vertex;
        EXPECT_EQ(enabledTypes(), c.types) << c.vertex;
        EXPECT_EQ(operations(), c.operations) << c.vertex;
    }
}

TEST_F(GDetailsBezierTabTest, TypesStraightenOrPlaceTheControlsAndTheCurrentTypeDoesNothing) {
    const auto path = place<VLDBezier>(openCurves(), 1);
    const Ref<BezierPath> before = path->bezPath()->copy();
    choose(name(kSegmentTypeCurve));
    EXPECT_FALSE(undo().canUndo());

    choose(name(kSegmentTypeLinear));
    EXPECT_EQ(bezSegTypeAtIndex(*path->bezPath(), 1), kSegmentTypeLinear);
    Element e = elementsOf(*path->bezPath())[1];
    expectPoint(e.points[0], 50.0 / 3, 0);
    expectPoint(e.points[1], 100.0 / 3, 0);
    EXPECT_EQ(undoName(), localizedAppString("Change Bezier Segment"));

    choose(name(kSegmentTypeStutter));
    e = elementsOf(*path->bezPath())[1];
    expectPoint(e.points[0], 0, 0);
    expectPoint(e.points[1], 50, 0);

    choose(name(kSegmentTypeLine));
    EXPECT_EQ(bezSegTypeAtIndex(*path->bezPath(), 1), kSegmentTypeLine);
    EXPECT_EQ(elementsOf(*path->bezPath())[1].kind, PathElement::lineTo);
    undo().undo();
    undo().undo();
    undo().undo();
    EXPECT_TRUE(samePath(*path->bezPath(), *before));
}

TEST_F(GDetailsBezierTabTest, EachOperationIsOneUndoRestoringTheWholePath) {
    const auto path = place<VLDBezier>(openCurves(), 1);
    const Ref<BezierPath> before = path->bezPath()->copy();
    const auto undone = [&] {
        EXPECT_EQ(undoName(), localizedAppString("Change Bezier Segment"));
        undo().undo();
        EXPECT_TRUE(samePath(*path->bezPath(), *before));
        EXPECT_FALSE(undo().canUndo());
    };

    // Delete joins the two curves, keeping control 1 of the first and control 2 of the second.
    choose("Delete");
    std::vector<Element> now = elementsOf(*path->bezPath());
    ASSERT_EQ(now.size(), 3u);
    expectPoint(now[1].points[0], 10, -30);
    expectPoint(now[1].points[1], 90, 30);
    expectPoint(now[1].points[2], 100, 0);
    undone();

    // Remove fits one cubic over the two segments: the vertex goes, the ends stay.
    pick(*path, 1);
    choose("Remove");
    now = elementsOf(*path->bezPath());
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[1].kind, PathElement::curveTo);
    expectPoint(now[1].points[2], 100, 0);
    undone();

    // Split halves a line and cuts a curve in two.
    pick(*path, 3);
    choose("Split");
    now = elementsOf(*path->bezPath());
    ASSERT_EQ(now.size(), 5u);
    expectPoint(now[3].points[0], 125, 0);
    undone();
    pick(*path, 1);
    choose("Split");
    now = elementsOf(*path->bezPath());
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[1].kind, PathElement::curveTo);
    EXPECT_EQ(now[2].kind, PathElement::curveTo);
    expectPoint(now[2].points[2], 50, 0);
    undone();

    // Drop on vertex 0 of an open path makes vertex 1 the start.
    pick(*path, 0);
    bez().dropSeg();
    now = elementsOf(*path->bezPath());
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0].kind, PathElement::moveTo);
    expectPoint(now[0].points[0], 50, 0);
    undone();
}

TEST_F(GDetailsBezierTabTest, ADropThatWouldLeaveNoPathIsRefused) {
    const auto path = place<VLDBezier>({moveTo(0, 0), lineTo(100, 0)});
    for (std::int64_t vertex : {0, 1}) {
        pick(*path, vertex);
        step([&] { bez().dropSeg(); });
        EXPECT_EQ(path->bezPath()->elementCount(), 2) << vertex;
        EXPECT_FALSE(undo().canUndo()) << vertex;
    }
    // A vertex number outside the path, as a stale field leaves it, changes nothing either.
    for (void (VLDGDetailsBezierTab::*action)(const VLDFieldEntry&) :
         {&VLDGDetailsBezierTab::bSegXEndTextFieldAction, &VLDGDetailsBezierTab::bSegXC1TextFieldAction}) {
        bez().fields().number->setDoubleValue(7);
        step([&] { (bez().*action)(typed("30")); });
    }
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(samePath(*path->bezPath(), *pathOf({moveTo(0, 0), lineTo(100, 0)})));
}

TEST_F(GDetailsBezierTabTest, OnAClosedPathThePopupActsOnTheVertexShown) {
    // Vertex 0 is shown as the last vertex, the close: dropping it opens the path.
    const auto path = place<VLDBezier>({moveTo(0, 0), lineTo(100, 0), lineTo(100, 100), closePath()});
    EXPECT_EQ(bez().fields().type->titleOfSelectedItem(), name(kSegmentTypeClose));
    EXPECT_EQ(operations(), std::vector<std::string>{"Drop"});
    choose("Drop");
    EXPECT_TRUE(samePath(*path->bezPath(), *pathOf({moveTo(0, 0), lineTo(100, 0), lineTo(100, 100)})));
    // A vertex picked past the last segment is the last one too.
    pick(*path, 2);
    pick(*path, 9);
    EXPECT_EQ(bez().fields().number->stringValue(), "2");
    choose("Split");
    expectPoint(elementsOf(*path->bezPath())[2].points[0], 100, 50);
}

TEST_F(GDetailsBezierTabTest, ATypedVertexIsPlacedExactlyAndTheShownValueMovesNothing) {
    const auto path = place<VLDBezier>(openCurves(), 1);
    const VLDBezierTabFields& f = bez().fields();
    EXPECT_DOUBLE_EQ(f.xC1->doubleValue(), 10);
    EXPECT_TRUE(f.xC1->isEnabled());

    step([&] { bez().bSegXEndTextFieldAction(typed("50")); });
    EXPECT_FALSE(undo().canUndo());
    for (const char* bad : {"", "abc", "nan", "1e999"}) {
        step([&] { bez().bSegYEndTextFieldAction(typed(bad)); });
        EXPECT_FALSE(undo().canUndo()) << bad;
    }

    // With the grid snapping, a typed vertex still lands where it was typed.
    const Ref<VLDGridPair> grid = platform::make<VLDGridPair>();
    grid->setGraphicDocument(document.get());
    document->setGridPair(grid);
    grid->setGridSnaps(true, true);
    grid->setGridSnaps(false, true);
    step([&] { bez().bSegXEndTextFieldAction(typed("53.7")); });
    Element e = elementsOf(*path->bezPath())[1];
    expectPoint(e.points[2], 53.7, 0);
    // The controls stay.
    expectPoint(e.points[1], 40, -30);
    EXPECT_EQ(undoName(), localizedAppString("Change X of Curve"));
    undo().undo();
    expectPoint(elementsOf(*path->bezPath())[1].points[2], 50, 0);

    // Control point 2 of the segment ending at the vertex.
    step([&] { bez().bSegYC2TextFieldAction(typed("-12")); });
    expectPoint(elementsOf(*path->bezPath())[1].points[1], 40, -12);
    EXPECT_EQ(undoName(), localizedAppString("Change Curve Point"));
}

} // namespace
