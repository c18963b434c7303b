#pragma once

#include "library/VLDShellLibPalette.h"

#include "platform/Calendar.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class VLDDocumentView;
class VLDLib;
class VLDLibDocument;
class VLDLibElementView;
class VLDLibIconView;
class VLDLibNameView;
class VLDLibPresentationView;
namespace platform {
class Menu;
}

// The window controller of a library document: it shows the library's elements in a palette window of
// its own, adds the front drawing's selected graphics to the library and places the library's selected
// elements into the front drawing. The window layer watches it through the change handler. Main thread
// only.
class VLDLibPalette : public platform::Object, public VLDShellLibPalette {
public:
    // Posted with the palette when the elements or the selection of its presentation changed.
    static constexpr std::string_view kLibraryViewSelectionDidChangeNotification =
        "Tobrenn_Velonmar_LibraryViewSelectionDidChange";
    // Posted when whether library palettes take dragged attribute values may have changed.
    static constexpr std::string_view kDropAcceptanceCapabilityNotification =
        "LibPaletteDidChangeDropAcceptanceCapability";
    // A palette placed off every screen goes this far in from the first screen's top-right corner.
    static constexpr double kOffScreenRightInset = 20;
    static constexpr double kOffScreenTopInset = 35;
    // How long the warning before a deletion stays off when the user asks for a day without it.
    static constexpr double kWarnAgainAfterSeconds = 86400;

    explicit VLDLibPalette(platform::Ref<VLDLib> library);
    ~VLDLibPalette() override;

    VLDLib& vldLib() const { return *lib; }
    // The document the palette shows; null once it went. Not owned.
    VLDLibDocument* vldLibDocument() const { return document; }
    void setVLDLibDocument(VLDLibDocument* value) { document = value; }
    // The presentation of the library's presentation code: the element grid, the names or the buttons
    // (the names for a code that names none).
    VLDLibPresentationView& currentPresentationLibView() const;
    VLDLibElementView& libElementView() const { return *elementView; }
    VLDLibNameView& libNameView() const { return *nameView; }
    // The library's title, else its document's name; none when neither is known.
    std::optional<std::string> titleOrDisplayNameLib() const;
    // Until the window's first layout is done a resize does not mark the library changed, nor does the
    // name presentation record its divider.
    bool initialLoadInProcess() const { return initialLoad; }
    void setInitialLoadInProcess(bool value) { initialLoad = value; }
    // The button presentation, shown while the library's presentation is "Button".
    VLDLibIconView& libIconView() const { return *iconView; }
    bool showsButtons() const;
    // The presentation chosen by its (localised) name in the palette's menu. Into or out of the buttons
    // the window takes the size the other presentation had last, its top-left corner kept, and observers
    // are told that drops and the selection may have changed; the presentation shown changes nothing.
    void presentationMainLibPopUpAction(const std::string& title);
    // Shows the library as a tool palette of buttons, the window at the size the buttons had last.
    void switchToButtons();
    // Back from the buttons to the list presentation the library had before.
    void returnToLibraryMode();
    // Releases a button picked as a tool, held or not.
    void forceClearSelection();
    // Every palette alive, in the order they were made. Main thread only.
    static const std::vector<VLDLibPalette*>& openLibraryPalettes();

    // The library's contents were read again: the window shows them anew.
    void refreshAfterRevert();
    // Runs whenever the window must show the library anew (its elements, its selection, its title or the
    // enabling of its buttons changed).
    void setChangeHandler(std::function<void()> handler) { changed = std::move(handler); }
    // Told when only the enabling of the buttons may have changed (a drawing's selection changed), so the
    // window need not redraw the elements; without one the change handler is told.
    void setButtonsHandler(std::function<void()> handler) { buttonsChanged = std::move(handler); }
    void libraryChanged() const;
    // Shows the reason a typed element name was replaced; installed by the window.
    void setInvalidNameHandler(std::function<void(const std::string&)> handler) {
        invalidName = std::move(handler);
    }
    void showInvalidNameAlert(const std::string& reason) const;
    // Brings the palette's window to the front, through the handler its window installs.
    void setOrderFrontHandler(std::function<void()> handler) { orderFront = std::move(handler); }
    void orderFrontPalette() const {
        if (orderFront)
            orderFront();
    }

    // The window's frame (screen coordinates, y upward) as the window layer last reported it; none
    // before it has a window.
    void setWindowFrame(const platform::Rect& frame) { reportedFrame = frame; }
    const std::optional<platform::Rect>& windowFrame() const { return reportedFrame; }
    // A frame the palette gives its window; the window takes it once.
    std::optional<platform::Rect> takeRequestedWindowFrame();
    // Places the window at the library's frame, or, when that fits no screen, at the first screen's top
    // right with the stored size.
    void positionLibPalette();
    // The window was resized by the user: the frame goes into the library, which is marked changed
    // unless the palette is still loading.
    void paletteResize(const platform::Rect& frame);

    // Stamps the change time and marks the library document edited.
    void updateChangeCount();
    // The presentation's elements or selection changed: tell observers and bring the window up to date.
    void libraryViewSelectionDidChange();
    // Brings the buttons and the presentation up to date with the front drawing.
    void syncPalette();
    // Only what a drawing's selection changes: whether Add and Use can act.
    void syncPaletteButtons();
    bool addButtonEnabled() const { return addEnabled; }
    bool useButtonEnabled() const { return useEnabled; }

    // Adds the front drawing's selected graphics at the end, or with replace puts them in place of the
    // selected element.
    void addLibElementButtonAction(bool replace);
    // Places the selected elements into the front drawing, or hands their attributes to its selection.
    void useLibElementButtonAction();
    // Deletes the selected elements, or first asks the window to warn that this cannot be undone (unless
    // the user turned the warning off for a time that has not passed).
    void removeLibElementButtonAction();
    // Shows the warning sheet; installed by the window.
    void setDeleteWarningHandler(std::function<void()> handler) { deleteWarning = std::move(handler); }
    // The warning shows: the time without it is over.
    void warnNoUndoForLibraryDelete();
    // The sheet's check boxes: no warning ever again, or for a day; unticking warns again.
    void neverShowAgainWarnLibDeleteAction(bool on);
    void todayShowAgainWarnLibDeleteAction(bool on);
    // The sheet's OK: the selected elements go.
    void okDeleteWarnLibDeleteAction();
    // The clock the warning's day is counted by: the installed LibPaletteClockHooks, else the system's.
    static platform::Date now();

    // Sorts the elements by name; the library is marked changed, so the order is not lost on closing.
    void sortLibraryPopUpAction();
    // Makes the library the one the application opens by default.
    void makeDefaultPopUpAction();
    // The palette's menu: the presentations, copy, paste and paste special, "Sort" and "Make Default".
    platform::Ref<platform::Menu> buildMainLibPopup();

    // The element grid and the names take dragged attribute values; the buttons do not.
    bool acceptsPropertyDrag() const override { return !showsButtons(); }
    void updateFrame() override;
    platform::PlistValue returnConfigDict() const override;

    // The drawing view of the front drawing, as the installed FrontDrawingViewHooks answer (else the
    // panels' main-window document's); null when no drawing is open.
    static VLDDocumentView* frontDrawingView();

private:
    platform::Ref<VLDLib> lib;
    platform::Ref<VLDLibElementView> elementView;
    platform::Ref<VLDLibNameView> nameView;
    platform::Ref<VLDLibIconView> iconView;
    VLDLibDocument* document = nullptr;
    bool updateButtonStates();
    // The window's frame set to size with the top-left corner of the frame it has kept.
    void requestFrameKeepingTopLeft(platform::Size size);
    void postPresentationChange();
    void setNextWarnDate(std::optional<platform::Date> date);

    std::function<void()> changed;
    std::function<void()> buttonsChanged;
    std::function<void(const std::string&)> invalidName;
    std::function<void()> deleteWarning;
    std::function<void()> orderFront;
    std::optional<platform::Rect> reportedFrame;
    std::optional<platform::Rect> requestedFrame;
    bool initialLoad = true;
    bool addEnabled = false;
    bool useEnabled = false;
};
