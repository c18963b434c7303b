#pragma once

#include "panels/VLDArrowPanel.h"
#include "panels/VLDMiniFormRows.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the arrows panel: the same target, state and actions as the full form, shown as
// rows (control sets) that the user shows, hides and reorders. Its controls here are the places the rows
// lay out; the window puts its widgets where they are. Main thread only.
class VLDArrowMini : public VLDArrowPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 400000;
    static constexpr std::size_t kRowCount = 16;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 3;
    static constexpr std::uint64_t kShortenSlot = 4;

    // The rows, by the control each shows, in their first order.
    enum Row : int {
        kStartCheckbox,
        kEndCheckbox,
        kOffsetSlider,
        kFormPopUp,
        kSizeSlider,
        kAngleSlider,
        kFromCurveCheckbox,
        kFillCheckbox,
        kOutlineCheckbox,
        kStrokeWidthSlider,
        kJoinPopUp,
        kEachSegmentCheckbox,
        kOffsetTextField,
        kSizeTextField,
        kAngleTextField,
        kStrokeWidthTextField,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDArrowMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDArrowMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;

    // The sixteen rows in their first order and shown state, and the dividers.
    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDArrowMini();

protected:
    // The full form's, then the rows, their stored arrangement, their layout and the window fitted to them.
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
