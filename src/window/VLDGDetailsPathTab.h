#pragma once

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <string_view>

class VLDBezier;
class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
struct VLDFieldEntry;

// The fields of the Path tab: the picked segment's number (with its stepper) and the count, its two ends,
// its length and its direction.
struct VLDPathTabFields {
    platform::Ref<platform::TextField> number = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> count = platform::make<platform::TextField>();
    std::int64_t stepper = 0;
    std::int64_t stepperMaximum = 0;
    platform::Ref<platform::TextField> xStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> length = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
};

// Which of the path-like tabs a graphic shows, and the Path tab, which shows one straight segment of a
// polyline at a time and lets each of its values be typed. Main thread only.
class VLDGDetailsPathTab {
public:
    enum class PathTab { none, line, path, bezier, continuousBezier, polygonSide, orthogonal };

    // The first that fits: any line, a polyline of one segment or exactly a free wall path show the Line
    // tab; exactly a polyline or a path of walls the Path tab; then the bezier, smooth-curve, polygon-side
    // and orthogonal-path tabs by class.
    static PathTab pathTabForGraphic(const VLDGraphic& graphic);
    // The tab's identifier ("Line", "Path", ...); empty for none.
    static std::string_view identifierOf(PathTab tab);

    VLDGDetailsPathTab(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    const VLDPathTabFields& fields() const { return tab; }
    // Fills the tab from the segment before the graphic's last picked vertex; false when a path of two
    // elements or fewer leaves no tab to show.
    bool pathLoadTabViewForGraphic(VLDGraphic& graphic);

    // A segment number counted from 1; it wraps both ways.
    void pSegNumTextFieldAction(std::int64_t number);
    void pathIndexStepperAction(std::int64_t value);
    void pSegXStartTextFieldAction(const VLDFieldEntry& entry);
    void pSegYStartTextFieldAction(const VLDFieldEntry& entry);
    void pSegXEndTextFieldAction(const VLDFieldEntry& entry);
    void pSegYEndTextFieldAction(const VLDFieldEntry& entry);
    void pSegLengthTextFieldAction(const VLDFieldEntry& entry);
    void pSegAngleTextFieldAction(const VLDFieldEntry& entry);

private:
    int shownSegment() const;
    void pickVertex(VLDBezier& polyline, std::int64_t vertex);

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDPathTabFields tab;
};

// Values on the path-like tabs are black, or red on a graphic that may not move.
platform::Ref<const platform::Color> pathTabValueColor(bool moveLocked);
