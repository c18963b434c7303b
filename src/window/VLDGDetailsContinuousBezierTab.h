#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>

class VLDContinuousBezier;
class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
struct VLDFieldEntry;

// The fields of the smooth-curve tab: the picked point (1-based, with its stepper) and the count of
// elements, the point, its two arm lengths, its handle's direction and its smoothness error.
struct VLDContinuousBezierTabFields {
    platform::Ref<platform::TextField> number = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> count = platform::make<platform::TextField>();
    std::int64_t stepper = 1;
    std::int64_t stepperMaximum = 1;
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> trailing = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> leading = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> error = platform::make<platform::TextField>();
};

// The "continuousBezier" tab: one point of a smooth bezier curve at a time. The trailing arm runs from
// the point to the control point 2 of its own element, the leading arm to the control point 1 of the next
// element; the first point of a closed curve takes the closing curve's control point 2 as its trailing
// control, and its last point the first curve's control point 1 as its leading control. The error is the
// signed distance of the point from the line through its two controls: typing 0 makes the point smooth.
// A typed angle turns a smooth point's two arms together and moves only the leading control of a corner.
// Each typed value is one undo step. Main thread only.
class VLDGDetailsContinuousBezierTab {
public:
    // A point within this of the line through its controls is smooth.
    static constexpr double kSmoothTolerance = 0.05;

    VLDGDetailsContinuousBezierTab(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    const VLDContinuousBezierTabFields& fields() const { return tab; }
    // Fills the tab for the graphic's last picked point; false when there is none to show.
    bool continousBezierLoadTabViewForGraphic(VLDGraphic& graphic);

    // A point number counted from 1, clamped to the elements.
    void cbPointNumberTextFieldAction(std::int64_t number);
    void cbPointNumberStepperAction(std::int64_t value);
    void cbXPointTextFieldAction(const VLDFieldEntry& entry);
    void cbYPointTextFieldAction(const VLDFieldEntry& entry);
    // Arm lengths are taken by magnitude; 0 puts the control on the point.
    void cbTrailingControlLengthTextFieldAction(const VLDFieldEntry& entry);
    void cbLeadingControlLengthTextFieldAction(const VLDFieldEntry& entry);
    void cbErrorTextFieldAction(const VLDFieldEntry& entry);
    void cbControlAngleTextFieldAction(const VLDFieldEntry& entry);

private:
    int shownPoint() const;
    void pointAction(bool x, const VLDFieldEntry& entry);

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDContinuousBezierTabFields tab;
};
