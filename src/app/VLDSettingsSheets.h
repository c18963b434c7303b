#pragma once

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VLDCursorSettings;
class VLDPreferencesPanel;
class VLDTrackpadSettings;

// How a settings sheet is shown and ended; the window layer installs both, and without them the sheet
// runs unseen (tests drive its actions directly).
class VLDSettingsSheetHooks {
public:
    virtual ~VLDSettingsSheetHooks() = default;
    virtual void beginSheet() = 0;
    virtual void endSheet() = 0;
};

// The cursor settings sheet: edits a private working copy of the application's cursor settings; OK
// stores it only when a control changed it, Cancel puts back the dictionary held when the sheet opened.
class VLDCursorSettingsController {
public:
    // The sheet's sliders span these percentages; typed entries may go from 10 % to 500 %.
    static constexpr double kSliderMinPercent = 25;
    static constexpr double kSliderMaxPercent = 300;

    // What the controls show: made by syncCursorSettingsSheet from the working copy.
    struct SheetState {
        // Primary, secondary, contrast, read-out text and read-out background colours.
        std::vector<platform::Ref<const platform::Color>> colors;
        std::vector<std::string> colorToolTips;
        bool primaryDashed = false;
        bool secondaryDashed = false;
        bool drawContrast = false;
        bool readOuts = false;
        bool onlyWithRuler = false;
        double primaryPercent = 0;
        double secondaryPercent = 0;
        std::vector<std::string> shapeTitles;
        std::string shapeTitle;
        std::vector<std::string> positionTitles;
        std::string positionTitle;
    };
    enum ColorWell {
        kPrimaryColor,
        kSecondaryColor,
        kContrastColor,
        kReadOutTextColor,
        kReadOutBackgroundColor
    };

    VLDCursorSettingsController();
    ~VLDCursorSettingsController();

    void setHostPrefPanel(VLDPreferencesPanel* host) { hostPanel = host; }
    VLDPreferencesPanel* hostPrefPanel() const { return hostPanel; }
    void setSheetHooks(std::unique_ptr<VLDSettingsSheetHooks> sheet) { sheetHooks = std::move(sheet); }

    const platform::PlistValue& holdOriginalForCancelDict() const { return heldForCancel; }
    void setHoldOriginalForCancelDict(platform::PlistValue held) { heldForCancel = std::move(held); }
    const platform::Ref<VLDCursorSettings>& cursorSettingsWithCurrentDefaults() const { return working; }
    void setCursorSettingsWithCurrentDefaults(platform::Ref<VLDCursorSettings> settings);
    bool changesMade() const { return changed; }
    const SheetState& sheetState() const { return state; }

    void syncCursorSettingsSheet();
    void loadCursorSettings();
    void runCursorSettingsSheet();
    void okCursorSettingsAction();
    // Opens the manual at the cursor settings.
    static void helpCursorSettingsAction();
    void cancelCursorSettingsAction();

    // The control actions; each does nothing without a working copy. Widths are percentages, kept
    // within 10…500.
    void colorAction(ColorWell well, const platform::Color& color);
    void primaryDashedCursorSettingsAction(bool on);
    void secondaryDashedCursorSettingsAction(bool on);
    void primaryWidthCursorSettingsAction(double percent);
    void secondaryWidthCursorSettingsAction(double percent);
    void readOutsAction(bool on);
    void onlyWithRulerAction(bool on);
    void drawContrastAction(bool on);
    // The localised title of the chosen pop-up item.
    void extendedCursorCursorAction(std::string_view title);
    void readOutPositionAction(std::string_view title);

private:
    // After a control changed the working copy.
    void controlChanged();

    VLDPreferencesPanel* hostPanel = nullptr;
    std::unique_ptr<VLDSettingsSheetHooks> sheetHooks;
    platform::Ref<VLDCursorSettings> working;
    platform::PlistValue heldForCancel;
    bool changed = false;
    SheetState state;
};

// The trackpad settings sheet: edits a copy of the application's trackpad settings; Apply always hands
// the copy to the application and stores it, Cancel stores nothing.
class VLDTrackpadSettingsCtrlr {
public:
    // The speed sliders reach only this far; speeds between 0.2 and 10 can be typed.
    static constexpr double kSliderMinSpeed = 1;
    static constexpr double kSliderMaxSpeed = 7;

    struct SheetState {
        bool gesturesEnabled = true;
        bool gestures = false;
        // Every other control is enabled only while gestures are on.
        bool othersEnabled = false;
        bool rotate = false;
        bool zoom = false;
        bool expand = false;
        double rotateSpeed = 1;
        double zoomSpeed = 1;
        double expandSpeed = 1;
        std::uint64_t rotateThreshold = 2;
        std::uint64_t magnifyThreshold = 2;
    };

    VLDTrackpadSettingsCtrlr();
    ~VLDTrackpadSettingsCtrlr();

    void setSheetHooks(std::unique_ptr<VLDSettingsSheetHooks> sheet) { sheetHooks = std::move(sheet); }
    const platform::Ref<VLDTrackpadSettings>& trackpadSettings() const { return working; }
    const SheetState& sheetState() const { return state; }

    // A speed typed or slid, kept within 0.2…10; a count typed, read as a 32-bit number whose negative
    // values count as huge, kept within 2…10.
    static double allowedSpeed(double speed);
    static std::uint64_t countFromEntry(std::int64_t entry);

    void syncTrackpadSettingsSheet();
    void runTrackpadSettings();
    void acceptGesturesAction(bool on);
    void rotateGesturesAction(bool on);
    void zoomGesturesAction(bool on);
    void expandGesturesAction(bool on);
    void rSpeedGesturesAction(double speed);
    void zSpeedAction(double speed);
    void eSpeedction(double speed);
    void rThresholdGesturesAction(std::int64_t entry);
    void magnifyThresholdction(std::int64_t entry);
    void cancelTrapadSettings();
    // The speed fields' texts and the count fields' entries are read again before the copy is stored.
    void applyTrapadSettings(double rotateSpeed, double zoomSpeed, double expandSpeed,
                             std::int64_t magnifyEntry, std::int64_t rotateEntry);

private:
    std::unique_ptr<VLDSettingsSheetHooks> sheetHooks;
    platform::Ref<VLDTrackpadSettings> working;
    SheetState state;
};
