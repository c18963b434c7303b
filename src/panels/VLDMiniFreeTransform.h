#pragma once

#include "panels/VLDFreeTransformPanel.h"
#include "panels/VLDMiniFormRows.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compact form of the free transform panel: the same target, state, actions and named transforms as
// the full form, shown as thirteen rows (control sets) that the user shows, hides and reorders. Both forms
// share one fine scale. Main thread only.
class VLDMiniFreeTransform : public VLDFreeTransformPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 900000;
    static constexpr std::size_t kRowCount = 13;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 7;
    static constexpr std::uint64_t kShortenSlot = 9;

    // The rows in the panel's control-set order.
    enum Row : int {
        kRotateText,
        kRotateSlider,
        kM11Slider,
        kM12Slider,
        kM21Slider,
        kM22Slider,
        kM11Text,
        kM12Text,
        kM21Text,
        kM22Text,
        kScaleSlider,
        kScaleText,
        kStandardFlipPopup,
    };
    static const std::array<VLDMiniRow, kRowCount>& rowTable();

    static VLDMiniFreeTransform& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDMiniFreeTransform"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    double rollupMidHeight() const override { return titleBarHeight() + 264; }
    double rollupMaxHeight() const override { return titleBarHeight() + 283; }

    void initControlSetArray();
    const VLDMiniFormRows& miniRows() const { return rows; }

    // Made for tests and by the shared controller: the full form's fine scale.
    VLDMiniFreeTransform();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows rows;
};
