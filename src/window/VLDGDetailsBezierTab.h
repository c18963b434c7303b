#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>

class VLDBezier;
class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
struct VLDFieldEntry;

namespace platform {
class BezierPath;
}

// The fields of the Bez tab: the picked vertex (with its stepper) and the count of segments, the vertex,
// the two control points of the segment that ends there, and the segment's type with the operations.
struct VLDBezierTabFields {
    platform::Ref<platform::TextField> number = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> count = platform::make<platform::TextField>();
    std::int64_t stepper = 0;
    std::int64_t stepperMinimum = 0;
    std::int64_t stepperMaximum = 0;
    platform::Ref<platform::TextField> xEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xC1 = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yC1 = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xC2 = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yC2 = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> type = platform::make<platform::PopUpButton>();
};

// The "Bez" tab: one vertex of a free bezier path at a time, its position, the controls of the segment
// ending there, and the segment's type in a popup that also offers Drop, Split, Remove and Delete. Type
// changes and operations rebuild the path and swap it in through the document, one undo step "Change
// Bezier Segment" that restores the whole previous path. Main thread only.
class VLDGDetailsBezierTab {
public:
    // Tags of the popup's operation items.
    static constexpr std::int64_t kOperationTag = 1022;
    static constexpr std::int64_t kDeleteTag = 1023;

    VLDGDetailsBezierTab(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    const VLDBezierTabFields& fields() const { return tab; }
    // Fills the tab for the graphic's last picked vertex; false when the graphic has no path.
    bool bezierLoadTabViewForGraphic(VLDGraphic& graphic);
    // Enables the type items that vertex may take and adds the operations it allows.
    void enableTypeBezPath(const platform::BezierPath& path, std::int64_t vertex,
                           platform::PopUpButton& popup);

    // A vertex number, clamped to the elements.
    void bSegNumTextFieldAction(std::int64_t number);
    void bSegIndexStepperAction(std::int64_t value);
    void bSegXEndTextFieldAction(const VLDFieldEntry& entry);
    void bSegYEndTextFieldAction(const VLDFieldEntry& entry);
    void bSegXC1TextFieldAction(const VLDFieldEntry& entry);
    void bSegYC1TextFieldAction(const VLDFieldEntry& entry);
    void bSegXC2TextFieldAction(const VLDFieldEntry& entry);
    void bSegYC2TextFieldAction(const VLDFieldEntry& entry);
    // A type by its localised name; the type the segment has already changes nothing.
    void bSegSegTypePopupAction(const std::string& title);
    // The popup's item at index as the user chooses it: an operation runs, a type is taken.
    void performTypePopupItem(std::size_t index);
    void dropSeg();
    void splitSeg();
    void removeSeg();
    void deleteSeg();

private:
    int shownVertex() const;
    void endAction(bool x, const VLDFieldEntry& entry);
    // The vertex the tab shows, which the popup's types and operations act on: the last picked one, at
    // most the segment count; on a closed path vertex 0 and vertex n are one point, shown as n.
    static std::int64_t shownVertexOf(const VLDBezier& bezier);
    // A copy of the path changed by operation, swapped in with undo; nothing when operation refuses.
    void swapPath(VLDBezier& bezier, const std::function<bool(platform::BezierPath&)>& operation);

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDBezierTabFields tab;
};
