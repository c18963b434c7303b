/*
 * Owns one object per tab family and routes an identifier to the one that claims it. Loading asks
 * each tab in turn for its identifiers and passes the graphic to the first match. A new tab class
 * needs a member, an initializer and an entry in tabs(), or lookups will not find it.
 */
#include "window/VLDGDetailsShapeTabs.h"

#include "window/VLDGDetailsArcTabs.h"
#include "window/VLDGDetailsCircleTab.h"
#include "window/VLDGDetailsCornerTab.h"
#include "window/VLDGDetailsGridTabs.h"
#include "window/VLDGDetailsGroupTab.h"
#include "window/VLDGDetailsInteractiveTab.h"
#include "window/VLDGDetailsModifiedCircleTabs.h"
#include "window/VLDGDetailsPivotTab.h"
#include "window/VLDGDetailsPolygonTabs.h"
#include "window/VLDGDetailsRotRectTabs.h"
#include "window/VLDGDetailsTickerTab.h"

#include <algorithm>

// Members are built in the order the header declares them, not the order written here. rotRectTabs
// must stay declared before cornerTab, whose constructor receives the object it points to.
VLDGDetailsShapeTabs::VLDGDetailsShapeTabs(VLDGDetailsDrawer& drawer)
    : circleTab(std::make_unique<VLDGDetailsCircleTab>(drawer)),
      polygonTabs(std::make_unique<VLDGDetailsPolygonTabs>(drawer)),
      arcTabs(std::make_unique<VLDGDetailsArcTabs>(drawer)),
      modifiedTabs(std::make_unique<VLDGDetailsModifiedCircleTabs>(drawer)),
      groupTab(std::make_unique<VLDGDetailsGroupTab>(drawer)),
      interactiveTab(std::make_unique<VLDGDetailsInteractiveTab>(drawer)),
      pivotTab(std::make_unique<VLDGDetailsPivotTab>(drawer)),
      rotRectTabs(std::make_unique<VLDGDetailsRotRectTabs>(drawer)),
      cornerTab(std::make_unique<VLDGDetailsCornerTab>(drawer, *rotRectTabs)),
      gridTabs(std::make_unique<VLDGDetailsGridTabs>(drawer)),
      tickerTab(std::make_unique<VLDGDetailsTickerTab>(drawer)) {}

// Defined here because unique_ptr needs the complete tab types to delete them, and the header only
// forward-declares them. Reverse destruction also removes cornerTab before rotRectTabs.
VLDGDetailsShapeTabs::~VLDGDetailsShapeTabs() = default;

std::vector<VLDGDetailsShapeTab*> VLDGDetailsShapeTabs::tabs() const {
    return {
        circleTab.get(),
        polygonTabs.get(),
        arcTabs.get(),
        modifiedTabs.get(),
        groupTab.get(),
        interactiveTab.get(),
        pivotTab.get(),
        rotRectTabs.get(),
        cornerTab.get(),
        gridTabs.get(),
        tickerTab.get(),
    };
}

VLDGDetailsShapeTab* VLDGDetailsShapeTabs::tabFor(std::string_view identifier) const {
    for (VLDGDetailsShapeTab* tab : tabs()) {
        const std::vector<std::string_view> names = tab->identifiers();
        if (std::find(names.begin(), names.end(), identifier) != names.end())
            return tab;
    }
    // Callers must handle null; loadTab turns it into false.
    return nullptr;
}

bool VLDGDetailsShapeTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                   const platform::Ref<const platform::Color>& lockColor) const {
    VLDGDetailsShapeTab* tab = tabFor(identifier);
    return tab && tab->loadTab(identifier, graphic, lockColor);
}
