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
class VLDPrintInfo;
namespace platform {
class Color;
class RunLoop;
class Timer;
} // namespace platform

// What the page setup panel shows after a sync: the lists and choices of its pop-ups, the scale, the
// margins and the page size in the panel's units, and the preview page.
struct VLDPInfoPanelState {
    std::vector<std::string> printerNames;
    std::string printerName;
    std::vector<std::string> paperNames;
    std::string paperName;
    std::vector<std::string> orientationNames;
    std::int64_t orientation = 0;
    // Percent; the slider runs from kMinScalePercent to kMaxScalePercent.
    double scalePercent = 100;
    // Off on a virtual printer, whose margins show 0.
    bool marginsEnabled = true;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    // The page size fields take a typed size as is only for the "Custom" paper; they show it by colour.
    bool customPaper = false;
    // With two pages or more the stepper runs from 0 to pageCount + 1, one step past each end to wrap.
    bool stepperEnabled = false;
    std::int64_t previewPage = 1;
    std::int64_t pageCount = 0;
    // The unit of the lengths: millimetres in metric locales, else inches.
    std::string unitName;
    int precision = 2;
};

// The page setup panel: shows and edits the print settings of the inspected drawing (with undo), or the
// shared default settings when no drawing is inspected, and previews the paper, the printable page and
// the part of the drawing on one page. The preview is redrawn a moment after the last change asked for
// it, so bursts of changes redraw once. The panel's window implements showing and drawing; this class
// holds the rules, so they are tested without a window.
class VLDPInfoPanel : public VLDPanel {
public:
    // Quiet time between the check and the preview's redraw.
    static constexpr double kDrawPageViewDelay = 1.0;
    // A typed scale outside these percents prints at 100 %.
    static constexpr double kMinScaleEntry = 5;
    static constexpr double kMaxScaleEntry = 1000;
    // The range of the scale slider, in percent.
    static constexpr double kMinScalePercent = 10;
    static constexpr double kMaxScalePercent = 500;
    // Typed page sizes that are negative stand for letter paper.
    static constexpr double kNegativeWidthStandIn = 612;
    static constexpr double kNegativeHeightStandIn = 792;

    enum class MarginSide { left, right, top, bottom };

    explicit VLDPInfoPanel(platform::RunLoop& runLoop);
    ~VLDPInfoPanel() override;
    VLDPInfoPanel(const VLDPInfoPanel&) = delete;
    VLDPInfoPanel& operator=(const VLDPInfoPanel&) = delete;

    // The shared controller, installed by the page info panel when it is made; null until then and
    // after the installed controller goes.
    static VLDPInfoPanel* sharedPanelController();
    // The name its fine scale is stored under with the panel states.
    std::string panelName() const override { return "Page Setup"; }
    static void setSharedPanelController(VLDPInfoPanel* controller);

    // The drawing whose settings the panel edits; null edits the shared default. A sync is queued.
    VLDDocument* inspectedDocument() const { return inspected; }
    void setInspectedDocument(VLDDocument* document);
    // The settings shown: the inspected drawing's, else the shared default.
    VLDPrintInfo* panelTarget() const;

    // A graphic of a drawing changed: the preview of an inspected drawing is redrawn a second after the
    // last such change, or only owed while the drawing's window holds syncing off (a drag), and at once
    // for a drawing without a window.
    void updatePageView();
    // Asks for a redraw of the page preview at the next check.
    void setNeedsDrawPageView() { drawPageViewRequested = true; }
    // When a document is inspected and a redraw was asked for, (re)arms the one-shot redraw timer; in
    // every case clears the request.
    void checkDrawPageView();

    // Pages across times pages down of the inspected drawing; 0 without one.
    std::int64_t numPagesPInfoPanel() const;
    // Keeps the preview page among the drawing's pages (page 1 when it falls outside).
    void checkInspectingPageNumber();
    // Makes info the settings: with a drawing, its settings with an undo step back to the present ones
    // (named undoName when not empty) and its views re-laid for the new page size; without one, a copy
    // into the shared default. Null does nothing. A sync is queued.
    void applyVLDPrintInfo(const platform::Ref<VLDPrintInfo>& info, std::string_view undoName = {});

    // The panel's window: whether it shows, showing it in front (synced first) and closing it.
    virtual bool isPanelVisible() const = 0;
    virtual void orderFrontPanel() = 0;
    virtual void closePanel() = 0;
    // Closes the panel when it shows, else shows it.
    void showVLDPInfoAction();
    // Opens the manual at page setup.
    static void helpPinfoAction();

    // The inspected drawing's print settings (the shared default without one) become those new drawings
    // start from; a permanent click also stores them in the user defaults.
    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    std::string_view userDefaultKey() const override;

    // Re-reads the settings into the panel's state and shows it.
    void syncPanel() override;
    const VLDPInfoPanelState& panelState() const { return state; }
    void performDeferredSync(std::string_view selector) override;

    // The user's edits. Lengths are in the panel's units, the scale in percent.
    void printerNamePopupAction(const std::string& name);
    void paperNamePopupAction(const std::string& name);
    void orientationPopupAction(const std::string& title);
    void scaleFactorAction(double percent);
    void marginAction(MarginSide side, double length);
    void widthPageSizeAction(double length);
    void heightPageSizeAction(double length);
    void previewPageNumberStepperAction(std::int64_t value);

    // Points in one unit of the panel: a millimetre in metric locales, else an inch.
    static double pointsPerPanelUnit();
    // The page size fields' background: for the "Custom" paper, and for any other.
    static const platform::Ref<const platform::Color>& okEditHintColor();
    static const platform::Ref<const platform::Color>& notokEditHintColor();
    // Whether the page size warning was shown in this run (it is shown once).
    static bool pageSizeWarningShown();
    static void resetPageSizeWarningShown();

protected:
    // Whether the panel is inspecting a document.
    virtual bool isInspectingDocument() const { return inspected != nullptr; }
    // Redraws the page preview.
    virtual void callDrawPageView() = 0;
    // Shows the state after a sync; a panel without a window shows nothing.
    virtual void showPanelState(const VLDPInfoPanelState&) {}

private:
    void applyPageSize(double length, bool width);
    void restartDrawPageViewTimer();
    void showPageSizeWarning();

    platform::RunLoop& runLoop;
    platform::Ref<platform::Timer> drawPageViewTimer;
    bool drawPageViewRequested = false;
    VLDDocument* inspected = nullptr;
    VLDPInfoPanelState state;
    std::string loadedPrinterName;
    bool listsLoaded = false;
};
