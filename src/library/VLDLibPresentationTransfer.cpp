// The rows, tools and drags a library presentation takes in, and the copy it puts out.
#include "library/VLDLibPresentationView.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDGeometryPlists.h"
#include "images/VLDImage.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "model/GraphicTagGenerator.h"
#include "model/VLDGroup.h"
#include "shapes/PathBrush.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDToolMatrix.h"

#include "platform/ArchiveStream.h"
#include "platform/DraggingSession.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::PropertyListFormat;
using platform::Ref;

namespace {

// Rows and the shared values they refer to travel in one dictionary: the element list under this
// key, the store under the next.
constexpr std::string_view kRowsLibraryElementsKey = "Library Elements";
constexpr std::string_view kRowsArchiveMatchStoreKey = "ArchiveMatchStore";
constexpr std::string_view kDropGraphicsListKey = "GraphicsList";
// A text names the shape it stands in by this key, and the shape is found by the value under the
// next one.
constexpr std::string_view kCombineContainingKey = "Containing VLDGraphic";
constexpr std::string_view kCombineGraphicIDKey = "GraphicID";
// Tools without a name of their own; the same in every language, as the stored names are.
constexpr std::string_view kToolFallbackName = "Tool";
constexpr std::string_view kArrangeFallbackName = "Arrange";

// The store a pasted dictionary's shared values are read from; null when it brings none.
Ref<VLDArchiveStore> pastedArchiveStore(const PlistValue& dictionary) {
    // A missing or malformed entry gives a null store, and the rows are then read without one.
    const PlistValue& kept = dictionary[kRowsArchiveMatchStoreKey];
    if (!kept.isDictionary())
        return nullptr;
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    store->loadPropertyListRepresentation(kept);
    return store;
}

// Data that does not unarchive and data that holds something other than a dictionary both give a
// null value. Callers look up their key in it without a test of their own and find no list.
PlistValue pastedArchiveDictionary(const PlistData& data) {
    PlistValue value;
    if (!platform::unarchiveValue(data, &value, nullptr) || !value.isDictionary())
        return {};
    return value;
}

// A null list and a list that cannot be written both come back as no data, which the add helpers
// below skip, so one failing value does not stop the others from being copied.
std::optional<PlistData> copiedValueData(const PlistValue& list, PropertyListFormat format) {
    if (list.isNull())
        return std::nullopt;
    PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(list, format, &data, nullptr))
        return std::nullopt;
    return data;
}

template <typename Value>
std::optional<PlistData> copiedAttributeData(const Ref<const Value>& value, PropertyListFormat format) {
    // Must accept null: the callers evaluate this argument even when the graphic does not have the
    // attribute.
    return value ? copiedValueData(value->immutablePropertyList(), format) : std::nullopt;
}

std::optional<PlistData> copiedBrushData(const VLDBezier* path, PropertyListFormat format) {
    // The tests stand here rather than in the callers, which pass the result of a cast that is
    // null for a graphic without a path.
    if (!path || !path->acceptsBrush() || !path->brushIsOn())
        return std::nullopt;
    // The brush is wrapped in a list of one entry and written without an archive store.
    return copiedValueData(
        PlistValue::array({path->brush()->propertyListRepresentationWithArchiveStore(nullptr)}), format);
}

using CopiedValues = std::vector<std::pair<std::string_view, PlistData>>;

// The values a graphic whose transfer is in force hands over: only those its scopes name, as binary lists.
CopiedValues copiedTransferValues(const VLDGraphic& graphic, const VLDTransfer::Settings& scopes) {
    CopiedValues written;
    // Arguments are evaluated before the call, so data is built even when wanted is false.
    // Whatever is passed as data must therefore cope with a graphic that lacks the attribute.
    const auto add = [&written](bool wanted, std::string_view type, std::optional<PlistData> data) {
        if (wanted && data)
            written.emplace_back(type, std::move(*data));
    };
    constexpr PropertyListFormat binary = PropertyListFormat::binary;
    // Null for a graphic that is not a path; copiedBrushData then gives nothing.
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    add(scopes.colorAndStyleScopeTransfer && graphic.acceptsStyle(), kGraphicStylePasteboardType,
        copiedAttributeData(graphic.graphicStyle(), binary));
    add(scopes.gradientScopeTransfer && graphic.gradientFillIsOn(), kGradientFillPasteboardType,
        copiedAttributeData(graphic.gradientFill(), binary));
    add(scopes.patternScopeTransfer && graphic.patternIsOn(), kPatternPasteboardType,
        copiedAttributeData(graphic.graphicPattern(), binary));
    add(scopes.hatchScopeTransfer && graphic.hatchIsOn(), kHatchPasteboardType,
        copiedAttributeData(graphic.graphicHatch(), binary));
    add(scopes.brushScopeTransfer, kBrushPasteboardType, copiedBrushData(path, binary));
    // The pattern is tested before it is asked for its dash, as a graphic that accepts dashes may
    // have no pattern. A pattern without a dash is not copied.
    add(scopes.dashesScopeTransfer && graphic.acceptsDashes() && graphic.dashPattern() &&
            graphic.dashPattern()->dash(),
        kDashesPasteboardType, copiedAttributeData(graphic.dashPattern(), binary));
    add(scopes.crossOverScopeTransfer && graphic.acceptsCrossOver(), kCrossoverPasteboardType,
        copiedValueData(graphic.crossOverPropertyListForCopy(), binary));
    // The same order as for dashes: an arrow must exist before it can be asked whether it is on.
    add(scopes.arrowsScopeTransfer && graphic.acceptsArrow() && graphic.arrow() &&
            graphic.arrow()->arrowIsOn(),
        kArrowPasteboardType, copiedAttributeData(graphic.arrow(), binary));
    add(scopes.shadowScopeTransfer && graphic.shadowIsOn(), kShadowPasteboardType,
        copiedAttributeData(graphic.graphicShadow(), binary));
    add(scopes.annotationScopeTransfer && graphic.acceptsAnnotation(), kAnnotationPasteboardType,
        copiedValueData(graphic.annotationPropertyListForCopy(), binary));
    add(scopes.dimensionScopeTransfer && graphic.acceptsDimension(), kDimensionPasteboardType,
        copiedValueData(graphic.dimensionPropertyListForCopy(), binary));
    return written;
}

// Every value a graphic has on, as XML lists (binary where the drawing's readers expect it), and the
// drawn path of a path graphic.
CopiedValues copiedPlainValues(VLDGraphic& graphic) {
    CopiedValues written;
    // As in copiedTransferValues, the data argument is built before wanted is looked at.
    const auto add = [&written](bool wanted, std::string_view type, std::optional<PlistData> data) {
        if (wanted && data)
            written.emplace_back(type, std::move(*data));
    };
    constexpr PropertyListFormat xml = PropertyListFormat::xml;
    constexpr PropertyListFormat binary = PropertyListFormat::binary;
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    add(graphic.acceptsStyle(), kGraphicStylePasteboardType,
        copiedAttributeData(graphic.graphicStyle(), xml));
    add(graphic.acceptsAnnotation(), kAnnotationPasteboardType,
        copiedValueData(graphic.annotationPropertyListForCopy(), binary));
    add(graphic.acceptsDimension(), kDimensionPasteboardType,
        copiedValueData(graphic.dimensionPropertyListForCopy(), binary));
    // An identity transform is left out, so the type is on the pasteboard only when there is a
    // transformation to hand over. Transform and drawn path are copied here alone; a transfer in
    // force does not hand them over.
    if (graphic.acceptsFreeTransform())
        if (const std::optional<VLDAffineTrans> transform = graphic.graphicTransform();
            transform && transformIsNotIdentity(transform->transformStruct()))
            add(true, kTransformPasteboardType,
                copiedValueData(affineTransformToPropertyList(&*transform), xml));
    add(graphic.acceptsArrow() && graphic.arrow() && graphic.arrow()->arrowIsOn(), kArrowPasteboardType,
        copiedAttributeData(graphic.arrow(), xml));
    add(graphic.acceptsDashes() && graphic.dashPattern() && graphic.dashPattern()->dash(),
        kDashesPasteboardType, copiedAttributeData(graphic.dashPattern(), xml));
    add(graphic.acceptsCrossOver(), kCrossoverPasteboardType,
        copiedValueData(graphic.crossOverPropertyListForCopy(), binary));
    add(graphic.gradientFillIsOn(), kGradientFillPasteboardType,
        copiedAttributeData(graphic.gradientFill(), xml));
    add(graphic.patternIsOn(), kPatternPasteboardType, copiedAttributeData(graphic.graphicPattern(), xml));
    add(graphic.hatchIsOn(), kHatchPasteboardType, copiedAttributeData(graphic.graphicHatch(), xml));
    add(graphic.shadowIsOn(), kShadowPasteboardType, copiedAttributeData(graphic.graphicShadow(), xml));
    // Wanted is plainly true because copiedBrushData itself checks for a path, for brush support
    // and for a brush that is on.
    add(true, kBrushPasteboardType, copiedBrushData(path, xml));
    if (path) {
        const Ref<platform::BezierPath> drawn = path->bezPathForDrawing();
        // Fewer than two elements cannot make a segment: a lone starting point draws nothing.
        if (drawn && drawn->elementCount() >= 2) {
            // The path data is the drawing's own form; any document makes it alike.
            static const Ref<VLDDocument> pathWriter = platform::make<VLDDocument>();
            // The graphic comes in as a plain reference, so the list takes a reference count of
            // its own and gives back just that one when it goes.
            add(true, kBezierPathPasteboardType,
                pathWriter->pasteData().NSBezierDataForGraphics({Ref<VLDGraphic>::retaining(&graphic)}));
        }
    }
    return written;
}

} // namespace

// Reads archived library rows and inserts them as new elements. Without a collection or with no
// rows it returns before anything is changed or reported.
void VLDLibPresentationView::pasteGraphicsWithLibData(const PlistData& data, std::size_t index) {
    VLDLibCollectionElement* elements = collection();
    const PlistValue rows = pastedArchiveDictionary(data);
    const PlistArray* stored = rows[kRowsLibraryElementsKey].asArray();
    if (!elements || !stored || stored->empty())
        return;
    const Ref<VLDArchiveStore> store = pastedArchiveStore(rows);
    // Resolved once before the loop, so the appended rows share one insertion point although the
    // count grows with each.
    if (index == kNotFound)
        index = elements->count();
    // From the last row to the first, each at index, so the rows keep their order.
    for (auto row = stored->rbegin(); row != stored->rend(); ++row) {
        // With rows A, B, C and index 2, C goes in at 2, B then pushes it to 3, and A pushes both
        // on: A at 2, B at 3, C at 4. Inserting from the first row would reverse them.
        const Ref<VLDLibElement> element =
            VLDLibElement::elementLibWithPropertyListRepresentation(*row, store.get());
        // A row that does not read is left out; the others are still pasted.
        if (!element)
            continue;
        // The library settles the name before the element joins the collection; a row without a
        // name asks with an empty one.
        element->setNameElement(
            library()->acceptableElementNameWithinNameStr(element->nameElement().value_or("")));
        elements->insertLibElement(element, index);
        numberOfLibElementsChanged();
        // The element was just inserted, so the count is at least 1 and the subtraction cannot
        // wrap below zero.
        selectLibElement(std::min(index, elements->count() - 1));
    }
    // Reported once for the whole paste, after the last row, while the presentation is told of
    // each insertion.
    libraryDidChange(false);
}

// The common end of both tool pastes. The element must not be null, as its name is read without a
// test.
void VLDLibPresentationView::insertToolElement(Ref<VLDLibElement> element, std::string_view fallbackName,
                                               std::size_t index) {
    VLDLibCollectionElement* elements = collection();
    if (!elements)
        return;
    // An index past the end becomes an append: with 5 elements, 9 turns into 5. The clamped value
    // is also the place selected below.
    index = std::min(index, elements->count());
    // The fallback serves an element with no name at all; a name that is present but empty is kept
    // and goes to the library as it is.
    const std::string name = element->nameElement().value_or(std::string(fallbackName));
    element->setNameElement(library()->acceptableElementNameWithinNameStr(name));
    // The element is moved away here, so its name has to be set before this.
    elements->insertLibElement(std::move(element), index);
    numberOfLibElementsChanged();
    selectLibElement(index);
    libraryDidChange(true);
}

void VLDLibPresentationView::pasteToolWithData(const PlistData& data, std::size_t index) {
    PlistValue tool;
    // Data that does not read still makes a tool element, only without class or picture.
    platform::PropertyListSerialization::propertyListFromData(data, &tool, nullptr, nullptr);
    insertToolElement(VLDLibCreateToolElement::initWithCreateToolDictionary(tool), kToolFallbackName, index);
}

// Differs from pasteToolWithData in the element made and the fallback name; here too, unreadable
// data passes a null value on instead of stopping the paste.
void VLDLibPresentationView::pasteArrangeToolWithData(const PlistData& data, std::size_t index) {
    PlistValue tool;
    platform::PropertyListSerialization::propertyListFromData(data, &tool, nullptr, nullptr);
    insertToolElement(VLDLibArrangeToolElement::initWithArrangeToolDictionary(tool), kArrangeFallbackName,
                      index);
}

// Requires a dictionary with at least one entry in its graphics list; whether the entries can be
// read as graphics is not tried.
platform::DragOperation VLDLibPresentationView::canDropWithGraphicsData(const PlistData& data) {
    const PlistValue dropped = pastedArchiveDictionary(data);
    const PlistArray* graphics = dropped[kDropGraphicsListKey].asArray();
    return graphics && !graphics->empty() ? platform::DragOperation::copy : platform::DragOperation::none;
}

// Answers copy or none and changes nothing. The decision rests on one type, the first of the
// allowed list that the pasteboard offers; if that one is refused, the other types offered are not
// considered.
platform::DragOperation
VLDLibPresentationView::vldDragOperationForDraggingInfo(const platform::DraggingInfo& info,
                                                        const void* source) const {
    // A presentation moves its own elements itself; a drop onto it would copy them.
    if (source == this || !info.pasteboard || !info.sourceAllowsCopy)
        return platform::DragOperation::none;
    const std::optional<std::string> type =
        info.pasteboard->availableTypeFromArray(dragTypesAllowedLibPresentationView());
    // Library rows are refused here whatever presentation they come from.
    if (!type || *type == kLibraryRowsPasteboardType)
        return platform::DragOperation::none;
    // Graphics are the one type whose data is opened, because the type may be present with an
    // empty list; the types below are judged by name.
    if (*type == kCopyPasteboardType) {
        const std::optional<PlistData> data = info.pasteboard->dataForType(*type);
        return data ? canDropWithGraphicsData(*data) : platform::DragOperation::none;
    }
    // An entry without a paste function marks a type that is known but cannot be dropped.
    for (const PasteType& known : pasteTypes())
        if (known.type == *type)
            return known.paste ? platform::DragOperation::copy : platform::DragOperation::none;
    return platform::DragOperation::none;
}

// Replaces each text and the shape it stands in by one group, changing both lists in place. Given
// a shape with ID 7, a line, and a text contained in 7, the first pass leaves the line and the
// group, in that order: the group takes the text's place and the shape's entry goes. The lists may
// already have been partly combined when a later pass returns early.
void VLDLibPresentationView::checkAndRebuildDictsAndCombineContainText(PlistArray* lists, PlistArray* icons) {
    // Each pass joins one text with its shape and leaves one list fewer, so the passes end.
    while (lists->size() >= 2) {
        // Finds the first list that names a container; if there is none, the work is done.
        std::size_t text = 0;
        while (text < lists->size() && (*lists)[text][kCombineContainingKey].isNull())
            ++text;
        if (text == lists->size())
            return;
        const std::string containerTag((*lists)[text][kCombineContainingKey].stringValue());
        std::size_t container = 0;
        // The text itself is passed over, so a text that names its own ID is not taken for its
        // shape.
        while (container < lists->size() &&
               (container == text || (*lists)[container][kCombineGraphicIDKey].stringValue() != containerTag))
            ++container;
        // Returning, rather than going on, is what ends the loop here: the list is unchanged, so
        // another pass would find the same text again.
        if (container == lists->size())
            return;
        const Ref<VLDGraphic> shape =
            VLDGraphic::graphicWithPropertyListRepresentation((*lists)[container], nullptr);
        const Ref<VLDGraphic> laidOut =
            VLDGraphic::graphicWithPropertyListRepresentation((*lists)[text], nullptr);
        // Both graphics are read before either list is touched, so a failure leaves this pair as
        // it was. It must end the run for the same reason as a missing container.
        if (!shape || !laidOut)
            return;
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        std::uint32_t tag = 0;
        // One call supplies the tag string and the number, so the two set on the group belong
        // together.
        group->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
        group->setGraphicTag(tag);
        group->setGroupArray({shape, laidOut});
        const std::vector<Ref<VLDGraphic>> pictures = group->convertToClass(VLDImage::kClassName);
        // An icon is added only when the conversion gives exactly one picture; otherwise the group
        // still replaces its parts, just without an icon entry.
        if (pictures.size() == 1) {
            PlistValue entry = PlistValue::dictionary();
            entry.set(std::string(kIconImageKey), pictures.front()->propertyListRepresentation());
            // The entry carries the group's own tag string, which ties the picture to the group
            // put into the lists below.
            entry.set(std::string(kIconTagKey), PlistValue::string(group->graphicTagString()));
            icons->push_back(std::move(entry));
        }
        PlistArray rebuilt;
        rebuilt.reserve(lists->size() - 1);
        for (std::size_t i = 0; i < lists->size(); ++i) {
            // The text's entry becomes the group and the container's is dropped, so three lists
            // become two and the remaining ones keep their order.
            if (i == text)
                rebuilt.push_back(group->propertyListRepresentation());
            else if (i != container)
                rebuilt.push_back((*lists)[i]);
        }
        *lists = std::move(rebuilt);
    }
}

// Puts out the whole selection as library rows' graphics and, beside it, the single attribute
// values of the focused element, so that attributes can be pasted on their own.
void VLDLibPresentationView::copyVLDLibAction(platform::Pasteboard& pasteboard) {
    PlistData selection;
    platform::archivedDataWithValue(seletedLibraryGraphicElements(), &selection, nullptr);
    CopiedValues values;
    // The focus may be missing or a tool element; then no attribute values are added and the
    // selection goes out alone.
    const auto* focus = dynamic_cast<const VLDLibGraphicElement*>(focusElement());
    if (VLDGraphic* graphic = focus ? focus->graphicElement() : nullptr) {
        const VLDTransfer* transfer = graphic->vldTransfer().get();
        // Both switches must be on for the transfer's scopes to limit what is copied. With either
        // one off, every value the graphic has on is copied, as if it had no transfer.
        if (transfer && transfer->settings().useInstructionsTransfer &&
            transfer->settings().graphicScopeTransfer)
            values = copiedTransferValues(*graphic, transfer->settings());
        else
            values = copiedPlainValues(*graphic);
    }
    // The old contents go only after selection and values have been gathered, and before the first
    // new type is set, so no type from an earlier copy remains beside the new ones.
    pasteboard.clearContents();
    pasteboard.setData(selection, kCopyPasteboardType);
    for (const auto& [type, data] : values)
        pasteboard.setData(data, type);
}
