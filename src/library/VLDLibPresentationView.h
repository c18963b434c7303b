#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDArchiveStore;
class VLDGraphic;
class VLDLib;
class VLDLibCollectionElement;
class VLDLibElement;
class VLDLibPalette;
namespace platform {
class Pasteboard;
struct DraggingInfo;
enum class DragOperation : unsigned;
} // namespace platform

// The common part of a library palette's presentations: it turns graphics arriving from drawings into
// library elements, moves elements, and makes the library selection dictionary in which selected elements
// travel to drawings ({"GraphicsList": [...]} or {"VLDActionTool": element}). The presentations supply the
// selection. Library edits register no undo; each change marks the library changed. Main thread only.
class VLDLibPresentationView : public platform::Object {
public:
    using IndexSet = std::set<std::size_t>;
    // As a target index: after the last element.
    static constexpr std::size_t kNotFound =
        static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
    // Rows of a library, and an arrange button dragged from the arrange palette.
    static constexpr std::string_view kLibraryRowsPasteboardType = "com.tobrenn.velonmar.library";
    static constexpr std::string_view kArrangeToolPasteboardType = "com.tobrenn.tools.arrange";

    // Keys a graphic's property list carries as a library element: its button icon and its picture.
    static constexpr std::string_view kButtonIconKey = "VLDLibButtonIconElement";
    static constexpr std::string_view kGraphicIconKey = "VLDLibGraphicIconElement";
    // Keys of the picture entries that come with copied graphics.
    static constexpr std::string_view kIconImageKey = "VLDTagIconImage";
    static constexpr std::string_view kIconTagKey = "VLDImageIconImageKey";

    ~VLDLibPresentationView() override;

    VLDLibPalette* hostLibPalette() const { return palette; }
    virtual void setHostLibPalette(VLDLibPalette* value) { palette = value; }
    // The library shown and its elements; null without a palette.
    VLDLib* library() const;
    VLDLibCollectionElement* collection() const;

    // The selection, and the element shown in detail: none in the base.
    virtual IndexSet selectedCollectionIndices() const { return {}; }
    virtual void selectLibElement(std::size_t) {}
    virtual VLDLibElement* focusElement() { return nullptr; }
    virtual void numberOfLibElementsChanged() {}
    virtual void removeSeletedLibraryElements() {}
    // The front drawing's selection changed (whether it has graphics selected): redraw.
    virtual void syncPresentationView(bool hasSelection);

    // The focus element only hands attributes over.
    bool propertiesOnlyTransfer();

    // The selection dictionary of the elements at the indexes; none (null) for no elements.
    platform::PlistValue dictionaryWithIndexSet(const IndexSet& set) const;
    platform::PlistValue seletedLibraryGraphicElements() const {
        return dictionaryWithIndexSet(selectedCollectionIndices());
    }

    // Graphic elements made from property lists, each inserted at index (so they end up in reverse
    // order), pictures looked up among icons by the graphics' tags.
    virtual void pasteGraphicsWithArrayOfPropertyLists(const platform::PlistArray& lists,
                                                       const platform::PlistArray& icons, std::size_t index,
                                                       VLDArchiveStore* store);
    // Copied graphics ("com.tobrenn.velonmar.copy" data) as elements at index.
    void pasteGraphicsWithData(const platform::PlistData& data, const platform::PlistArray& icons,
                               std::size_t index);
    // One attribute value's property-list data as a property-only element at index.
    void pasteColorAndStyleWithData(const platform::PlistData& data, std::size_t index);
    void pasteLineStyleWithData(const platform::PlistData& data, std::size_t index);
    void pasteGradientWithData(const platform::PlistData& data, std::size_t index);
    void pasteDashesWithData(const platform::PlistData& data, std::size_t index);
    void pasteShadowWithData(const platform::PlistData& data, std::size_t index);
    void pasteHatchWithData(const platform::PlistData& data, std::size_t index);
    void pastePatternWithData(const platform::PlistData& data, std::size_t index);
    void pasteArrowWithData(const platform::PlistData& data, std::size_t index);
    void pasteCrossOverWithData(const platform::PlistData& data, std::size_t index);
    // A colour as the typed archive stream writes it.
    void pasteColorWithData(const platform::PlistData& data, std::size_t index);
    // The fill colour of a graphic style's property-list data as a colour element; nothing without one.
    void pasteStyleFillColorWithData(const platform::PlistData& data, std::size_t index);
    // An array of brush property lists, each an element at index.
    void pasteBrushWithData(const platform::PlistData& data, std::size_t index);
    void pasteAnnotationWithData(const platform::PlistData& data, std::size_t index);
    void pasteDimensionWithData(const platform::PlistData& data, std::size_t index);
    // The first type the pasteboard offers, in the library's order of preference: library rows, then
    // copied graphics (with their pictures when the pasteboard has them), then single attribute values,
    // then tools.
    void pasteGraphicsWithPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    // Rows of another library ({"Library Elements": [...]}, typed archive stream) inserted at index in
    // their order, names made unique. The library is not marked changed: a drop marks it, a paste not.
    void pasteGraphicsWithLibData(const platform::PlistData& data, std::size_t index);
    // A tool dragged from a tool palette (property-list data of its tool dictionary) as a tool element at
    // index, named by its class or "Tool"; an arrange button, "Arrange".
    void pasteToolWithData(const platform::PlistData& data, std::size_t index);
    void pasteArrangeToolWithData(const platform::PlistData& data, std::size_t index);
    // Copy when the data holds graphics to paste, else none.
    static platform::DragOperation canDropWithGraphicsData(const platform::PlistData& data);
    // What a drag may do here; none for a drag that source (this view for a drag it started) made.
    platform::DragOperation vldDragOperationForDraggingInfo(const platform::DraggingInfo& info,
                                                            const void* source) const;
    // A text laid out inside a shape arriving with it is joined with the shape into one group, whose
    // picture is added to icons; lists and icons are replaced.
    static void checkAndRebuildDictsAndCombineContainText(platform::PlistArray* lists,
                                                          platform::PlistArray* icons);
    // Puts the selection on pasteboard, with the attribute values of the focus element's graphic.
    void copyVLDLibAction(platform::Pasteboard& pasteboard);
    // One attribute value of the pasteboard as an element, when it offers it.
    void pasteSpecialStyleWithPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    void pasteSpecialLineStyleWithPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    void pasteSpecialGradientWithPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    void pasteSpecialDashesWithPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    void pasteSpecialShadowWithPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    // The pasteboard types the library reads, in order of preference.
    static const std::vector<std::string>& dragTypesAllowedLibPresentationView();

    // The first selected graphic element replaced by one made from the first property list; its name kept.
    void replaceGraphicWithArrayOfPropertyLists(const platform::PlistArray& lists,
                                                const platform::PlistArray& icons, VLDArchiveStore* store);
    // Moves the elements to target; the range (location, length) they occupy afterwards.
    std::pair<std::size_t, std::size_t> moveElementsWithSet(const IndexSet& set, std::size_t target);
    std::pair<std::size_t, std::size_t> moveSelectedElementsToIndex(std::size_t target);

    // The picture among icons whose tag entry is tag, as an image graphic; null when none matches.
    static platform::Ref<VLDGraphic> iconImageWithArrayOfIconImages(const platform::PlistArray& icons,
                                                                    const std::string& tag);

protected:
    VLDLibPresentationView() = default;
    // The graphic element made from one arriving property list, or null when no graphic can be made.
    platform::Ref<VLDLibElement> elementWithPropertyList(const platform::PlistValue& list,
                                                         const platform::PlistArray& icons,
                                                         VLDArchiveStore* store,
                                                         const std::optional<std::string>& keptName) const;
    // Marks the library changed and tells the palette that the elements or the selection changed.
    void libraryDidChange(bool markChanged) const;

private:
    using PasteData = void (VLDLibPresentationView::*)(const platform::PlistData&, std::size_t);
    struct PasteType {
        std::string_view type;
        // Null for a value the library cannot take yet: it is neither pasted nor accepted in a drop.
        PasteData paste;
    };
    static const std::vector<PasteType>& pasteTypes();
    void pasteCopiedGraphicsWithData(const platform::PlistData& data, std::size_t index);
    // Inserts a tool element made from a tool dictionary.
    void insertToolElement(platform::Ref<VLDLibElement> element, std::string_view fallbackName,
                           std::size_t index);
    // Inserts the graphics of a graphics dictionary, its shared values read from its own store.
    void pasteWrappedValue(const platform::PlistValue& wrapped, const platform::PlistArray& icons,
                           std::size_t index);
    void pasteSpecial(platform::Pasteboard& pasteboard, std::string_view type, PasteData paste,
                      std::size_t index);

    VLDLibPalette* palette = nullptr;
};
