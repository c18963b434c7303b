/*
 * Stacks the panel's controls from top to bottom, giving each row its top from the bottom of the
 * row before it. described() supplies the fixed x, widths and heights, and
 * positionForDisclosureSettings then writes a top for every control, so one object can be laid out
 * again whenever a section opens or closes. The order of the steps there is the order of the rows
 * on screen, since below() and centredOn() read tops already written in the same pass. Along the
 * way the widest open row is recorded for the window's width, and the Apply button's bottom gives
 * its height.
 */
#include "panels/VLDTransMorphLayout.h"

#include <algorithm>

namespace {

// Space between rows, from one row's bottom to the next one's top.
constexpr double kRowGap = 8;
// The scale switch's top below the window's top edge.
constexpr double kFirstRowTop = 28;
// The share of the lock view that the padlock and its bracket use.
constexpr double kLockReach = 0.7;

} // namespace

VLDTransMorphLayout VLDTransMorphLayout::described() {
    // Tops start at 0 and mean nothing until positionForDisclosureSettings has run; so do the x of
    // the lock view and of the Apply button.
    VLDTransMorphLayout layout;
    const auto set = [&layout](Control control, double x, double width, double height) {
        layout.frames[control] = {x, width, height, 0};
    };
    // Disclosure triangles at the left edge, switches and section titles beside them, fields indented.
    for (Control disclosure : {kScaleDisclosure, kAugmentationDisclosure, kRotateDisclosure,
                               kTranslateDisclosure, kTextScalingDisclosure})
        set(disclosure, 6, 14, 14);
    set(kScaleCheckbox, 24, 90, 20);
    set(kLockView, 0, 34, 64);
    for (Control label : {kXScaleLabel, kYScaleLabel, kAngleLabel, kXTranslateLabel, kYTranslateLabel})
        set(label, 30, 18, 18);
    for (Control field : {kXScaleField, kYScaleField, kAngleField, kXTranslateField, kYTranslateField})
        set(field, 50, 96, 24);
    set(kAugmentationLabel, 24, 130, 18);
    for (Control box : {kLineWidthsCheckbox, kDashesCheckbox, kArrowsCheckbox})
        set(box, 40, 120, 20);
    set(kRotateCheckbox, 24, 90, 20);
    set(kTranslateCheckbox, 24, 100, 20);
    set(kTextScalingLabel, 24, 120, 18);
    set(kTextCheckbox, 24, 22, 20);
    set(kAnnotationCheckbox, 24, 22, 20);
    set(kTextMethodPopup, 50, 110, 26);
    set(kAnnotationPopup, 50, 110, 26);
    set(kApplyButton, 0, 90, 30);
    return layout;
}

// The previous control must already be placed in this pass, or its top from an earlier layout
// would be used.
void VLDTransMorphLayout::below(Control control, Control previous) {
    frames[control].top = frames[previous].bottom() + kRowGap;
}

// Works from the other control's top, which must be set first. An 18 high label beside a 24 high
// field starts 3 below the field's top.
void VLDTransMorphLayout::centredOn(Control control, Control other) {
    frames[control].top = frames[other].top + (frames[other].height - frames[control].height) / 2;
}

// Only the top changes. A control moved out still has its x and width, so the caller must leave it
// out of the window's width.
void VLDTransMorphLayout::moveOut(std::initializer_list<Control> controls) {
    for (Control control : controls)
        frames[control].top = kOutOfWindow;
}

platform::Rect VLDTransMorphLayout::positionForDisclosureSettings(const Sections& sections,
                                                                  const platform::Rect& windowFrame) {
    Frame& lockView = frames[kLockView];
    frames[kScaleCheckbox].top = kFirstRowTop;
    centredOn(kScaleDisclosure, kScaleCheckbox);
    // With the described frames the lock view's top is 28 - 5 = 23 and its x is 24 + 90 + 4 = 118.
    lockView.top = frames[kScaleCheckbox].top - 5;
    lockView.x = frames[kScaleCheckbox].right() + 4;

    // need grows to the rightmost edge of the rows in use, and last is the lowest row placed so
    // far, which the next section hangs from. With every section closed the text scaling label
    // decides: 24 + 120 + 4 = 148, so the window is 160 wide and, after five rows, 176 high.
    double need = 0;
    Control last = kScaleCheckbox;
    if (sections.scale) {
        below(kXScaleField, kScaleCheckbox);
        centredOn(kXScaleLabel, kXScaleField);
        below(kYScaleField, kXScaleField);
        centredOn(kYScaleLabel, kYScaleField);
        // The open fields end at 146, so the lock view moves from 118 to 149 to clear them.
        lockView.x = std::max(lockView.x, frames[kXScaleField].right() + 3);
        below(kAugmentationLabel, kYScaleField);
        centredOn(kAugmentationDisclosure, kAugmentationLabel);
        need = std::max(frames[kAugmentationLabel].right(), lockView.x + kLockReach * lockView.width);
        last = kAugmentationLabel;
        if (sections.augmentation) {
            for (Control box : {kLineWidthsCheckbox, kDashesCheckbox, kArrowsCheckbox}) {
                // Advancing last with each box stacks the three boxes and leaves the lowest one as
                // the anchor for the rotate row.
                below(box, last);
                last = box;
            }
        } else {
            moveOut({kLineWidthsCheckbox, kDashesCheckbox, kArrowsCheckbox});
        }
    } else {
        // The augmentation controls lie inside the scale section, so they go with it even when
        // sections.augmentation is true.
        moveOut({kXScaleField, kXScaleLabel, kYScaleField, kYScaleLabel, kAugmentationLabel,
                 kAugmentationDisclosure, kLineWidthsCheckbox, kDashesCheckbox, kArrowsCheckbox});
        need = lockView.x + kLockReach * lockView.width;
    }

    below(kRotateCheckbox, last);
    centredOn(kRotateDisclosure, kRotateCheckbox);
    last = kRotateCheckbox;
    if (sections.rotate) {
        below(kAngleField, kRotateCheckbox);
        centredOn(kAngleLabel, kAngleField);
        need = std::max(need, frames[kAngleField].right() + 4);
        last = kAngleField;
    } else {
        moveOut({kAngleField, kAngleLabel});
    }

    below(kTranslateCheckbox, last);
    centredOn(kTranslateDisclosure, kTranslateCheckbox);
    last = kTranslateCheckbox;
    if (sections.translate) {
        below(kXTranslateField, kTranslateCheckbox);
        centredOn(kXTranslateLabel, kXTranslateField);
        below(kYTranslateField, kXTranslateField);
        centredOn(kYTranslateLabel, kYTranslateField);
        need = std::max({need, frames[kXTranslateField].right() + 4, frames[kYTranslateField].right() + 4});
        last = kYTranslateField;
    } else {
        moveOut({kXTranslateField, kXTranslateLabel, kYTranslateField, kYTranslateLabel});
    }

    below(kTextScalingLabel, last);
    centredOn(kTextScalingDisclosure, kTextScalingLabel);
    need = std::max(need, frames[kTextScalingLabel].right() + 4);
    last = kTextScalingLabel;
    if (sections.text) {
        below(kTextMethodPopup, kTextScalingLabel);
        centredOn(kTextCheckbox, kTextMethodPopup);
        below(kAnnotationPopup, kTextMethodPopup);
        centredOn(kAnnotationCheckbox, kAnnotationPopup);
        need = std::max({need, frames[kTextMethodPopup].right(), frames[kAnnotationPopup].right()});
        last = kAnnotationPopup;
    } else {
        moveOut({kTextMethodPopup, kTextCheckbox, kAnnotationPopup, kAnnotationCheckbox});
    }

    below(kApplyButton, last);
    const double width = need + 12;
    const double height = frames[kApplyButton].bottom() + kRowGap;
    // Can only be centred now that the width is final: 35 in a window 160 wide.
    frames[kApplyButton].x = (width - frames[kApplyButton].width) / 2;
    // The top edge stays: the window grows and shrinks at its bottom.
    const double top = windowFrame.origin.y + windowFrame.size.height;
    // The origin is the bottom left corner, so it moves by the change in height. A frame at y 100
    // and 300 high has its top at 400; at a new height of 176 its y becomes 224.
    return platform::makeRect(windowFrame.origin.x, top - height, width, height);
}
