#pragma once

#include "panels/VLDStylePanel.h"

#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <string_view>

class VLDLabelControlSet;
namespace platform {
class View;
} // namespace platform

// The compact form of the colour and style panel: the same target, state and actions as the full form,
// shown as rows (control sets) that the user shows, hides and reorders. Its controls here are the places
// the rows lay out; the window puts its widgets where they are. Main thread only.
class VLDStyleMiniPanel : public VLDStylePanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 200000;
    static constexpr int kRowCount = 10;
    // The rows' tags in their first order.
    static constexpr std::int32_t kFillRow = 100001;
    static constexpr std::int32_t kLineRow = 100002;
    static constexpr std::int32_t kWidthSliderRow = 100003;
    static constexpr std::int32_t kWindingRow = 100004;
    static constexpr std::int32_t kJoinRow = 100005;
    static constexpr std::int32_t kCapRow = 100006;
    static constexpr std::int32_t kPositionRow = 100007;
    static constexpr std::int32_t kWidthTextRow = 100008;
    static constexpr std::int32_t kMiterLimitSliderRow = 100009;
    static constexpr std::int32_t kMiterLimitTextRow = 100010;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 4;
    static constexpr std::uint64_t kShortenSlot = 6;

    // The places of the controls, as the rows lay them out.
    enum Control : int {
        kFillCheckbox,
        kFillColorWell,
        kLineCheckbox,
        kLineColorWell,
        kLineWidthSlider,
        kWindingRulePopUp,
        kJoinStylePopUp,
        kCapStylePopUp,
        kStrokePositionPopUp,
        kLineWidthTextField,
        kMiterLimitSlider,
        kMiterLimitTextField,
        kControlCount
    };

    static VLDStyleMiniPanel& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDStyleMiniPanel"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;
    double rollupMidHeight() const override { return titleBarHeight() + 64; }
    double rollupMaxHeight() const override { return titleBarHeight() + 83; }

    // The ten rows in their first order and shown state, and the dividers.
    void initControlSetArray();
    platform::View* control(Control which) const { return controls[which].get(); }
    VLDLabelControlSet* rowLabel(int index) const { return labels[index].get(); }
    // The label texts of the rows, in their first order.
    static const std::array<std::string_view, kRowCount>& rowLabelTexts();

    // Made for tests and by the shared controller: the full form's units.
    VLDStyleMiniPanel();

protected:
    // The full form's, then the rows, their stored arrangement, their layout and the window fitted to them.
    void windowDidLoad() override;

private:
    std::array<platform::Ref<VLDLabelControlSet>, kRowCount> labels;
    std::array<platform::Ref<platform::View>, kControlCount> controls;
};
