#pragma once

#include "foundation/VLDDeferredPanelSync.h"
#include "tools/VLDWindowController.h"

#include "platform/Event.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class VLDDocument;
class VLDFineScale;
class VLDRollupView;
namespace platform {
class Image;
class UndoManager;
class MenuItem;
} // namespace platform

// Base of the shared floating panels: each concrete class has one long-lived controller that follows the
// main drawing (its document becomes the inspected document), shows and edits one value, its panel
// target, holds the units its numeric fields show, and refreshes only through the deferred sync queue so
// that a burst of changes refreshes it once. While a refresh writes the controls the hold-off flag is set,
// and the actions those writes trigger are ignored. Main thread only.
class VLDPanel : public VLDWindowController, public VLDDeferredSyncTarget {
public:
    // The two forms of the attribute panels that have a compact twin.
    enum : std::int32_t {
        kPanelFormFull = 9798,
        kPanelFormMini = 9799,
    };
    // A click on an option button with this modifier makes the choice permanent in the user defaults.
    static constexpr platform::ModifierFlags kPermanentDefaultFlag = platform::kCommandKeyFlag;

    ~VLDPanel() override;

    // "Normal" for the full form, "Mini" for the compact one; nothing for another code.
    static std::optional<std::string> nameWithPanelForm(std::int32_t form);
    // The compact form for "Mini", the full form for any other text.
    static std::int32_t panelFormWithName(std::string_view name);

    // Whether the panel's shared window is showing, as the panel framework answers it; no while the
    // framework has installed no answer, since no panel window can show without it. A panel class that
    // tracks a shared window of its own hides this with its own answer. Main thread only.
    static bool sharedPanelVisible();
    static void setSharedPanelVisibleSource(std::function<bool()> source);

    // The document of the application's main window, as the window layer answers it; nothing while no
    // answer is installed.
    static VLDDocument* mainWindowDocument();
    static void setMainWindowDocumentSource(std::function<VLDDocument*()> source);

    // Hooks that subclasses fill.
    virtual void syncPanel() {}
    virtual std::string_view userDefaultKey() const { return {}; }
    virtual std::int32_t panelForm() const { return kPanelFormFull; }
    // The tag of the menu item that shows the panel; 0 for none. It sits in the menu of the main menu's
    // item panelMenuTopTag (the Tools menu unless a panel says otherwise), inside that menu's submenu
    // panelMenuSubmenuTag when that is not 0.
    virtual std::int64_t panelMenuItemTag() const { return 0; }
    virtual std::int64_t panelMenuTopTag() const;
    virtual std::int64_t panelMenuSubmenuTag() const { return 0; }

    // The value shown and edited.
    const platform::Ref<const platform::Object>& panelTarget() const { return target; }
    void setPanelTarget(platform::Ref<const platform::Object> value) { target = std::move(value); }

    // Set while the panel writes its own controls; also passed to the inspected drawing view.
    bool holdoffSync() const { return holdoff; }
    void setHoldoffSync(bool hold);

    // Units and precisions of the numeric fields, and conversion of lengths between points and them.
    const platform::Ref<VLDFineScale>& fineScale() const { return scale; }
    void setFineScale(platform::Ref<VLDFineScale> fineScale);
    double scaleToTargetUnits(double points) const;
    double scaleFromTargetUnits(double value) const;

    // Queues syncPanel on the deferred sync queue; any number of requests before it runs refresh once.
    void queueSyncPanel();
    void performDeferredSync(std::string_view selector) override;

    // The inspected document's undo manager; null without one.
    virtual platform::UndoManager* undoManager() const;

    // Main window tracking: the main window's document becomes the inspected document and, once the
    // window has loaded and shows, a refresh is queued.
    void setMainWindow();
    virtual void addObservers();
    virtual void removeObservers();
    // Opening starts observing and inspecting the front drawing and checks the panel's menu item;
    // closing undoes all of it.
    void setShowPanelForWindowOpen(bool open);

    // Whether the window has loaded and shows.
    bool windowShows() const { return windowHasLoaded() && isWindowVisible(); }

    // Shows the window in front and opens the panel; closes a panel that shows (the menu's toggle).
    void showVLDPanel();
    void togglePanel();
    void windowWillClose() override;
    // A fully rolled-up panel shown by the user unfurls first.
    void showWindow(const void* sender) override;

    // ---- Forms and attachment
    // Whether the family has a second form, and switching to it; the base panel has one form.
    virtual bool hasMultipleForms() const { return false; }
    virtual void changeForm() {}
    // Whether another window holds the panel attached to itself; the base panel is never attached.
    virtual bool hijacked() const { return false; }

    // ---- Window shade (VLDPanelRollup.cpp). Heights are window frame heights, the title bar included;
    // points in the window count y upward from its bottom edge.
    // The right-hand margin in which a Command-click on the panel's background cuts the panel there.
    static constexpr double kRollupControlWidth = 10;

    VLDRollupView* rollupView() const { return rollup.get(); }
    // The window frame size when the window loaded: the unrolled size.
    platform::Size fullPanelSize() const { return fullSize; }
    double titleBarHeight() const { return kTitleBarHeight; }
    // The window height to restore when the window loads; 0 for none.
    double panelHeight() const { return restoredHeight; }
    void setPanelHeight(double height) { restoredHeight = height; }
    // The window height while rolled up; 0 at full height.
    double grabPanelHeight() const;
    // The y of the content's visible part within the unrolled content: the rolled-up part below it.
    double contentBoundsY() const { return boundsY; }

    // The preset heights; panels may set their own.
    virtual double rollupMinHeight() const;
    virtual double rollupMidHeight() const;
    virtual double rollupMaxHeight() const;
    // The four standard heights: at the divider slots for a panel with control sets.
    double furlHeight() const;
    double rollupHeight() const;
    double shortenHeight() const;
    double unfurlHeight() const;
    // The window height that shows exactly the first slot rows, at least the furl preset.
    double heightWithDividerSlot(std::uint64_t slot) const;

    // Cuts the window to height, its top edge staying.
    void rollupWithHeight(double height);
    void setToHeight(double height) { rollupWithHeight(height); }
    // Cuts to height, or back to the unfurl height when the window is lower than that.
    void rollupToggleWithHeight(double height);
    // Moves the window's bottom edge up to point.
    void rollupWithHitPoint(platform::Point point);
    void unfurl();
    void rollupToMinHeight() { rollupToggleWithHeight(furlHeight()); }
    void rollupToMidHeight() { rollupToggleWithHeight(rollupHeight()); }
    void rollupToMaxHeight() { rollupToggleWithHeight(shortenHeight()); }
    void setToMinHeight() { rollupWithHeight(furlHeight()); }
    void setToMidHeight() { rollupWithHeight(rollupHeight()); }
    void setToMaxHeight() { rollupWithHeight(shortenHeight()); }
    void setToFullHeight() { rollupWithHeight(unfurlHeight()); }

    bool fullyRolledup() const;
    bool furled() const { return fullyRolledup(); }
    bool isFurled() const { return fullyRolledup(); }
    bool rolledUp() const;
    bool isRolledUp() const { return !isFurled() && rolledUp(); }
    bool shortened() const;
    bool isShortened() const { return !isFurled() && !rolledUp() && shortened(); }
    bool partiallyRolledup() const;
    bool isUnfurled() const;

    // Every move ends here: the window takes the frame, the icon its picture, and the panel states are
    // recorded.
    void setPanelFrame(const platform::Rect& frame);

    // The icon's pictures by the window's height, active and gray, from the set of the panel's forms.
    platform::Ref<platform::Image> rollupImage() const;
    platform::Ref<platform::Image> grayRollupImage() const;
    platform::Ref<platform::Image> longRollupImage() const;
    platform::Ref<platform::Image> medRollupImage() const;
    platform::Ref<platform::Image> shortRollupImage() const;
    platform::Ref<platform::Image> longGrayRollupImage() const;
    platform::Ref<platform::Image> medGrayRollupImage() const;
    platform::Ref<platform::Image> shortGrayRollupImage() const;

    // Puts the icon in the window's top-right corner; places it there again after a resize.
    void installRollupIcon();
    void repositionRollupIcon();
    // Cuts the window to the restored height, when one below the full height was given.
    void initRollupState();
    // A click on the panel's background at point (window coordinates) with the modifier flags.
    void backgroundMouseDown(platform::Point point, platform::ModifierFlags flags);

protected:
    // Clears the hold-off flag and the inspected document and makes a fine scale with its defaults.
    VLDPanel();

    // Lengths in millimetres at metricPrecision where the user's locale is metric, else in points at
    // pointPrecision.
    void useLocaleLengthUnits(int metricPrecision, int pointPrecision);

    // Places the window, takes the main drawing and queues the first refresh when the window loads.
    void windowDidLoad() override;
    // Whether the panel observes the main window (between addObservers and removeObservers).
    bool isObserving() const { return observing; }

private:
    void setMenuItemState(bool on) const;
    // Whether the control sets decide the shade's heights.
    bool shadeHasControlSets() const;
    double windowHeight() const;
    // Gives the window frame and the content's visible part for a window of that frame.
    void cutToFrame(platform::Rect frame);

    platform::Ref<const platform::Object> target;
    platform::Ref<VLDFineScale> scale;
    platform::Ref<VLDRollupView> rollup;
    platform::Size fullSize;
    double restoredHeight = 0;
    double boundsY = 0;
    bool holdoff = false;
    bool observing = false;
};

// The one controller of a panel class, made on first request and kept for the run.
template <typename Panel> Panel& sharedPanelInstance() {
    static Panel* shared = platform::make<Panel>().leak();
    return *shared;
}
