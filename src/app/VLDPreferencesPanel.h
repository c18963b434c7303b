#pragma once

#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDWindowController.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDCopyPastePref;
class VLDCopyPasteSpec;
class VLDPrefList;
class VLDTxtBubblesPrefController;
class VLDCursorSettingsController;
class VLDTrackpadSettingsCtrlr;
class VLDUIThemeController;

// A parameter panel whose class is not built yet, as the preferences window hosts it: it edits nothing
// and its window says that the panel is not available.
class VLDPlaceholderPanel : public VLDPanel {
public:
    VLDPlaceholderPanel(std::string className, std::string panelTitle)
        : name(std::move(className)), title(std::move(panelTitle)) {}
    // The title the user knows the panel by, never its class name.
    std::string panelName() const override { return title; }
    std::string_view controllerClassName() const override { return name; }
    bool participatesInDefaults() const override { return false; }

private:
    std::string name;
    std::string title;
};

// What the preferences window's view does beyond an ordinary window: it takes a hosted panel's window
// into its host area and lets go of it again (windows cannot be placed over one another on every
// desktop, so the panel lives inside the host area while hosted), and it can tell the size of a panel
// that is its own window.
class VLDPreferencesWindowView : public VLDPaletteWindow {
public:
    // The panel has attached: the view shows it in its host area.
    virtual void embedHostedPanel(VLDPanel&) {}
    // The panel is about to be handed back: the view gives it its own window again.
    virtual void releaseHostedPanel(VLDPanel&) {}
    // The frame size of a panel whose window is not made through the panel framework; nothing otherwise.
    virtual std::optional<platform::Size> panelWindowSize(const VLDPanel&) const { return std::nullopt; }
};

// One entry of a pop-up button of the window: its (localised) title, whether it can be chosen and, in
// the "View" submenu, whether it is checked.
struct VLDPrefPopUpItem {
    std::string title;
    bool enabled = true;
    bool on = false;
};

struct VLDPrefPopUp {
    std::vector<VLDPrefPopUpItem> items;
    std::string selectedTitle;
};

// The preferences window: one shared controller that hosts a parameter panel chosen from its toolbar so
// that the panel edits its default for new graphics, keeps the general options of the application (each
// stored at once), edits the copy and paste order, runs the cursor and trackpad sheets and offers a full
// reset. While it shows, every parameter panel that was open is closed; they come back when it closes.
// Main thread only.
class VLDPreferencesPanel : public VLDWindowController {
public:
    // Window heights (frames, title bar included) and the tallest panel that fits without growing.
    static constexpr double kNormalHeight = 692;
    static constexpr double kInitialHeight = 645;
    static constexpr double kHostFitHeight = 400;
    // The caution text's area while no panel is hosted.
    static constexpr platform::Size kCautionSize{220, 310};
    // The five pasteboard types of the copy and paste controls, in their fixed order.
    enum CopyPasteType { kTiff, kPdf, kEps, kRichText, kPlainText, kCopyPasteTypeCount };
    // The largest copy resolution taken without asking; a typed one is first brought within the
    // preference's range.
    static constexpr std::int64_t kUnaskedCopyDPI = 600;

    static VLDPreferencesPanel& sharedVLDPreferencesPanel();

    std::string panelName() const override;
    std::string_view controllerClassName() const override { return "VLDPreferencesPanel"; }

    // ---- Opening and closing
    // The menu command: closes the window when it shows, shows it otherwise.
    void showVLDPreferencesAction();
    // Closes the open parameter panels first, then shows the window and retitles the menu item.
    void showWindow(const void* sender) override;
    // The window is about to close: the menu item's title goes back, a hosted panel is handed back and
    // the panels closed on opening come back.
    void windowWillClose() override;
    void checkClosingWindow() { windowWillClose(); }
    void setShowPreferencesPanelForWindowOpen(bool open);
    void turnPanelsOff();
    void turnPanelsBackOn();
    // A click on the window's background picks the arrow selection tool.
    void mouseDown();

    // ---- Hosting
    VLDPanel* hijackedPanel() const { return hosted; }
    void setHijackedPanel(VLDPanel* panel);
    // Hosts the shared controller of the parameter panel with that class name; a class not built yet is
    // hosted as a placeholder that says so.
    void hostPanelNamed(std::string_view className);
    // The parameter panels the toolbar has no button for, hosted from the window's other controls: each
    // title (a localisation key) with its panel's class name.
    struct OtherHostedPanel {
        std::string_view title;
        std::string_view className;
    };
    static std::span<const OtherHostedPanel> otherHostedPanels();
    // Opens the manual at the Preferences window's section.
    static void helpPreferencesAction();
    // Opens the manual at the copy and paste order.
    static void helpCopyPasteOrderAction();
    // The hosted panel's top-left corner from the window's top-left corner, and the tinted border.
    static platform::Point hijackHookPoint();
    static platform::Size backgroundBorderSize() { return {20, 20}; }
    void setlGrabViewForPanel(platform::Size panelSize);
    void tellGrabViewNoPanel();
    double heightAdjust() const { return grownBy; }
    // How far the window has grown to the right for a wide hosted panel, so that the options beside the
    // host area keep their width; 0 when not grown.
    double widthAdjust() const { return widenedBy; }
    // The host area: whether it shows a panel, and its frame in window points (y up from the bottom).
    bool grabViewHasPanel() const { return grabHasPanel; }
    platform::Rect grabViewFrame() const { return grabFrame; }
    // The window moved (or is about to): the hosted panel follows.
    void preferencesWindowMoved();
    // The user took the hosted panel away: it stays open and is handed back.
    void hostedPanelDetached();
    // The frame size the hosted panel takes in the host area.
    platform::Size hostedPanelSize(const VLDPanel& panel) const;

    // ---- General options
    // The new-drawings pop-up with its "View" submenu of positions.
    void buildNewDrawingsPopup();
    void syncPositionNewWindows();
    // Refreshes every control from the application's settings.
    void syncPreferences();
    void circlesAndSquaresPopupAction(std::string_view title);
    void groupEditAction(std::string_view title);
    void performAtDoublehAction(std::string_view title);
    void newDrawingsAction(std::string_view title);
    void positionNewWindowsAction(std::string_view title);
    void moveImageAction(std::string_view title);
    void toolbarColorListAction(std::string_view title);
    void reverseCompatiblePopupAction(std::string_view title);
    void svgPixelsPopupAction(std::string_view title);
    void newDrawingsSetAction();
    // The tool-tip delay typed in whole seconds; asks first, as the delay is read only at start.
    void toolTipTextAction(std::int64_t seconds);
    // Asks, then removes every stored setting, marks the text style for a reset at the next start,
    // deletes the user files and quits.
    void restoreAllToFactoryAction();

    // The pop-ups and buttons as the last refresh left them.
    const VLDPrefPopUp& circlesAndSquaresPopup() const { return circlesAndSquares; }
    const VLDPrefPopUp& groupEditPopup() const { return groupEdit; }
    const VLDPrefPopUp& performAtDoubleClickPopup() const { return doubleClick; }
    const VLDPrefPopUp& newDrawingsPopup() const { return newDrawings; }
    const VLDPrefPopUp& positionNewDrawingsSubmenu() const { return positions; }
    const VLDPrefPopUp& moveImagePopup() const { return moveImage; }
    const VLDPrefPopUp& toolbarColorListPopup() const { return colorLists; }
    const VLDPrefPopUp& reverseCompatiblePopup() const { return reverseCompatible; }
    const VLDPrefPopUp& svgPixelsPopup() const { return svgPixels; }
    bool newDrawingsSetButtonEnabled() const { return newDrawingsSetEnabled; }
    bool restoreAllToFactoryButtonEnabled() const { return true; }
    std::int64_t toolTipSecondsText() const { return toolTipSeconds; }
    // The window's width for the interface language, recognised by the localised word "Arrows".
    static double windowWidthForLanguage();

    // ---- Copy and paste order
    VLDCopyPastePref& copeePastePref() const;
    VLDCopyPasteSpec& copeePasteSpec(CopyPasteType type) const;
    void syncCopyPastePrefView();
    void makeCertainOneCopyOn();
    void makeCertainOnePasteOn();
    void updateCopyOrder(std::int64_t order, VLDCopyPasteSpec& spec);
    void updatePasteOrder(std::int64_t order, VLDCopyPasteSpec& spec);
    void setCopyInclude(bool on, VLDCopyPasteSpec& spec);
    void setPasteAccept(bool on, VLDCopyPasteSpec& spec);
    // The per-type actions of the order fields and check boxes.
    void copyOrderTextAction(CopyPasteType type, std::int64_t order) {
        updateCopyOrder(order, copeePasteSpec(type));
    }
    void pasteOrderTextAction(CopyPasteType type, std::int64_t order) {
        updatePasteOrder(order, copeePasteSpec(type));
    }
    void copyIncludeButtonAction(CopyPasteType type, bool on) { setCopyInclude(on, copeePasteSpec(type)); }
    void pasteAcceptButtonAction(CopyPasteType type, bool on) { setPasteAccept(on, copeePasteSpec(type)); }
    // A typed resolution, clamped to 10…1500; above 600 the user confirms first.
    void copyDPITextAction(std::int64_t dotsPerInch);

    // ---- Sheets: each hands a hosted panel back first; the controllers are made on first use.
    VLDCursorSettingsController& cursorSettingsController();
    VLDTrackpadSettingsCtrlr& trackpadSettingsController();
    void cursorsPreferencesAction();
    void trackpadPreferencesAction();
    // The interface theme sheet, made once and run any number of times.
    VLDUIThemeController& uiThemeController();
    void uiThemePreferencesAction();
    // The text bubble defaults sheet, made on first use and kept.
    VLDTxtBubblesPrefController& txtBubblesController();
    void textBubblePreferencesAction();

    // ---- Named preference sets: with a panel hosted they act on its default only, with none on every
    // panel that takes part in defaults (a whole-window set, named with "_set" appended).
    VLDPrefList& prefList() const;
    // The combo box's text, as typed or chosen; choosing or typing runs nameDefaultsAction.
    const std::string& nameDefaultsText() const { return nameText; }
    void nameDefaultsAction(std::string_view text);
    bool saveToNamedButtonEnabled() const { return namedSetEnabled; }
    bool setFromNamedButtonEnabled() const { return true; }
    bool clearNamedButtonEnabled() const { return namedSetEnabled; }
    bool applyAsDefaultButtonEnabled() const { return namedSetEnabled; }
    // The entries of array but those of that name (and, with a class, of that class).
    static platform::PlistArray arrayFromArrayWithoutEntry(const platform::PlistArray& array,
                                                           std::string_view name,
                                                           const std::optional<std::string>& className);
    void savePanel(VLDPanel& panel, std::string_view name);
    void saveAllWithName(std::string_view name);
    void saveToNamedAction();
    void setParametersForPanel(VLDPanel& panel, std::string_view name);
    void setFromNamedAction();
    void clearNamedAction();
    // Keeps the hosted panel's default at once; with none, asks, loads the set into every participating
    // panel and keeps every panel's default.
    void applyAsDefaultAction();

    VLDPreferencesPanel();
    ~VLDPreferencesPanel() override;

protected:
    void windowDidLoad() override;

private:
    VLDPreferencesWindowView* preferencesView() const;
    void applyWindowFrame(platform::Rect frame);
    void storeCopyPastePref() const;

    VLDPanel* hosted = nullptr;
    double grownBy = 0;
    double widenedBy = 0;
    bool grabHasPanel = false;
    platform::Rect grabFrame;
    // While the window is open: each parameter panel that was visible when it opened.
    std::optional<std::vector<std::pair<VLDPanel*, bool>>> panelOnStates;

    VLDPrefPopUp circlesAndSquares;
    VLDPrefPopUp groupEdit;
    VLDPrefPopUp doubleClick;
    VLDPrefPopUp newDrawings;
    VLDPrefPopUp positions;
    VLDPrefPopUp moveImage;
    VLDPrefPopUp colorLists;
    VLDPrefPopUp reverseCompatible;
    VLDPrefPopUp svgPixels;
    bool newDrawingsSetEnabled = false;
    std::int64_t toolTipSeconds = 0;

    std::unique_ptr<VLDCursorSettingsController> cursorSheet;
    std::unique_ptr<VLDTrackpadSettingsCtrlr> trackpadSheet;
    std::unique_ptr<VLDUIThemeController> themeSheet;
    std::unique_ptr<VLDTxtBubblesPrefController> bubblesSheet;
    mutable std::unique_ptr<VLDPrefList> namedSets;
    std::string nameText;
    bool namedSetEnabled = false;
};

// The folder the factory reset deletes, as far as it can be resolved safely: the user-files folder named
// "Velonmar 8", an absolute path whose folder and parent are no symbolic links. Nothing, with the reason,
// when it cannot be resolved so; an absent folder resolves with no files.
struct VLDResetFolder {
    std::optional<std::filesystem::path> folder;
    std::string problem;
    // The names of the entries the reset deletes, sorted.
    std::vector<std::string> files;
};
VLDResetFolder resolveResetFolder(const std::filesystem::path& folder);
