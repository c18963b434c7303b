#pragma once

#include "panels/VLDArrowPanel.h"

#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <string_view>

class VLDLabelControlSet;
namespace platform {
class View;
} // namespace platform

// The compact form of the arrows panel: the same target, state and actions as the full form, shown as
// rows (control sets) that the user shows, hides and reorders. Its controls here are the places the rows
// lay out; the window puts its widgets where they are. Main thread only.
class VLDArrowMini : public VLDArrowPanel {
public:
    static constexpr std::int32_t kPanelPaletteTag = 400000;
    static constexpr int kRowCount = 16;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 3;
    static constexpr std::uint64_t kShortenSlot = 4;
    // The first six rows show at first.
    static constexpr std::size_t kShownAtFirst = 6;

    // The places of the controls, as the rows lay them out.
    enum Control : int {
        kStartCheckbox,
        kEndCheckbox,
        kOffsetSlider,
        kFormPopUp,
        kSizeSlider,
        kAngleSlider,
        kFromCurveCheckbox,
        kFillCheckbox,
        kFillColorWell,
        kOutlineCheckbox,
        kOutlineColorWell,
        kStrokeWidthSlider,
        kJoinPopUp,
        kEachSegmentCheckbox,
        kOffsetTextField,
        kSizeTextField,
        kAngleTextField,
        kStrokeWidthTextField,
        kControlCount
    };
    enum class RowKind { checkbox, colorCheckbox, slider, popUp, text };
    // One row: its tag, kind, label text and controls (the second only for a colour check box).
    struct Row {
        std::int32_t tag;
        RowKind kind;
        std::string_view label;
        Control control;
        Control second;
    };
    static const std::array<Row, kRowCount>& rows();

    static VLDArrowMini& sharedPanelController();
    static bool sharedPanelVisible();

    std::string_view controllerClassName() const override { return "VLDArrowMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;

    // The sixteen rows in their first order and shown state, and the dividers.
    void initControlSetArray();
    platform::View* control(Control which) const { return controls[which].get(); }
    VLDLabelControlSet* rowLabel(int index) const { return labels[index].get(); }

    // Made for tests and by the shared controller: the full form's units.
    VLDArrowMini();

protected:
    // The full form's, then the rows, their stored arrangement, their layout and the window fitted to them.
    void windowDidLoad() override;

private:
    std::array<platform::Ref<VLDLabelControlSet>, kRowCount> labels;
    std::array<platform::Ref<platform::View>, kControlCount> controls;
};
