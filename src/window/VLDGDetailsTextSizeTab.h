#pragma once

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Object.h"

#include <optional>

class VLDGDetailsDrawer;
class VLDTextArea;
struct VLDFieldEntry;

// A slider as the drawer shows it: its value, its range and whether it takes input.
struct VLDDetailsSlider {
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    bool enabled = true;
};

// The size sub-tab of the text tab: the centre of the text's box, its width and height, and its
// horizontal and vertical stretch (fields and sliders in the drawing's percent format). A text laid out
// inside another shape takes its size from that shape: these controls are shown locked then. Each typed
// value is one undo step replayed with the old value as the field showed it. Main thread only.
class VLDGDetailsTextSizeTab {
public:
    // The stretch sliders run over these ratios.
    static constexpr double kStretchSliderMinimum = 0.5;
    static constexpr double kStretchSliderMaximum = 2.5;
    // Stretches within this much of the current one change nothing.
    static constexpr double kStretchChangeLimit = 0.001;

    explicit VLDGDetailsTextSizeTab(VLDGDetailsDrawer& drawer);

    // Fills the fields from text; lockColor colours them when the text may not move or sits in a shape.
    void loadSizeDetailsWithText(VLDTextArea& text, const platform::Ref<const platform::Color>& lockColor);

    const platform::TextField& textXTextField() const { return *x; }
    const platform::TextField& textYTextField() const { return *y; }
    const platform::TextField& textWidthTextField() const { return *width; }
    const platform::TextField& textHeightTextField() const { return *height; }
    const platform::TextField& textStretchWidthTextField() const { return *stretchWidth; }
    const platform::TextField& textStretchHeightTextField() const { return *stretchHeight; }
    const VLDDetailsSlider& textStretchWidthSlider() const { return stretchWidthSlider; }
    const VLDDetailsSlider& textStretchHeightSlider() const { return stretchHeightSlider; }

    // Sizes keep the box's origin and are never below a quarter of a selection handle; positions place
    // the box's centre.
    void textWidthTextFieldAction(const VLDFieldEntry& entry);
    void textHeightTextFieldAction(const VLDFieldEntry& entry);
    void textXTextFieldAction(const VLDFieldEntry& entry);
    void textYTextFieldAction(const VLDFieldEntry& entry);
    // A stretch in percent form; the box grows from its left (top) edge. A stretch the text refuses
    // changes nothing.
    void textStretchWidthAction(const VLDFieldEntry& entry);
    void textStretchHeightAction(const VLDFieldEntry& entry);

private:
    // The focus text when its box may be typed: not inside a shape.
    VLDTextArea* editableText() const;
    void sizeAction(const VLDFieldEntry& entry, bool horizontal);
    void positionAction(const VLDFieldEntry& entry, bool horizontal);
    void stretchAction(const VLDFieldEntry& entry, bool horizontal);
    std::optional<double> ratioOfEntry(const VLDFieldEntry& entry) const;

    VLDGDetailsDrawer& drawer;
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> width = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> height = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> stretchWidth = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> stretchHeight = platform::make<platform::TextField>();
    VLDDetailsSlider stretchWidthSlider;
    VLDDetailsSlider stretchHeightSlider;
};
