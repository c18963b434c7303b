#pragma once

#include "attributes/VLDTransfer.h"
#include "panels/VLDGraphicPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphic;
class VLDLibPalette;
namespace platform {
class Color;
} // namespace platform

// The palette's second tab, the instructions tab, drawn veiled while it is disabled. Disabling it does
// not stop its selection; the palette sends a click on it back to the first tab.
class VLDEnableTabViewItem {
public:
    bool enabledTabViewItem() const { return enabled; }
    void setEnabledTabViewItem(bool on) { enabled = on; }
    // Over the label of a disabled item: the middle three fifths of its height.
    static platform::Rect veilRect(const platform::Rect& labelRect);
    static const platform::Color& veilColor();

private:
    bool enabled = true;
};

// What the transfer palette's controls show after a refresh.
struct VLDTransferPaletteState {
    struct Box {
        bool enabled = false;
        bool on = false;
    };
    // One item of the target pop-up: "None", a library palette, a drawing window, or a separator.
    struct TargetItem {
        enum class Kind { none, separator, library, drawing };
        Kind kind = Kind::separator;
        std::string title;
        bool enabled = false;
    };

    Box useInstructions;
    Box graphicScope;
    bool placementEnabled = false;
    std::string reference, position, size, format, interaction;
    bool scaledItemEnabled = false;
    Box colorAndStyle, fillColor, lineStyle, gradient, pattern, hatch, dashes, crossOver, arrows, brush,
        shadow, annotation, dimension;
    bool instructionsTabEnabled = true;
    std::uint64_t selectedTab = 0;

    std::vector<TargetItem> targetItems;
    // The "Inspect" submenu: the mode names, the current one checked.
    std::vector<std::string> inspectItems;
    std::string checkedInspectItem;
    bool targetPopupEnabled = false;
    // The item the pop-up selects; empty keeps its selection.
    std::string targetSelection;
    std::string targetName;
};

// The transfer palette: how a graphic placed from a library arrives (reference, position, size, format,
// interaction) and which of its attributes travel when only attributes do. It inspects one graphic,
// which it chooses itself by its inspection mode: the first selected element of a library palette, or
// the lead graphic of a drawing; with none it edits the default transfer for new graphics. Main thread
// only.
class VLDTransferPalette : public VLDGraphicPanel {
public:
    // What the palette inspects.
    enum : std::int32_t {
        kInspectingLibraries = 2346,
        kInspectingDrawings = 2347,
        kInspectingAutomatic = 2348,
    };
    static constexpr std::string_view kPanelName = "Transfer";
    static constexpr std::int64_t kPanelMenuItemTag = kTransferPanelItemTag;
    static constexpr std::uint64_t kInstructionsTab = 1;

    static VLDTransferPalette& sharedPanelController();
    // The full or compact form, as the application recorded which one the user shows.
    static VLDTransferPalette& formController();
    static platform::Ref<VLDTransfer> defaultDefault() { return VLDTransfer::initDefaultDefault(); }

    // "Libraries", "Drawings" or "Automatic", localised when asked; nothing for another code.
    static std::optional<std::string> nameFromInspectingTransfer(std::int32_t code, bool localize);
    // Libraries or drawings for their names, automatic for any other text.
    static std::int32_t inspectingTransferFromName(std::string_view name, bool localize);
    // The localised names in the order Automatic, Libraries, Drawings.
    static const std::vector<std::string>& inspectingTransfers();

    // A library palette's window loaded or closes: both forms inspect it, or forget it.
    static void libraryPaletteDidLoad(VLDLibPalette& palette);
    static void libraryPaletteWillClose(VLDLibPalette& palette);

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDTransferPalette"; }
    std::string_view headerHelpAnchor() const override { return "transferPanelVelonmarA"; }
    std::string_view userDefaultKey() const override { return kTransferDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    std::int64_t panelMenuTopTag() const override;
    bool panelAccepts(const VLDGraphic& graphic) const override;
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMinHeight() const override { return titleBarHeight() + 56; }
    double rollupMidHeight() const override { return titleBarHeight() + 82; }
    double rollupMaxHeight() const override { return titleBarHeight() + 214; }

    static platform::Ref<const VLDTransfer> defaultPanelTarget() { return defaultTransfer(); }
    // Null does nothing.
    static void loadDefaultPanelTarget(const platform::Ref<const VLDTransfer>& transfer);

    std::uint64_t panelTabSelection() const override { return tabIndex; }
    // Above 1 becomes 0.
    void setPanelTabSelection(std::uint64_t index) override;
    // A click on the veiled instructions tab returns to the first tab.
    void tabViewDidSelectTabViewItem(std::uint64_t index);
    const VLDEnableTabViewItem& instructionsTabViewItem() const { return instructionsTab; }

    // ---- Targets
    std::int32_t inspectingTransfer() const { return mode; }
    void setInspectingTransfer(std::int32_t value) { mode = value; }
    VLDLibPalette* inspectingLibPalette() const { return libPalette; }
    // Inspecting a drawing and a library palette exclude each other.
    void setInspectingPalette(VLDLibPalette* palette);
    void clearInspectingPalette(VLDLibPalette* palette);
    // Inspects the drawing (or none); a drawing first stops the library palette's inspection.
    void setInspectingDrawing(VLDDocument* document);
    // The window that became key, as its controller (a drawing window's controller, a library palette or
    // a panel): taken as the target when the mode allows its kind.
    void pickAndSetKeyWindow(const platform::Object* controller);
    // A window closes (its controller): when it is the inspected drawing's, the next drawing is taken.
    void checkClosingWindow(const platform::Object* controller);
    void pickAndSetInspectingDrawing();
    // The target pop-up's actions, by the chosen item's title.
    void libraryTargetPopupAction(std::string_view title);
    void drawingTargetPopupAction(std::string_view title);
    void inspectionSelectionPopupAction(std::string_view title);
    // The target graphic of this sync, or null, with the name field and the pop-up's selection set.
    VLDGraphic* syncTargetNameAndGraphic();

    void addObservers() override;
    void removeObservers() override;
    platform::UndoManager* undoManager() const override;

    // ---- Settings
    // Puts a copy of transfer into every graphic the palette acts on (with undo), or with none into the
    // default; null does nothing.
    void applyTransfer(const platform::Ref<const VLDTransfer>& transfer);
    void useInstructionsTransferAction(bool on);
    void referenceTransferAction(std::string_view title);
    void positionTransferAction(std::string_view title);
    void sizeTransferAction(std::string_view title);
    void formatTransferAction(std::string_view title);
    void interactionTransferAction(std::string_view title);
    void graphicScopeTransferAction(bool on);
    void colorAndStyleScopeTransferAction(bool on);
    void fillColorScopeTransferAction(bool on);
    void lineStyleScopeTransferAction(bool on);
    void gradientScopeTransferAction(bool on);
    void hatchScopeTransferAction(bool on);
    void patternScopeTransferAction(bool on);
    void dashesScopeTransferAction(bool on);
    void crossOverScopeTransferAction(bool on);
    void arrowsScopeTransferAction(bool on);
    void brushScopeTransferAction(bool on);
    void shadowScopeTransferAction(bool on);
    void annotationScopeTransferAction(bool on);
    void dimensionScopeTransferAction(bool on);

    void syncPanel() override;
    const VLDTransferPaletteState& panelState() const { return state; }

    // Made for tests and by the shared controller.
    VLDTransferPalette();
    ~VLDTransferPalette() override;

protected:
    // With a library palette inspected, the graphics of its selected elements; else the drawing's.
    Graphics selectedGraphicsOfDrawing() const override;
    // The selection of the inspected drawing.
    virtual Graphics drawingSelection() const;

private:
    // A copy of the shown transfer changed by change, applied and named.
    template <typename Change> void changeTransfer(const Change& change, std::string_view undoName);
    // Puts transfer (null for none) into the graphic, with an undo step that puts the old one back.
    void swapGraphicTransfer(const platform::Ref<VLDGraphic>& graphic,
                             const platform::Ref<VLDTransfer>& transfer);
    void setScope(bool VLDTransfer::Settings::*flag, bool on, std::string_view undoName);
    void buildContainerTargetPopup();
    VLDGraphic* syncAutomaticInspectingTransfer();
    VLDGraphic* syncDrawingInspectingTransfer();
    VLDGraphic* syncLibraryInspectingTransfer();
    void showNoneTarget();
    // The first ordered drawing that is not the closing window's; null for none.
    VLDDocument* firstDrawingNotClosing() const;
    void refreshOrderedDrawings();
    void syncAttributeBoxes(const VLDGraphic* target, const VLDTransfer& shown);

    VLDTransferPaletteState state;
    VLDEnableTabViewItem instructionsTab;
    std::uint64_t tabIndex = kNotFound;
    std::int32_t mode = kInspectingAutomatic;
    VLDLibPalette* libPalette = nullptr;
    std::vector<VLDDocument*> orderedDrawings;
    std::vector<std::string> orderedDrawingTitles;
    const platform::Object* lastKeyWindow = nullptr;
    const platform::Object* closingWindow = nullptr;
};
