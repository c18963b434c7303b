#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <memory>
#include <string_view>
#include <vector>

class VLDGDetailsArcTabs;
class VLDGDetailsCircleTab;
class VLDGDetailsCornerTab;
class VLDGDetailsGridTabs;
class VLDGDetailsDrawer;
class VLDGDetailsGroupTab;
class VLDGDetailsInteractiveTab;
class VLDGDetailsModifiedCircleTabs;
class VLDGDetailsPivotTab;
class VLDGDetailsPolygonTabs;
class VLDGDetailsRotRectTabs;
class VLDGDetailsShapeTab;
class VLDGDetailsTickerTab;
class VLDGraphic;

// The details drawer's tabs laid out as rows: circles, regular polygons and the star family, arcs, pies
// and spirals, groups, interactive and pivot groups, rectangles at an angle with their curves and
// corners, grids and tickers. Finds the tab of an identifier and fills it. Main thread only.
class VLDGDetailsShapeTabs {
public:
    explicit VLDGDetailsShapeTabs(VLDGDetailsDrawer& drawer);
    ~VLDGDetailsShapeTabs();

    // The tab that fills identifier; null for one of another family.
    VLDGDetailsShapeTab* tabFor(std::string_view identifier) const;
    std::vector<VLDGDetailsShapeTab*> tabs() const;
    // Fills the tab for graphic; false when no tab here takes it.
    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) const;

    VLDGDetailsCircleTab& circle() const { return *circleTab; }
    VLDGDetailsPolygonTabs& polygons() const { return *polygonTabs; }
    VLDGDetailsArcTabs& arcs() const { return *arcTabs; }
    VLDGDetailsModifiedCircleTabs& modifiedCircles() const { return *modifiedTabs; }
    VLDGDetailsGroupTab& group() const { return *groupTab; }
    VLDGDetailsInteractiveTab& interactive() const { return *interactiveTab; }
    VLDGDetailsPivotTab& pivot() const { return *pivotTab; }
    VLDGDetailsRotRectTabs& rotatedRects() const { return *rotRectTabs; }
    VLDGDetailsCornerTab& corner() const { return *cornerTab; }
    VLDGDetailsGridTabs& grids() const { return *gridTabs; }
    VLDGDetailsTickerTab& ticker() const { return *tickerTab; }

private:
    std::unique_ptr<VLDGDetailsCircleTab> circleTab;
    std::unique_ptr<VLDGDetailsPolygonTabs> polygonTabs;
    std::unique_ptr<VLDGDetailsArcTabs> arcTabs;
    std::unique_ptr<VLDGDetailsModifiedCircleTabs> modifiedTabs;
    std::unique_ptr<VLDGDetailsGroupTab> groupTab;
    std::unique_ptr<VLDGDetailsInteractiveTab> interactiveTab;
    std::unique_ptr<VLDGDetailsPivotTab> pivotTab;
    std::unique_ptr<VLDGDetailsRotRectTabs> rotRectTabs;
    std::unique_ptr<VLDGDetailsCornerTab> cornerTab;
    std::unique_ptr<VLDGDetailsGridTabs> gridTabs;
    std::unique_ptr<VLDGDetailsTickerTab> tickerTab;
};
