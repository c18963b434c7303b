#pragma once

#include "library/VLDShellLibPalette.h"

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
class VLDLibPresentationView;

// The window controller of a library document: it shows the library's elements in a palette window of
// its own, adds the front drawing's selected graphics to the library and places the library's selected
// elements into the front drawing. The window layer watches it through the change handler. Main thread
// only.
class VLDLibPalette : public platform::Object, public VLDShellLibPalette {
public:
    // Posted with the palette when the elements or the selection of its presentation changed.
    static constexpr std::string_view kLibraryViewSelectionDidChangeNotification =
        "Tobrenn_Velonmar_LibraryViewSelectionDidChange";

    explicit VLDLibPalette(platform::Ref<VLDLib> library);
    ~VLDLibPalette() override;

    VLDLib& vldLib() const { return *lib; }
    // The document the palette shows; null once it went. Not owned.
    VLDLibDocument* vldLibDocument() const { return document; }
    void setVLDLibDocument(VLDLibDocument* value) { document = value; }
    // The presentation shown: the element grid.
    VLDLibPresentationView& currentPresentationLibView() const;
    VLDLibElementView& libElementView() const { return *elementView; }
    // The button presentation, shown while the library's presentation is "Button".
    VLDLibIconView& libIconView() const { return *iconView; }
    bool showsButtons() const;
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

    // The window's frame as the window layer last reported it; none before it has a window.
    void setWindowFrame(const platform::Rect& frame) { reportedFrame = frame; }
    const std::optional<platform::Rect>& windowFrame() const { return reportedFrame; }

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
    // Deletes the selected elements; the window warns first, since this cannot be undone.
    void removeLibElementButtonAction();

    // The element grid takes dragged attribute values only once they can be pasted into libraries.
    bool acceptsPropertyDrag() const override { return false; }
    void updateFrame() override;
    platform::PlistValue returnConfigDict() const override;

    // The drawing view of the front drawing; null when no drawing is open. Replaceable for tests.
    static VLDDocumentView* frontDrawingView();
    static void setFrontDrawingViewSource(std::function<VLDDocumentView*()> source);

private:
    platform::Ref<VLDLib> lib;
    platform::Ref<VLDLibElementView> elementView;
    platform::Ref<VLDLibIconView> iconView;
    VLDLibDocument* document = nullptr;
    bool updateButtonStates();

    std::function<void()> changed;
    std::function<void()> buttonsChanged;
    std::function<void(const std::string&)> invalidName;
    std::optional<platform::Rect> reportedFrame;
    bool addEnabled = false;
    bool useEnabled = false;
};
