#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class VLDMathRotRect;

// The fields of a rectangle at an angle as the "RotRect" and "Math" tabs show them.
struct VLDRotRectFields {
    platform::Ref<platform::TextField> title = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> width = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> height = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
};

// The details drawer's "RotRect" and "Math" tabs: the width, height, centre and angle of any rotated
// rectangle, and a function curve's two named variables and cubic piece count. A typed width or height
// keeps knob 1 where it is on the canvas unless the centre lock keeps the centre; a typed centre moves
// the whole rectangle. The corner tab's size fields send the same actions. Main thread only.
class VLDGDetailsRotRectTabs : public VLDGDetailsShapeTab {
public:
    // The change a typed variable must make to count.
    static constexpr double kMathVariableChangeLimit = 0.0001;
    // The piece counts a user may type.
    static constexpr std::int64_t kLeastCubicSegments = 1;
    static constexpr std::int64_t kMostCubicSegments = 1000;

    explicit VLDGDetailsRotRectTabs(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    // Any kind of rotated rectangle.
    void rotRectWidthTextFieldAction(const VLDFieldEntry& entry);
    void rotRectHeightTextFieldAction(const VLDFieldEntry& entry);
    void rotRectXTextFieldAction(const VLDFieldEntry& entry);
    void rotRectYTextFieldAction(const VLDFieldEntry& entry);
    // In the drawing's angle format, through the drawer's angle entry.
    void rotRectAngleTextFieldAction(const VLDFieldEntry& entry);
    // Plain numbers in the active layer's units, not converted.
    void mathRotRectVariable1TextFieldAction(const VLDFieldEntry& entry);
    void mathRotRectVariable2TextFieldAction(const VLDFieldEntry& entry);
    // Truncated and held to kLeastCubicSegments..kMostCubicSegments.
    void mathCubicSegmentsTextFieldAction(const VLDFieldEntry& entry);

    const VLDRotRectFields& rotRectFields() const { return rotRect; }
    const VLDRotRectFields& mathFields() const { return math; }
    platform::TextField& mathVariable1TextField() const { return *variable1; }
    platform::TextField& mathVariable2TextField() const { return *variable2; }
    const platform::TextField& mathVariable1Title() const { return *variable1Title; }
    const platform::TextField& mathVariable2Title() const { return *variable2Title; }
    platform::TextField& mathCubicSegmentsTextField() const { return *cubicSegments; }

    // Fills the five rectangle fields of a tab for rect; shared with the corner tab.
    void loadRectangleFields(const VLDRotRectFields& fields, const VLDGraphic& rect);

private:
    void sizeAction(const VLDFieldEntry& entry, bool width);
    void centerAction(const VLDFieldEntry& entry, bool across);
    void variableAction(const VLDFieldEntry& entry, bool first);
    void loadVariable(const VLDMathRotRect& curve, bool first);
    std::vector<VLDGDetailsRow> rectangleRows(VLDRotRectFields& fields);

    VLDRotRectFields rotRect;
    VLDRotRectFields math;
    Field variable1 = makeField();
    Field variable2 = makeField();
    Field variable1Title = makeField();
    Field variable2Title = makeField();
    Field cubicSegments = makeField();
};
