#pragma once

#include "foundation/VLDDeferredPanelSync.h"
#include "panels/VLDPanel.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDPagesSpec;
namespace platform {
class Color;
} // namespace platform

// Posted each time the page layout panel applies a changed layout to a drawing, the drawing as object.
inline constexpr std::string_view kPagesSpecDidChangeNotification = "PagesSpecDidChange";

// What the page layout panel shows after a sync. Lengths are in the panel's units.
struct VLDPagesPanelState {
    std::vector<std::string> backgroundNames;
    std::string backgroundName;
    // The solid background's controls show, else the checkerboard's.
    bool solidShown = true;
    // Colours as the wells show them (copies), with their tooltips; null for none.
    platform::Ref<const platform::Color> backgroundColor;
    std::string backgroundColorTip;
    bool printBackground = false;
    platform::Ref<const platform::Color> aCheckerColor;
    platform::Ref<const platform::Color> bCheckerColor;
    double sizeChecker = 0;
    double sizeSliderMin = 0;
    double sizeSliderMax = 0;
    platform::Ref<const platform::Color> canvasColor;
    platform::Ref<const platform::Color> canvasBorderColor;
    double canvasMargin = 0;
    bool canvasWellsEnabled = true;
    std::int64_t pagesAcross = 1;
    std::int64_t pagesDown = 1;
    double pageWidth = 0;
    double pageHeight = 0;
    double totalWidth = 0;
    double totalHeight = 0;
    bool pageBreaksEnabled = false;
    bool showPageBreaks = false;
    bool numberAcrossFirstEnabled = false;
    bool numberAcrossFirst = false;
    bool displayRulers = false;
    bool displayAttributesBar = false;
    std::string unitName;
    int precision = 0;
};

// The "Page Layout" panel: shows and edits the page layout of the inspected drawing, each change made on
// a copy that replaces the drawing's layout with undo, or the shared default layout when no drawing is
// inspected. The panel's window implements showing; this class holds the rules, so they are tested
// without a window.
class VLDPagesPanel : public VLDPanel {
public:
    // Typed margins beyond this are slips and set no margin at all.
    static constexpr double kMaxCanvasMarginEntry = 3000;
    // Checkerboard squares must be larger than this; the slider runs up to the second.
    static constexpr double kMinCheckerSize = 4;
    static constexpr double kMaxCheckerSize = 100;
    // Margin changes within this are no change.
    static constexpr double kMarginTolerance = 1;
    // At or below this margin the canvas shows no colour, and its wells are off.
    static constexpr double kCanvasWellsMinMargin = 0.1;
    static constexpr double kRollupMidExtra = 163;
    static constexpr double kRollupMaxExtra = 229;

    VLDPagesPanel();
    ~VLDPagesPanel() override;
    VLDPagesPanel(const VLDPagesPanel&) = delete;
    VLDPagesPanel& operator=(const VLDPagesPanel&) = delete;

    // The shared controller, installed by the panel's window when it is made; null until then and after
    // the installed controller goes.
    static VLDPagesPanel* sharedPanelController();
    // The name its fine scale is stored under with the panel states.
    std::string panelName() const override { return "Page Layout"; }
    static void setSharedPanelController(VLDPagesPanel* controller);
    // Whether the shared controller's window shows.
    static bool sharedPanelVisible();

    // The drawing whose layout the panel edits; null edits the shared default. A sync is queued.
    VLDDocument* inspectedDocument() const { return inspected; }
    void setInspectedDocument(VLDDocument* document);
    // The layout shown: the inspected drawing's, else the shared default.
    VLDPagesSpec* pagesTarget() const;
    // The page size shown, in points: the inspected drawing's, else that of the default print settings.
    platform::Size targetPageSize() const;
    // The printable page's height over its width in the settings in force; 1 for a page without width.
    double pageAspect() const;

    // The one way the panel changes anything: with a drawing, the layout becomes the drawing's with an
    // undo step back to the present one; without, it is copied into the shared default. Null does nothing.
    void applyPagesSpec(const platform::Ref<VLDPagesSpec>& spec);

    // The panel's window: whether it shows, showing it in front (synced first) and closing it.
    virtual bool isPanelVisible() const = 0;
    virtual void orderFrontPanel() = 0;
    virtual void closePanel() = 0;
    // Closes the panel when it shows, else shows it.
    void showVLDPagesAction();

    void syncPanel() override;
    const VLDPagesPanelState& panelState() const { return state; }
    void performDeferredSync(std::string_view selector) override;

    std::string_view userDefaultKey() const override;
    // The inspected drawing's layout becomes the one new drawings start from; a permanent click also
    // stores it in the user defaults.
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    // Copies every field of spec into the shared default; null does nothing.
    static void loadDefaultPanelTarget(const VLDPagesSpec* spec);

    // The user's edits; typed entries are the fields' texts, lengths in the panel's units.
    void backgroundPopupAction(std::string_view title);
    void aCheckerColorWellAction(const platform::Color& color);
    void bCheckerColorWellAction(const platform::Color& color);
    void sizeCheckerAction(std::string_view entry);
    void canvasBorderColorWellAction(const platform::Color& color);
    void canvasColorWellAction(const platform::Color& color);
    void canvasMarginTextFieldAction(std::string_view entry);
    void backgroundColorwellAction(const platform::Color& color);
    void printBackgroundCheckboxAction(bool on);
    void pagesAcrossAction(std::string_view entry);
    void pagesDownAction(std::string_view entry);
    void pagesNumberAcrossFirstAction(bool on);
    void pagesShowBreaksAction(bool on);
    void pagesDisplayRulersAction(bool on);
    void pagesDisplayAttributesAction(bool on);
    void helpPagesAction() const;

    // Points in one unit of the panel: a millimetre in metric locales, else an inch.
    static double pointsPerPanelUnit();

protected:
    // Shows the state after a sync; a panel without a window shows nothing.
    virtual void showPanelState(const VLDPagesPanelState&) {}
    // Redraws the pages miniature.
    virtual void redrawPagesView() {}

private:
    // Whether an edit may act: the window shows, and (for hold-off actions) no sync is filling controls.
    bool editable(bool heedHoldoff) const;
    // Copies the target, lets change edit the copy (answering false to drop it), applies it and names
    // the undo step; whether it applied.
    template <typename Change> bool editCopy(bool heedHoldoff, std::string_view undoName, Change change);
    void nameUndo(std::string_view undoName) const;
    void afterPageCountChange() const;
    void queuePageSetupSync() const;

    VLDDocument* inspected = nullptr;
    VLDPagesPanelState state;
};
