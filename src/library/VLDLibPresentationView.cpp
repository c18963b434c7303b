/*
 * Turns pasteboard contents into elements of a palette's library, and chosen elements back into
 * property lists for copying. A paste picks a type from the table in pasteTypes(), and the handler
 * for a fill, arrow, dimension or similar attribute wraps its decoded value in a graphics-list
 * dictionary, so it joins the path that copied graphics take. That path runs through
 * pasteWrappedValue to pasteGraphicsWithArrayOfPropertyLists, which builds the elements, inserts
 * them and reports the change. The palette pointer is the shared state underneath: without it
 * there is no collection, and inserting, replacing and moving do nothing.
 */
#include "library/VLDLibPresentationView.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDArchiveStore.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"
#include "tools/VLDToolMatrix.h"

#include "platform/ArchiveStream.h"
#include "platform/Color.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

// dictionaryWithIndexSet writes under this key and pasteWrappedValue reads it back, so the
// spelling is part of the data format. Changing it would stop data copied beforehand from pasting.
constexpr std::string_view kSelectionGraphicsListKey = "GraphicsList";
// Holds a single element's property list, not an array, and takes the place of the graphics list
// in the dictionary.
constexpr std::string_view kSelectionActionToolKey = "VLDActionTool";
// Optional companion to the graphics list: when present, pasteWrappedValue loads it into a store
// that is consulted while the graphics are rebuilt.
constexpr std::string_view kSelectionArchiveMatchStoreKey = "ArchiveMatchStore";
// Graphics copied from a drawing or a library.
constexpr std::string_view kSelectionCopyType = "com.tobrenn.velonmar.copy";

// Property-list data as a value; the null value when it does not read.
PlistValue pastedPropertyList(const platform::PlistData& data) {
    PlistValue list;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        return {};
    return list;
}

} // namespace

VLDLibPresentationView::~VLDLibPresentationView() = default;

// Null while no palette is set. collection() passes that null on, which is why the editing methods
// test its result before doing anything else.
VLDLib* VLDLibPresentationView::library() const {
    return palette ? &palette->vldLib() : nullptr;
}

VLDLibCollectionElement* VLDLibPresentationView::collection() const {
    VLDLib* lib = library();
    return lib ? &lib->libCollectionElement() : nullptr;
}

// The flag is ignored: any call passes the change on to the palette, if there is one.
void VLDLibPresentationView::syncPresentationView(bool) {
    if (palette)
        palette->libraryChanged();
}

// False when no element has the focus; otherwise the focused element decides.
bool VLDLibPresentationView::propertiesOnlyTransfer() {
    const VLDLibElement* focus = focusElement();
    return focus && focus->propertiesOnlyTransfer();
}

// Edits of the collection end here. The palette's selection notice is sent in either case, while
// the change count moves only when markChanged is true, so a plain selection change can pass
// false.
void VLDLibPresentationView::libraryDidChange(bool markChanged) const {
    if (!palette)
        return;
    if (markChanged)
        palette->updateChangeCount();
    palette->libraryViewSelectionDidChange();
}

// Gives the null value when there is no collection or nothing is chosen, so a caller can tell
// "nothing to copy" from an empty graphics list.
PlistValue VLDLibPresentationView::dictionaryWithIndexSet(const IndexSet& set) const {
    const VLDLibCollectionElement* elements = collection();
    if (!elements || set.empty())
        return {};
    const std::vector<Ref<VLDLibElement>> chosen = elements->libraryElementsWithElementSet(set);
    if (chosen.empty())
        return {};
    PlistArray graphics;
    PlistValue actionTool;
    for (const Ref<VLDLibElement>& element : chosen) {
        const auto* graphicElement = dynamic_cast<const VLDLibGraphicElement*>(element.get());
        // Null both for an element of another kind and for a graphic element that holds no
        // graphic; the two are then treated alike, as actions.
        VLDGraphic* graphic = graphicElement ? graphicElement->graphicElement() : nullptr;
        if (!graphic) {
            // A later action overwrites an earlier one, so of several chosen actions the last is
            // kept. The loop still goes on, but graphics gathered before or after are dropped: two
            // graphics and one action give a dictionary with the action alone.
            actionTool = element->propertyListRepresentation();
            continue;
        }
        // The element's name is written onto the graphic itself, so that it is part of the list
        // taken on the next line. elementWithPropertyList reads it from there when the list is
        // pasted.
        graphic->setNameGraphic(element->nameElement());
        PlistValue list = graphic->propertyListRepresentation();
        // Both pictures are nested inside the graphic's own list under keys that
        // elementWithPropertyList looks up, so the copy carries its icons with it and needs no
        // separate icon array.
        if (const VLDGraphic* icon = element->iconLibElement())
            list.set(platform::PlistKey::constant(kButtonIconKey), icon->propertyListRepresentation());
        if (const VLDGraphic* picture = graphicElement->graphicIconImage())
            list.set(platform::PlistKey::constant(kGraphicIconKey), picture->propertyListRepresentation());
        graphics.push_back(std::move(list));
    }
    // An element without a graphic is an action: it travels alone.
    if (!actionTool.isNull())
        return PlistValue::dictionary({{std::string(kSelectionActionToolKey), actionTool}});
    return PlistValue::dictionary(
        {{std::string(kSelectionGraphicsListKey), PlistValue::array(std::move(graphics))}});
}

// Finds a picture by the graphic's tag. The first entry with that tag settles the result: if its
// picture is not a dictionary, the answer is null and later entries with the same tag are not
// tried.
Ref<VLDGraphic> VLDLibPresentationView::iconImageWithArrayOfIconImages(const PlistArray& icons,
                                                                       const std::string& tag) {
    for (const PlistValue& entry : icons)
        if (entry[kIconTagKey].stringValue() == tag) {
            const PlistValue picture = entry[kIconImageKey];
            return picture.isDictionary()
                       ? VLDGraphic::graphicWithPropertyListRepresentation(picture, nullptr)
                       : nullptr;
        }
    return nullptr;
}

// Builds one library element from a graphic's property list, or returns null when the list is no
// dictionary or yields no graphic. Without a keptName, library() must not be null; both callers
// ensure this by returning early when collection() is null.
Ref<VLDLibElement>
VLDLibPresentationView::elementWithPropertyList(const PlistValue& list, const PlistArray& icons,
                                                VLDArchiveStore* store,
                                                const std::optional<std::string>& keptName) const {
    if (!list.isDictionary())
        return nullptr;
    const Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(list, store);
    if (!graphic)
        return nullptr;
    Ref<VLDGraphic> picture;
    // A picture stored in the list takes precedence. The icons array is searched only when none is
    // stored and the graphic says it needs one, so the picture may stay null.
    if (const PlistValue stored = list[kGraphicIconKey]; stored.isDictionary())
        picture = VLDGraphic::graphicWithPropertyListRepresentation(stored, store);
    else if (graphic->requiresImageIcon())
        picture = iconImageWithArrayOfIconImages(icons, graphic->graphicTagString());
    std::string name;
    // A replacement takes over the old name unchanged. It does not go through the library's name
    // check, and the old element still bears that name at this point, since it is removed only
    // after this method returns.
    if (keptName)
        name = *keptName;
    else
        name = library()->acceptableElementNameWithinNameStr(
            graphic->nameGraphic().value_or(graphic->graphicTypeNameForMenu()));
    const Ref<VLDLibGraphicElement> element =
        VLDLibGraphicElement::withGraphic(graphic, std::move(name), std::move(picture));
    if (const PlistValue icon = list[kButtonIconKey]; icon.isDictionary())
        element->setIconLibElement(VLDGraphic::graphicWithPropertyListRepresentation(icon, store));
    return element;
}

// Inserts the graphics at index, where kNotFound means the end of the collection. A list that
// gives no element is skipped and the rest are still pasted.
void VLDLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(const PlistArray& lists,
                                                                   const PlistArray& icons, std::size_t index,
                                                                   VLDArchiveStore* store) {
    VLDLibCollectionElement* elements = collection();
    if (!elements || lists.empty())
        return;
    if (index == kNotFound)
        index = elements->count();
    // The combining step edits both arrays through pointers, so it works on copies and leaves the
    // caller's lists and icons as they were.
    PlistArray combined = lists;
    PlistArray pictures = icons;
    checkAndRebuildDictsAndCombineContainText(&combined, &pictures);
    for (const PlistValue& list : combined) {
        const Ref<VLDLibElement> element = elementWithPropertyList(list, pictures, store, std::nullopt);
        if (!element)
            continue;
        elements->insertLibElement(element, index);
        // The new count is announced before the selection is set, because the selected index may
        // exist only since the insertion: appending to three elements selects index 3.
        numberOfLibElementsChanged();
        // The clamp keeps the selection on a real element when index lies past the end; after an
        // insertion the count is at least 1, so the subtraction cannot wrap.
        selectLibElement(std::min(index, elements->count() - 1));
    }
    // One notice covers the whole batch, so the change count is updated once per paste, not once
    // per element.
    libraryDidChange(true);
}

// Replaces one graphic element and keeps its position and name. Only the first list left after
// combining is used, and nothing happens if the element to be replaced is not a graphic one.
void VLDLibPresentationView::replaceGraphicWithArrayOfPropertyLists(const PlistArray& lists,
                                                                    const PlistArray& icons,
                                                                    VLDArchiveStore* store) {
    VLDLibCollectionElement* elements = collection();
    const IndexSet selected = selectedCollectionIndices();
    if (!elements || lists.empty() || selected.empty())
        return;
    // The set is ordered, so with 2, 4 and 7 selected the element at 2 is replaced and the others
    // stay.
    const std::size_t at = *selected.begin();
    const auto* old = dynamic_cast<const VLDLibGraphicElement*>(elements->libElementAtIndex(at));
    if (!old)
        return;
    PlistArray combined = lists;
    PlistArray pictures = icons;
    checkAndRebuildDictsAndCombineContainText(&combined, &pictures);
    // The new element is built before the old one is removed, for two reasons: old is a plain
    // pointer whose name is still needed here, and a list that cannot be read leaves the old
    // element in place.
    if (const Ref<VLDLibElement> element =
            elementWithPropertyList(combined.front(), pictures, store, old->nameElement())) {
        elements->removeLibElementAtIndex(at);
        // Removing first makes the same index the right place for the new element, so the
        // neighbours keep their positions.
        elements->insertLibElement(element, at);
    }
    libraryDidChange(true);
}

// Moves the elements in set together and returns the block's first index and its length. A length
// of zero means nothing moved.
std::pair<std::size_t, std::size_t> VLDLibPresentationView::moveElementsWithSet(const IndexSet& set,
                                                                                std::size_t target) {
    VLDLibCollectionElement* elements = collection();
    if (!elements || set.empty() || elements->count() == 0)
        return {0, 0};
    // Brings an oversized target, such as a drop past the last row, into range. The subtraction
    // relies on the check above having ruled out an empty collection.
    target = std::min(target, elements->count() - 1);
    // Cutting the ordered set at count() drops indices beyond the collection. That also keeps
    // moving.size() at or below the count, so the subtraction below cannot wrap. With five
    // elements, moving 1 and 3 to target 9 gives 4, then 3, and the result is {3, 2}.
    const std::vector<std::size_t> moving(set.begin(), set.lower_bound(elements->count()));
    // The target counts among the elements left once the moved ones are out.
    target = std::min(target, elements->count() - moving.size());
    elements->moveElementsToPosition(moving, target);
    libraryDidChange(true);
    return {target, moving.size()};
}

// Applies moveElementsWithSet to the current selection; an empty selection gives {0, 0} from
// there.
std::pair<std::size_t, std::size_t> VLDLibPresentationView::moveSelectedElementsToIndex(std::size_t target) {
    const VLDLibCollectionElement* elements = collection();
    if (!elements || elements->count() == 0)
        return {0, 0};
    return moveElementsWithSet(selectedCollectionIndices(), target);
}

// Common entry for wrapped graphics, whether copied or made from a single attribute. A dictionary
// without a graphics list, such as one that carries only an action, adds nothing.
void VLDLibPresentationView::pasteWrappedValue(const PlistValue& wrapped, const PlistArray& icons,
                                               std::size_t index) {
    const PlistArray* lists = wrapped[kSelectionGraphicsListKey].asArray();
    if (!lists || lists->empty())
        return;
    // The store is passed on as a plain pointer, null when the dictionary has none. This reference
    // keeps it alive until the paste below has finished.
    Ref<VLDArchiveStore> store;
    if (const PlistValue kept = wrapped[kSelectionArchiveMatchStoreKey]; kept.isDictionary()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(kept);
    }
    pasteGraphicsWithArrayOfPropertyLists(*lists, icons, index, store.get());
}

// Copied graphics are decoded with unarchiveValue, not with the property-list reader that most
// attribute handlers use, so the two kinds of data are not interchangeable. Data that does not
// decode to a dictionary is ignored.
void VLDLibPresentationView::pasteGraphicsWithData(const platform::PlistData& data, const PlistArray& icons,
                                                   std::size_t index) {
    PlistValue dictionary;
    if (platform::unarchiveValue(data, &dictionary, nullptr) && dictionary.isDictionary())
        pasteWrappedValue(dictionary, icons, index);
}

// Shows the pattern of the attribute handlers below: decode the data, build the attribute object,
// let VLDLibGraphicElement wrap it as a graphics list, and paste that. No icons are passed, so any
// picture has to come from the list itself.
void VLDLibPresentationView::pasteColorAndStyleWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::colorAndStyleGraphicsListDictWithGraphicStyle(
                          *VLDGraphicStyle::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

// Reads the same kind of data as pasteColorAndStyleWithData but wraps it as a line style. The type
// table maps graphic styles to the other method, so this one is reached through
// pasteSpecialLineStyleWithPasteboard.
void VLDLibPresentationView::pasteLineStyleWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::lineStyleGraphicsListDictWithGraphicStyle(
                          *VLDGraphicStyle::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pasteGradientWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::gradientGraphicsListDictWithGradientFill(
                          *VLDGradientFill::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pasteDashesWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::dashGraphicsListDictWithDashPattern(
                          *VLDDashPattern::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pasteShadowWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::shadowGraphicsListDictWithShadow(
                          *VLDShadow::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pasteHatchWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::hatchGraphicsListDictWithHatch(
                          *VLDHatch::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pastePatternWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::patternGraphicsListDictWithPattern(
                          *VLDPattern::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pasteArrowWithData(const platform::PlistData& data, std::size_t index) {
    pasteWrappedValue(VLDLibGraphicElement::arrowGraphicsListDictWithGraphicArrow(
                          *VLDArrow::withImmutablePropertyList(pastedPropertyList(data))),
                      {}, index);
}

void VLDLibPresentationView::pasteCrossOverWithData(const platform::PlistData& data, std::size_t index) {
    // Data that reads as no dictionary gives the default crossover, as a bad value list does.
    const PlistValue list = pastedPropertyList(data);
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::init();
    if (list.isDictionary())
        crossOver->loadPropertyListRepresentation(list);
    pasteWrappedValue(VLDLibGraphicElement::crossOverGraphicsListDictWithCrossOver(*crossOver), {}, index);
}

// Colors arrive as an archived object, not as a property list, hence the different decoder. An
// object that is not a Color is ignored.
void VLDLibPresentationView::pasteColorWithData(const platform::PlistData& data, std::size_t index) {
    Ref<platform::Object> object;
    if (!platform::unarchiveObject(data, &object, nullptr))
        return;
    if (const auto* color = dynamic_cast<const platform::Color*>(object.get()))
        pasteWrappedValue(VLDLibGraphicElement::colorGraphicsListDictWithColor(*color), {}, index);
}

// Takes only the fill color out of a graphic style and pastes it as a plain color; a style without
// a fill color adds nothing.
void VLDLibPresentationView::pasteStyleFillColorWithData(const platform::PlistData& data, std::size_t index) {
    const PlistValue list = pastedPropertyList(data);
    if (!list.isDictionary())
        return;
    const Ref<const VLDGraphicStyle> style = VLDGraphicStyle::withImmutablePropertyList(list);
    if (style && style->fillColor())
        pasteWrappedValue(VLDLibGraphicElement::colorGraphicsListDictWithColor(*style->fillColor()), {},
                          index);
}

void VLDLibPresentationView::pasteBrushWithData(const platform::PlistData& data, std::size_t index) {
    // Brushes travel as an array, one element each, every one inserted at index: at the end they keep
    // their order, at a given index the last comes first.
    const PlistValue list = pastedPropertyList(data);
    const PlistArray* entries = list.asArray();
    if (!entries)
        return;
    // The index is handed on unresolved, so kNotFound is looked up afresh for each brush. With
    // three elements present, brushes A and B land at 3 and 4; with index 1, B ends at 1 and A at
    // 2.
    for (const PlistValue& entry : *entries)
        pasteWrappedValue(VLDLibGraphicElement::brushGraphicsListDictWithGraphicBrush(
                              *VLDBrush::withImmutablePropertyList(entry)),
                          {}, index);
}

// Unreadable data still adds an element: the default annotation is pasted when there is no
// dictionary to load into it.
void VLDLibPresentationView::pasteAnnotationWithData(const platform::PlistData& data, std::size_t index) {
    const PlistValue list = pastedPropertyList(data);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    if (list.isDictionary())
        annotation->loadPropertyListRepresentation(list);
    pasteWrappedValue(VLDLibGraphicElement::annotationGraphicsListDictWithAnnotation(*annotation), {}, index);
}

// Falls back in the same way as annotations, to the default dimension.
void VLDLibPresentationView::pasteDimensionWithData(const platform::PlistData& data, std::size_t index) {
    const PlistValue list = pastedPropertyList(data);
    const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
    if (list.isDictionary())
        dimension->loadPropertyListRepresentation(list);
    pasteWrappedValue(VLDLibGraphicElement::dimensionGraphicsListDictWithDimension(*dimension), {}, index);
}

// Pairs each accepted type with its handler. The table serves both the list of types offered for
// dragging and the dispatch in pasteGraphicsWithPasteboard, so a new row takes effect in both, and
// its position sets its rank.
const std::vector<VLDLibPresentationView::PasteType>& VLDLibPresentationView::pasteTypes() {
    using View = VLDLibPresentationView;
    // In order of preference: when a pasteboard offers several, the first wins.
    static const std::vector<PasteType> types = {
        {kLibraryRowsPasteboardType, &View::pasteGraphicsWithLibData},
        {kSelectionCopyType, &View::pasteCopiedGraphicsWithData},
        {kPatternPasteboardType, &View::pastePatternWithData},
        {kHatchPasteboardType, &View::pasteHatchWithData},
        {kBrushPasteboardType, &View::pasteBrushWithData},
        {kColorPasteboardType, &View::pasteColorWithData},
        {kGraphicStylePasteboardType, &View::pasteColorAndStyleWithData},
        {kGradientFillPasteboardType, &View::pasteGradientWithData},
        {kArrowPasteboardType, &View::pasteArrowWithData},
        {kDashesPasteboardType, &View::pasteDashesWithData},
        {kCrossoverPasteboardType, &View::pasteCrossOverWithData},
        {kShadowPasteboardType, &View::pasteShadowWithData},
        {kAnnotationPasteboardType, &View::pasteAnnotationWithData},
        {kDimensionPasteboardType, &View::pasteDimensionWithData},
        {kToolPasteboardType, &View::pasteToolWithData},
        {kArrangeToolPasteboardType, &View::pasteArrangeToolWithData},
    };
    return types;
}

// Derived from pasteTypes() once, on the first call, and in the same order, since that order is
// the preference given to the pasteboard. The reference stays valid for the rest of the program.
const std::vector<std::string>& VLDLibPresentationView::dragTypesAllowedLibPresentationView() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PasteType& type : pasteTypes())
            all.emplace_back(type.type);
        return all;
    }();
    return names;
}

// Pastes copied graphics without separate icons. Its row in the table makes the type known, but
// pasteGraphicsWithPasteboard handles that type itself so that it can add the icons.
void VLDLibPresentationView::pasteCopiedGraphicsWithData(const platform::PlistData& data, std::size_t index) {
    pasteGraphicsWithData(data, {}, index);
}

void VLDLibPresentationView::pasteGraphicsWithPasteboard(platform::Pasteboard& pasteboard,
                                                         std::size_t index) {
    const std::optional<std::string> type =
        pasteboard.availableTypeFromArray(dragTypesAllowedLibPresentationView());
    if (!type)
        return;
    const auto entry = std::find_if(pasteTypes().begin(), pasteTypes().end(),
                                    [&](const PasteType& known) { return known.type == *type; });
    // A row with a null handler would be offered as a type but pasted as nothing.
    if (entry == pasteTypes().end() || !entry->paste)
        return;
    const std::optional<platform::PlistData> data = pasteboard.dataForType(*type);
    if (!data)
        return;
    // Copied graphics may have their icon pictures under a second pasteboard type, which a handler
    // taking only data and index could not receive. Missing or unreadable pictures become an empty
    // array, and the graphics are pasted all the same.
    if (*type == kSelectionCopyType) {
        PlistValue icons;
        if (const std::optional<platform::PlistData> pictures =
                pasteboard.dataForType(kIconGraphicPasteboardType))
            platform::unarchiveValue(*pictures, &icons, nullptr);
        const PlistArray* entries = icons.asArray();
        pasteGraphicsWithData(*data, entries ? *entries : PlistArray{}, index);
        return;
    }
    (this->*(entry->paste))(*data, index);
}

// Pastes one given type with one given handler and skips the table's ranking. If the pasteboard
// lacks that type nothing happens; no other type is tried.
void VLDLibPresentationView::pasteSpecial(platform::Pasteboard& pasteboard, std::string_view type,
                                          PasteData paste, std::size_t index) {
    if (const std::optional<platform::PlistData> data = pasteboard.dataForType(type))
        (this->*paste)(*data, index);
}

// Uses the handler of the ordinary paste, but takes the style even when a higher-ranked type, such
// as a pattern or a color, is also on the pasteboard.
void VLDLibPresentationView::pasteSpecialStyleWithPasteboard(platform::Pasteboard& pasteboard,
                                                             std::size_t index) {
    pasteSpecial(pasteboard, kGraphicStylePasteboardType, &VLDLibPresentationView::pasteColorAndStyleWithData,
                 index);
}

void VLDLibPresentationView::pasteSpecialLineStyleWithPasteboard(platform::Pasteboard& pasteboard,
                                                                 std::size_t index) {
    pasteSpecial(pasteboard, kGraphicStylePasteboardType, &VLDLibPresentationView::pasteLineStyleWithData,
                 index);
}

// With both a graphic style and a gradient on the pasteboard, the ordinary paste takes the style,
// which ranks higher; this one takes the gradient.
void VLDLibPresentationView::pasteSpecialGradientWithPasteboard(platform::Pasteboard& pasteboard,
                                                                std::size_t index) {
    pasteSpecial(pasteboard, kGradientFillPasteboardType, &VLDLibPresentationView::pasteGradientWithData,
                 index);
}

void VLDLibPresentationView::pasteSpecialDashesWithPasteboard(platform::Pasteboard& pasteboard,
                                                              std::size_t index) {
    pasteSpecial(pasteboard, kDashesPasteboardType, &VLDLibPresentationView::pasteDashesWithData, index);
}

// Shadows rank below styles, gradients, arrows and dashes in the table, so this reaches a shadow
// that the ordinary paste would pass over in their favour.
void VLDLibPresentationView::pasteSpecialShadowWithPasteboard(platform::Pasteboard& pasteboard,
                                                              std::size_t index) {
    pasteSpecial(pasteboard, kShadowPasteboardType, &VLDLibPresentationView::pasteShadowWithData, index);
}
