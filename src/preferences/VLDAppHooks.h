#pragma once

#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/Calendar.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VLDCursorSettings;
class VLDDisplayDetails;
class VLDDocumentController;
class VLDTrackpadSettings;

// Distribute Along's settings: which unplaced graphic each place takes, and how placed graphics turn.
inline constexpr std::int32_t kDistributeAlongNearest = 2478;
inline constexpr std::int32_t kDistributeAlongLeftRight = 2479;
inline constexpr std::int32_t kDistributeAlongRightLeft = 2480;
inline constexpr std::int32_t kDistributeAlongUpDown = 2481;
inline constexpr std::int32_t kDistributeAlongDownUp = 2482;
inline constexpr std::int32_t kDistributeAlongOrientNone = 2378;
inline constexpr std::int32_t kDistributeAlongParallel = 2379;
inline constexpr std::int32_t kDistributeAlongAntiParallel = 2380;
inline constexpr std::int32_t kDistributeAlongPerpendicularCCW = 2381;
inline constexpr std::int32_t kDistributeAlongPerpendicularCW = 2382;

// What the code below the application asks of it: the stored application and panel states, the look of
// the interface, the pointer settings, the main drawing and the few application settings the panels
// change. The application installs its answers at start-up and tests install fakes; nothing below the
// application reaches the application delegate itself. Main thread only.
class VLDAppHooks {
public:
    virtual ~VLDAppHooks() = default;

    // One entry of the application states; null when there is none.
    virtual platform::PlistValue appStateObjectForKey(std::string_view key) const = 0;
    // Sets, or for a null value removes, an entry of the application states and saves them at once.
    virtual void recordAppState(const platform::PlistValue& value, std::string_view key) = 0;
    // The stored arrangement of the panels; null when none is stored.
    virtual platform::PlistValue storedPanelStates() const = 0;
    // Records the panels' arrangement a moment later, once a run of changes has settled.
    virtual void recordPanelStates() = 0;

    // The theme the interface draws with; never null once installed.
    virtual platform::Ref<const VLDUserInterfaceTheme> userInterfaceTheme() const = 0;
    // The palettes' look: kPaletteThemeFlat or kPaletteThemeApple.
    virtual std::int32_t paletteTheme() const = 0;
    // The current pointer settings; never null once installed.
    virtual platform::Ref<VLDCursorSettings> cursorSettings() const = 0;
    // The current trackpad settings; never null once installed.
    virtual platform::Ref<VLDTrackpadSettings> trackpadSettings() const = 0;
    // Whether library items show their names in the library menus.
    virtual bool showNamesMyMenu() const = 0;
    // The controller of the main window when it is a drawing's; null when there is none.
    virtual VLDDocumentController* mainWindowDocumentController() const = 0;

    // Whether new text flows around other graphics, and whether new text shows its tabs on screen.
    virtual bool flowAround() const = 0;
    virtual void setFlowAround(bool flow) = 0;
    virtual bool tabsOnScreen() const = 0;
    virtual void setTabsOnScreen(bool on) = 0;

    // The snapping options new drawings start with, by their panel-state key ("SnapDrawing",
    // "SnapGuidelines", "SnapVertices", "SoftSnap"); an unknown key changes nothing.
    virtual void setNewDocumentSnap(std::string_view key, bool on) = 0;
    // Sets, or for a null value removes, one entry of the stored panel states at once.
    virtual void recordPanelState(const platform::PlistValue& value, std::string_view key) = 0;
    // Distribute Along's order and orientation settings (the codes above).
    virtual std::int32_t distributeAlongOrder() const = 0;
    virtual std::int32_t distributeAlongOrient() const = 0;
    // The column separator of the copy-special texts: flag bits 1 comma, 2 tab, 4 space, never 0; and
    // the text it stands for. A tab until the application answers.
    virtual std::int32_t textTableSeparator() const { return 2; }
    virtual std::string textTableSeparatorString() const { return "\t"; }
    // Stores the setting and checks its menu items.
    virtual void setAndUpdateTextTableSeparator(std::int32_t) {}
    // The number formats and the pin of several graphics that new drawings start with; the application
    // keeps its own copy of the formats, so later unsaved edits of the drawing's stay the drawing's.
    virtual void setVLDDisplayDetails(const VLDDisplayDetails& details) = 0;
    virtual void setPinGridRefPosition(std::int32_t pin) = 0;
    // The value the details drawer's arc and pie tabs report (VLDArcReport's codes).
    virtual std::int32_t arcReport() const { return 0; }
    virtual void setArcReport(std::int32_t) {}

    // Until when deleting library elements goes without the warning that it cannot be undone; none (the
    // answer until the application answers) warns every time. Recorded apart, as an application state.
    virtual std::optional<platform::Date> nextWarnLibNoUndoDeleteDate() const { return std::nullopt; }
    virtual void setNextWarnLibNoUndoDeleteDate(std::optional<platform::Date>) {}
    // Makes a library the one the application opens by default, and records the palette layout state
    // that holds it ("OpenPalettesInfo"); false while no application takes it.
    virtual bool makeDefaultLibrary(const platform::PlistValue&) { return false; }
    // The folder the library's icon files were last chosen from; none until one was chosen.
    virtual std::optional<std::string> libButtonsIconPath() const { return std::nullopt; }
    virtual void setLibButtonsIconPath(const std::string&) {}
    // The folder pattern lists and pattern image files were last read from or written to; none until
    // one was used. Setting it also records it in the panel states under "ColorListPath".
    virtual std::optional<std::string> colorListPath() const { return std::nullopt; }
    virtual void setColorListPath(const std::string&) {}
};

// Null uninstalls. The hooks stay the caller's; it uninstalls them before they go.
void installAppHooks(VLDAppHooks* hooks);
// Null while no application is installed: then no state is read or recorded, no panel arrangement is
// recorded and every setting reads as off.
VLDAppHooks* appHooks();

// The theme to draw with: the application's, or the factory theme of the running system while no
// application is installed (drawing needs colours and sizes either way; the factory theme is also what
// the application answers until the user applies a theme of their own).
platform::Ref<const VLDUserInterfaceTheme> appUserInterfaceTheme();
