#pragma once

#include "platform/Geometry.h"

#include <array>
#include <cstddef>

// The transform/morph panel's window laid out in code for its five open or closed sections: every
// control keeps its x, width and height, the layout gives each a top (measured downward from the top
// edge of the window frame), places the lock view's x and centres the Apply button, and sizes the window,
// whose top edge stays where it was. Controls of a closed section go far below the window.
class VLDTransMorphLayout {
public:
    enum Control : std::size_t {
        kScaleCheckbox,
        kScaleDisclosure,
        kLockView,
        kXScaleField,
        kXScaleLabel,
        kYScaleField,
        kYScaleLabel,
        kAugmentationLabel,
        kAugmentationDisclosure,
        kLineWidthsCheckbox,
        kDashesCheckbox,
        kArrowsCheckbox,
        kRotateCheckbox,
        kRotateDisclosure,
        kAngleField,
        kAngleLabel,
        kTranslateCheckbox,
        kTranslateDisclosure,
        kXTranslateField,
        kXTranslateLabel,
        kYTranslateField,
        kYTranslateLabel,
        kTextScalingLabel,
        kTextScalingDisclosure,
        kTextMethodPopup,
        kTextCheckbox,
        kAnnotationPopup,
        kAnnotationCheckbox,
        kApplyButton,
        kControlCount
    };
    // One control: x, width and height as its window describes it; top as laid out.
    struct Frame {
        double x = 0;
        double width = 0;
        double height = 0;
        double top = 0;
        double bottom() const { return top + height; }
        double right() const { return x + width; }
    };
    struct Sections {
        bool scale = false;
        bool augmentation = false;
        bool rotate = false;
        bool translate = false;
        bool text = false;
    };
    // Where a control of a closed section goes.
    static constexpr double kOutOfWindow = 3000;

    // The controls as the window describes them.
    static VLDTransMorphLayout described();

    Frame& frame(Control control) { return frames[control]; }
    const Frame& frame(Control control) const { return frames[control]; }
    // Lays the controls out for sections and answers the new window frame from the old one (its origin
    // at the bottom left, y growing upward).
    platform::Rect positionForDisclosureSettings(const Sections& sections, const platform::Rect& windowFrame);

private:
    void below(Control control, Control previous);
    void centredOn(Control control, Control other);
    void moveOut(std::initializer_list<Control> controls);

    std::array<Frame, kControlCount> frames{};
};
