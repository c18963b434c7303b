#pragma once

#include "model/GraphicController.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicLayer.h"
#include "model/GraphicTablet.h"
#include "model/GraphicView.h"
#include "model/SelectableGraphicsHooks.h"

#include "attributes/VLDGradientFill.h"

#include "platform/BezierPath.h"
#include "platform/ErrorInfo.h"

#include "platform/Event.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VLDGraphic;

// A document, window, view and layer as a graphic sees them, recording what the graphic asks of them.
// A fake document owns its fake controller, view and details drawer; its undo manager makes each
// registration a step.

// A grid pair that snaps to a square grid of spacing grid (none when 0) while it snaps to the grid, moving
// only what the graphic's snap request allows, and records each request it read.
class FakeGridPair : public GraphicGridPair {
public:
    bool snapsToGrid() const override { return gridOn; }
    bool snappingGuidesLayer() const override { return guidesLayer; }
    bool snappingEnds() const override { return ends; }
    bool snappingGuidelines() const override { return guidelines; }
    platform::Point pointSnap(platform::Point point, const VLDGraphic&) override {
        return snapped(point, kSnapRequestBoth);
    }
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint, VLDGraphic& graphic,
                                      std::uint64_t) override;

    double snapRadius() const override { return radius; }
    std::uint64_t returnAndClearSnapState() override {
        const std::uint64_t state = gridOn ? 1 : 0;
        gridOn = false;
        return state;
    }
    void restoreSnapState(std::uint64_t state) override { gridOn = (state & 1) != 0; }
    // Records the constraint segment and snaps its end to the grid like any other point.
    platform::Point snapExtendAngleConstrainedToPath(platform::Point* vector, platform::Point fromPoint,
                                                     platform::Point segmentStart, platform::Point segmentEnd,
                                                     VLDGraphic&) override {
        constraintSegments.push_back({segmentStart, segmentEnd});
        const platform::Point end = snapped(fromPoint + *vector, kSnapRequestBoth);
        *vector = end - fromPoint;
        return end;
    }

    platform::Point snapped(platform::Point p, std::int64_t request) const {
        if (!gridOn || grid <= 0 || request == kSnapRequestNoGrid)
            return p;
        const auto round = [this](double v) { return std::round(v / grid) * grid; };
        return {request == kSnapRequestOnlyY ? p.x : round(p.x),
                request == kSnapRequestOnlyX ? p.y : round(p.y)};
    }

    bool gridOn = false;
    double grid = 0;
    bool guidesLayer = false;
    bool ends = false;
    bool guidelines = false;
    double radius = 5;
    std::vector<std::int64_t> requests;
    std::vector<std::pair<platform::Point, platform::Point>> constraintSegments;
};

class FakeTape : public GraphicCursorTape {
public:
    bool showCursorTape() const override { return shown; }
    void loadCursorTapePoint(platform::Point point) override { points.push_back(point); }

    bool shown = true;
    std::vector<platform::Point> points;
};

// A tablet whose line width is ten times the pressure; it counts its resets.
class FakeTablet : public GraphicTablet {
public:
    double lineWidthWithPressure(double pressure) override { return 10 * pressure; }
    void resetMaxPressure() override { ++resets; }
    void initForDrawingWithLineWidth(double width) override { startingWidth = width; }

    int resets = 0;
    double startingWidth = 0;
};

class FakeView : public GraphicView {
public:
    // Out of line, as the graphics a view holds are only declared here.
    FakeView();
    ~FakeView() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override { redisplayed.push_back(rect); }
    void invalidateGraphic(VLDGraphic& graphic) override { invalidated.push_back(&graphic); }
    void queueUpdateOnScreenGraphics() override { ++onScreenUpdates; }
    bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const override {
        for (std::uint32_t tag : nodeTags) {
            if (tag == graphicTag)
                return true;
        }
        return false;
    }
    bool shouldCheckRuler() const override { return rulersFollowSelection; }
    std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const override;
    // Flipped as the drawing view is: the rect's top edge belongs to it, its bottom edge does not.
    bool mouseInRect(platform::Point point, const platform::Rect& rect) const override {
        return platform::pointInRect(point, rect);
    }

    GraphicDocument* graphicDocument() const override { return doc; }
    platform::EventSource* eventSource() const override { return events; }
    // The view sits at origin in its window.
    platform::Point convertPointFromWindow(platform::Point point) const override { return point - origin; }
    platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) override {
        return convertPointFromWindow(event.locationInWindow());
    }
    platform::Rect centerScanRect(const platform::Rect& rect) const override {
        return platform::integralRect(rect);
    }
    // tracking is set for the secondary slots that follow a drag.
    void checkAndUpdateCursor(std::size_t slot, platform::Point point) override {
        cursorUpdates.push_back({slot != 0, point});
    }
    void clearCursor(std::size_t) override { ++cursorClears; }
    // Moves the graphic, with its undo on the document's undo manager.
    void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) override;
    void selectGraphic(const platform::Ref<VLDGraphic>& graphic) override {
        selected.push_back(graphic.get());
    }
    void clearSelection() override {
        selected.clear();
        ++selectionClears;
    }

    struct CursorUpdate {
        bool tracking;
        platform::Point point;
    };

    GraphicDocument* doc = nullptr;
    platform::EventSource* events = nullptr;
    platform::Point origin;
    std::vector<CursorUpdate> cursorUpdates;
    int cursorClears = 0;
    std::vector<platform::Rect> redisplayed;
    std::vector<VLDGraphic*> invalidated;
    // The vector of every move asked of the view.
    std::vector<platform::Point> moves;
    int onScreenUpdates = 0;
    std::vector<std::uint32_t> nodeTags;
    bool rulersFollowSelection = true;
    std::vector<platform::Ref<VLDGraphic>> flowAroundTexts;
    std::vector<VLDGraphic*> selected;
    int selectionClears = 0;
};

class FakeDrawer : public GraphicDetailsDrawer {
public:
    std::int32_t vldDrawerState() const override { return state; }
    std::int32_t inspectingTxtBubbleIndex() const override { return txtBubbleIndex; }
    void setInspectingTxtBubbleIndex(std::int32_t index) override { txtBubbleIndex = index; }
    void performDeferredSync(std::string_view selector) override { syncs.emplace_back(selector); }

    std::int32_t state = kDrawerStateOpen;
    std::int32_t txtBubbleIndex = 0;
    std::vector<std::string> syncs;
};

class FakeController : public GraphicController {
public:
    GraphicDocument* document() const override { return doc; }
    GraphicView* graphicView() const override {
        if (realView)
            return realView;
        return hasView ? const_cast<FakeView*>(&view) : nullptr;
    }
    double graphicHalfHandleWidth() const override { return halfHandleWidth; }
    double graphicHalfHandleBoundsWidth() const override { return halfHandleBoundsWidth; }
    double graphicHitDistance() const override { return hitDistance; }
    GraphicDetailsDrawer* graphicDetailsDrawer() const override {
        return hasDrawer ? const_cast<FakeDrawer*>(&drawer) : nullptr;
    }
    std::int32_t layersDrawerState() const override { return layersDrawer; }
    bool attributesBarVisible() const override { return attributesBar; }
    void syncAttributesBar() override { ++attributesBarSyncs; }
    bool attributesHoldOffSync() const override { return attributesHoldOff; }
    bool sizeHoldOffSync() const override { return sizeHoldOff; }
    double minLineWidth() const override { return minimumLineWidth; }
    bool windowIsMain() const override { return mainWindow; }
    void presentGraphicError(const platform::ErrorInfo& error) override {
        presentedErrors.push_back(platform::Ref<const platform::ErrorInfo>::retaining(&error));
    }
    std::vector<platform::Ref<const platform::ErrorInfo>> presentedErrors;

    GraphicDocument* doc = nullptr;
    FakeView view;
    bool hasView = true;
    // A view of the program's own to answer in place of the fake one.
    GraphicView* realView = nullptr;
    double halfHandleWidth = 2;
    double halfHandleBoundsWidth = 3;
    double hitDistance = 4;
    FakeDrawer drawer;
    bool hasDrawer = true;
    std::int32_t layersDrawer = 0;
    bool attributesBar = true;
    int attributesBarSyncs = 0;
    bool attributesHoldOff = false;
    bool sizeHoldOff = false;
    double minimumLineWidth = 0;
    bool mainWindow = true;
};

class FakeDocument : public GraphicDocument {
public:
    FakeDocument();
    ~FakeDocument() override;
    platform::Object* documentObject() const override { return object.get(); }
    platform::UndoManager* undoManager() const override { return undo.get(); }
    GraphicController* graphicController() const override { return const_cast<FakeController*>(&controller); }
    std::size_t layerCount() const override { return layers; }
    std::size_t indexOfLayer(const GraphicLayer* layer) const override {
        for (std::size_t i = 0; i < layerList.size(); ++i) {
            if (layerList[i] == layer)
                return i;
        }
        return platform::kNotFound;
    }
    // Pages side by side, pageWidth wide, numbered from 1.
    std::int64_t pageNumberOfPoint(platform::Point point) const override {
        return 1 + static_cast<std::int64_t>(std::floor(point.x / pageWidth));
    }
    bool numberAcrossFirst() const override { return acrossFirst; }
    double zoomPercent() const override { return zoom; }
    GraphicGridPair* gridPair() const override { return const_cast<FakeGridPair*>(&grid); }
    GraphicCursorTape* vldTape() const override { return const_cast<FakeTape*>(&tape); }
    bool highlightersOn() const override { return highlights; }
    GraphicTablet* vldTablet() const override {
        return hasTablet ? const_cast<FakeTablet*>(&tablet) : nullptr;
    }
    std::int32_t groupEdit() const override { return documentGroupEdit; }
    // Tags are unique among the graphics of the drawing; a clash draws the next number.
    void setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) override;
    bool createTagForGraphic(VLDGraphic& graphic) override;
    VLDGraphic* graphicWithTagString(const std::string& tagString) const override;
    void insertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) override;
    void removeGraphic(const platform::Ref<VLDGraphic>& graphic) override;
    bool tagInUse(std::uint32_t tag, const VLDGraphic* skipping) const;

    platform::Ref<platform::Object> object = platform::make<platform::Object>();
    platform::Ref<platform::UndoManager> undo;
    FakeController controller;
    std::size_t layers = 1;
    std::vector<const GraphicLayer*> layerList;
    double pageWidth = 1000;
    bool acrossFirst = false;
    double zoom = 100;
    FakeGridPair grid;
    FakeTape tape;
    bool highlights = true;
    FakeTablet tablet;
    bool hasTablet = false;
    std::int32_t documentGroupEdit = kDocumentGroupEditUnset;
    // The drawing's top-level graphics, for tag look-ups and insertions.
    std::vector<platform::Ref<VLDGraphic>> graphics;
    std::uint32_t nextTag = 1000;
};

// While it lives, a fake document's graphics are the selectable graphics walls mate with and connectors
// glue to.
class FakeSelectableGraphicsScope : SelectableGraphicsHooks {
public:
    FakeSelectableGraphicsScope() { installSelectableGraphicsHooks(this); }
    ~FakeSelectableGraphicsScope() override { installSelectableGraphicsHooks(nullptr); }
    FakeSelectableGraphicsScope(const FakeSelectableGraphicsScope&) = delete;
    FakeSelectableGraphicsScope& operator=(const FakeSelectableGraphicsScope&) = delete;

private:
    std::vector<platform::Ref<VLDGraphic>> selectableGraphics(const GraphicDocument& document) override;
};

// A layer whose drawing scale has its origin at origin, measures in units of unitLength points, and may
// count y upward.
class FakeLayer : public GraphicLayer {
public:
    bool layerLock() const override { return locked; }
    bool verticesLayerCloak() const override { return verticesCloak; }
    bool guidelinesLayerCloakIsOn() const override { return guidelinesCloak; }
    double docLengthFromNativeLength(double length) const override { return length / unitLength; }
    double xNativePositionFromXScreenPosition(double x) const override { return x - origin.x; }
    double yNativePositionFromYScreenPosition(double y) const override {
        return yUpward ? origin.y - y : y - origin.y;
    }
    const VLDColorModification* layerColorModification() const override { return colorModification; }
    double nativeLengthFromDocLength(double length) const override { return length * unitLength; }
    double xNativeLengthFromDocLength(double length) const override { return length * unitLength; }
    double yNativeLengthFromDocLength(double length) const override {
        return yUpward ? -length * unitLength : length * unitLength;
    }
    double xScreenPositionFromXNativePosition(double x) const override { return x + origin.x; }
    double yScreenPositionFromYNativePosition(double y) const override {
        return yUpward ? origin.y - y : y + origin.y;
    }
    const VLDUnits* layerUnits() const override { return nullptr; }

    bool locked = false;
    bool verticesCloak = false;
    bool guidelinesCloak = false;
    double unitLength = 1;
    platform::Point origin;
    bool yUpward = false;
    const VLDColorModification* colorModification = nullptr;
};
