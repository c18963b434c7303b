#pragma once

#include "platform/Object.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class AttributedString;

class Pasteboard;

}; // namespace platform

// What a copy from the drawing view writes to a pasteboard, and the pictures it promises there, rendered
// when a pasteboard asks, even after the copy, while the view lives. Owned by its view; main thread only.
class ViewPasteboardPromises {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewPasteboardPromises(VLDDocumentView& view);
    // A pasteboard that asks after the view is gone gets nothing.
    ~ViewPasteboardPromises();
    ViewPasteboardPromises(const ViewPasteboardPromises&) = delete;
    ViewPasteboardPromises& operator=(const ViewPasteboardPromises&) = delete;

    // Writes every type offered at once for graphics into the pasteboard, which the caller has cleared,
    // and promises the rest with this view as provider; the promised types are appended to promised.
    // Writes nothing when the document cannot write the graphics.
    void loadCopyPasteboardItem(platform::Pasteboard& pasteboard, const Graphics& graphics,
                                std::vector<std::string>* promised);
    // Keeps the pasteboard's open promises until it no longer needs them; one entry per pasteboard.
    void registerPendingPasteboard(const platform::Ref<platform::Pasteboard>& pasteboard,
                                   const std::vector<std::string>& types);
    void pasteboardFinishedWithDataProvider(const platform::Pasteboard& pasteboard);
    // Renders every open promise now, before the document closes or the program quits.
    void providePasteboardPendingData();
    // Renders one promised type of the graphics written as recordA; nothing when it cannot.
    std::optional<std::vector<std::uint8_t>> provideDataForType(const std::vector<std::uint8_t>& recordA,
                                                                std::string_view type);
    std::size_t pendingPasteboardCount() const { return pendingPasteboards.size(); }
    std::optional<std::vector<std::uint8_t>> TIFFRepresentationForGraphics(const Graphics& graphics);
    // What a copy really takes: the graphics with their contained texts appended, bridged text links
    // added, and text link paths whose two texts are not both there left out.
    Graphics expandToIncludeContainedText(const Graphics& graphics) const;
    // The text of the first graphic with a text target; nothing when none has text.
    std::optional<std::string> stringCopeeContentWithGraphics(const Graphics& graphics) const;
    // The attributed text of the first graphic with a text target; null when none has text or it is a
    // group, whose text is its members' joined.
    platform::Ref<const platform::AttributedString>
    attributedStringCopeeContentWithGraphics(const Graphics& graphics) const;
    bool anyRequiredIconsWithGraphics(const Graphics& graphics) const;

private:
    VLDDocumentView& view_;
    struct PendingPasteboard {
        platform::Ref<platform::Pasteboard> pasteboard;
        std::vector<std::string> types;
    };
    std::vector<PendingPasteboard> pendingPasteboards;
    // Promises handed to pasteboards reach the view through this cell, which the view clears when it
    // goes: a pasteboard may ask after the view is gone.
    std::shared_ptr<VLDDocumentView*> promiseTarget;
};
