#include "model/GraphicAttributeReferences.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "model/VLDUnknownGraphic.h"
#include "model/VLDWeld.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/PropertyListSerialization.h"
#include "platform/TextHash.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A graphic's dictionary seldom holds more entries than this, its subclass's among them.
constexpr std::size_t kWrittenEntries = 16;
constexpr std::string_view kMarkCenterKey = "MarkCenter";
constexpr std::string_view kCloakVerticesKey = "CloakVertices";
constexpr std::string_view kCloakGuidelinesKey = "CloakGuidelines";
constexpr std::string_view kGridRefKey = "GridRef";
constexpr std::string_view kTransferKey = "VLDTransfer";
constexpr std::string_view kTransformKey = "GraphicTransform";
constexpr std::string_view kHeldTransformKey = "HoldGraphicTransform";
// Both spellings of the traveling scale are read; the misspelt one is the normal setting's.
constexpr std::string_view kImbededScaleKey = "ImbededScale";
constexpr std::string_view kEmbeddedScaleKey = "EmbeddedScale";
constexpr std::string_view kGraphicNameKey = "NameGraphic";
constexpr std::string_view kClassKey = "Class";
constexpr std::string_view kBoundsKey = "Bounds";
constexpr std::string_view kTagKey = "GraphicID";
constexpr std::string_view kLockKey = "VLDLockInfo";
constexpr std::string_view kStyleKey = "GraphicStyle";
constexpr std::string_view kPatternKey = "GraphicPattern";
constexpr std::string_view kHatchKey = "GraphicHatch";
// Stored files spell the gradient key this way.
constexpr std::string_view kGradientKey = "GradinetFill";
constexpr std::string_view kShadowKey = "GraphicShadow";
constexpr std::string_view kFontConversionKey = "FontConversionInfo";
// Older forms, read only.
constexpr std::string_view kLockedKey = "Locked";
constexpr std::string_view kGradientStoreIndexKey = "GradientStoreIndex";

// The keys each graphic class has written in this process, in either form. A key that a class writes in
// some state is its own, as is one it reads in another form (readsStoredKey); the other keys of a dictionary
// it reads are kept aside and written back. Learnt from one write after reading a dictionary with keys not
// seen yet, so most reads cost one look-up per key.
class WrittenGraphicKeys {
public:
    bool knows(const VLDGraphic& graphic, std::string_view key) const {
        const std::shared_lock hold(mutex);
        return knowsUnlocked(graphic, keysOf(graphic), key);
    }
    bool knowsAll(const VLDGraphic& graphic, const PlistDictionary& read) const {
        const std::shared_lock hold(mutex);
        const Keys* written = keysOf(graphic);
        for (const auto& entry : read)
            if (!knowsUnlocked(graphic, written, entry.first))
                return false;
        return true;
    }
    void learn(const VLDGraphic& graphic, const PlistValue& written) {
        const PlistDictionary* entries = written.asDictionary();
        if (entries == nullptr)
            return;
        const std::unique_lock hold(mutex);
        Keys& keys = byClass[std::string(graphic.className())];
        for (const auto& entry : *entries)
            keys.insert(entry.first);
    }

private:
    // Looked up by views of the keys, without copying them.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return platform::textHash(text); }
    };
    using Keys = std::unordered_set<std::string, TextHash, std::equal_to<>>;

    const Keys* keysOf(const VLDGraphic& graphic) const {
        const auto found = byClass.find(graphic.className());
        return found == byClass.end() ? nullptr : &found->second;
    }
    static bool knowsUnlocked(const VLDGraphic& graphic, const Keys* written, std::string_view key) {
        // Keys only read (older forms, and the spelling of the other setting) are never kept aside:
        // written back beside the current entry, a stale one could win over it on the next read.
        for (std::string_view readOnly :
             {kClassKey, kLockedKey, kGradientStoreIndexKey, kImbededScaleKey, kEmbeddedScaleKey})
            if (key == readOnly)
                return true;
        return (written != nullptr && written->contains(key)) || graphic.readsStoredKey(key);
    }

    mutable std::shared_mutex mutex;
    std::unordered_map<std::string, Keys, TextHash, std::equal_to<>> byClass;
};

WrittenGraphicKeys& writtenGraphicKeys() {
    static WrittenGraphicKeys keys;
    return keys;
}

bool isYes(const PlistValue& value) {
    return value.isString() && value.stringValue() == "YES";
}

void setYes(PlistDictionary& list, std::string_view key) {
    list.set(std::string(key), PlistValue::string("YES"));
}

template <typename Value>
void setReference(PlistDictionary& list, std::string_view key, const Ref<const Value>& value,
                  VLDArchiveStore* store) {
    if (!value)
        return;
    PlistValue reference = value->propertyListRepresentationWithArchiveStore(store);
    if (!reference.isNull())
        list.set(std::string(key), std::move(reference));
}

// A stored transform: a coefficient dictionary, or "matrix a b c d e f"; nothing for any other value.
std::optional<VLDAffineTrans> transformFromStored(const PlistValue& stored) {
    if (stored.isDictionary())
        return affineTransformFromPropertyList(stored);
    if (stored.isString()) {
        VLDAffineTrans transform;
        transform.setTransformStruct(transformFromMatrixString(stored.stringValue()));
        return transform;
    }
    return std::nullopt;
}

// The lock of older files: one flag that locked moving and deleting.
Ref<const VLDLock> lockFromLockedFlag(const PlistValue& locked) {
    const Ref<VLDMutableLock> made = platform::make<VLDMutableLock>();
    made->setMoveLock(isYes(locked));
    made->setDeleteLock(isYes(locked));
    return VLDLock::withLock(*made);
}

std::optional<platform::PlistData> binaryData(const PlistValue& list) {
    platform::PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(list, platform::PropertyListFormat::binary,
                                                                   &data, nullptr))
        return std::nullopt;
    return data;
}

// The graphic classes of this folder; the folders above register theirs at start-up.
void registerModelGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDGraphic>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDGroup>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDCrop>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDFrame>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDJoin>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDWeld>();
        registerInteractiveGraphicClasses();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDPivotInteractive>();
    });
}

template <typename Value>
void replaceStoredReference(PlistDictionary* list, std::string_view key, VLDArchiveStore* store) {
    const PlistValue* stored = list->find(key);
    if (!stored || !stored->isString())
        return;
    if (const Ref<const Value> value = attributeValueFromPropertyValue<Value>(*stored, store))
        list->set(std::string(key), value->immutablePropertyList());
}

} // namespace

Ref<const VLDGradientFill> gradientFillFromStore(const PlistValue& reference, VLDArchiveStore* store) {
    if (!store)
        return nullptr;
    const std::string_view gradientClass = VLDGradientFill::kClassName;
    Ref<const VLDArchiveHash> found;
    if (reference.isString()) {
        found = store->objectWithClass(gradientClass, reference);
    } else if (reference.isDictionary()) {
        const PlistValue index = reference[kGradientStoreIndexKey];
        if (index.isNull())
            return nullptr;
        found = store->objectWithClass(gradientClass, index);
        const PlistValue olderClass = reference[kClassKey];
        if (!found && olderClass.isString())
            found = store->objectWithClass(gradientClass, index, olderClass.stringValue());
    }
    return platform::refCast<const VLDGradientFill>(found);
}

void replaceStoredAttributeReferences(PlistDictionary* list, VLDArchiveStore* store) {
    if (!list || !store)
        return;
    replaceStoredReference<VLDGridRef>(list, kGridRefKey, store);
    replaceStoredReference<VLDLock>(list, kLockKey, store);
    replaceStoredReference<VLDGraphicStyle>(list, kStyleKey, store);
    replaceStoredReference<VLDHatch>(list, kHatchKey, store);
    replaceStoredReference<VLDPattern>(list, kPatternKey, store);
    replaceStoredReference<VLDShadow>(list, kShadowKey, store);
    if (const PlistValue* gradient = list->find(kGradientKey)) {
        if (const Ref<const VLDGradientFill> value = gradientFillFromStore(*gradient, store))
            list->set(platform::PlistKey::constant(kGradientKey), value->immutablePropertyList());
    }
}

// Writing

PlistValue VLDGraphic::propertyListRepresentation() const {
    PlistDictionary list;
    list.reserve(kWrittenEntries);
    // First, so that every entry the classes write below replaces a kept one of the same key.
    storedExtras.addMissingEntriesTo(&list);
    VLDArchiveStore* store = archiveStore;
    if (reverseCompatible() == kReverseCompatibleDefault) {
        list.set(platform::PlistKey::constant(kMarkCenterKey), yesNoPropertyValue(markCenter()));
        list.set(platform::PlistKey::constant(kCloakVerticesKey), yesNoPropertyValue(verticesCloaked));
        list.set(platform::PlistKey::constant(kCloakGuidelinesKey), yesNoPropertyValue(guidelinesCloaked));
        setReference(list, kGridRefKey, gridReference, store);
    } else {
        // The older forms know only flags that are on and grid references that have a position.
        if (markCenter())
            setYes(list, kMarkCenterKey);
        if (verticesCloaked)
            setYes(list, kCloakVerticesKey);
        if (guidelinesCloaked)
            setYes(list, kCloakGuidelinesKey);
        if (gridReference && gridReference->gridRefPosition() != kGridRefNone)
            setReference(list, kGridRefKey, gridReference, store);
    }
    if (transfer)
        list.set(platform::PlistKey::constant(kTransferKey), transfer->propertyListRepresentation());
    if (const std::optional<VLDAffineTrans> own = graphicTransform())
        list.set(platform::PlistKey::constant(kTransformKey),
                 transformToPropertyList(own->transformStruct()));
    if (const std::optional<VLDAffineTrans>& held = holdGraphicTransform())
        list.set(platform::PlistKey::constant(kHeldTransformKey),
                 transformToPropertyList(held->transformStruct()));
    if (!travelingScale.isNull()) {
        const bool older = reverseCompatible() != kReverseCompatibleDefault;
        list.set(std::string(older ? kEmbeddedScaleKey : kImbededScaleKey), travelingScale);
    }
    if (const std::optional<std::string>& name = nameGraphic())
        list.set(platform::PlistKey::constant(kGraphicNameKey), PlistValue::string(*name));
    list.set(platform::PlistKey::constant(kClassKey), PlistValue::string(className()));
    list.set(platform::PlistKey::constant(kBoundsKey),
             PlistValue::string(rectStringWithPrecision(numberStringPrecision(), hiddenBounds())));
    if (!tagString.empty())
        list.set(platform::PlistKey::constant(kTagKey), PlistValue::string(tagString));
    setReference(list, kLockKey, lock, store);
    setReference(list, kStyleKey, graphicStyle(), store);
    const Ref<const VLDPattern> drawnPattern = graphicPattern();
    if (drawnPattern && drawnPattern->patternFill())
        setReference(list, kPatternKey, drawnPattern, store);
    const Ref<const VLDHatch> drawnHatch = graphicHatch();
    if (drawnHatch && drawnHatch->onHatch())
        setReference(list, kHatchKey, drawnHatch, store);
    if (gradientFillIsOn())
        setReference(list, kGradientKey, gradientFill(), store);
    if (shadowIsOn())
        setReference(list, kShadowKey, graphicShadow(), store);
    if (fontRecord) {
        PlistValue record = fontRecord->propertyListRepresentation();
        if (!record.isNull())
            list.set(platform::PlistKey::constant(kFontConversionKey), std::move(record));
    }
    return PlistValue::dictionary(std::move(list));
}

// Reading

void VLDGraphic::loadPropertyListRepresentation(const PlistValue& list) {
    VLDArchiveStore* store = archiveStore;
    // Each entry is looked up once: a drawing's graphics ask for tens of keys each.
    if (const PlistValue& stored = list[kTransferKey]; !stored.isNull()) {
        transfer = VLDTransfer::initDefaultDefault();
        transfer->loadPropertyListRepresentation(stored);
    } else {
        transfer = nullptr;
    }
    setHoldGraphicTransform(transformFromStored(list[kHeldTransformKey]));
    setGraphicTransform(transformFromStored(list[kTransformKey]));
    for (std::string_view key : {kImbededScaleKey, kEmbeddedScaleKey}) {
        if (const PlistValue& scale = list[key]; scale.isDictionary())
            setTravelingScaleDictionary(scale);
    }
    if (const PlistValue& stored = list[kGraphicNameKey]; stored.isString())
        setNameGraphic(std::string(stored.stringValue()));

    if (const PlistValue& stored = list[kShadowKey]; stored.isNull())
        setGraphicShadow(VLDShadow::sharedDefaultDefault());
    else if (Ref<const VLDShadow> shadow = attributeValueFromPropertyValue<VLDShadow>(stored, store))
        setGraphicShadow(std::move(shadow));

    if (const PlistValue& stored = list[kTagKey]; !stored.isNull()) {
        tagString = std::string(stored.stringValue());
        tag = graphicTagFromString(tagString);
    }
    if (const PlistValue& stored = list[kBoundsKey]; !stored.isNull()) {
        // Damaged bounds are repaired rather than read as an empty rect, which would leave the shape
        // invisible and be saved back so.
        platform::Rect bounds;
        vld_stored::readRepairedRect(stored.stringValue(), &bounds);
        setHiddenBounds(bounds);
        setHiddenBoundsValid(true);
    }

    if (const PlistValue& stored = list[kGridRefKey]; stored.isNull())
        gridReference = VLDGridRef::sharedDefaultDefault();
    else if (Ref<const VLDGridRef> reference = attributeValueFromPropertyValue<VLDGridRef>(stored, store))
        gridReference = std::move(reference);

    // A missing style leaves the style for new graphics.
    if (Ref<const VLDGraphicStyle> stored =
            attributeValueFromPropertyValue<VLDGraphicStyle>(list[kStyleKey], store))
        setGraphicStyle(std::move(stored));

    // A pattern is written only while it is on, so a missing one is off: the factory pattern, not the
    // user's default for new graphics (which may be on).
    if (const PlistValue& stored = list[kPatternKey]; stored.isNull())
        setGraphicPattern(VLDPattern::sharedDefaultDefault());
    else if (Ref<const VLDPattern> pattern = attributeValueFromPropertyValue<VLDPattern>(stored, store))
        setGraphicPattern(std::move(pattern));

    if (const PlistValue& stored = list[kHatchKey]; stored.isNull())
        setGraphicHatch(VLDHatch::sharedDefaultDefault());
    else if (Ref<const VLDHatch> hatch = attributeValueFromPropertyValue<VLDHatch>(stored, store))
        setGraphicHatch(std::move(hatch));

    if (const PlistValue& stored = list[kLockKey]; !stored.isNull()) {
        if (Ref<const VLDLock> storedLock = attributeValueFromPropertyValue<VLDLock>(stored, store))
            lock = std::move(storedLock);
    } else if (const PlistValue& locked = list[kLockedKey]; !locked.isNull()) {
        lock = lockFromLockedFlag(locked);
    }

    verticesCloaked = isYes(list[kCloakVerticesKey]);
    setMarkCenter(isYes(list[kMarkCenterKey]));
    guidelinesCloaked = isYes(list[kCloakGuidelinesKey]);

    const PlistValue& gradientReference = list[kGradientKey];
    if (gradientReference.isNull()) {
        setGradientFill(VLDGradientFill::sharedDefaultDefault());
    } else if (Ref<const VLDGradientFill> stored = gradientFillFromStore(gradientReference, store)) {
        setGradientFill(std::move(stored));
    } else {
        // Anything but a dictionary leaves no gradient at all: every gradient query answers off.
        setGradientFill(gradientReference.isDictionary()
                            ? VLDGradientFill::withImmutablePropertyList(gradientReference)
                            : nullptr);
    }

    if (const PlistValue& stored = list[kFontConversionKey]; !stored.isNull()) {
        fontRecord = platform::make<VLDFontConversionRecord>();
        fontRecord->loadPropertyListRepresentation(stored);
    }
}

// Class operations

Ref<VLDGraphic> VLDGraphic::graphicWithPropertyListRepresentation(const PlistValue& list,
                                                                  VLDArchiveStore* store) {
    if (!list.isDictionary())
        return nullptr;
    registerModelGraphicClasses();
    // Only registered graphic classes are built; any other name, or none, keeps its data in a placeholder.
    Ref<VLDGraphic> graphic;
    const PlistValue className = list[kClassKey];
    if (className.isString())
        graphic = platform::refCast<VLDGraphic>(
            VLDArchiveClassRegistry::newObjectOfGraphicClass(className.stringValue()));
    const bool known = graphic != nullptr;
    if (!known)
        graphic = platform::make<VLDUnknownGraphic>();
    graphic->setArchiveStoreRef(store);
    graphic->loadPropertyListRepresentation(list);
    graphic->setArchiveStoreRef(nullptr);
    if (!known)
        return graphic;
    graphic->bezCreate();
    WrittenGraphicKeys& written = writtenGraphicKeys();
    if (!written.knowsAll(*graphic, *list.asDictionary())) {
        // Each form writes keys of its own: a key of the other form is no unknown one.
        for (const std::int32_t form : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
            const ThreadWritingForm writingForm(form);
            written.learn(*graphic, graphic->propertyListRepresentation());
        }
        graphic->storedExtras.keepUnknownEntries(
            list, [&](std::string_view key) { return written.knows(*graphic, key); });
    }
    return graphic;
}

std::optional<std::string>
VLDGraphic::graphicTagStringFromPropertyListRepresentation(const PlistValue& list) {
    const PlistValue stored = list[kTagKey];
    if (!stored.isString())
        return std::nullopt;
    return std::string(stored.stringValue());
}

std::optional<platform::PlistData> VLDGraphic::dataFromPersistentAttribute(const VLDAttributeValue& value) {
    return binaryData(value.propertyListRepresentation());
}

std::optional<platform::PlistData> VLDGraphic::dataFromPersistentAttribute(const VLDPersistence& value) {
    return binaryData(value.propertyListRepresentation());
}

void VLDGraphic::loadNullProperties() {
    setGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    setGraphicPattern(VLDPattern::sharedDefaultDefault());
    setGraphicHatch(VLDHatch::sharedDefaultDefault());
    setGraphicShadow(VLDShadow::sharedDefaultDefault());
    // The factory gradient has no type: a gradient that is on goes off; one that is off stays.
    if (gradientFillIsOn())
        setGradientFill(VLDGradientFill::sharedDefaultDefault());
}

void VLDGraphic::fillNullAttributePropertyLists(PlistDictionary* list) {
    if (!list)
        return;
    const auto put = [list](std::string_view key, void (*fill)(PlistDictionary*)) {
        PlistDictionary values;
        fill(&values);
        list->set(std::string(key), PlistValue::dictionary(std::move(values)));
    };
    put(kStyleKey, &setStyleDrawsNothing);
    put(kGradientKey, &VLDGradientFill::fillNullGradientPropertyList);
    put(kShadowKey, &VLDShadow::fillNullShadowPropertyList);
    put(kPatternKey, &VLDPattern::fillNullPatternPropertyList);
    put(kHatchKey, &VLDHatch::fillNullHatchPropertyList);
}
