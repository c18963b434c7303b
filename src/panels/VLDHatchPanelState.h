#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Color;
class Image;
} // namespace platform

// One item of the hatch panel's menus; what choosing it does depends on its kind, its tag names the
// family, list entry or named pattern it stands for.
struct VLDHatchMenuItem {
    enum class Kind {
        separator,
        family,
        // The named hatches' menu.
        noneHatch,
        otherHatch,
        namedHatch,
        saveHatch,
        removeHatch,
        // The dash menus.
        noneDash,
        inHatchDash,
        pathInHatchDash,
        namedDash,
        saveDash,
        removeDash,
    };
    Kind kind = Kind::separator;
    std::string title;
    std::int64_t tag = 0;
    bool enabled = true;
    // The named dash patterns' pictures; null for the other items.
    platform::Ref<platform::Image> picture;
};

// A menu as the window shows it: its items, the one selected (-1 for none) and whether it can be used.
struct VLDHatchMenu {
    std::vector<VLDHatchMenuItem> items;
    std::int64_t selected = -1;
    bool enabled = true;
};

// What the hatch panel's controls show after a refresh: names localised, the scale in percent, angles
// in the panel's angle format, lengths in its units.
struct VLDHatchPanelState {
    bool on = false;
    bool doubleEnabled = false;
    bool doubled = false;
    // The seed pop-up's "Page" item: off for a drawing of one page.
    bool pageSeedEnabled = true;
    std::string seedName;
    std::string refName;
    // The lead graphic's winding rule; the pop-up is off without a style to change.
    bool windingEnabled = false;
    std::string windingName;
    double scaleSlider = 100;
    double scalePercent = 100;
    double angle = 0;
    std::int32_t snapAngle = 0;
    VLDHatchMenu namedHatchMenu;

    // The families: the inspected one is shown by the family menu and stepper of every tab, both usable
    // only with more than one family.
    std::size_t families = 0;
    std::size_t inspectedFamily = 0;
    VLDHatchMenu familyMenu;
    bool familyStepperEnabled = false;
    // Tab 1: the inspected family's seed, offset and angle; off (and shown as notApplicable) without
    // families. A family whose lines failed to walk shows its offset and angle in red.
    bool familyFieldsEnabled = false;
    double seedX = 0;
    double seedY = 0;
    double offsetX = 0;
    double offsetY = 0;
    double familyAngle = 0;
    bool walkFailed = false;
    bool removeFamilyEnabled = false;
    bool addFamilyEnabled = false;
    VLDHatchMenu pathDashMenu;
    std::string notApplicable;

    // Tab 3: the apply scope ("Line" or "Hatch") and the inspected family's colour, width and cap.
    std::string scopeName;
    bool scopeEnabled = false;
    platform::Ref<const platform::Color> lineColor;
    std::string lineColorTooltip;
    bool lineEnabled = false;
    double lineWidth = 0;
    std::string capName;
    bool capEnabled = false;

    // Tab 2: the inspected family's pattern, as the dashes panel shows one.
    bool dashEnabled = false;
    bool dash = false;
    std::int64_t pairs = 0;
    std::int64_t sequence = 1;
    bool sequenceEnabled = false;
    double dashLength = 0;
    double spaceLength = 0;
    double startPercent = 0;
    VLDHatchMenu dashMenu;
    std::string unitName;
    // Counts the menus' rebuilds, so that the window refills its pop-ups only when they changed.
    std::uint64_t menuGeneration = 0;
};
