#pragma once

#include "window/VLDGDetailsPathTab.h"

#include <memory>
#include <string_view>

class VLDGDetailsBezierTab;
class VLDGDetailsContinuousBezierTab;
class VLDGDetailsDrawer;
class VLDGDetailsOrthPathTab;
class VLDGDetailsPathEdits;
class VLDGDetailsPolygonSideTab;
class VLDGraphic;

// The vertex tabs of the curved and closed paths: the bezier, smooth-curve, polygon-side and
// orthogonal-path tabs, each loaded for the graphics of its class. Main thread only.
class VLDGDetailsCurveTabs {
public:
    VLDGDetailsCurveTabs(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);
    ~VLDGDetailsCurveTabs();

    // Fills the tab which names for graphic; false for another tab, or when the graphic leaves nothing
    // to show.
    bool loadTab(VLDGDetailsPathTab::PathTab which, VLDGraphic& graphic);
    // Whether identifier names one of these tabs.
    static bool ownsTab(std::string_view identifier);

    VLDGDetailsBezierTab& bezierTab() const { return *bezier; }
    VLDGDetailsContinuousBezierTab& continuousBezierTab() const { return *smooth; }
    VLDGDetailsPolygonSideTab& polygonSideTab() const { return *polygon; }
    VLDGDetailsOrthPathTab& orthPathTab() const { return *orthogonal; }

private:
    std::unique_ptr<VLDGDetailsBezierTab> bezier;
    std::unique_ptr<VLDGDetailsContinuousBezierTab> smooth;
    std::unique_ptr<VLDGDetailsPolygonSideTab> polygon;
    std::unique_ptr<VLDGDetailsOrthPathTab> orthogonal;
};
