#pragma once

#include "panels/VLDMiniFormRows.h"
#include "panels/VLDTransferPalette.h"

#include <cstdint>
#include <string_view>

// The compact form of the transfer palette: the placement pop-ups, the scope boxes and the target pop-up
// as rows that the user shows, hides and reorders; the same target and actions as the full form.
class VLDTransferMini : public VLDTransferPalette {
public:
    static constexpr std::int32_t kPanelPaletteTag = 1100000;
    static constexpr std::int32_t kUseInstructionsRow = 1100001;
    static constexpr std::int32_t kGraphicScopeRow = 1100002;
    static constexpr std::int32_t kReferenceRow = 1100003;
    static constexpr std::int32_t kPositionRow = 1100004;
    static constexpr std::int32_t kSizeRow = 1100005;
    static constexpr std::int32_t kFormatRow = 1100006;
    static constexpr std::int32_t kInteractionRow = 1100007;
    static constexpr std::int32_t kColorAndStyleRow = 1100008;
    static constexpr std::int32_t kGradientRow = 1100009;
    static constexpr std::int32_t kPatternRow = 1100010;
    static constexpr std::int32_t kDashesRow = 1100011;
    static constexpr std::int32_t kArrowsRow = 1100012;
    static constexpr std::int32_t kShadowRow = 1100013;
    static constexpr std::int32_t kAnnotationRow = 1100014;
    static constexpr std::int32_t kDimensionRow = 1100015;
    static constexpr std::int32_t kTargetRow = 1100016;
    static constexpr std::int32_t kCrossOverRow = 1100017;
    static constexpr std::uint64_t kFurlSlot = 2;
    static constexpr std::uint64_t kRollupSlot = 4;
    static constexpr std::uint64_t kShortenSlot = 7;

    static VLDTransferMini& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDTransferMini"; }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kPanelPaletteTag; }
    VLDPanel* otherController() const override;

    void initControlSetArray();
    const VLDMiniFormRows& rows() const { return miniRows; }

    // Made for tests and by the shared controller: the full form's units.
    VLDTransferMini();

protected:
    // The full form's, then the rows, their stored arrangement and their layout.
    void windowDidLoad() override;

private:
    VLDMiniFormRows miniRows;
};
