/*
 * Creates the four curve tabs over one shared VLDGDetailsPathEdits and passes a load request to
 * the tab its enum value names. The drawer asks ownsTab first, to learn whether an identifier
 * belongs to this family.
 */
#include "window/VLDGDetailsCurveTabs.h"

#include "window/VLDGDetailsBezierTab.h"
#include "window/VLDGDetailsContinuousBezierTab.h"
#include "window/VLDGDetailsOrthPathTab.h"
#include "window/VLDGDetailsPolygonSideTab.h"

using PathTab = VLDGDetailsPathTab::PathTab;

VLDGDetailsCurveTabs::VLDGDetailsCurveTabs(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits)
    : bezier(std::make_unique<VLDGDetailsBezierTab>(drawer, edits)),
      smooth(std::make_unique<VLDGDetailsContinuousBezierTab>(drawer, edits)),
      polygon(std::make_unique<VLDGDetailsPolygonSideTab>(drawer, edits)),
      orthogonal(std::make_unique<VLDGDetailsOrthPathTab>(drawer, edits)) {}

// Defined here, where the four tab classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete.
VLDGDetailsCurveTabs::~VLDGDetailsCurveTabs() = default;

bool VLDGDetailsCurveTabs::loadTab(PathTab which, VLDGraphic& graphic) {
    switch (which) {
    case PathTab::bezier:
        return bezier->bezierLoadTabViewForGraphic(graphic);
    case PathTab::continuousBezier:
        return smooth->continousBezierLoadTabViewForGraphic(graphic);
    case PathTab::polygonSide:
        return polygon->polygonLoadTabViewForGraphic(graphic);
    case PathTab::orthogonal:
        return orthogonal->orthogonalPathLoadTabViewForGraphic(graphic);
    default:
        return false;
    }
}

// Identifiers come from VLDGDetailsPathTab, so they are spelled in one place; an empty one matches
// nothing.
bool VLDGDetailsCurveTabs::ownsTab(std::string_view identifier) {
    for (PathTab which :
         {PathTab::bezier, PathTab::continuousBezier, PathTab::polygonSide, PathTab::orthogonal})
        if (!identifier.empty() && identifier == VLDGDetailsPathTab::identifierOf(which))
            return true;
    return false;
}
