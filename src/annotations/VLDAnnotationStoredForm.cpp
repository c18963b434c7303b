// The stored form of annotations: the settings that equal annotations share are kept once by the archive
// store; each use writes its own text, position, shift, highlights and shadow beside the reference.

#include "annotations/VLDAnnotation.h"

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

void VLDAnnotation::setStoredNumber(PlistDictionary& list, std::string_view key, double value) {
    list.set(std::string(key), PlistValue::string(decimalStringWithPrecision(kStoredPrecision, value)));
}

std::optional<double> VLDAnnotation::storedNumber(const PlistValue& list, std::string_view key,
                                                  double limit) {
    const PlistValue stored = list[key];
    if (!stored.isString() && !stored.isNumber())
        return std::nullopt;
    const double value = stored.doubleValue();
    if (!std::isfinite(value))
        return std::nullopt;
    return std::clamp(value, -limit, limit);
}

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

PlistDictionary VLDAnnotation::sharedPropertyList() const {
    PlistDictionary list;
    list.set(platform::PlistKey::constant(kFormatKey),
             PlistValue::string(annotationFormatName(format, false).value_or("Box")));
    list.set(platform::PlistKey::constant(kShowKey),
             PlistValue::string(annotationShowName(show, false).value_or("Show")));
    setStoredNumber(list, kAngleKey, angle);
    setStoredNumber(list, kSlideKey, slide);
    setStoredNumber(list, kSpacingKey, spacing);
    setStoredNumber(list, kWidthKey, width);
    return list;
}

void VLDAnnotation::addDynamicProperties(PlistDictionary* list) const {
    if (text->length() > 0) {
        if (archiveStore && reverseCompatible() != kReverseCompatibleDefault) {
            VLDAttrStrArchive archive;
            archive.setAttrStr(text);
            archive.setArchiveStoreRef(archiveStore);
            list->set(platform::PlistKey::constant(kTextKey), archive.propertyListRepresentation());
        } else if (std::optional<platform::PlistData> data = keyedAttributedStringData(text)) {
            list->set(platform::PlistKey::constant(kKeyedTextKey), PlistValue::data(std::move(*data)));
        }
    }
    if (anyHighlights()) {
        PlistValue ranges = highlights->propertyListRepresentation();
        if (!ranges.isNull())
            list->set(platform::PlistKey::constant(kHighlightRangesKey), std::move(ranges));
    }
    if (shadowIsOn() && inspecting)
        list->set(platform::PlistKey::constant(kInspectingKey), PlistValue::string("YES"));
    setStoredNumber(*list, kPositionKey, position);
    setStoredNumber(*list, kShiftKey, shift);
    if (shadowIsOn()) {
        PlistValue stored = shadow->propertyListRepresentationWithArchiveStore(archiveStore);
        if (!stored.isNull())
            list->set(platform::PlistKey::constant(kShadowKey), std::move(stored));
    }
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
    if (const PlistValue stored = list[kHighlightRangesKey]; !stored.isNull()) {
        highlights = platform::make<VLDRangeArray>();
        highlights->loadPropertyListRepresentation(stored);
    }

    Ref<const VLDShadow> readShadow = VLDShadow::sharedDefaultDefault();
    if (const PlistValue stored = list[kShadowKey]; !stored.isNull()) {
        if (Ref<const VLDShadow> found = attributeValueFromPropertyValue<VLDShadow>(stored, archiveStore))
            readShadow = std::move(found);
    }

    // Each text form present replaces the one before: the newest form wins.
    Ref<const platform::AttributedString> readText;
    if (Ref<const platform::AttributedString> older = attributedStringFromArchivedData(list[kOldTextKey]))
        readText = std::move(older);
    if (Ref<const platform::AttributedString> keyed = attributedStringFromKeyedData(list[kKeyedTextKey]))
        readText = std::move(keyed);
    if (Ref<const platform::AttributedString> archived =
            attributedStringFromList(list[kTextKey], archiveStore))
        readText = std::move(archived);
    if (readText)
        setAnnotateText(std::move(readText));
    setAnnotationShadow(std::move(readShadow), nullptr);

    inspecting = list[kInspectingKey].isString() && list[kInspectingKey].stringValue() == "YES";
    if (std::optional<double> value = storedNumber(list, kPositionKey, kLargestPercent))
        position = *value;
    if (std::optional<double> value = storedNumber(list, kShiftKey, kLargestStoredLength))
        shift = *value;
    if (const PlistValue stored = list[kFormatKey]; stored.isString())
        format = annotationFormatFromString(stored.stringValue(), false);
    if (const PlistValue stored = list[kShowKey]; stored.isString()) {
        const std::string name(stored.stringValue());
        // Older drawings stored a flag.
        show = name == "YES" ? kShowShow : name == "NO" ? kShowHide : annotationShowFromName(name, false);
    }
    if (std::optional<double> value = storedNumber(list, kAngleKey, kLargestStoredLength))
        angle = *value;
    if (std::optional<double> value = storedNumber(list, kSlideKey, kLargestStoredLength))
        slide = *value;
    if (std::optional<double> value = storedNumber(list, kSpacingKey, kLargestStoredLength))
        spacing = *value;
    if (std::optional<double> value = storedNumber(list, kWidthKey, kLargestStoredLength))
        width = std::max(0.0, *value);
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
