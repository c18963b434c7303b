// The text area's stored form: the text in its three stored forms, the switches, numbers, dash pattern,
// tab sets, stretch transform, range lists and containing graphic, in a compact and a keyed variant.

#include "text/VLDTextArea.h"

#include "text/TextRunEditing.h"
#include "text/VLDTextAreaSettings.h"

#include "model/VLDHighlightRange.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTabs.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/AttributedString.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"

#include <algorithm>
#include <cmath>

using platform::AttributedString;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

// The base graphic writes the box here.
constexpr std::string_view kBoundsKey = "Bounds";
constexpr std::string_view kHighlightRangesKey = "HighlightRanges";
constexpr std::string_view kOverlineRangesKey = "OverlineRanges";
constexpr std::string_view kAttributedTextKey = "AttributedText";
constexpr std::string_view kKeyedTextKey = "KeyedText";
constexpr std::string_view kTextKey = "Text";
constexpr std::string_view kFlowAroundKey = "FlowAround";
constexpr std::string_view kAllowTextLinkKey = "AllowTextLink";
constexpr std::string_view kTabsOnScreenKey = "TabsOnScreen";
constexpr std::string_view kRotateRadiansTextKey = "RotateRadiansText";
constexpr std::string_view kTextFontStrokeWidthKey = "TextFontStrokeWidth";
constexpr std::string_view kLineFragmentPaddingKey = "LineFragmentPadding";
constexpr std::string_view kDashPatternTextKey = "DashPatternText";
constexpr std::string_view kTabsKey = "Tabs";
constexpr std::string_view kTextTransformKey = "TextTransform";
constexpr std::string_view kContainingGraphicKey = "Containing VLDGraphic";

// Numbers are written with these many decimals.
constexpr std::int32_t kArchivePrecision = 12;
constexpr std::int32_t kPaddingPrecision = 3;
// The compact variant leaves out values this close to their defaults.
constexpr double kSmallestWrittenAngle = 0.015;
constexpr double kDefaultStrokeWidth = 3;
constexpr double kDefaultPadding = 5;
constexpr double kDefaultTolerance = 0.05;

void setString(PlistDictionary& list, std::string_view key, std::string value) {
    list.set(std::string(key), PlistValue::string(value));
}

bool isYes(const PlistValue& value) {
    return value.isString() && value.stringValue() == "YES";
}

} // namespace

PlistValue VLDTextArea::propertyListRepresentation() const {
    PlistValue written = VLDGraphic::propertyListRepresentation();
    PlistDictionary& list = *written.mutableDictionary();
    VLDArchiveStore* store = archiveStoreRef();
    const bool compact = store && reverseCompatible() != kReverseCompatibleDefault;

    if (highlightList) {
        PlistValue ranges = highlightList->propertyListRepresentation();
        if (!ranges.isNull())
            list.set(platform::PlistKey::constant(kHighlightRangesKey), std::move(ranges));
    }
    if (overlineList) {
        PlistValue ranges = overlineList->propertyListRepresentation();
        if (!ranges.isNull())
            list.set(platform::PlistKey::constant(kOverlineRangesKey), std::move(ranges));
    }
    if (compact) {
        VLDAttrStrArchive archive;
        archive.setAttrStr(contents);
        archive.setArchiveStoreRef(store);
        list.set(platform::PlistKey::constant(kAttributedTextKey), archive.propertyListRepresentation());
        if (flows)
            setString(list, kFlowAroundKey, "YES");
        if (allowLink)
            setString(list, kAllowTextLinkKey, "YES");
        // A missing key reads as the application's setting, so markers switched off against a setting
        // that is on are written.
        if (showTabs)
            setString(list, kTabsOnScreenKey, "YES");
        else if (newTextSwitches().tabsOnScreen)
            setString(list, kTabsOnScreenKey, "NO");
        if (rotation > kSmallestWrittenAngle)
            setString(list, kRotateRadiansTextKey, decimalStringWithPrecision(kArchivePrecision, rotation));
        if (std::fabs(strokeWidth - kDefaultStrokeWidth) > kDefaultTolerance)
            setString(list, kTextFontStrokeWidthKey,
                      decimalStringWithPrecision(kArchivePrecision, strokeWidth));
    } else {
        if (std::optional<platform::PlistData> data = keyedAttributedStringData(contents))
            list.set(platform::PlistKey::constant(kKeyedTextKey), PlistValue::data(std::move(*data)));
        list.set(platform::PlistKey::constant(kFlowAroundKey), yesNoPropertyValue(flows));
        list.set(platform::PlistKey::constant(kAllowTextLinkKey), yesNoPropertyValue(allowLink));
        list.set(platform::PlistKey::constant(kTabsOnScreenKey), yesNoPropertyValue(showTabs));
        setString(list, kRotateRadiansTextKey, decimalStringWithPrecision(kArchivePrecision, rotation));
        setString(list, kTextFontStrokeWidthKey, decimalStringWithPrecision(kArchivePrecision, strokeWidth));
    }
    if (std::fabs(padding - kDefaultPadding) > kDefaultTolerance)
        setString(list, kLineFragmentPaddingKey, decimalStringWithPrecision(kPaddingPrecision, padding));
    if (dash && dash->dash() && dash->countDash() > 0) {
        PlistValue pattern =
            compact ? dash->propertyListRepresentationWithArchiveStore(store) : dash->immutablePropertyList();
        if (!pattern.isNull())
            list.set(platform::PlistKey::constant(kDashPatternTextKey), std::move(pattern));
    }

    // Tab sets, in order and within the text; a lone factory set says nothing.
    std::vector<Ref<VLDTabs>> sets;
    for (const Ref<VLDTabs>& tabs : tabSets)
        sets.push_back(tabs->copy());
    const std::size_t length = contents->length();
    normalizeTabRanges(sets, length);
    const bool factoryOnly = sets.size() == 1 && sets.front()->targetMatches(*VLDTabs::initDefaultDefault());
    if (!sets.empty() && !factoryOnly) {
        platform::PlistArray stored;
        for (const Ref<VLDTabs>& tabs : sets) {
            Range range = tabs->rangeTab();
            if (range.location >= length)
                break;
            const bool last = platform::maxRange(range) > length;
            if (last) {
                range.length = length - range.location;
                tabs->setRangeTab(range);
            }
            tabs->setArchiveStoreRef(store);
            stored.push_back(tabs->propertyListRepresentation());
            tabs->setArchiveStoreRef(nullptr);
            if (last)
                break;
        }
        if (!stored.empty())
            list.set(platform::PlistKey::constant(kTabsKey), PlistValue::array(std::move(stored)));
    }
    if (stretch) {
        VLDAffineTrans transform;
        transform.setTransformStruct(stretch->transformStruct());
        list.set(platform::PlistKey::constant(kTextTransformKey), affineTransformToPropertyList(&transform));
    }
    if (!containerTag.empty())
        setString(list, kContainingGraphicKey, containerTag);
    return written;
}

void VLDTextArea::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGraphic::loadPropertyListRepresentation(list);
    VLDArchiveStore* store = archiveStoreRef();
    if (const PlistValue stored = list[kBoundsKey]; stored.isString())
        box = platform::rectFromString(stored.stringValue());

    if (const PlistValue stored = list[kHighlightRangesKey]; !stored.isNull()) {
        if (!highlightList)
            highlightList = platform::make<VLDRangeArray>();
        highlightList->loadPropertyListRepresentation(stored);
    }
    overlineList = nullptr;
    if (const PlistValue stored = list[kOverlineRangesKey]; !stored.isNull()) {
        overlineList = platform::make<VLDRangeArray>();
        overlineList->loadPropertyListRepresentation(stored);
    }
    // Each text form present replaces the one before.
    if (Ref<const AttributedString> text = attributedStringFromKeyedData(list[kKeyedTextKey]))
        setVLDContents(std::move(text));
    if (Ref<const AttributedString> text = attributedStringFromArchivedData(list[kTextKey]))
        setVLDContents(std::move(text));
    if (Ref<const AttributedString> text = attributedStringFromList(list[kAttributedTextKey], store))
        setVLDContents(std::move(text));

    flows = isYes(list[kFlowAroundKey]);
    allowLink = isYes(list[kAllowTextLinkKey]);
    if (const PlistValue stored = list[kTabsOnScreenKey]; !stored.isNull())
        showTabs = isYes(stored);
    rotation = 0;
    if (const PlistValue stored = list[kRotateRadiansTextKey]; !stored.isNull())
        setRotationRadians(stored.doubleValue());
    // Numbers that are no numbers read as their defaults.
    const auto finiteOr = [](const PlistValue& stored, double fallback) {
        const double value = stored.isNull() ? fallback : stored.doubleValue();
        return std::isfinite(value) ? value : fallback;
    };
    strokeWidth = finiteOr(list[kTextFontStrokeWidthKey], kDefaultStrokeWidth);
    padding = finiteOr(list[kLineFragmentPaddingKey], kDefaultPadding);
    Ref<const VLDDashPattern> pattern =
        attributeValueFromPropertyValue<VLDDashPattern>(list[kDashPatternTextKey], store);
    dash = pattern ? pattern : VLDDashPattern::sharedDefaultDefault();

    if (const PlistValue stored = list[kTabsKey]; stored.isArray()) {
        tabSets.clear();
        for (std::size_t i = 0; i < stored.count(); ++i) {
            // An entry that is no tab set's dictionary is skipped.
            if (!stored.at(i).isDictionary())
                continue;
            const Ref<VLDTabs> tabs = makeArchiveTarget<VLDTabs>();
            tabs->setArchiveStoreRef(store);
            tabs->loadPropertyListRepresentation(stored.at(i));
            tabs->setArchiveStoreRef(nullptr);
            tabSets.push_back(tabs);
        }
    }
    stretch.reset();
    if (const PlistValue stored = list[kTextTransformKey]; stored.isDictionary()) {
        stretch = platform::AffineTransform();
        stretch->setTransformStruct(affineTransformFromPropertyList(stored).transformStruct());
    } else if (stored.isString()) {
        stretch = platform::AffineTransform();
        stretch->setTransformStruct(transformFromMatrixString(stored.stringValue()));
    }
    // A stretch with coefficients that are no numbers is none.
    if (stretch) {
        const platform::AffineTransformStruct m = stretch->transformStruct();
        for (double v : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY})
            if (!std::isfinite(v))
                stretch.reset();
    }
    if (const PlistValue stored = list[kContainingGraphicKey]; stored.isString())
        containerTag = std::string(stored.stringValue());

    // The stored text keeps its tab stops beside it (its paragraph styles are stored without them): they
    // go back into the paragraph styles.
    const std::size_t length = contents->length();
    if (!tabSets.empty() && length > 0) {
        const Ref<platform::MutableAttributedString> text = contents->mutableCopy();
        const Ref<const platform::ParagraphStyle> fallback =
            platform::ParagraphStyle::defaultParagraphStyle();
        for (const Ref<VLDTabs>& tabs : tabSets) {
            Range range = tabs->rangeTab();
            if (range.location >= length)
                break;
            const bool last = platform::maxRange(range) > length;
            if (last)
                range.length = length - 1 - range.location;
            applyTabSetToTextRange(*tabs, range, *text, *fallback);
            if (last)
                break;
        }
        setVLDContents(text->attributedSubstringFromRange(platform::makeRange(0, length)));
    }
    invalidateBounds();
}
