/*
 * Turns graphics into property lists and back, through one table of stored fields that pairs each
 * key with a writer and a reader. Reading starts in graphicWithPropertyListRepresentation, which
 * picks the class, lends the graphic the archive store for the load and then sets aside the
 * entries its class does not know. Writing starts from those kept entries and lays the graphic's
 * own fields over them. What counts as known comes from a record shared by the whole process and
 * guarded by a lock. Attribute values may stand in the list itself or be references into the
 * store.
 */
#include "model/GraphicAttributeReferences.h"
#include "model/GraphicStoredFields.h"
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
#include "foundation/StoredKeysRead.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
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
// Where an older gradient entry names its place in the store; gradientFillFromStore takes a
// dictionary without this key for no reference.
constexpr std::string_view kGradientStoreIndexKey = "GradientStoreIndex";

// The keys each graphic class has written in this process, in either form. A key that a class writes in
// some state is its own, as is one it reads in another form (readsStoredKey); the other keys of a dictionary
// it reads are kept aside and written back. Learnt from one write after reading a dictionary with keys not
// seen yet, so most reads cost one look-up per key.
class WrittenGraphicKeys {
public:
    bool knows(const VLDGraphic& graphic, std::string_view key) const {
        // Look-ups share the lock; learn is the one that holds it exclusively.
        const std::shared_lock hold(mutex);
        return knowsUnlocked(graphic, keysOf(graphic), key);
    }
    // Finds the class's key set once for the whole dictionary and stops at the first unknown key.
    // An empty dictionary is wholly known.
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
        // The first write of a class creates its set. Keys are added and not removed, so a key
        // written in one state of a graphic stays known when a later graphic of the class leaves
        // it out.
        Keys& keys = byClass[std::string(graphic.className())];
        for (const auto& entry : *entries)
            keys.insert(entry.first);
    }

private:
    // Looked up by views of the keys, without copying them.
    struct TextHash {
        using is_transparent = void;
        // Finding by view needs both a transparent hash and a transparent equality, hence
        // std::equal_to<> beside it. A string and a view of the same text must hash alike.
        std::size_t operator()(std::string_view text) const { return platform::textHash(text); }
    };
    using Keys = std::unordered_set<std::string, TextHash, std::equal_to<>>;

    // The caller must hold the mutex for as long as it uses the returned set. Null means that the
    // class has not been learnt yet.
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
        // For a class not learnt yet only the graphic's own readsStoredKey can still claim the
        // key.
        return (written != nullptr && written->contains(key)) || graphic.readsStoredKey(key);
    }

    // Mutable, so that the const look-ups can lock it.
    mutable std::shared_mutex mutex;
    std::unordered_map<std::string, Keys, TextHash, std::equal_to<>> byClass;
};

WrittenGraphicKeys& writtenGraphicKeys() {
    // Built at the first call; the language makes that initialization happen once even if several
    // threads arrive together.
    static WrittenGraphicKeys keys;
    return keys;
}

// Only the exact string YES counts; a lower-case yes or a value that is not a string reads as no.
bool isYes(const PlistValue& value) {
    return value.isString() && value.stringValue() == "YES";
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
    // The lock is filled in as a mutable object and then turned into the constant form that
    // graphics hold.
    const Ref<VLDMutableLock> made = platform::make<VLDMutableLock>();
    made->setMoveLock(isYes(locked));
    made->setDeleteLock(isYes(locked));
    return VLDLock::withLock(*made);
}

// Nothing is returned if the list cannot be serialized; the reason is not passed on.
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
    // Threads that arrive during the first registration wait for its end, so none looks up a class
    // in a half-filled registry.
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
    // Only a string is a reference here. A value already written out, or a missing one, stays as
    // it is, and so does a reference that cannot be resolved.
    if (!stored || !stored->isString())
        return;
    if (const Ref<const Value> value = attributeValueFromPropertyValue<Value>(*stored, store))
        list->set(std::string(key), value->immutablePropertyList());
}

} // namespace

// Resolves a gradient reference in either of its forms: a string, or an older dictionary that
// holds an index. Null tells the caller that nothing was found, which includes a dictionary
// holding the gradient's own values.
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
        // The current class name is tried first; the class named in the dictionary serves only if
        // that finds nothing.
        const PlistValue olderClass = reference[kClassKey];
        if (!found && olderClass.isString())
            found = store->objectWithClass(gradientClass, index, olderClass.stringValue());
    }
    return platform::refCast<const VLDGradientFill>(found);
}

// Writes the referenced attribute values into list itself, so that those resolved no longer depend
// on the store. Without a store nothing changes.
void replaceStoredAttributeReferences(PlistDictionary* list, VLDArchiveStore* store) {
    if (!list || !store)
        return;
    replaceStoredReference<VLDGridRef>(list, kGridRefKey, store);
    replaceStoredReference<VLDLock>(list, kLockKey, store);
    replaceStoredReference<VLDGraphicStyle>(list, kStyleKey, store);
    replaceStoredReference<VLDHatch>(list, kHatchKey, store);
    replaceStoredReference<VLDPattern>(list, kPatternKey, store);
    replaceStoredReference<VLDShadow>(list, kShadowKey, store);
    // The gradient goes its own way because its reference may also be a dictionary, which
    // replaceStoredReference would pass over.
    if (const PlistValue* gradient = list->find(kGradientKey)) {
        if (const Ref<const VLDGradientFill> value = gradientFillFromStore(*gradient, store))
            list->set(platform::PlistKey::constant(kGradientKey), value->immutablePropertyList());
    }
}

// The stored fields

namespace {

using GraphicField = VLDStoredField<VLDGraphic>;

bool graphicPatternIsOn(const VLDPattern& pattern) {
    return pattern.patternFill();
}

bool graphicHatchIsOn(const VLDHatch& hatch) {
    return hatch.onHatch();
}

// The order of the cases matters, since an older reference and a gradient written in place are
// both dictionaries. The store is asked first; a dictionary without an index gets null from it and
// is then read as the gradient itself.
void graphicReadGradientFill(VLDGraphic& graphic, const PlistValue& list, std::string_view key,
                             VLDArchiveStore* store) {
    const PlistValue& reference = list[key];
    if (reference.isNull()) {
        graphic.setGradientFill(VLDGradientFill::sharedDefaultDefault());
    } else if (Ref<const VLDGradientFill> stored = gradientFillFromStore(reference, store)) {
        graphic.setGradientFill(std::move(stored));
    } else {
        // Anything but a dictionary leaves no gradient at all: every gradient query answers off.
        graphic.setGradientFill(
            reference.isDictionary() ? VLDGradientFill::withImmutablePropertyList(reference) : nullptr);
    }
}

} // namespace

std::span<const GraphicField> VLDGraphic::storedFields() {
    using Context = VLDStoredContext;
    // The table is static, so the span returned stays valid after the call. Its functions capture
    // nothing and get the graphic, the list and the key handed in.
    static constexpr GraphicField table[] = {
        graphic_fields::flagOnInOlderForms<VLDGraphic, &VLDGraphic::markCenter, &VLDGraphic::setMarkCenter>(
            kMarkCenterKey),
        graphic_fields::flagOnInOlderForms<VLDGraphic, &VLDGraphic::cloakVertices,
                                           &VLDGraphic::setCloakVertices>(kCloakVerticesKey),
        graphic_fields::flagOnInOlderForms<VLDGraphic, &VLDGraphic::cloakGuidelines,
                                           &VLDGraphic::setCloakGuidelines>(kCloakGuidelinesKey),
        // The older forms know only grid references that have a position.
        GraphicField::withContext(
            kGridRefKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key, Context& context) {
                const Ref<const VLDGridRef>& reference = graphic.gridReference;
                if (reverseCompatible() == kReverseCompatibleDefault ||
                    (reference && reference->gridRefPosition() != kGridRefNone))
                    graphic_fields::setReference(list, key, reference, context.store);
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key, Context& context) {
                // An empty result leaves the reference the graphic already has.
                if (auto read = graphic_fields::sharedValueRead<VLDGridRef>(
                        list[key], context.store, &VLDGridRef::sharedDefaultDefault))
                    graphic.gridReference = std::move(*read);
            }),
        GraphicField::custom(
            kTransferKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                if (const Ref<VLDTransfer>& transfer = graphic.vldTransfer())
                    list.set(std::string(key), transfer->propertyListRepresentation());
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key) {
                if (const PlistValue& stored = list[key]; !stored.isNull()) {
                    // The stored values are loaded over a default transfer. A missing entry clears
                    // the transfer instead, so nothing from before the load remains.
                    Ref<VLDTransfer> transfer = VLDTransfer::initDefaultDefault();
                    transfer->loadPropertyListRepresentation(stored);
                    graphic.setVLDTransfer(std::move(transfer));
                } else {
                    graphic.setVLDTransfer(nullptr);
                }
            }),
        GraphicField::custom(
            kTransformKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                // No transform writes no entry, and a missing entry reads back as no transform.
                if (const std::optional<VLDAffineTrans> own = graphic.graphicTransform())
                    list.set(std::string(key), transformToPropertyList(own->transformStruct()));
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key) {
                // A missing entry, or one that is neither a dictionary nor a string, clears the
                // transform.
                graphic.setGraphicTransform(transformFromStored(list[key]));
            }),
        GraphicField::custom(
            kHeldTransformKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                if (const std::optional<VLDAffineTrans>& held = graphic.holdGraphicTransform())
                    list.set(std::string(key), transformToPropertyList(held->transformStruct()));
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key) {
                graphic.setHoldGraphicTransform(transformFromStored(list[key]));
            }),
        // Written under the spelling of the form; both spellings are read.
        GraphicField::custom(
            kImbededScaleKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view) {
                // The key handed in is ignored, because the form in effect chooses the spelling.
                // In the default form it is ImbededScale, in any other EmbeddedScale.
                const PlistValue& travelingScale = graphic.travelingScaleDictionary();
                if (travelingScale.isNull())
                    return;
                const bool older = reverseCompatible() != kReverseCompatibleDefault;
                list.set(std::string(older ? kEmbeddedScaleKey : kImbededScaleKey), travelingScale);
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view) {
                // If a list holds both spellings, the one tried last, EmbeddedScale, wins. If it
                // holds neither, the graphic keeps what it has.
                for (std::string_view key : {kImbededScaleKey, kEmbeddedScaleKey}) {
                    if (const PlistValue& scale = list[key]; scale.isDictionary())
                        graphic.setTravelingScaleDictionary(scale);
                }
            }),
        GraphicField::custom(
            kGraphicNameKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                if (const std::optional<std::string>& name = graphic.nameGraphic())
                    list.set(std::string(key), PlistValue::string(*name));
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key) {
                // A missing or non-string name leaves the present name alone.
                if (const PlistValue& stored = list[key]; stored.isString())
                    graphic.setNameGraphic(std::string(stored.stringValue()));
            }),
        // Read by the class registry, which makes the graphic.
        GraphicField::custom(
            kClassKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(graphic.className()));
            },
            nullptr),
        // Damaged bounds are repaired rather than read as an empty rect, which would leave the shape
        // invisible and be saved back so.
        GraphicField::rect(
            kBoundsKey, [](const VLDGraphic& graphic) { return graphic.hiddenBounds(); },
            [](VLDGraphic& graphic, const platform::Rect& bounds) {
                graphic.setHiddenBounds(bounds);
                // Bounds that were read stand as they are, so they are marked valid together with
                // being set.
                graphic.setHiddenBoundsValid(true);
            }),
        GraphicField::custom(
            kTagKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                if (!graphic.tagString.empty())
                    list.set(std::string(key), PlistValue::string(graphic.tagString));
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key) {
                if (const PlistValue& stored = list[key]; !stored.isNull()) {
                    // The text and the number derived from it are set together; other code
                    // compares nodes by the number, while the text is what gets written.
                    graphic.tagString = std::string(stored.stringValue());
                    graphic.tag = graphicTagFromString(graphic.tagString);
                }
            }),
        // Older files hold one flag that locked moving and deleting.
        GraphicField::withContext(
            kLockKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key, Context& context) {
                graphic_fields::setReference(list, key, graphic.lock, context.store);
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key, Context& context) {
                // The older flag is asked only if there is no lock entry at all. An entry that
                // cannot be resolved leaves the present lock and does not fall back to the flag. A
                // list with Locked set to YES and no VLDLockInfo locks both moving and deleting.
                if (const PlistValue& stored = list[key]; !stored.isNull()) {
                    if (Ref<const VLDLock> storedLock =
                            attributeValueFromPropertyValue<VLDLock>(stored, context.store))
                        graphic.lock = std::move(storedLock);
                } else if (const PlistValue& locked = list[kLockedKey]; !locked.isNull()) {
                    graphic.lock = lockFromLockedFlag(locked);
                }
            }),
        // A missing style leaves the style for new graphics.
        graphic_fields::sharedValue<VLDGraphic, VLDGraphicStyle, &VLDGraphic::graphicStyle,
                                    &VLDGraphic::setGraphicStyle, nullptr, nullptr>(kStyleKey),
        // A pattern is written only while it is on, so a missing one is off: the factory pattern, not the
        // user's default for new graphics (which may be on). So is a hatch.
        graphic_fields::sharedValue<VLDGraphic, VLDPattern, &VLDGraphic::graphicPattern,
                                    &VLDGraphic::setGraphicPattern, &graphicPatternIsOn,
                                    &VLDPattern::sharedDefaultDefault>(kPatternKey),
        graphic_fields::sharedValue<VLDGraphic, VLDHatch, &VLDGraphic::graphicHatch,
                                    &VLDGraphic::setGraphicHatch, &graphicHatchIsOn,
                                    &VLDHatch::sharedDefaultDefault>(kHatchKey),
        GraphicField::withContext(
            kGradientKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key, Context& context) {
                // A gradient that is off is left out. This survives a round trip, because the
                // reader gives the factory gradient, itself off, for a missing entry.
                if (graphic.gradientFillIsOn())
                    graphic_fields::setReference(list, key, graphic.gradientFill(), context.store);
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key, Context& context) {
                graphicReadGradientFill(graphic, list, key, context.store);
            }),
        GraphicField::withContext(
            kShadowKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key, Context& context) {
                // Left out while it is off, like the gradient; the reader names the factory shadow
                // as its fallback.
                if (graphic.shadowIsOn())
                    graphic_fields::setReference(list, key, graphic.graphicShadow(), context.store);
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key, Context& context) {
                if (auto read = graphic_fields::sharedValueRead<VLDShadow>(list[key], context.store,
                                                                           &VLDShadow::sharedDefaultDefault))
                    graphic.setGraphicShadow(std::move(*read));
            }),
        GraphicField::custom(
            kFontConversionKey,
            [](const VLDGraphic& graphic, PlistDictionary& list, std::string_view key) {
                const Ref<VLDFontConversionRecord>& fontRecord = graphic.fontConversionRecord();
                if (!fontRecord)
                    return;
                // A record with nothing to represent writes no entry, rather than a null one.
                if (PlistValue record = fontRecord->propertyListRepresentation(); !record.isNull())
                    list.set(std::string(key), std::move(record));
            },
            [](VLDGraphic& graphic, const PlistValue& list, std::string_view key) {
                // Without an entry the graphic keeps the record it has.
                if (const PlistValue& stored = list[key]; !stored.isNull()) {
                    Ref<VLDFontConversionRecord> fontRecord = platform::make<VLDFontConversionRecord>();
                    fontRecord->loadPropertyListRepresentation(stored);
                    graphic.setFontConversionRecord(std::move(fontRecord));
                }
            }),
    };
    return table;
}

PlistValue VLDGraphic::propertyListRepresentation() const {
    PlistDictionary list;
    list.reserve(kWrittenEntries);
    // First, so that every entry the classes write below replaces a kept one of the same key.
    storedExtraKeys().addMissingEntriesTo(&list);
    // Carries the graphic's store to the fields that write references; it is null unless someone
    // has set a store on the graphic.
    VLDStoredContext context{archiveStore};
    writeStoredFields(storedFields(), *this, list, &context);
    return PlistValue::dictionary(std::move(list));
}

// Loads into a graphic that already exists, so fields whose readers skip a missing entry keep
// their values. Entries kept aside are not touched here; graphicWithPropertyListRepresentation
// sees to them.
void VLDGraphic::loadPropertyListRepresentation(const PlistValue& list) {
    VLDStoredContext context{archiveStore};
    readStoredFields(storedFields(), list, *this, &context);
}

// Class operations

Ref<VLDGraphic> VLDGraphic::graphicWithPropertyListRepresentation(const PlistValue& list,
                                                                  VLDArchiveStore* store) {
    // This is the one case that returns null; any dictionary yields a graphic, if need be a
    // placeholder.
    if (!list.isDictionary())
        return nullptr;
    // Must come before the look-up below, which would otherwise miss the classes of this folder
    // and make placeholders of their graphics.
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
    // The store is lent for the load alone. It is taken back before the trial writes below, so
    // that those run without a store.
    graphic->setArchiveStoreRef(store);
    // Must exist before the load starts, since it is asked afterwards which keys the load has
    // read.
    const StoredKeysRead keysRead;
    graphic->loadPropertyListRepresentation(list);
    graphic->setArchiveStoreRef(nullptr);
    // A placeholder leaves here: it takes no part in learning, so its class gathers no keys.
    if (!known)
        return graphic;
    // Comes after the load and ahead of the trial writes, so both later steps see the finished
    // graphic.
    graphic->bezCreate();
    WrittenGraphicKeys& written = writtenGraphicKeys();
    // The trial writes cost time, so they run only if some key is still unknown. Two threads may
    // both get here for one class; they then add the same keys twice, which changes nothing.
    if (!written.knowsAll(*graphic, *list.asDictionary())) {
        // Each form writes keys of its own: a key of the other form is no unknown one.
        for (const std::int32_t form : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
            // Lives for one round of the loop, so each form applies to its own trial write.
            const ThreadWritingForm writingForm(form);
            written.learn(*graphic, graphic->propertyListRepresentation());
        }
        StoredExtraKeys unknown;
        // Keeps an entry that neither this load has read nor the class is known to write. Such an
        // entry goes back into the list at the next propertyListRepresentation, so reading and
        // saving does not lose it.
        unknown.keepUnknownEntries(list, [&](std::string_view key) {
            return keysRead.contains(key) || written.knows(*graphic, key);
        });
        // Most graphics keep nothing aside: they make no room for it.
        if (!unknown.empty() || graphic->seldom)
            graphic->seldomHeld().storedExtras = std::move(unknown);
    }
    return graphic;
}

std::optional<std::string>
VLDGraphic::graphicTagStringFromPropertyListRepresentation(const PlistValue& list) {
    // Reads the tag straight from the list, without building the graphic. A missing or non-string
    // tag gives nothing.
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

// Puts style, pattern, hatch and shadow back to their factory values whatever they were. Lock,
// grid reference, name and transforms stay.
void VLDGraphic::loadNullProperties() {
    setGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    setGraphicPattern(VLDPattern::sharedDefaultDefault());
    setGraphicHatch(VLDHatch::sharedDefaultDefault());
    setGraphicShadow(VLDShadow::sharedDefaultDefault());
    // The factory gradient has no type: a gradient that is on goes off; one that is off stays.
    if (gradientFillIsOn())
        setGradientFill(VLDGradientFill::sharedDefaultDefault());
}

// The counterpart of loadNullProperties for a list: it covers the same five attributes and leaves
// all other entries alone.
void VLDGraphic::fillNullAttributePropertyLists(PlistDictionary* list) {
    if (!list)
        return;
    // Each filler gets an empty dictionary that then replaces the whole entry, so no value of a
    // former entry shows through.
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
