#pragma once

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class VLDGDetailsDrawer;
class VLDGraphic;
struct VLDFieldEntry;

// The fields one tab of the rectangle family shows; each tab uses those its shape has (a diamond has no
// pin, only radius rectangles a corner number, only bounded shapes their A and B parameters, only braces
// their indexed parameter). The position fields show the pin's point and its opposite, the sizes the
// geometric bounds.
struct VLDRectTabFields {
    platform::Ref<platform::TextField> title = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> pin = platform::make<platform::PopUpButton>();
    std::string oppositeLabel;
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xOpposite = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yOpposite = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> width = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> height = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> radius = platform::make<platform::TextField>();
    // The radius rectangle's picked corner (1 to 4), and the brace's parameter index, with their stepper.
    platform::Ref<platform::TextField> number = platform::make<platform::TextField>();
    std::int64_t stepper = 0;
    platform::Ref<platform::TextField> aName = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> aValue = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> bName = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> bValue = platform::make<platform::TextField>();
};

// The tabs of the rectangle family other than "Rect" itself: "RoundRect", "RadiusRectangle", "Oval",
// "Diamond", "Square", "BoundedShape" and "Brace". Loading fills a tab from its graphic; the width, height
// and position fields send the drawer's rectangle actions, and the tabs' own fields (corner radii, the
// picked corner, shape parameters) the actions here, each one undo step replayed with the old value.
// Main thread only.
class VLDGDetailsRectTabs {
public:
    explicit VLDGDetailsRectTabs(VLDGDetailsDrawer& drawer);

    // The fields of a tab by its identifier; the oval's for another one.
    VLDRectTabFields& fields(std::string_view identifier);
    const VLDRectTabFields& fields(std::string_view identifier) const;
    // Fills the pin popups with the localised names of the nine points, top left to bottom right.
    void buildPinPopups();
    // Fills the tab for graphic; false for a tab that is not one of these. Position and size fields of a
    // graphic that may not move take lockColor.
    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor);

    // ---- The tabs' own fields
    void radiusRectRadiusTextFieldAction(const VLDFieldEntry& entry);
    // Corners show as 1 to 4 and wrap: 0 picks the fourth, 5 the first.
    void radiusRectCornerTextFieldAction(std::int64_t number);
    void radiusRectCornerStepperAction(std::int64_t value);
    void rndRectRadiusTextFieldAction(const VLDFieldEntry& entry);
    // Ratios in the drawing's percent format.
    void boundedShapeATextFieldAction(const VLDFieldEntry& entry);
    void boundedShapeBTextFieldAction(const VLDFieldEntry& entry);
    void braceParameterTextFieldAction(const VLDFieldEntry& entry);
    // The parameter shown wraps: below 0 the third, above 2 the first.
    void braceParameterStepperAction(std::int64_t value);

private:
    void loadPin(VLDRectTabFields& tab, VLDGraphic& graphic, bool opposite);
    void colour(const platform::Ref<const platform::Color>& color,
                std::initializer_list<platform::TextField*> fields);
    // A ratio field's entry as a ratio; nothing for text without a number.
    std::optional<double> ratioOfEntry(const VLDFieldEntry& entry) const;
    // The shown form of a ratio, which the undo replays.
    double shownRatio(double ratio) const;
    void parameterAction(const VLDFieldEntry& entry, bool a);
    void nameUndo(std::string_view name) const;

    VLDGDetailsDrawer& drawer;
    VLDRectTabFields oval;
    VLDRectTabFields diamond;
    VLDRectTabFields square;
    VLDRectTabFields rndRect;
    VLDRectTabFields radiusRect;
    VLDRectTabFields boundedShape;
    VLDRectTabFields brace;
};
