// The text area's stored form: the text in its three stored forms, the switches, numbers, dash pattern,
// tab sets, stretch transform, range lists and containing graphic, in a compact and a keyed variant.

#include "text/VLDTextArea.h"

#include "text/TextRunEditing.h"
#include "text/VLDTextAreaSettings.h"
#include "text/VLDTextAreaStoredForm.h"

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
#include "foundation/VLDStoredFields.h"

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

} // namespace

// Whether the text area is written in the compact form: only into a store, which the form's shared
// entries need.
bool VLDTextAreaStoredForm::writtenCompact(const VLDTextArea& area) {
    return area.archiveStoreRef() && reverseCompatible() != kReverseCompatibleDefault;
}

std::span<const VLDStoredField<VLDTextArea>> VLDTextAreaStoredForm::storedFields() {
    using Field = VLDStoredField<VLDTextArea>;
    using Area = VLDTextArea;
    // Rotation in radians: any finite value turns the same, but past this many turns the sine loses the
    // digits a drawing shows.
    constexpr double kAngleRange = vld_stored::kMaxStoredCoordinate;
    static constexpr Field table[] = {
        Field::held<&Area::highlightList>(kHighlightRangesKey),
        Field::held<&Area::overlineList>(kOverlineRangesKey),
        // The text in one of its three stored forms: an archive in the store for the compact form, keyed
        // data for the full one, or the oldest archived data. Each form present replaces the one before.
        Field::custom(
            kAttributedTextKey,
            [](const Area& area, PlistDictionary& list, std::string_view key) {
                if (writtenCompact(area)) {
                    VLDAttrStrArchive archive;
                    archive.setAttrStr(area.contents);
                    archive.setArchiveStoreRef(area.archiveStoreRef());
                    list.set(std::string(key), archive.propertyListRepresentation());
                } else if (std::optional<platform::PlistData> data =
                               keyedAttributedStringData(area.contents)) {
                    list.set(platform::PlistKey::constant(kKeyedTextKey), PlistValue::data(std::move(*data)));
                }
            },
            [](Area& area, const PlistValue& list, std::string_view key) {
                if (Ref<const AttributedString> text = attributedStringFromKeyedData(list[kKeyedTextKey]))
                    area.setVLDContents(std::move(text));
                if (Ref<const AttributedString> text = attributedStringFromArchivedData(list[kTextKey]))
                    area.setVLDContents(std::move(text));
                if (Ref<const AttributedString> text =
                        attributedStringFromList(list[key], area.archiveStoreRef()))
                    area.setVLDContents(std::move(text));
            }),
        // The compact form writes switches that are on; the full form every switch.
        Field::flag(kFlowAroundKey, &Area::flows).writtenWhen([](const Area& area) {
            return area.flows || !writtenCompact(area);
        }),
        Field::flag(kAllowTextLinkKey, &Area::allowLink).writtenWhen([](const Area& area) {
            return area.allowLink || !writtenCompact(area);
        }),
        // A missing key reads as the application's setting, so markers switched off against a setting
        // that is on are written.
        Field::flag(kTabsOnScreenKey, &Area::showTabs).writtenWhen([](const Area& area) {
            return area.showTabs || !writtenCompact(area) || newTextSwitches().tabsOnScreen;
        }),
        // The compact form leaves out values this close to their defaults. An infinite number is read as
        // none, giving the default, as it always was.
        Field::real(kRotateRadiansTextKey, &Area::rotation)
            .withPrecision(kArchivePrecision)
            .inRange(-kAngleRange, kAngleRange, VLDOutOfRange::repaired)
            .infiniteAsNoNumber()
            .writtenWhen([](const Area& area) {
                return area.rotation > kSmallestWrittenAngle || !writtenCompact(area);
            }),
        // Below zero the glyphs are filled as well as stroked.
        Field::real(kTextFontStrokeWidthKey, &Area::strokeWidth)
            .withPrecision(kArchivePrecision)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::repaired)
            .repairedTo(kDefaultStrokeWidth)
            .infiniteAsNoNumber()
            .writtenWhen([](const Area& area) {
                return std::fabs(area.strokeWidth - kDefaultStrokeWidth) > kDefaultTolerance ||
                       !writtenCompact(area);
            }),
        Field::real(kLineFragmentPaddingKey, &Area::padding)
            .withPrecision(kPaddingPrecision)
            .inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
            .repairedTo(kDefaultPadding)
            .infiniteAsNoNumber()
            .writtenWhen([](const Area& area) {
                return std::fabs(area.padding - kDefaultPadding) > kDefaultTolerance;
            }),
        Field::custom(
            kDashPatternTextKey,
            [](const Area& area, PlistDictionary& list, std::string_view key) {
                if (!area.dash || !area.dash->dash() || area.dash->countDash() == 0)
                    return;
                PlistValue pattern =
                    writtenCompact(area)
                        ? area.dash->propertyListRepresentationWithArchiveStore(area.archiveStoreRef())
                        : area.dash->immutablePropertyList();
                if (!pattern.isNull())
                    list.set(std::string(key), std::move(pattern));
            },
            [](Area& area, const PlistValue& list, std::string_view key) {
                Ref<const VLDDashPattern> pattern =
                    attributeValueFromPropertyValue<VLDDashPattern>(list[key], area.archiveStoreRef());
                area.dash = pattern ? pattern : VLDDashPattern::sharedDefaultDefault();
            }),
        Field::custom(
            kTabsKey,
            [](const Area& area, PlistDictionary& list, std::string_view key) {
                writeTabSets(area, list, key);
            },
            [](Area& area, const PlistValue& list, std::string_view key) { readTabSets(area, list[key]); }),
        Field::custom(
            kTextTransformKey,
            [](const Area& area, PlistDictionary& list, std::string_view key) {
                if (!area.stretch)
                    return;
                VLDAffineTrans transform;
                transform.setTransformStruct(area.stretch->transformStruct());
                list.set(std::string(key), affineTransformToPropertyList(&transform));
            },
            [](Area& area, const PlistValue& list, std::string_view key) { readStretch(area, list[key]); }),
        Field::custom(
            kContainingGraphicKey,
            [](const Area& area, PlistDictionary& list, std::string_view key) {
                if (!area.containerTag.empty())
                    setString(list, key, area.containerTag);
            },
            [](Area& area, const PlistValue& list, std::string_view key) {
                if (const PlistValue stored = list[key]; stored.isString())
                    area.containerTag = std::string(stored.stringValue());
            }),
    };
    return table;
}

// Every key of the table, in every state, and each stored form of the text: written back beside the form
// written now, an older one would win over it on the next read.
bool VLDTextArea::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDTextArea>(VLDTextAreaStoredForm::storedFields(), key) ||
           key == kKeyedTextKey || key == kTextKey || VLDGraphic::readsStoredKey(key);
}

PlistValue VLDTextArea::propertyListRepresentation() const {
    PlistValue written = VLDGraphic::propertyListRepresentation();
    writeStoredFields(VLDTextAreaStoredForm::storedFields(), *this, *written.mutableDictionary());
    return written;
}

// Tab sets, in order and within the text; a lone factory set says nothing.
void VLDTextAreaStoredForm::writeTabSets(const VLDTextArea& area, PlistDictionary& list,
                                         std::string_view key) {
    VLDArchiveStore* store = area.archiveStoreRef();
    std::vector<Ref<VLDTabs>> sets;
    for (const Ref<VLDTabs>& tabs : area.tabSets)
        sets.push_back(tabs->copy());
    const std::size_t length = area.contents->length();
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
            list.set(std::string(key), PlistValue::array(std::move(stored)));
    }
}

void VLDTextArea::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGraphic::loadPropertyListRepresentation(list);
    // The box is the graphic's bounds, read by the same rule.
    vld_stored::readRect(list, kBoundsKey, &box);
    // A key missing from the list stands for its default, not for what the text area held before.
    overlineList = nullptr;
    flows = false;
    allowLink = false;
    rotation = 0;
    strokeWidth = kDefaultStrokeWidth;
    padding = kDefaultPadding;
    readStoredFields(VLDTextAreaStoredForm::storedFields(), list, *this);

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

void VLDTextAreaStoredForm::readTabSets(VLDTextArea& area, const PlistValue& stored) {
    if (!stored.isArray())
        return;
    VLDArchiveStore* store = area.archiveStoreRef();
    area.tabSets.clear();
    for (std::size_t i = 0; i < stored.count(); ++i) {
        // An entry that is no tab set's dictionary is skipped.
        if (!stored.at(i).isDictionary())
            continue;
        const Ref<VLDTabs> tabs = makeArchiveTarget<VLDTabs>();
        tabs->setArchiveStoreRef(store);
        tabs->loadPropertyListRepresentation(stored.at(i));
        tabs->setArchiveStoreRef(nullptr);
        area.tabSets.push_back(tabs);
    }
}

void VLDTextAreaStoredForm::readStretch(VLDTextArea& area, const PlistValue& stored) {
    area.stretch.reset();
    if (stored.isDictionary()) {
        area.stretch = platform::AffineTransform();
        area.stretch->setTransformStruct(affineTransformFromPropertyList(stored).transformStruct());
    } else if (stored.isString()) {
        area.stretch = platform::AffineTransform();
        area.stretch->setTransformStruct(transformFromMatrixString(stored.stringValue()));
    }
    if (!area.stretch)
        return;
    // A area.stretch with a coefficient that is no number or far beyond any drawing is none.
    const platform::AffineTransformStruct m = area.stretch->transformStruct();
    for (const double v : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY})
        if (!(std::fabs(v) <= vld_stored::kMaxStoredCoordinate)) {
            area.stretch.reset();
            vld_stored::noteRepair();
            return;
        }
}
