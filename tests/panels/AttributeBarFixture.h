#pragma once

// What the attribute bar's tests share: a drawing window with its bar, graphics of each kind, and reading
// what the bar's controls show.

#include "window/WindowFixture.h"

#include "attributes/VLDGridRef.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "model/VLDGroup.h"
#include "panels/VLDAlignAttributeView.h"
#include "panels/VLDAttributeViewController.h"
#include "panels/VLDBezierAttributeView.h"
#include "panels/VLDDimAttributeView.h"
#include "panels/VLDDrawingAttributeView.h"
#include "panels/VLDImageAttributeView.h"
#include "panels/VLDTextAttributeView.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindow.h"

#include "platform/BezierPath.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace attribute_bar_test {

using platform::Rect;
using platform::Ref;

inline Ref<VLDRectangle> rectangle(const Rect& box) {
    const Ref<VLDRectangle> made = platform::make<VLDRectangle>();
    made->setBezPath(platform::BezierPath::pathWithRect(box));
    made->invalidateBounds();
    return made;
}

// A plain path through the points, one segment fewer than points.
inline Ref<VLDPath> polyline(const std::vector<platform::Point>& points) {
    const Ref<VLDPath> made = platform::make<VLDPath>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    made->setBezPath(path);
    made->invalidateBounds();
    return made;
}

inline Ref<VLDLine> line() {
    const Ref<VLDLine> made = platform::make<VLDLine>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({10, 10});
    path->lineTo({80, 40});
    made->setBezPath(path);
    made->invalidateBounds();
    return made;
}

inline Ref<VLDTextArea> text() {
    const Ref<VLDTextArea> made = VLDTextArea::textAreaWithString("words", 60);
    made->setHiddenBounds(platform::makeRect(200, 200, 60, 20));
    made->invalidateBounds();
    return made;
}

inline Ref<VLDGroup> group(std::vector<Ref<VLDGraphic>> members) {
    const Ref<VLDGroup> made = platform::make<VLDGroup>();
    made->setGroupArray(std::move(members));
    made->invalidateBounds();
    return made;
}

class AttributeBarTest : public WindowFixture {
protected:
    void SetUp() override {
        // Turning a rectangle makes a rotated rectangle, found by its class name.
        registerGraphicClasses();
        installAttributeBar();
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 600));
        ASSERT_NE(bar(), nullptr);
    }
    void TearDown() override {
        WindowFixture::TearDown();
        installAttributeBar(false);
    }

    VLDAttributeViewController* bar() const {
        return dynamic_cast<VLDAttributeViewController*>(controller->attributeViewController());
    }
    VLDDocumentView& view() const { return *controller->documentView(); }
    // The drawing's grids and snapping, as the application gives every drawing.
    void giveGridPair() {
        const Ref<VLDGridPair> pair = platform::make<VLDGridPair>();
        pair->setGraphicDocument(document.get());
        document->setGridPair(pair);
    }
    platform::View& content() const { return controller->window()->contentView(); }
    void select(const std::vector<Ref<VLDGraphic>>& graphics) {
        view().clearSelection();
        for (const Ref<VLDGraphic>& graphic : graphics) {
            if (!graphic->graphicDocument())
                document->addGraphic(graphic);
            view().selectGraphic(graphic);
        }
        // Only the bar's own steps are to be undone.
        document->undoManager()->removeAllActions();
    }
    void showBar(bool show) {
        pages().setDisplayAttributesBar(show);
        controller->setAttributesBarOn();
    }
    // One user step, as the bar's controls run inside an event.
    void step(const std::function<void()>& action) {
        platform::UndoManager& undo = *document->undoManager();
        ASSERT_EQ(undo.groupingLevel(), 0);
        undo.beginUndoGrouping();
        action();
        undo.endUndoGrouping();
        // The event ends, closing its step.
        undo.endEventGroup();
    }
};

// The segments a control shows on, as a string of 0 and 1.
inline std::string shownOn(const VLDAttributedSegControl& control) {
    std::string states;
    for (std::size_t segment = 0; segment < control.segmentCount(); ++segment)
        states += control.isSelectedForSegment(segment) ? '1' : '0';
    return states;
}

// The titles of the checked items of a pop-up's menu, joined by "|".
inline std::string checkedTitles(const VLDPopupSegButton& popup) {
    std::string titles;
    for (const Ref<platform::MenuItem>& item : popup.menu().items())
        if (item->state() == platform::ControlState::on)
            titles += (titles.empty() ? "" : "|") + item->title();
    return titles;
}

inline void giveGridRefPosition(VLDGraphic& graphic, std::int32_t position) {
    const Ref<VLDMutableGridRef> ref = VLDMutableGridRef::withGridRef(*VLDGridRef::sharedDefaultDefault());
    ref->setGridRefPosition(position);
    graphic.applyGridRef(VLDGridRef::withGridRef(*ref));
}

inline void chooseItem(VLDPopupSegButton& popup, const std::string& title) {
    for (const Ref<platform::MenuItem>& item : popup.menu().items())
        if (item->title() == title) {
            item->performAction();
            return;
        }
    FAIL() << "no item " << title;
}

} // namespace attribute_bar_test
