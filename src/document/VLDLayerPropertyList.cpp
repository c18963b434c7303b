#include "document/VLDLayer.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/SharedReadValuesScope.h"
#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "model/TagStringIndex.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "shapes/PlainPathClass.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRemadeStoredPaths.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDNumericInput.h"

#include "platform/BezierPath.h"
#include "platform/DrawingHeap.h"
#include "platform/PlistValuePool.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Stretches.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <unordered_set>
#include <vector>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// The graphics remade from were made on another thread, whose heap the new ones do not come from: the pages
// of those let go are given back every so many graphics, so that a large layer is not held twice at once.
constexpr std::size_t kRemadeBetweenReturns = 4096;

constexpr std::string_view kLayerPropertyListLayerNameKey = "LayerName";
constexpr std::string_view kLayerTagKey = "LayerTag";
constexpr std::string_view kLayerPropertyListLayerStateKey = "LayerState";
constexpr std::string_view kLayerPropertyListLayerColorModKey = "LayerColorMod";
constexpr std::string_view kFullLayerScaleKey = "FullLayerScale";
constexpr std::string_view kOutlineLayerKey = "OutlineLayer";
constexpr std::string_view kLayerPropertyListHideDimensionsKey = "HideDimensions";
constexpr std::string_view kCloakLayerVerticesKey = "CloakLayerVertices";
constexpr std::string_view kCloakLayerGuidelinesKey = "CloakLayerGuidelines";
constexpr std::string_view kLayerPropertyListLayerLockKey = "LayerLock";
constexpr std::string_view kLayerGraphicsCountKey = "LayerGraphicsCount";
constexpr std::string_view kLayerKeys[] = {
    kLayerPropertyListLayerNameKey,      kLayerTagKey,           kLayerPropertyListLayerStateKey,
    kLayerPropertyListLayerColorModKey,  kFullLayerScaleKey,     kOutlineLayerKey,
    kLayerPropertyListHideDimensionsKey, kCloakLayerVerticesKey, kCloakLayerGuidelinesKey,
    kLayerPropertyListLayerLockKey,      kLayerGraphicsCountKey, VLDLayer::kGraphicsListKey};

bool isLayerKey(std::string_view key) {
    return std::find(std::begin(kLayerKeys), std::end(kLayerKeys), key) != std::end(kLayerKeys);
}

// The count is a whole number, written with the fewest digits.
constexpr std::int32_t kGraphicsCountPrecision = 1;

// The archive precision of a scale as the digit count of stored numbers.
std::int32_t storedDigits(const VLDScale& scale) {
    return static_cast<std::int32_t>(scale.archivePrecision());
}

// The box values are typed into lives only while a graphic is drawn: a save made meanwhile (an autosave,
// say) leaves it out.
bool isStoredGraphic(const VLDGraphic& graphic) {
    // Paths and groups, most of a layer, are told by cheap queries, without a failed cast.
    return graphic.isBezierGraphic() || graphic.asGroup() != nullptr ||
           dynamic_cast<const VLDNumericInput*>(&graphic) == nullptr;
}

// A graphic built from its dictionary, or nothing when it cannot be or is not sound.
Ref<VLDGraphic> soundGraphicFrom(const PlistValue& item, VLDArchiveStore* store) {
    Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(item, store);
    return graphic && graphic->verifyGraphic() ? graphic : nullptr;
}

void noteRepaired(const void* drawing, const VLDGraphic& graphic, const std::string& layerName) {
    vld_stored::noteRepairedGraphic(drawing,
                                    formatWithObjects(localizedAppString("%@ on layer “%@”"),
                                                      {graphic.graphicTypeNameForMenu(), layerName}));
}

// A graphic whose stored values had to be repaired is noted for the drawing being read, which tells the
// user.
Ref<VLDGraphic> graphicNotingRepairs(const PlistValue& item, VLDArchiveStore* store, const void* drawing,
                                     const std::string& layerName) {
    const StoredRepairCount repairs;
    Ref<VLDGraphic> graphic = soundGraphicFrom(item, store);
    if (graphic && drawing && repairs.repairs() > 0)
        noteRepaired(drawing, *graphic, layerName);
    return graphic;
}

// Each graphic is built from its own dictionary alone, so a long list is built in stretches side by
// side; the store looks up shared values under its own lock. The layer then takes them in order.
std::vector<Ref<VLDGraphic>> graphicsBuiltFrom(const platform::PlistArray& items, VLDArchiveStore* store,
                                               const void* drawing, const std::string& layerName) {
    std::vector<Ref<VLDGraphic>> built(items.size());
    // A short list is one stretch, built on this thread.
    platform::runOnStretchesOfItems(items.size(), platform::stretchesForItems(items.size()),
                                    [&](std::size_t, std::size_t first, std::size_t last) {
                                        const SharedReadValuesScope sharing;
                                        for (std::size_t i = first; i < last; ++i)
                                            built[i] =
                                                graphicNotingRepairs(items[i], store, drawing, layerName);
                                    });
    return built;
}

// The small dictionaries of a graphic's stored form (its style, its dash, its colours) as the pool keeps
// them: equal ones then share their storage, by which the read shares the values built from them. Larger
// entries (paths, members) are one of a kind and stay as written.
void shareSmallValues(PlistValue* item, platform::PlistValuePool& pool) {
    // As small as the pool keeps whole.
    constexpr std::size_t kLargestShared = 16;
    PlistDictionary* entries = item->mutableDictionary();
    if (entries == nullptr)
        return;
    std::vector<std::pair<platform::PlistKey, PlistValue>> shared;
    for (const auto& [key, value] : *entries)
        if (value.isDictionary() && value.count() <= kLargestShared)
            shared.emplace_back(key, pool.internWhole(value));
    for (auto& [key, value] : shared)
        entries->set(std::move(key), std::move(value));
}

// What an import's reader makes and its stored form reads back otherwise: a dimension (its lengths) and a
// group, a block's insert (its members' bounds). Those are built again from their stored forms, so that
// the drawing opens as it always has; every other graphic joins as it was made.
bool remadeThroughStoredForm(const VLDGraphic& graphic) {
    static_assert(kNoPlainPathClassIs<VLDAnnotation>);
    return (!isPlainPathClass(graphic) && dynamic_cast<const VLDAnnotation*>(&graphic) != nullptr) ||
           graphic.graphicAnnotation() != nullptr || graphic.asGroup() != nullptr;
}

// A made graphic that reaches beyond what a drawing stores (or whose bounds are no numbers) is remade too, so
// that its stored form's read repairs it and the user is told, as for a stored drawing.
bool beyondStoredRange(const VLDGraphic& graphic) {
    const platform::Rect bounds = graphic.hiddenBounds();
    const auto within = [](double value) {
        return std::isfinite(value) && std::fabs(value) <= vld_stored::kMaxStoredCoordinate;
    };
    return !within(bounds.origin.x) || !within(bounds.origin.y) || !within(bounds.size.width) ||
           !within(bounds.size.height) || !within(bounds.origin.x + bounds.size.width) ||
           !within(bounds.origin.y + bounds.size.height);
}

// A made graphic that holds a fill, pattern, hatch, shadow or dash still of its changing class (an SVG
// read's gradients, patterns and shadows) is remade too, so that the drawing holds the values its stored
// form reads back as.
bool holdsChangingAttribute(const VLDGraphic& graphic) {
    const auto changing = [](const auto& value, std::string_view fixedClass) {
        return value && value->className() != fixedClass;
    };
    return changing(graphic.gradientFill(), VLDGradientFill::kClassName) ||
           changing(graphic.graphicPattern(), VLDPattern::kClassName) ||
           changing(graphic.graphicHatch(), VLDHatch::kClassName) ||
           changing(graphic.graphicShadow(), VLDShadow::kClassName) ||
           changing(graphic.dashPattern(), VLDDashPattern::kClassName);
}

// A rectangle, oval or rotated one is rebuilt from its stored rect when read: a copy made under a transform
// (a marker's, a placed one's) reads back from the bounds of its outline, a circle's a little wider than the
// circle, so it is no member a group could take as made.
bool rebuiltFromStoredRect(const VLDGraphic& graphic) {
    static_assert(kNoPlainPathClassIs<VLDRectangle> && kNoPlainPathClassIs<VLDRotatedRect>);
    if (isPlainPathClass(graphic))
        return false;
    return dynamic_cast<const VLDRectangle*>(&graphic) != nullptr ||
           dynamic_cast<const VLDRotatedRect*>(&graphic) != nullptr;
}

// Whether a made graphic joins its layer through its stored form. A plain group (not a crop, blend or other
// kind) of members that all join as made joins so too when the layer takes groups.
bool remadeForLayer(const VLDGraphic& graphic, bool takesGroups) {
    if (beyondStoredRange(graphic) || holdsChangingAttribute(graphic))
        return true;
    const VLDGroup* group = graphic.asGroup();
    if (!takesGroups || group == nullptr || typeid(*group) != typeid(VLDGroup) || graphic.graphicAnnotation())
        return remadeThroughStoredForm(graphic);
    return std::any_of(
        group->groupArray().begin(), group->groupArray().end(), [](const Ref<VLDGraphic>& member) {
            // A drawn gradient's stop colours read back with the layer's digits; a text area in a group reads
            // back otherwise (characters turned one by one draw elsewhere).
            return !isStoredGraphic(*member) || !member->verifyGraphic() || rebuiltFromStoredRect(*member) ||
                   member->gradientFillIsOn() || member->isTextArea() || remadeForLayer(*member, true);
        });
}

// A taken group keeps its hidden bounds, as its stored form holds them, and makes the rest again from its
// members, as a group read from its stored form does: the reader may have measured it before its members
// took their last strokes and places, and a PNG's bands would leave out what its stale painted bounds miss.
void settleTakenGroupBounds(VLDGraphic& group) {
    for (const Ref<VLDGraphic>& member : group.asGroup()->groupArray())
        if (member->asGroup() != nullptr)
            settleTakenGroupBounds(*member);
    const platform::Rect hidden = group.hiddenBounds();
    group.invalidateBounds();
    group.setHiddenBounds(hidden);
    group.setHiddenBoundsValid(true);
}

// Each graphic an import made (a null one stays null), written into its stored form with the digits of the
// layer that made it and built again from that form at once, in stretches as graphicsBuiltFrom builds. The
// forms of a stretch keep their equal parts once, as a file read keeps them, so that graphics of one style
// share one style as they would opened from a saved drawing. A made graphic goes as soon as its form is
// written, and each form once its graphic is built, on the thread that made it.
std::vector<Ref<VLDGraphic>> graphicsRemadeFrom(std::vector<Ref<VLDGraphic>> made, std::int32_t digits,
                                                VLDArchiveStore* store, const void* drawing,
                                                const std::string& layerName) {
    std::vector<Ref<VLDGraphic>> built(made.size());
    platform::runOnStretchesOfItems(made.size(), platform::stretchesForItems(made.size()),
                                    [&](std::size_t, std::size_t first, std::size_t last) {
                                        const SharedReadValuesScope sharing;
                                        // Each graphic's own path skips its element dictionaries.
                                        const VLDRemadeStoredPaths paths;
                                        // Styles copied from one write their form once.
                                        const VLDGraphicStyle::KeptForms styles;
                                        platform::PlistValuePool pool;
                                        for (std::size_t i = first; i < last; ++i) {
                                            Ref<VLDGraphic> source = std::move(made[i]);
                                            if (!source || !isStoredGraphic(*source))
                                                continue;
                                            VLDRemadeStoredPaths::remaking(*source);
                                            PlistValue item;
                                            {
                                                const NumberStringPrecisionScope precision(digits);
                                                item = source->propertyListRepresentation();
                                            }
                                            source = nullptr;
                                            if ((i - first + 1) % kRemadeBetweenReturns == 0)
                                                platform::returnFreedHeapMemory();
                                            shareSmallValues(&item, pool);
                                            built[i] = graphicNotingRepairs(item, store, drawing, layerName);
                                        }
                                    });
    return built;
}

// A taken graphic whose style is still the reader's own changing one (an SVG read keeps what each element
// set) takes the immutable style its stored form reads back as, with the layer's digits; graphics outside
// groups of one stored form of style, taken or remade, share one, as remade graphics' styles are shared.
class TakenStyles {
public:
    explicit TakenStyles(std::int32_t layerDigits) : digits(layerDigits) {}

    void settle(VLDGraphic& graphic) {
        // A group's style is its members': a remade group's are already as their stored forms read back, a
        // taken one's are settled one by one.
        if (const VLDGroup* group = graphic.asGroup()) {
            if (taken.contains(group))
                for (const Ref<VLDGraphic>& member : group->groupArray())
                    settleTaken(*member);
            return;
        }
        const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
        if (!style)
            return;
        for (const auto& one : kept)
            if (one.second == style)
                return;
        PlistValue form;
        {
            const NumberStringPrecisionScope precision(digits);
            form = style->propertyListRepresentation();
        }
        // A style of the same fields as one written before takes that one's form itself, and the kept forms
        // differ one from another: the kept one holding this very form is the one a comparison would find.
        if (const platform::PlistDictionary* written = form.asDictionary())
            for (std::size_t slot = 0; slot < kept.size(); ++slot)
                if (kept[slot].second && kept[slot].first.asDictionary() == written) {
                    matched = slot;
                    graphic.setGraphicStyle(kept[slot].second);
                    return;
                }
        // Neighbours mostly share a style, so the kept one matched last is compared first; the kept forms
        // differ one from another, so the order finds the same one.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::size_t slot = (matched + i) % kept.size();
            if (kept[slot].second && kept[slot].first == form) {
                matched = slot;
                graphic.setGraphicStyle(kept[slot].second);
                return;
            }
        }
        Ref<const VLDGraphicStyle> settled = style;
        if (dynamic_cast<const VLDMutableGraphicStyle*>(style.get()) != nullptr) {
            settled = VLDGraphicStyle::withImmutablePropertyList(form);
            graphic.setGraphicStyle(settled);
        }
        kept[next] = {std::move(form), std::move(settled)};
        matched = next;
        next = (next + 1) % kept.size();
    }

    // A group taken as made, whose members settle with it.
    void takeGroup(const VLDGraphic& group) { taken.insert(&group); }

private:
    void settleTaken(VLDGraphic& graphic) {
        if (graphic.asGroup() != nullptr)
            takeGroup(graphic);
        settle(graphic);
    }

    // A drawing's many graphics mostly draw in a few styles.
    static constexpr std::size_t kKept = 8;
    const std::int32_t digits;
    std::array<std::pair<PlistValue, Ref<const VLDGraphicStyle>>, kKept> kept;
    std::size_t next = 0;
    // The kept one a style last matched or joined as.
    std::size_t matched = 0;
    std::unordered_set<const VLDGraphic*> taken;
};

// The same for a layer's build, which other layers' builds run beside on the document's queue: it holds
// the stretches it builds in.
std::vector<Ref<VLDGraphic>> graphicsRemadeBesideOtherLayers(std::vector<Ref<VLDGraphic>> made,
                                                             const VLDScale& scale, LayerDocument* document,
                                                             const std::string& layerName) {
    const platform::HeldStretches holding(platform::stretchesForItems(made.size()));
    return graphicsRemadeFrom(std::move(made), storedDigits(scale),
                              document ? document->docLoadingArchiveStore() : nullptr, document, layerName);
}

} // namespace

PlistValue VLDLayer::skeletonPropertyListRepresentation() const {
    const PlistValue scaleList = scale->propertyListRepresentation();
    // The rest is written with as many digits as the layer's scale keeps.
    NumberStringPrecisionScope precision(storedDigits(*scale));
    PlistDictionary list;
    if (name)
        list.set(platform::PlistKey::constant(kLayerPropertyListLayerNameKey), PlistValue::string(*name));
    if (tagString)
        list.set(platform::PlistKey::constant(kLayerTagKey), PlistValue::string(*tagString));
    if (const std::optional<std::string> stateName = nameForLayerState(state, false))
        list.set(platform::PlistKey::constant(kLayerPropertyListLayerStateKey),
                 PlistValue::string(*stateName));
    list.set(platform::PlistKey::constant(kLayerPropertyListLayerColorModKey),
             colorMod->propertyListRepresentation());
    list.set(platform::PlistKey::constant(kFullLayerScaleKey), scaleList);
    list.set(platform::PlistKey::constant(kOutlineLayerKey), yesNoPropertyValue(outline));
    list.set(platform::PlistKey::constant(kLayerPropertyListHideDimensionsKey),
             yesNoPropertyValue(dimensionsHidden));
    list.set(platform::PlistKey::constant(kCloakLayerVerticesKey), yesNoPropertyValue(verticesCloak));
    list.set(platform::PlistKey::constant(kCloakLayerGuidelinesKey), yesNoPropertyValue(guidelinesCloak));
    list.set(platform::PlistKey::constant(kLayerPropertyListLayerLockKey), yesNoPropertyValue(locked));
    if (displayCountValid)
        list.set(platform::PlistKey::constant(kLayerGraphicsCountKey),
                 PlistValue::string(
                     decimalStringWithPrecision(kGraphicsCountPrecision, static_cast<double>(displayCount))));
    storedExtras.addMissingEntriesTo(&list);
    return PlistValue::dictionary(std::move(list));
}

PlistValue VLDLayer::propertyListRepresentation() const {
    return propertyListRepresentationWithSettings(skeletonPropertyListRepresentation());
}

PlistValue VLDLayer::propertyListRepresentationWithSettings(PlistValue settings) const {
    if (!graphics.empty()) {
        NumberStringPrecisionScope precision(storedDigits(*scale));
        settings.set(platform::PlistKey::constant(kGraphicsListKey), dictionariesForObjects(graphics));
    }
    return settings;
}

std::optional<platform::PlistData> VLDLayer::propertyListData() const {
    platform::PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            propertyListRepresentation(), platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

PlistValue VLDLayer::dictionariesForObjects(const std::vector<Ref<VLDGraphic>>& objects) {
    platform::PlistArray lists;
    lists.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // A large layer's save is long work that tells how far it is.
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, objects.size()));
        if (isStoredGraphic(*objects[i]))
            lists.push_back(objects[i]->propertyListRepresentation());
    }
    return PlistValue::array(std::move(lists));
}

VLDLayer::GraphicDictionariesMade VLDLayer::graphicDictionariesMade() const {
    auto stored = std::make_shared<std::vector<Ref<VLDGraphic>>>();
    stored->reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (isStoredGraphic(*graphic))
            stored->push_back(graphic);
    const std::size_t count = stored->size();
    return {count, [layer = Ref<const VLDLayer>::retaining(this), stored = std::move(stored)](
                       std::size_t first, std::size_t last, platform::PlistArray* dictionaries) {
                NumberStringPrecisionScope precision(storedDigits(*layer->scale));
                for (std::size_t i = first; i < last; ++i)
                    dictionaries->push_back((*stored)[i]->propertyListRepresentation());
            }};
}

void VLDLayer::loadSkeletonPropertyListRepresentation(const PlistValue& list) {
    storedExtras.keepUnknownEntries(list, isLayerKey);
    if (const PlistValue value = list[kLayerPropertyListLayerNameKey]; value.isString())
        name = std::string(value.stringValue());
    if (const PlistValue value = list[kLayerPropertyListLayerStateKey]; !value.isNull())
        state = layerStateFromName(value.stringValue(), false);
    if (const PlistValue value = list[kLayerPropertyListLayerColorModKey]; value.isDictionary())
        colorMod->loadPropertyListRepresentation(value);
    if (const PlistValue value = list[kFullLayerScaleKey]; value.isDictionary())
        scale->loadPropertyListRepresentation(value);
    readYesNo(list, kLayerPropertyListHideDimensionsKey, &dimensionsHidden);
    readYesNo(list, kOutlineLayerKey, &outline);
    readYesNo(list, kLayerPropertyListLayerLockKey, &locked);
    readYesNo(list, kCloakLayerVerticesKey, &verticesCloak);
    readYesNo(list, kCloakLayerGuidelinesKey, &guidelinesCloak);
    if (const PlistValue value = list[kLayerTagKey]; value.isString())
        tagString = std::string(value.stringValue());
    // A stored count that cannot be one is counted again when it is first asked for.
    const PlistValue count = list[kLayerGraphicsCountKey];
    const std::int64_t stored = count.integerValue();
    displayCountValid = !count.isNull() && stored >= 0;
    displayCount = displayCountValid ? static_cast<std::uint64_t>(stored) : 0;
}

void VLDLayer::loadLayerPropertyListRepresentation(const PlistValue& list, LayerDocument* layerDocument) {
    document = layerDocument;
    loadSkeletonPropertyListRepresentation(list);
    loadLayerGraphicsFromDictionaries(list[kGraphicsListKey],
                                      document ? document->docLoadingArchiveStore() : nullptr);
}

void VLDLayer::loadLayerSpendingPropertyList(PlistValue list, LayerDocument* layerDocument) {
    document = layerDocument;
    loadSkeletonPropertyListRepresentation(list);
    const platform::PlistArray* items = list[kGraphicsListKey].asArray();
    if (!items)
        return;
    platform::PlistArray graphics = *items;
    list = PlistValue();
    std::vector<Ref<VLDGraphic>> built;
    {
        // Other layers are built beside this one on the document's queue.
        const platform::HeldStretches holding(platform::stretchesForItems(graphics.size()));
        built = graphicsBuiltFrom(graphics, document ? document->docLoadingArchiveStore() : nullptr, document,
                                  name.value_or(std::string()));
        // Let go of one by one as their graphics were built, the dictionaries would be freed by other
        // threads than those that made them, which then queue on each other's heaps: measured, a third
        // more CPU for an open. Let go of here, the layer's tree goes while other layers are still being
        // built.
        graphics = platform::PlistArray();
    }
    addGraphicsBuilt(built);
}

void VLDLayer::loadLayerRemakingGraphics(PlistValue settings, VLDLayer& made, LayerDocument* layerDocument) {
    document = layerDocument;
    loadSkeletonPropertyListRepresentation(settings);
    settings = PlistValue();
    std::vector<Ref<VLDGraphic>> sources = std::move(made.graphics);
    made.graphics.clear();
    if (sources.empty())
        return;
    addGraphicsBuilt(graphicsRemadeBesideOtherLayers(std::move(sources), *made.scale, document,
                                                     name.value_or(std::string())));
}

void VLDLayer::loadLayerTakingGraphics(PlistValue settings, VLDLayer& made, LayerDocument* layerDocument) {
    document = layerDocument;
    loadSkeletonPropertyListRepresentation(settings);
    settings = PlistValue();
    std::vector<Ref<VLDGraphic>> taken = std::move(made.graphics);
    made.graphics.clear();
    std::vector<Ref<VLDGraphic>> remade(taken.size());
    bool remakes = false;
    std::vector<const VLDGraphic*> takenGroups;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (!isStoredGraphic(*taken[i]))
            continue;
        if (remadeForLayer(*taken[i], made.madeGroupsTaken)) {
            remade[i] = std::move(taken[i]);
            remakes = true;
        } else if (taken[i]->asGroup() != nullptr) {
            settleTakenGroupBounds(*taken[i]);
            takenGroups.push_back(taken[i].get());
        }
    }
    if (remakes) {
        remade = graphicsRemadeBesideOtherLayers(std::move(remade), *made.scale, document,
                                                 name.value_or(std::string()));
        for (std::size_t i = 0; i < taken.size(); ++i)
            if (!taken[i])
                taken[i] = std::move(remade[i]);
    }
    std::erase_if(taken, [](const Ref<VLDGraphic>& graphic) {
        return !graphic || !isStoredGraphic(*graphic) || !graphic->verifyGraphic();
    });
    // A reader's styles copied from a few levels (the same colours, the same numbers) write each few's form
    // once.
    const VLDGraphicStyle::KeptForms keptForms;
    TakenStyles styles(storedDigits(*made.scale));
    for (const VLDGraphic* group : takenGroups)
        styles.takeGroup(*group);
    for (const Ref<VLDGraphic>& graphic : taken)
        styles.settle(*graphic);
    addGraphicsBuilt(taken);
}

void VLDLayer::loadLayerGraphicsFromDictionaries(const PlistValue& dictionaries, VLDArchiveStore* store) {
    if (const platform::PlistArray* items = dictionaries.asArray())
        addGraphicsBuilt(graphicsBuiltFrom(*items, store, document, name.value_or(std::string())));
}

void VLDLayer::addGraphicsBuilt(const std::vector<Ref<VLDGraphic>>& built) {
    GraphicDocument* graphicDocument = document ? document->graphicDocument() : nullptr;
    for (const Ref<VLDGraphic>& graphic : built) {
        if (!graphic)
            continue;
        graphics.push_back(graphic);
        graphic->setGraphicLayerIndex(graphics.size() - 1);
        // The layer first: a dimension joining the document measures itself in its layer's units.
        graphic->setGraphicLayer(this);
        graphic->setGraphicDocument(graphicDocument);
        if (!graphic->travelingScaleDictionary().isNull())
            matchScale(graphic, false);
    }
    // Texts that flow inside a graphic of the layer find it again.
    const TagLookupBatch batch(lookups);
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->registerTextAreaWithLayer(*this);
}

VLDGraphic* VLDLayer::layerGraphicWithTagString(const std::string& tagString) const {
    if (lookups.batched())
        return lookups.graphicWithTagString(
            tagString, [this]() -> const std::vector<Ref<VLDGraphic>>& { return graphics; });
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (VLDGraphic* found = graphic->graphicWithTagString(tagString))
            return found;
    return nullptr;
}
