#pragma once

#include "panels/VLDPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

class VLDDocumentRuler;
class VLDGridPair;
namespace platform {
class Color;
} // namespace platform

// What the grids panel's controls show after a refresh: spacings in the drawing scale's units, print line
// widths and a fixed snap radius in the panel's units.
struct VLDGridPanelState {
    struct Box {
        bool enabled = true;
        bool on = false;
    };
    struct GridRow {
        Box shows, prints, snaps;
        double printLineWidth = 0;
        bool printLineWidthEnabled = false;
        platform::Ref<const platform::Color> color;
    };
    double majorSpacingAcross = 0;
    double majorSpacingDown = 0;
    std::string spacingUnitName;
    int intervalsAcross = 2;
    int intervalsDown = 2;
    // The two spacing fields and the four interval controls.
    bool spacingEnabled = true;
    GridRow major, minor;
    Box linkToRulers, gridAboveGraphics;
    bool snapRadiusEnabled = false;
    double snapRadius = 0;
    double snapRadiusMin = 0;
    double snapRadiusMax = 0;
    // The radius field's decimals: one while dynamic, the panel's precision otherwise.
    int snapRadiusPrecision = 1;
    Box dynamicSnap, softSnap, vertices, guidelines, guidesLayer;
    std::string snapSound;
    std::string unitName;
    int precision = 1;
};

// The grids panel: edits the grid pair of the inspected drawing, or, without a drawing, the default pair
// new drawings start from. Every change is made on a copy that is applied whole: on a drawing as one undo
// step, on the default without undo; "GridDidChange" follows either way. Main thread only.
class VLDGridPanel : public VLDPanel {
public:
    static constexpr std::string_view kPanelName = "Grids";
    static constexpr std::int64_t kPanelMenuItemTag = kGridPanelItemTag;
    static constexpr std::string_view kGridDidChangeNotification = "GridDidChange";
    // A fallen-back spacing, in points.
    static constexpr double kFallbackSpacing = 20;
    // Typed spacings and widths above these are taken as these (points); interval counts likewise.
    static constexpr double kMaxSpacing = 14400;
    static constexpr double kMaxPrintLineWidth = 100;
    static constexpr int kMaxIntervals = 1000;
    static constexpr double kMinDynamicRadius = 0.2;
    static constexpr double kMinFixedRadius = 0.1;
    static constexpr double kMaxDynamicRadius = 8;
    static constexpr double kMaxFixedRadius = 500;

    static VLDGridPanel& sharedPanelController();
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDGridPanel"; }
    std::string_view headerHelpAnchor() const override { return "gridPanelVelonmarA"; }
    std::string_view userDefaultKey() const override;
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuTopTag() const override;
    std::int64_t panelMenuSubmenuTag() const override;
    double rollupMidHeight() const override { return titleBarHeight() + 86; }
    double rollupMaxHeight() const override { return titleBarHeight() + 200; }

    // The pair shown: the inspected drawing's, else the default pair.
    VLDGridPair& gridPairTarget() const;
    // The rulers of the inspected drawing's window, which linked grids follow; null without one.
    VLDDocumentRuler* gridPanelTargetRuler() const;
    // Copies the pair's settings into the default pair; null does nothing.
    void loadDefaultPanelTarget(const VLDGridPair* pair);

    // Applies a changed copy: with an inspected drawing the pair replaces the drawing's with an undo step
    // back to the pair shown, and the view redraws; without one the default takes its settings. Then
    // "GridDidChange" is posted with the drawing (or null). A grid linked to the rulers then takes their
    // spacing. Null does nothing.
    void applyGridPair(const platform::Ref<VLDGridPair>& pair);

    void syncPanel() override;
    const VLDGridPanelState& panelState() const { return state; }

    // The controls' actions. A spacing is the field's text, read in the drawing scale's units; text with
    // no digit changes nothing. Numbers that are not finite change nothing; large ones are bounded.
    void majorSpacingAction(bool across, std::string_view text);
    void minorIntervalsAction(bool across, double value);
    void showsGridAction(bool major, bool on);
    void printsGridAction(bool major, bool on);
    void snapsToGridAction(bool major, bool on);
    // In the panel's units.
    void printLineWidthAction(bool major, double value);
    void gridColorAction(bool major, const platform::Ref<const platform::Color>& color);
    void linkGridToRulersAction(bool on);
    void gridAboveGraphicsAction(bool on);
    // A multiple of the handle half-width while dynamic, else in the panel's units.
    void snapRadiusAction(double value);
    void dynamicSnapAction(bool on);
    void softSnapAction(bool on);
    void verticesSnapAction(bool on);
    void guidelinesSnapAction(bool on);
    void guidesLayerAction(bool on);
    // A title of the sounds menu: stored when it differs, and played once either way.
    void snapSoundAction(std::string_view title);

    std::uint64_t panelTabSelection() const override { return tabIndex; }
    // 0 or 1 is kept; anything else keeps 0.
    void setPanelTabSelection(std::uint64_t index) override { tabIndex = index <= 1 ? index : 0; }

    void addObservers() override;
    void removeObservers() override;
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;

    // Made for tests and by the shared controller: millimetres at precision 2 in metric locales, else
    // points at 1.
    VLDGridPanel();

private:
    // Applies what change makes of a copy of the pair shown and names the undo step (the first name when
    // on, the second otherwise); change answers false to leave everything as it is.
    template <typename Change> void changeGridPair(const Change& change, std::string_view undoName);
    void nameUndo(std::string_view name) const;
    void checkBoxChange(bool on, std::string_view onName, std::string_view offName,
                        void (*set)(VLDGridPair&, bool));

    VLDGridPanelState state;
    std::uint64_t tabIndex = 0;
};
