#pragma once

#include "window/VLDGDetailsTextSizeTab.h"
#include "window/VLDLayersDrawer.h"

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class VLDGDetailsDrawer;
class VLDTextArea;

namespace platform {
class Shadow;
} // namespace platform

// A colour well as the drawer shows it: on means it is the one the colour panel feeds; its tool tip
// describes its colour.
struct VLDDetailsColorWell {
    bool enabled = true;
    bool active = false;
    platform::Ref<const platform::Color> color;
    std::string toolTip;
};

// The shadow controls of one tab (the text tab, or its label-text twin) and that tab's colour wells.
struct VLDTextShadowControls {
    // The body and border style popup, which an empty text disables with the shadow.
    VLDDrawerControl stylePopup;
    VLDDrawerControl checkBox;
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
    // The dial counts clockwise from the top: 90° less the angle.
    VLDDetailsSlider dial{0, 0, 360, true};
    VLDDetailsColorWell well;
    platform::Ref<platform::TextField> offset = platform::make<platform::TextField>();
    VLDDetailsSlider offsetSlider{0, 0, 25, true};
    platform::Ref<platform::TextField> blur = platform::make<platform::TextField>();
    VLDDetailsSlider blurSlider{0, 0, 20, true};
    // The tab's body, border, underline and strike wells, by their activity and tool tips.
    VLDDetailsColorWell body;
    VLDDetailsColorWell border;
    VLDDetailsColorWell underline;
    VLDDetailsColorWell strike;
};

// The shadow of a text's edited range as the style sub-tab shows it: direction, colour, offset length
// and blur, with the default shadow shown (disabled) for a range without one. The label-text tab has the
// same controls; the shadow read back is the tab now showing's, and the dial, offset and blur write both.
// Each change is one undo step named after its control. Main thread only.
class VLDGDetailsTextShadowTab {
public:
    static constexpr double kOffsetMaximum = 25;
    static constexpr double kBlurMaximum = 20;

    explicit VLDGDetailsTextShadowTab(VLDGDetailsDrawer& drawer);

    VLDTextShadowControls& textControls() { return text; }
    const VLDTextShadowControls& textControls() const { return text; }
    VLDTextShadowControls& labelTextControls() { return labelText; }
    const VLDTextShadowControls& labelTextControls() const { return labelText; }
    // The set of the tab now showing: the label text's while the drawer shows the label-text tab.
    VLDTextShadowControls& shownControls();

    // Fills the shadow controls of the tab now showing from the range's shadow.
    void loadTextShadowWithTextArea(VLDTextArea& area);
    // An empty text: nothing but the check box takes input.
    void disableForEmptyText();
    // The wells' tool tips describe their colours.
    void describeWells(VLDTextShadowControls& controls) const;
    // The ten wells in the order the colour panel looks for an active one: the text tab's body, border,
    // underline, strike and shadow wells, then the label-text tab's.
    static constexpr std::size_t kColorWellCount = 10;
    enum ColorWell : std::size_t {
        kTextBodyColorWell = 0,
        kTextBorderColorWell = 1,
        kTextUnderlineColorWell = 2,
        kTextStrikeColorWell = 3,
        kTextShadowColorWell = 4,
        kLabelTextBodyColorWell = 5,
        kLabelTextBorderColorWell = 6,
        kLabelTextUnderlineColorWell = 7,
        kLabelTextStrikeColorWell = 8,
        kLabelTextShadowColorWell = 9,
    };
    // The well of the tab now showing that stands where the text tab's well stands: the label-text
    // tab's twin while that tab shows.
    std::size_t shownColorWell(ColorWell textWell);
    VLDDetailsColorWell& colorWellAtIndex(std::size_t index);
    // The first active well's index; nothing when none is.
    std::optional<std::size_t> activeColorWellIndex() const;
    // The well at index takes the colour panel's colours, and no other well does.
    void activateColorWell(std::size_t index);
    // The wells stop taking the colour panel's colour, body to shadow.
    void deactivateTextColorWells() { deactivate(text); }
    void deactivateLabelTextColorWells() { deactivate(labelText); }

    // The shadow the shown fields describe.
    platform::Ref<const platform::Shadow> tabViewShadowState();

    // Degrees as typed (arithmetic allowed); text without a number changes nothing.
    void textShadowAngleAction(std::string_view entry);
    void textShadowAngleDialAction(double dial);
    void textShadowColorAction(const platform::Ref<const platform::Color>& color);
    // Held to the sliders' ranges.
    void textShadowOffsetAction(double length);
    void textShadowBlurAction(double radius);
    // Ticking gives the range the fields' shadow, unticking takes it away.
    void textShadowCheckBoxAction();

private:
    static void deactivate(VLDTextShadowControls& controls);
    void enable(VLDTextShadowControls& controls, bool on) const;
    void updateShadow(std::string_view undoName);

    VLDGDetailsDrawer& drawer;
    VLDTextShadowControls text;
    VLDTextShadowControls labelText;
};
