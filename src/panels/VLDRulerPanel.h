#pragma once

#include "panels/VLDDashSaveNamed.h"
#include "panels/VLDPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocumentRuler;
class VLDRulerStyle;
namespace platform {
class Color;
} // namespace platform

// What the ruler panel's controls show after a refresh; sizes in the panel's units.
struct VLDRulerPanelState {
    double rulerHeight = 0;
    double rulerWidth = 0;
    double rulerWeight = 0;
    // The sliders' ends: 70 points for the sizes, 10 for the weight, in the panel's units.
    double sizeMaximum = 0;
    double weightMaximum = 0;
    bool hasBackground = false;
    bool hasBorder = false;
    // Missing colours show as 50 % grey.
    platform::Ref<const platform::Color> backgroundColor, textColor, borderColor;
    // The tick pop-up's items (the patterns rulers offer) and the one chosen; empty for a pattern not
    // offered.
    std::vector<std::string> tickTitles;
    std::string tickTitle;
    // The named styles pop-up: one item per named style; the matched one, or none while "Save" is chosen.
    std::vector<std::string> namedStyles;
    std::optional<std::size_t> selectedNamedStyle;
    bool saveEnabled = true;
    bool removeEnabled = false;
    std::string unitName;
    int precision = 1;
};

// The Ruler Style panel: edits the ruler style of the inspected drawing window with undo, or, without a
// drawing, the shared default new windows start from; keeps named styles in "RulerStyles.plist" of the
// application's support folder, newest first. Main thread only.
class VLDRulerPanel : public VLDPanel, public VLDNamedDashSheet {
public:
    static constexpr std::string_view kPanelName = "Ruler Style";
    static constexpr std::int64_t kPanelMenuItemTag = kRulerStylePanelItemTag;
    static constexpr std::string_view kNamedStylesFileName = "RulerStyles.plist";
    static constexpr std::string_view kHelpAnchor = "rulerStyleVelonmarA";
    // A named-styles file this short holds nothing.
    static constexpr std::size_t kShortestNamedStylesFile = 21;

    static VLDRulerPanel& sharedPanelController();
    static bool sharedPanelVisible();
    // The factory style.
    static platform::Ref<VLDRulerStyle> defaultDefault();

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1.
    VLDRulerPanel();
    ~VLDRulerPanel() override;

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDRulerPanel"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuTopTag() const override { return kToolsMenuTag; }
    double rollupMidHeight() const override { return titleBarHeight() + 128; }
    double rollupMaxHeight() const override { return titleBarHeight() + 278; }

    // The shared default ruler style; loading copies a style's settings into it (nothing for null).
    VLDRulerStyle& defaultPanelTarget() const;
    void loadDefaultPanelTarget(const VLDRulerStyle* style);
    // The inspected window's document ruler; null without one.
    VLDDocumentRuler* inspectedRuler() const;
    // The style shown: the inspected window's, else the default.
    VLDRulerStyle& rulerStyleTarget() const;

    void syncPanel() override;
    const VLDRulerPanelState& panelState() const { return state; }

    // Applying a changed copy: on a drawing with an undo step back to the style shown, the drawing
    // counting the style as its own and the rulers redrawn (or rebuilt, for new sizes); without one the
    // default takes it. A refresh is queued either way. Null does nothing.
    void applyRulerStyle(const platform::Ref<VLDRulerStyle>& style);
    void applyAndRebuildRulerStyle(const platform::Ref<VLDRulerStyle>& style);

    // The controls. Sizes are in the panel's units; numbers that are not finite change nothing.
    void rulerBackgroundColorCheckboxAction(bool on);
    void rulerFillColorWellAction(const platform::Ref<const platform::Color>& color);
    void rulerTextColorWellAction(const platform::Ref<const platform::Color>& color);
    void tickPatternPopUpAction(std::string_view title);
    void rulerWidthAction(double value);
    void rulerHeightAction(double value);
    void rulerBorderCheckboxAction(bool on);
    void rulerBorderColorWellAction(const platform::Ref<const platform::Color>& color);
    void rulerWeightAction(double value);
    void helpRulerStyleAction();
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

    // Named styles.
    static std::filesystem::path namedRulerStylesFileName();
    // The styles of a named-styles file's data: every dictionary element with a name; anything else is
    // skipped.
    static std::vector<platform::Ref<VLDRulerStyle>>
    namedRulerStylesFromData(std::span<const std::uint8_t> data);
    // The named styles of a list's entries; others and unnamed ones are skipped.
    static std::vector<platform::Ref<VLDRulerStyle>>
    namedRulerStylesFromList(const platform::PlistValue& list);
    void constructLocalNamedRulerStyles();
    // Writes the whole list; a failure shows an alert and leaves the file as it was.
    bool writeOutNamedRulerStyles();
    const std::vector<platform::Ref<VLDRulerStyle>>& localNamedRulerStyles();
    void buildRulerSaveAndNamePopup();
    void syncNamedRulerStylesPopup();
    void selectRulerStyleAction(std::string_view title);
    // Runs the save-name sheet; false when it cannot show.
    bool saveRulerStyleAction();
    void removeRulerStyleAction();
    const std::string& nameOfCurrentSelection() const { return currentName; }

    // The save-name sheet's host.
    std::vector<std::string> currentDashNames() const override;
    void addCurrentDashWithName(const std::string& name) override;
    VLDPaletteWindow* namedDashSheetWindow() const override;

private:
    // Applies what change makes of a copy of the style shown, under the undo name.
    template <typename Change>
    void changeRulerStyle(const Change& change, std::string_view undoName, bool rebuild);
    void applyToTarget(const platform::Ref<VLDRulerStyle>& style, bool rebuild);

    VLDRulerPanelState state;
    std::optional<std::vector<platform::Ref<VLDRulerStyle>>> namedStyles;
    platform::Ref<VLDDashSaveNamed> saveNamedSheet;
    std::string currentName;
};
