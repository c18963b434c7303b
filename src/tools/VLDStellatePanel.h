#pragma once

#include "tools/VLDCreationPalette.h"

#include <span>

#include "foundation/VLDDeferredPanelSync.h"

#include <cstdint>
#include <vector>

class VLDGraphic;
class StellateSides;

// The "Stellate" palette: twenty-four creation tools for polygons, stars, gears and spokes, eight rows of
// three, with a number-of-points field and stepper above the grid. The number sets the points of new
// stellate graphics or, when stellate graphics are selected in the main drawing, changes theirs with
// undo, each by its own stepping rule. Main thread only.
class VLDStellatePanel : public VLDCreationPalette, public VLDDeferredSyncTarget {
public:
    static constexpr VLDToolPalettes::CreationPalette kSlot = VLDToolPalettes::stellate;
    static constexpr std::int32_t kMenuItemTag = 9704000;
    static constexpr std::int32_t kNoneTool = 2501;
    static constexpr std::int32_t kCrossStarTool = 2508;
    static constexpr std::int64_t kInitialSides = 5;
    // The counts the palette takes: fewer points make no star, more make an outline no one can see.
    static constexpr std::int64_t kMinSides = 3;
    static constexpr std::int64_t kMaxSides = 500;
    // The lead stellate is looked for among this many of the first selected graphics.
    static constexpr std::size_t kLeadSearchCount = 10;
    // The field and the stepper as laid out, and their gap.
    static constexpr double kFieldWidth = 44;
    static constexpr double kFieldHeight = 22;
    static constexpr double kStepperWidth = 19;
    static constexpr double kStepperHeight = 27;
    static constexpr double kControlGap = 8;

    static VLDStellatePanel& sharedVLDStellatePanel() { return sharedCreationPalette<VLDStellatePanel>(); }
    static bool sharedPanelVisible() { return VLDCreationPalette::sharedPanelVisible(kSlot); }
    static platform::Ref<VLDStellatePanel> make();
    // The palette's tools, in number order.
    static std::span<const VLDCreationTool> creationTools();
    ~VLDStellatePanel() override;

    std::int32_t stellatePaletteTool() const { return paletteTool(); }
    void setStellatePaletteTool(std::int32_t number) { setPaletteTool(number); }
    std::int64_t rowOfStellateTool(std::int32_t number) const { return rowOfTool(number); }
    std::int64_t columnOfStellateTool(std::int32_t number) const { return columnOfTool(number); }
    VLDToolMatrix* toolButtonsFromStellateController() const { return toolMatrix(); }
    // The check mark, and the watch of the drawing's selection and graphics while the palette shows.
    void setMenuForStellateWindowOpen(bool open);
    void showWindow(const void* sender) override;
    void windowWillClose() override;

    std::int64_t panelStellateSides() const { return sides; }
    void setPanelStellateSides(std::int64_t value) { sides = clampedSides(value); }
    // What the field and the stepper show.
    std::int64_t nStellatePointsValue() const { return shownSides; }

    // The selected stellate graphics of the main drawing in selection order; empty when none.
    std::vector<VLDGraphic*> stellatesForProcessing() const;
    // The first stellate among the first kLeadSearchCount selected graphics; null when none.
    VLDGraphic* leadStellate() const;
    void syncPanel();
    // The field or the stepper sent a count: the selected stellates take it by their own rules (one step
    // from theirs goes one step of theirs), or, with none selected, the palette keeps it for new ones.
    void nStellatePointsAction(std::int64_t requested);
    // Sets the count of one stellate graphic with its inverse on the drawing's undo manager.
    void applySidesToEPoly(std::int64_t value, VLDGraphic& graphic);

    // Clears every palette's tool on behalf of the toolbar.
    void clearAllToolSelections();
    void clearFromTrapAllToolSelections();
    void trapCrossStarToolbarItem();

    void performDeferredSync(std::string_view selector) override;
    static std::int64_t clampedSides(std::int64_t requested);

protected:
    void windowDidLoad() override;
    double controlsHeight() const override { return kStepperHeight + kControlGap; }
    void layoutControls(double border, platform::Size grid) override;

private:
    VLDStellatePanel();
    void addObservers();
    void removeObservers();

    std::int64_t sides = kInitialSides;
    std::int64_t shownSides = kInitialSides;
    bool observing = false;
};
