#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

class VLDDisplayDetails;
class VLDDisplaySpec;
class VLDDocument;
class VLDGDetailsDrawer;
class VLDLayer;

namespace platform {
class Menu;
} // namespace platform

// The details drawer's "None" tab: the drawing's number formats in four sub-tabs (lengths, percentages,
// angles, help tips) with an example field and a width slider. Every saved change reloads the drawing's
// formatters, becomes the application's formats for new drawings, is recorded in the application states
// and is announced as "DisplayDetailsChange" with the drawer as object. A field width or text alignment
// is only shown, not saved, until the next saved change. The popups hold localised names; their actions
// take the chosen title. Main thread only.
class VLDGDetailsFormatTab {
public:
    // The sub-tabs of the display specs, in the drawing's inspecting-spec order.
    enum SubTab : std::int64_t { kLengthsTab = 0, kPercentTab = 1, kAnglesTab = 2, kHelpTipTab = 3 };
    static constexpr std::string_view kLengthsTabIdentifier = "lengthsDisplayTab";
    static constexpr std::string_view kDisplayDetailsChangeNotification = "DisplayDetailsChange";
    static constexpr std::string_view kDefaultDisplayDetailsStateKey = "DefaultDisplayGraphicDetails.Tobrenn";
    static constexpr std::string_view kHelpAnchor = "gDetailsDisplayVelonmarA";
    // The highest precision each sub-tab's popup may set (".00-12-00" for lengths).
    static constexpr std::int64_t kLengthsPrecisionLimit = 12;
    static constexpr std::int64_t kPercentPrecisionLimit = 5;
    static constexpr std::int64_t kAnglesPrecisionLimit = 5;
    static constexpr std::int64_t kHelpTipPrecisionLimit = 13;
    // The help tips' example is fixed: it shows a length a second time.
    static constexpr double kHelpTipExample = 100.01;

    explicit VLDGDetailsFormatTab(VLDGDetailsDrawer& drawer);

    // Fills the popups; the sub-tab shown last in the drawing comes back.
    void buildControls();
    std::int64_t displaySpecTabIndex() const { return subTab; }
    void selectDisplaySpecTab(std::int64_t index);
    // Shows the drawing's formats in the controls of the shown sub-tab.
    void syncDisplayDetails();
    // Saves and announces a change (see the class comment).
    void updateDisplayDetails();

    // ---- Actions; each takes the chosen item's title or the typed text
    void displayUnitsPopupAction(const std::string& title);
    void displayFormPopupAction(const std::string& title);
    void displayPrecisionAction(const std::string& title);
    void displayWidthAction(std::string_view entry);
    void percentUnitsPopupAction(const std::string& title);
    void percentFormPopupAction(const std::string& title);
    void percentPrecisionAction(const std::string& title);
    void percentBasisPopupAction(const std::string& title);
    void angleUnitsPopupAction(const std::string& title);
    void angleFormPopupAction(const std::string& title);
    void anglePrecisionAction(const std::string& title);
    void angleWidthAction(std::string_view entry);
    void helpTipUnitsPopupAction(const std::string& title);
    void helpTipFormPopupAction(const std::string& title);
    void helpTipPrecisionAction(const std::string& title);
    void textAlignDisplaySpecAction(const std::string& title);
    void dimensionAreaFormAction(const std::string& title);
    void exampleWidthTextAction(std::string_view entry);
    void exampleWidthSliderAction(double value);
    void displayDetailsCallHelpAction();
    // Undoable basis changes by localised name, each named for the undo.
    void loadPercentBasis(const std::string& name);
    void loadAngleBasisForm(const std::string& name);
    void loadAngleRotation(const std::string& name);
    void loadAngleDirection(const std::string& name);

    // ---- The controls
    platform::PopUpButton& displayUnitsPopUpButton() const { return *displayUnits; }
    platform::PopUpButton& displayFormPopUpButton() const { return *displayForm; }
    platform::PopUpButton& displayPrecisionPopUpButton() const { return *displayPrecision; }
    platform::TextField& displayWidthTextField() const { return *displayWidth; }
    platform::PopUpButton& percentUnitsPopUpButton() const { return *percentUnits; }
    platform::PopUpButton& percentFormPopUpButton() const { return *percentForm; }
    platform::PopUpButton& percentPrecisionPopUpButton() const { return *percentPrecision; }
    platform::PopUpButton& percentBasisPopUpButton() const { return *percentBasis; }
    platform::PopUpButton& angleUnitsPopUpButton() const { return *angleUnits; }
    platform::PopUpButton& angleFormPopUpButton() const { return *angleForm; }
    platform::PopUpButton& anglePrecisionPopUpButton() const { return *anglePrecision; }
    platform::PopUpButton& angleBasisPopUpButton() const { return *angleBasis; }
    platform::PopUpButton& helpTipUnitsPopUpButton() const { return *helpTipUnits; }
    platform::PopUpButton& helpTipFormPopUpButton() const { return *helpTipForm; }
    platform::PopUpButton& helpTipPrecisionPopUpButton() const { return *helpTipPrecision; }
    platform::TextField& displayExampleTextField() const { return *example; }
    const platform::Slider& displayExampleSlider() const { return *slider; }
    // The range the slider offers.
    static double exampleSliderMinimum();
    static double exampleSliderMaximum();

private:
    VLDDocument* document() const;
    VLDDisplayDetails* details() const;
    VLDLayer* activeLayer() const;
    // The spec of a sub-tab; null without a drawing or for another index.
    VLDDisplaySpec* specOfTab(std::int64_t index) const;
    void unitsAction(std::int64_t index, const std::string& title);
    void formAction(std::int64_t index, const std::string& title);
    void precisionAction(std::int64_t index, const std::string& title, std::int64_t limit);
    void widthAction(std::int64_t index, std::string_view entry);
    void appendTextAlignSubmenu(platform::PopUpButton& popup);
    void buildAngleBasisPopup();
    void syncAngleBasisPopup();
    void updateAngleBasis();
    // The shown sub-tab's precision popup refilled for its spec's form, with its precision selected.
    void loadPrecisionPopup(platform::PopUpButton& popup, const VLDDisplaySpec& spec);
    void selectUnitsAndForm(platform::PopUpButton& units, platform::PopUpButton& form,
                            const VLDDisplaySpec& spec);
    // Names the undo step and registers the inverse as the same change by the old name.
    void registerBasisUndo(void (VLDGDetailsFormatTab::*change)(const std::string&), const std::string& old,
                           std::string_view name);

    VLDGDetailsDrawer& drawer;
    std::int64_t subTab = kLengthsTab;
    platform::Ref<platform::PopUpButton> displayUnits = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> displayForm = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> displayPrecision = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> displayWidth = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> percentUnits = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> percentForm = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> percentPrecision = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> percentBasis = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> angleUnits = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> angleForm = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> anglePrecision = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> angleBasis = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> helpTipUnits = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> helpTipForm = platform::make<platform::PopUpButton>();
    platform::Ref<platform::PopUpButton> helpTipPrecision = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> example = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> slider = platform::make<platform::Slider>();
};
