#pragma once

#include "foundation/VLDDeferredPanelSync.h"
#include "tools/VLDWindowController.h"

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDControlSet;
class VLDDocument;
class VLDFineScale;
class VLDFineScaleView;
class VLDPropertyDragView;
class VLDRollupView;
class VLDOptionButton;
class VLDScale;
namespace platform {
struct AffineTransformStruct;
class Image;
class View;
class NumberFormatter;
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
    static constexpr std::int32_t kNoPanelPaletteTag = 100000;

    ~VLDPanel() override;

    // "Normal" for the full form, "Mini" for the compact one; nothing for another code.
    static std::optional<std::string> nameWithPanelForm(std::int32_t form);
    // The compact form for "Mini", the full form for any other text.
    static std::int32_t panelFormWithName(std::string_view name);

    // Whether the panel's shared window is showing, as the installed SharedPanelVisibleHooks answer; no
    // while the framework has installed none, since no panel window can show without it. A panel class
    // that tracks a shared window of its own hides this with its own answer. Main thread only.
    static bool sharedPanelVisible();

    // The document of the application's main window, as the installed MainWindowDocumentHooks answer;
    // nothing while the window layer has installed none.
    static VLDDocument* mainWindowDocument();

    // Hooks that subclasses fill.
    virtual void syncPanel() {}
    // The manual's section the "?" icon of the panel's header opens; empty for a panel whose window has
    // a Help button of its own.
    virtual std::string_view headerHelpAnchor() const { return {}; }
    void headerHelpAction() const;
    virtual std::string_view userDefaultKey() const { return {}; }
    // Whether named preference sets save and restore this panel's default.
    virtual bool participatesInDefaults() const { return true; }
    // The option buttons: the flags of the click, none for a sender that is no option button (the
    // preferences window's apply-as-default and factory commands), which counts as a permanent choice.
    virtual void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags>) {}
    virtual void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags>) {}
    // The type under which the panel's value is dragged to a library; none for a panel without the drag.
    virtual std::string_view propertyDragType() const { return {}; }
    // The view of the panel that takes graphics dragged out of a drawing; null for none.
    virtual platform::View* dragTargetView() const { return nullptr; }
    // The panel's value as a property list, as the drag carries it; nothing without a value.
    virtual std::optional<platform::PlistValue> propertyDragData() const { return std::nullopt; }
    // The picture the dragged value shows; null for the drag icon's own.
    virtual platform::Ref<platform::Image> propertyDraggingImage() const;
    // The selected tab of a panel with tabs; kNotFound for a panel without them.
    virtual std::uint64_t panelTabSelection() const { return kNotFound; }
    virtual void setPanelTabSelection(std::uint64_t) {}
    virtual std::int32_t panelForm() const { return kPanelFormFull; }
    // The tag of the menu item that shows the panel; 0 for none. It sits in the menu of the main menu's
    // item panelMenuTopTag (the Tools menu unless a panel says otherwise), inside that menu's submenu
    // panelMenuSubmenuTag when that is not 0.
    virtual std::int64_t panelMenuItemTag() const { return 0; }
    virtual std::int64_t panelMenuTopTag() const;
    virtual std::int64_t panelMenuSubmenuTag() const { return 0; }
    // A transform sheet run on this panel hands each new transform here; the host puts it on its target
    // and leaves naming the undo step to the sheet.
    virtual void applyTransform(const platform::AffineTransformStruct&) {}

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
    // A typed length in points, held within kTypedLengthLimit; nothing for a number that is not one.
    std::optional<double> typedLengthFromTargetUnits(double value) const;
    // No drawing is wider: lengths beyond it are slips of the keyboard, and held to it they stay finite
    // through the layout's sums.
    static constexpr double kTypedLengthLimit = 100000;
    const platform::NumberFormatter& panelTargetFormatter() const;
    const platform::NumberFormatter& panelTargetPercentFormatter() const;
    const platform::NumberFormatter& panelTargetAngleFormatter() const;
    // The drawing scale of the inspected drawing's active layer; a default scale without one.
    platform::Ref<VLDScale> panelTargetScale() const;

    // Queues syncPanel on the deferred sync queue; any number of requests before it runs refresh once.
    void queueSyncPanel();
    void performDeferredSync(std::string_view selector) override;

    // The inspected document's undo manager; null without one. Undo in the panel acts on the drawing.
    virtual platform::UndoManager* undoManager() const;
    platform::UndoManager* windowWillReturnUndoManager() const { return undoManager(); }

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
    void windowDidMove() override;

    // ---- Forms and attachment
    // The family's other form; the panel itself for a family of one form.
    virtual VLDPanel* otherController() const { return const_cast<VLDPanel*>(this); }
    virtual bool hasMultipleForms() const { return otherController() != this; }
    // Records this form as the family's current one with the application.
    virtual void registerForm() {}
    // Records this form with the application under the panel states' key of the family's form.
    void recordPanelForm(std::string_view formKey) const;
    // Closes this form and shows the other one with its top-left corner where this window's was.
    virtual void changeForm();

    // Attachment to another window (the preferences window): the panel follows it at an offset of its
    // top-left corner from the other's, and gets its old frame and visibility back when it is let go.
    VLDWindowController* hijacker() const { return attachedTo; }
    void setHijacker(VLDWindowController* controller) { attachedTo = controller; }
    virtual bool hijacked() const { return attachedTo != nullptr; }
    platform::Point hijackerAttachPoint() const { return attachPoint; }
    void setHijackerAttachPoint(platform::Point point) { attachPoint = point; }
    platform::Rect restoreFrame() const { return frameBeforeAttach; }
    void setRestoreFrame(const platform::Rect& frame) { frameBeforeAttach = frame; }
    bool visibleWhenHijacked() const { return shownWhenAttached; }
    void setVisibleWhenHijacked(bool visible) { shownWhenAttached = visible; }
    void attachTo(VLDWindowController& controller, platform::Point point);
    void detachFrom(VLDWindowController& controller);
    void positionAtAttachPoint();
    // Closes the window and the panel.
    void closePanelWindow();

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

    // Tells the installed PanelHandRollHooks that the user showed a panel or rolled one by hand.
    static void handRolled();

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

    // Puts the icon in the window's top-right corner; places it there again after a resize. A panel
    // without a window shade does nothing.
    virtual void installRollupIcon();
    void repositionRollupIcon();
    // Cuts the window to the restored height, when one below the full height was given.
    void initRollupState();
    // A click on the panel's background at point (window coordinates) with the modifier flags.
    void backgroundMouseDown(platform::Point point, platform::ModifierFlags flags);

    // ---- Accessories (VLDPanelAccessories.cpp): the units icon, the property drag icon and the two option
    // buttons, made when the window loads.
    VLDFineScaleView* fineScaleView() const { return fineView.get(); }
    VLDPropertyDragView* propertyDragView() const { return dragView.get(); }
    VLDOptionButton* currentForNewItemsButton() const { return currentButton.get(); }
    VLDOptionButton* defaultForNewItemsButton() const { return defaultButton.get(); }
    // The units icon's pictures: normal or light, each locked when the fine scale is.
    platform::Ref<platform::Image> fineScaleImage() const;
    platform::Ref<platform::Image> lightFineScaleImage() const;
    platform::Ref<platform::Image> propertyDragImage(bool libraryAccepts) const;
    platform::Ref<platform::Image> grayPropertyDragImage(bool libraryAccepts) const;
    // A panel without units does nothing.
    virtual void installFineScaleView();
    void installPropertyDragView();
    // A click on an option button with the modifier flags: kept by the button, then its action.
    void optionButtonClicked(VLDOptionButton& button, platform::ModifierFlags flags);

    // ---- Control-set arrangement of a compact form (VLDPanelControlSets.cpp). Window points, y upward.
    // From the unrolled content's top to the first row's top; the x of the label column's right edge.
    static constexpr double kTopMarginControlSet = 25;
    static constexpr double kColumnPositionX = 40;
    // The type under which a dragged row travels, and what the row's data may hold at most: its stored
    // form is four short strings.
    static constexpr std::string_view kControlSetPasteboardType = "com.tobrenn.controlSetPasteBoardType";
    static constexpr std::size_t kMaxControlSetDragBytes = 4096;
    static constexpr std::size_t kMaxControlSetDragEntries = 8;
    static constexpr std::size_t kMaxControlSetDragText = 256;

    // The family whose rows the compact form shows; no family for a panel without control sets.
    virtual std::int32_t panelPaletteTag() const { return kNoPanelPaletteTag; }
    // Lays the included rows out from the top in slot order and puts the excluded ones out of sight.
    void restorePositionControlSet();
    // The layout, then the window cut below the last included row (or at the current divider).
    void repositionControlSet() override;
    // The slot a row dropped at window height y would take; kNotFound below the last row.
    std::uint64_t dragSlotWithHeight(double y) const;
    // Moves the row at slot from to slot to, shifting the rows between by one.
    void moveControlSetFromSlot(std::int64_t from, std::int64_t to);
    // A dragged row, by the data this program put on the drag (none for a drag from another program),
    // dropped at window height y: whether it is taken, and taking it.
    bool acceptDragWithInfo(const std::optional<std::vector<std::uint8_t>>& localData, double y) const;
    bool acceptedDragWithInfo(const std::optional<std::vector<std::uint8_t>>& localData, double y);
    // The row's drag ended with nothing taking it at endPoint (screen points): outside the window, the
    // row goes.
    void controlSetDragEndedUnaccepted(VLDControlSet& controlSet, platform::Point endPoint);
    // The data a dragged row carries, and reading it back: a dictionary of at most kMaxControlSetDragEntries
    // short strings, refused whole otherwise.
    static std::optional<std::vector<std::uint8_t>> controlSetDragData(const VLDControlSet& controlSet);
    static std::optional<platform::PlistValue> controlSetDragDictionary(std::span<const std::uint8_t> data);

    // Makes sets the rows in their order (each in the slot of its place, its label naming it), the first
    // shownAtFirst of them shown, and sets the three divider slots.
    void installControlSets(ControlSets sets, std::size_t shownAtFirst, std::uint64_t furlSlot,
                            std::uint64_t rollupSlot, std::uint64_t shortenSlot);
    // The arrangement the application keeps for the rows, then their layout and the window fitted to them.
    void loadStoredControlSetArrangement();
    // The stored forms of the rows, in list order; nothing without rows.
    std::optional<platform::PlistValue> panelControlSetDictionaries() const;
    // Stored rows of this family update the row of the same tags; others are ignored.
    void loadControlSetArrayWithDictionaries(const platform::PlistValue& dictionaries);
    void loadControlSetWithDictionary(const platform::PlistValue& dictionary);
    // The divider slots with the family's name; nothing for a panel without a family.
    std::optional<platform::PlistValue> dividerSlotsDictionary() const;
    // The family a stored row or divider-slot dictionary belongs to; kNoPanelPaletteTag for none.
    static std::int32_t paletteTagOfControlSetDictionary(const platform::PlistValue& dictionary);
    static std::int32_t paletteTagOfDividerSlotsDictionary(const platform::PlistValue& dictionary);
    void loadDividerSlotsWithArray(const platform::PlistValue& dictionaries);
    void loadDividerSlotsWithDictionary(const platform::PlistValue& dictionary);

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
    static void recordPanelStates();
    void installOptionButtons();
    // Whether the control sets decide the shade's heights.
    bool shadeHasControlSets() const;
    double windowHeight() const;
    // Gives the window frame and the content's visible part for a window of that frame.
    void cutToFrame(platform::Rect frame);

    platform::Ref<const platform::Object> target;
    platform::Ref<VLDFineScale> scale;
    VLDWindowController* attachedTo = nullptr;
    platform::Point attachPoint;
    platform::Rect frameBeforeAttach;
    bool shownWhenAttached = false;
    platform::Ref<VLDRollupView> rollup;
    platform::Ref<VLDFineScaleView> fineView;
    platform::Ref<VLDPropertyDragView> dragView;
    platform::Ref<VLDOptionButton> currentButton;
    platform::Ref<VLDOptionButton> defaultButton;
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
