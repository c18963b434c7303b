#pragma once

#include "app/VLDShellDocuments.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <optional>

class VLDLib;
class VLDLibDocument;

// The window controller of a library document: it shows the library's elements in a palette window of
// its own. The window layer watches it through the change handler. Main thread only.
class VLDLibPalette : public platform::Object, public VLDShellLibPalette {
public:
    explicit VLDLibPalette(platform::Ref<VLDLib> library);
    ~VLDLibPalette() override;

    VLDLib& vldLib() const { return *lib; }
    // The document the palette shows; null once it went. Not owned.
    VLDLibDocument* vldLibDocument() const { return document; }
    void setVLDLibDocument(VLDLibDocument* value) { document = value; }

    // The library's contents were read again: the window shows them anew.
    void refreshAfterRevert();
    // Runs whenever the window must show the library anew (its elements or its title changed).
    void setChangeHandler(std::function<void()> handler) { changed = std::move(handler); }
    void libraryChanged() const;

    // The window's frame as the window layer last reported it; none before it has a window.
    void setWindowFrame(const platform::Rect& frame) { reportedFrame = frame; }
    const std::optional<platform::Rect>& windowFrame() const { return reportedFrame; }

    // The palette shows no presentation that takes dragged attribute values yet.
    bool acceptsPropertyDrag() const override { return false; }
    void updateFrame() override;
    platform::PlistValue returnConfigDict() const override;

private:
    platform::Ref<VLDLib> lib;
    VLDLibDocument* document = nullptr;
    std::function<void()> changed;
    std::optional<platform::Rect> reportedFrame;
};
