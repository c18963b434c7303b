// The stored form of annotations: the settings that equal annotations share are kept once by the archive
// store; each use writes its own text, position, shift, highlights and shadow beside the reference.

#include "annotations/VLDAnnotation.h"

#include "annotations/AnnotationStoredLength.h"
#include "annotations/VLDDimension.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDShadow.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDArchiveStoreTargetO.h"
#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDHighlightRange.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kTextKey = "Text";
constexpr std::string_view kKeyedTextKey = "KeyedAnnotateTextContents";
constexpr std::string_view kOldTextKey = "AnnotateTextContents";
constexpr std::string_view kHighlightRangesKey = "HighlightRanges";
constexpr std::string_view kInspectingKey = "Inspecting";
constexpr std::string_view kPositionKey = "AnnotatePosition";
constexpr std::string_view kShiftKey = "AnnotateShift";
constexpr std::string_view kShadowKey = "AnnotationShadow";
constexpr std::string_view kFormatKey = "AnnotateFormat";
constexpr std::string_view kShowKey = "AnnotateShow";
constexpr std::string_view kAngleKey = "AnnotateAngle";
constexpr std::string_view kSlideKey = "AnnotateSlide";
constexpr std::string_view kSpacingKey = "AnnotateSpacing";
constexpr std::string_view kWidthKey = "AnnotateWidth";

// How far apart two annotations' settings may lie and still be stored once: they draw alike.
constexpr double kStoredAngleTolerance = 1;
constexpr double kStoredWidthTolerance = 0.5;
constexpr double kStoredSlideTolerance = 0.05;
constexpr double kStoredSpacingTolerance = 0.05;

// Stored positions beyond this are damage, not drawings: they are clamped.
constexpr double kLargestPercent = 1e4;

} // namespace

bool VLDAnnotation::storedValuesMatch(double a, double b, double tolerance) {
    // Far below any difference a user types, far above the rounding of one subtraction.
    constexpr double kSlack = 1e-9;
    return std::fabs(a - b) < tolerance - kSlack;
}

// What the store keeps for one written annotation: a copy of its settings to match later ones against,
// and the per-use keys of this use.
class VLDAnnotation::StoredForm : public VLDArchiveStoreTargetO {
public:
    StoredForm(OwnedByRef owned, Ref<const VLDAnnotation> settings, PlistDictionary perUse)
        : VLDArchiveStoreTargetO(owned), settings(std::move(settings)), perUse(std::move(perUse)) {}

    std::string_view className() const override { return settings->className(); }
    unsigned hashIndex() const override { return settings->hashIndex(); }
    bool targetMatches(const VLDArchiveHash& other) const override {
        const auto* candidate = dynamic_cast<const StoredForm*>(&other);
        // Only the very same class: a dimension stored as an annotation would lose its settings.
        return candidate && candidate->className() == className() &&
               settings->settingsMatch(*candidate->settings);
    }
    bool hasDynamicContent() const override { return true; }
    // The annotation writes and reads its lists itself; the form only stands for it in the store.
    PlistValue propertyListRepresentation() const override { return {}; }
    void loadPropertyListRepresentation(const PlistValue&) override {}
    void addDynamicProperties(PlistDictionary* list) const override {
        for (const auto& [key, value] : perUse)
            list->set(key, value);
    }

private:
    Ref<const VLDAnnotation> settings;
    PlistDictionary perUse;
};

bool VLDAnnotation::settingsMatch(const VLDAnnotation& other) const {
    return format == other.format && show == other.show &&
           storedValuesMatch(angle, other.angle, kStoredAngleTolerance) &&
           storedValuesMatch(width, other.width, kStoredWidthTolerance) &&
           storedValuesMatch(slide, other.slide, kStoredSlideTolerance) &&
           storedValuesMatch(spacing, other.spacing, kStoredSpacingTolerance);
}

// The settings equal annotations share, kept once by the store. An infinite number is read as none,
// keeping what the annotation had, as it always was.
std::span<const VLDStoredField<VLDAnnotation>> VLDAnnotation::sharedFields() {
    using Field = VLDStoredField<VLDAnnotation>;
    using Annotation = VLDAnnotation;
    static constexpr Field table[] = {
        Field::namedCode<&Annotation::format>(
            kFormatKey,
            [](std::int64_t code) -> std::optional<std::string> {
                return annotationFormatName(static_cast<std::int32_t>(code), false).value_or("Box");
            },
            [](std::string_view name) -> std::int64_t { return annotationFormatFromString(name, false); }),
        // Older drawings stored a flag.
        Field::namedCode<&Annotation::show>(
            kShowKey,
            [](std::int64_t code) -> std::optional<std::string> {
                return annotationShowName(static_cast<std::int32_t>(code), false).value_or("Show");
            },
            [](std::string_view name) -> std::int64_t {
                return name == "YES"  ? kShowShow
                       : name == "NO" ? kShowHide
                                      : annotationShowFromName(name, false);
            }),
        storedLength(kAngleKey, &Annotation::angle),
        storedLength(kSlideKey, &Annotation::slide),
        storedLength(kSpacingKey, &Annotation::spacing),
        // No width below zero.
        storedLength(kWidthKey, &Annotation::width).inRange(0, kLargestStoredLength, VLDOutOfRange::repaired),
    };
    return table;
}

// What each use writes beside its reference to the shared settings.
std::span<const VLDStoredField<VLDAnnotation>> VLDAnnotation::perUseFields() {
    using Field = VLDStoredField<VLDAnnotation>;
    using Annotation = VLDAnnotation;
    static constexpr Field table[] = {
        // The text in one of its three stored forms: an archive in the store for the compact form, keyed
        // data for the full one, or the oldest archived data. Each form present replaces the one before.
        Field::custom(
            kTextKey,
            [](const Annotation& annotation, PlistDictionary& list, std::string_view key) {
                if (annotation.text->length() == 0)
                    return;
                if (annotation.archiveStore && reverseCompatible() != kReverseCompatibleDefault) {
                    VLDAttrStrArchive archive;
                    archive.setAttrStr(annotation.text);
                    archive.setArchiveStoreRef(annotation.archiveStore);
                    list.set(std::string(key), archive.propertyListRepresentation());
                } else if (std::optional<platform::PlistData> data =
                               keyedAttributedStringData(annotation.text)) {
                    list.set(platform::PlistKey::constant(kKeyedTextKey), PlistValue::data(std::move(*data)));
                }
            },
            [](Annotation& annotation, const PlistValue& list, std::string_view key) {
                Ref<const platform::AttributedString> read;
                if (Ref<const platform::AttributedString> older =
                        attributedStringFromArchivedData(list[kOldTextKey]))
                    read = std::move(older);
                if (Ref<const platform::AttributedString> keyed =
                        attributedStringFromKeyedData(list[kKeyedTextKey]))
                    read = std::move(keyed);
                if (Ref<const platform::AttributedString> archived =
                        attributedStringFromList(list[key], annotation.archiveStore))
                    read = std::move(archived);
                if (read)
                    annotation.setAnnotateText(std::move(read));
            }),
        // Read afresh: a copy of the annotation may hold the same list.
        Field::held<&Annotation::highlights>(kHighlightRangesKey)
            .writtenWhen([](const Annotation& annotation) { return annotation.anyHighlights(); })
            .readWith([](Annotation& annotation, const PlistValue& list, std::string_view key) {
                if (const PlistValue stored = list[key]; !stored.isNull()) {
                    annotation.highlights = platform::make<VLDRangeArray>();
                    annotation.highlights->loadPropertyListRepresentation(stored);
                }
            }),
        Field::flag(kInspectingKey, &Annotation::inspecting).writtenWhen([](const Annotation& annotation) {
            return annotation.shadowIsOn() && annotation.inspecting;
        }),
        // Percent along the path: positions beyond this are damage, not drawings.
        Field::real(kPositionKey, &Annotation::position)
            .withPrecision(kStoredPrecision)
            .inRange(-kLargestPercent, kLargestPercent, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        Field::real(kShiftKey, &Annotation::shift)
            .withPrecision(kStoredPrecision)
            .inRange(-kLargestStoredLength, kLargestStoredLength, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
        // After the text, whose runs carry it; a missing or unreadable one is the default.
        Field::custom(
            kShadowKey,
            [](const Annotation& annotation, PlistDictionary& list, std::string_view key) {
                if (!annotation.shadowIsOn())
                    return;
                PlistValue stored =
                    annotation.shadow->propertyListRepresentationWithArchiveStore(annotation.archiveStore);
                if (!stored.isNull())
                    list.set(std::string(key), std::move(stored));
            },
            [](Annotation& annotation, const PlistValue& list, std::string_view key) {
                Ref<const VLDShadow> read = VLDShadow::sharedDefaultDefault();
                if (const PlistValue stored = list[key]; !stored.isNull())
                    if (Ref<const VLDShadow> found =
                            attributeValueFromPropertyValue<VLDShadow>(stored, annotation.archiveStore))
                        read = std::move(found);
                annotation.setAnnotationShadow(std::move(read), nullptr);
            }),
    };
    return table;
}

PlistDictionary VLDAnnotation::sharedPropertyList() const {
    PlistDictionary list;
    writeStoredFields(sharedFields(), *this, list);
    return list;
}

void VLDAnnotation::addDynamicProperties(PlistDictionary* list) const {
    writeStoredFields(perUseFields(), *this, *list);
}

PlistValue VLDAnnotation::storedReference(PlistDictionary shared) const {
    PlistDictionary perUse;
    addDynamicProperties(&perUse);
    const Ref<StoredForm> form = makeArchiveTarget<StoredForm>(copy(), std::move(perUse));
    form->setArchiveStoreRef(archiveStore);
    PlistValue match = form->archiveMatchIndex();
    if (match.isNull())
        match = form->storePropertyList(std::move(shared));
    form->setArchiveStoreRef(nullptr);
    return match;
}

PlistValue VLDAnnotation::propertyListRepresentation() const {
    return storedReference(sharedPropertyList());
}

PlistValue VLDAnnotation::resolvedList(const PlistValue& reference) const {
    const Ref<StoredForm> form = makeArchiveTarget<StoredForm>(copy(), PlistDictionary());
    form->setArchiveStoreRef(archiveStore);
    PlistValue list = form->resolveDictionary(reference);
    form->setArchiveStoreRef(nullptr);
    return list;
}

void VLDAnnotation::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue list = resolvedList(reference);
    if (list.isDictionary())
        readPropertyList(list);
}

void VLDAnnotation::readPropertyList(const PlistValue& list) {
    // A key missing from the list stands for its default, not for what the annotation held before.
    inspecting = false;
    readStoredFields(perUseFields(), list, *this);
    readStoredFields(sharedFields(), list, *this);
}

Ref<VLDAnnotation> VLDAnnotation::annotationFromStoredReference(const PlistValue& reference,
                                                                VLDArchiveStore* store) {
    // A dimension's entry lives in the dimensions' part of the store and holds its form.
    const Ref<VLDDimension> dimension = platform::make<VLDDimension>();
    dimension->setArchiveStoreRef(store);
    const PlistValue asDimension = dimension->resolvedList(reference);
    Ref<VLDAnnotation> made;
    if (asDimension.isDictionary() && !asDimension["DimensionForm"].isNull()) {
        made = dimension;
    } else {
        made = platform::make<VLDAnnotation>();
        made->setArchiveStoreRef(store);
        if (!made->resolvedList(reference).isDictionary())
            return nullptr;
    }
    made->loadPropertyListRepresentation(reference);
    made->setArchiveStoreRef(nullptr);
    return made;
}
