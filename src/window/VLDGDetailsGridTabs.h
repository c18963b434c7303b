#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The bounds fields of a grid tab.
struct VLDGridBoundsFields {
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> width = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> height = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xLowerRight = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yLowerRight = platform::make<platform::TextField>();
};

// The details drawer's "GridRect" and "HexGrid" tabs: a rectangle's line grid (interval and start phase
// of each family, each on or off) and its hexagon grid (radius, angle, start phase, extension), with the
// rectangle's bounds. Lengths and ratios within kGridChangeLimit of the current value change nothing;
// radii and intervals must be positive. Each change rebuilds the grid in the bounds it had. The bounds
// fields move the grid and size it about its numeric pin. Main thread only.
class VLDGDetailsGridTabs : public VLDGDetailsShapeTab {
public:
    // The least change of a length or a ratio that counts.
    static constexpr double kGridChangeLimit = 0.001;

    explicit VLDGDetailsGridTabs(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    void gridRectHorizontalIntervalTextFieldAction(const VLDFieldEntry& entry);
    void gridRectVerticalIntervalTextFieldAction(const VLDFieldEntry& entry);
    void gridRectHorizontalPhaseTextFieldAction(const VLDFieldEntry& entry);
    void gridRectVerticalPhaseTextFieldAction(const VLDFieldEntry& entry);
    void gridRectHasHorizontalGridButtonAction(bool on);
    void gridRectHasVerticalGridButtonAction(bool on);
    void hexGridRadiusTextFieldAction(const VLDFieldEntry& entry);
    void hexGridAngleTextFieldAction(const VLDFieldEntry& entry);
    void hexGridPhaseTextFieldAction(const VLDFieldEntry& entry);
    void hexGridExtendTextFieldAction(const VLDFieldEntry& entry);
    // The bounds fields of both tabs: the left and top edges, the right and bottom edges (the hexagon
    // grid's lower-right fields), and the sizes about the pin.
    void gridBoundsPositionAction(const VLDFieldEntry& entry, bool across, bool lowerRight);
    void gridBoundsSizeAction(const VLDFieldEntry& entry, bool width);

    const VLDGridBoundsFields& gridRectBounds() const { return gridBounds; }
    const VLDGridBoundsFields& hexGridBounds() const { return hexBounds; }
    platform::TextField& gridRectHorizontalIntervalTextField() const { return *hInterval; }
    platform::TextField& gridRectVerticalIntervalTextField() const { return *vInterval; }
    platform::TextField& gridRectHorizontalPhaseTextField() const { return *hPhase; }
    platform::TextField& gridRectVerticalPhaseTextField() const { return *vPhase; }
    const VLDDrawerControl& gridRectHasHorizontalGridButton() const { return hasHorizontal; }
    const VLDDrawerControl& gridRectHasVerticalGridButton() const { return hasVertical; }
    platform::TextField& hexGridRadiusTextField() const { return *radius; }
    platform::TextField& hexGridAngleTextField() const { return *angle; }
    platform::TextField& hexGridPhaseTextField() const { return *phase; }
    platform::TextField& hexGridExtendTextField() const { return *extend; }

private:
    // How a grid value is read, held and changed.
    struct GridValue {
        bool isRatio = false;
        // Radii and intervals: zero, negative and endless values are refused.
        bool mustBePositive = false;
        std::function<double(const VLDGraphic&)> current;
        std::function<void(VLDGraphic&, double)> set;
        std::string_view undoName;
    };
    // The grid step: read, compare, register the replay with the old value as shown, set, rebuild in the
    // old bounds, announce.
    void gridValueAction(VLDGraphic* grid, const VLDFieldEntry& entry, const GridValue& value,
                         const std::function<void(const VLDFieldEntry&)>& replay);
    void hasGridAction(bool on, bool horizontal);
    // A length entry in native units for grid; nothing without a number.
    std::optional<double> nativeLength(const VLDFieldEntry& entry, const VLDGraphic& grid);
    void loadBounds(VLDGridBoundsFields& fields, const VLDGraphic& graphic, bool lowerRight);
    std::vector<VLDGDetailsRow> boundsRows(VLDGridBoundsFields& fields, bool lowerRight);

    VLDGridBoundsFields gridBounds;
    VLDGridBoundsFields hexBounds;
    Field hInterval = makeField();
    Field vInterval = makeField();
    Field hPhase = makeField();
    Field vPhase = makeField();
    VLDDrawerControl hasHorizontal;
    VLDDrawerControl hasVertical;
    Field radius = makeField();
    Field angle = makeField();
    Field phase = makeField();
    Field extend = makeField();
};
