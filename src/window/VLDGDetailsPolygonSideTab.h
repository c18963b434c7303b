#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>

class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
class VLDPolygon;
struct VLDFieldEntry;

// The fields of the Polygon tab: the picked side (1-based, with its stepper) and the count of sides, the
// side's start and end vertex, its length and its direction.
struct VLDPolygonSideTabFields {
    platform::Ref<platform::TextField> number = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> count = platform::make<platform::TextField>();
    std::int64_t stepper = 1;
    std::int64_t stepperMaximum = 1;
    platform::Ref<platform::TextField> xStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> length = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
};

// The "Polygon" tab: one side of a free polygon at a time. Side k runs from vertex k - 1 to vertex k, the
// last one back to vertex 0. A typed end, length or direction moves the side's end vertex; the end of the
// last side is vertex 0, which the move-to after the close and a closing vertex lying on it follow, so the
// polygon stays closed. Each typed value is one undo step. Main thread only.
class VLDGDetailsPolygonSideTab {
public:
    VLDGDetailsPolygonSideTab(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    const VLDPolygonSideTabFields& fields() const { return tab; }
    // Fills the tab for the side starting at the graphic's last picked vertex; false without sides.
    bool polygonLoadTabViewForGraphic(VLDGraphic& graphic);

    // A side number, clamped to the sides.
    void polygonSideNumTextFieldAction(std::int64_t number);
    void polygonSideStepperAction(std::int64_t value);
    void polygonSideXStartTextFieldAction(const VLDFieldEntry& entry);
    void polygonSideYStartTextFieldAction(const VLDFieldEntry& entry);
    void polygonSideXEndTextFieldAction(const VLDFieldEntry& entry);
    void polygonSideYEndTextFieldAction(const VLDFieldEntry& entry);
    // At least half the half-handle width long.
    void polygonSideLengthTextFieldAction(const VLDFieldEntry& entry);
    void polygonSideAngleTextFieldAction(const VLDFieldEntry& entry);

private:
    int shownSide() const;
    void endAction(bool x, const VLDFieldEntry& entry);
    // Moves the end vertex of side n to end: at element n, or vertex 0 and the move-to after the close
    // for the last side.
    void placeSideEnd(VLDPolygon& polygon, int side, platform::Point end) const;

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDPolygonSideTabFields tab;
};
