/*
 * Converts a text attribute dictionary to a property list entry for the archive store, reads it
 * back, and decides when two such values count as equal. A value starts from a platform
 * dictionary, or empty and filled by loading. The paragraph, shadow and font live in members
 * beside the dictionary; the writer takes these three from the members and the rest from the
 * dictionary, so a change to one side does not reach the other. The key tables at the top give
 * writer and reader the same names.
 */
#include "foundation/VLDTextAttributes.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDFont.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDNumberStrings.h"
#include "platform/ParagraphStyle.h"
#include "platform/Shadow.h"

#include <cmath>

namespace pf = platform;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr int kArchivePrecision = 12;
// Offsets, kerns and factors this small do not show; they are not stored.
constexpr double kNegligibleAttributeValue = 0.002;
// Stored values closer than this are the same value.
constexpr double kAttributeMatchTolerance = 0.005;
// Tab interval of text read back.
constexpr double kDefaultTabInterval = 36;
constexpr double kFirstDefaultTab = 36;
constexpr double kSecondDefaultTab = 72;
// Ligature settings that differ from the default and are stored.
constexpr std::int64_t kNoLigatures = 0;
constexpr std::int64_t kAllLigatures = 2;
constexpr std::int64_t kDefaultLigatures = 1;

// Pairs a key of the stored entry with the platform attribute it holds.
struct KeyedAttribute {
    std::string_view key;
    std::string_view attribute;
};

constexpr KeyedAttribute kColorKeys[] = {
    {"ForeColor", pf::kForegroundColorAttributeName},
    {"BackColor", pf::kBackgroundColorAttributeName},
    {"StrokeColor", pf::kStrokeColorAttributeName},
    {"UnderlineColor", pf::kUnderlineColorAttributeName},
    {"StrikeColor", pf::kStrikethroughColorAttributeName},
};
constexpr KeyedAttribute kUnderlineKey = {"Underline", pf::kUnderlineStyleAttributeName};
constexpr KeyedAttribute kSuperscriptKey = {"Superscript", pf::kSuperscriptAttributeName};
constexpr KeyedAttribute kLigatureKey = {"Ligature", pf::kLigatureAttributeName};
constexpr KeyedAttribute kStrikeKey = {"Strike", pf::kStrikethroughStyleAttributeName};
// The reader treats all four alike; the writer does not, since 0 is worth storing for the ligature
// but not for the others.
constexpr KeyedAttribute kIntegerKeys[] = {kUnderlineKey, kSuperscriptKey, kLigatureKey, kStrikeKey};
constexpr KeyedAttribute kBaselineKey = {"Baseline", pf::kBaselineOffsetAttributeName};
constexpr KeyedAttribute kKernKey = {"Kern", pf::kKernAttributeName};
constexpr KeyedAttribute kStrokeKey = {"Stroke", pf::kStrokeWidthAttributeName};
constexpr KeyedAttribute kObliqueKey = {"Oblique", pf::kObliquenessAttributeName};
constexpr KeyedAttribute kExpandKey = {"Expand", pf::kExpansionAttributeName};
// Also drives targetMatches, so a real attribute added here is read and compared at once but still
// needs its own setReal call to be written.
constexpr KeyedAttribute kRealKeys[] = {kBaselineKey, kKernKey, kStrokeKey, kObliqueKey, kExpandKey};

constexpr std::string_view kParagraphKey = "Paragraph";
constexpr std::string_view kShadowKey = "Shadow";
constexpr std::string_view kFontKey = "Font";

// A missing attribute reads as 0, the same as one set to 0. Where the two differ in meaning, as
// for the ligature, callers test contains first.
std::int64_t integerOf(const pf::TextAttributes& a, std::string_view name) {
    const pf::AttributeValue* v = a.find(name);
    return v ? v->integer() : 0;
}
double realOf(const pf::TextAttributes& a, std::string_view name) {
    const pf::AttributeValue* v = a.find(name);
    return v ? v->number() : 0;
}
Ref<const pf::Color> colorOf(const pf::TextAttributes& a, std::string_view name) {
    return a.color(name);
}

// A negative value goes through as its unsigned 64-bit pattern: superscript -1 is handed on as
// 18446744073709551615, and the reader casts back to int64_t.
void setHex(PlistDictionary& entry, std::string_view key, std::int64_t value) {
    entry.set(std::string(key), PlistValue::string(hexStringFromInteger(static_cast<std::uint64_t>(value))));
}

} // namespace

const std::vector<pf::TextTab>& defaultTextTabStops() {
    static const std::vector<pf::TextTab> stops = {{pf::TextTabType::leftTab, kFirstDefaultTab, {}},
                                                   {pf::TextTabType::leftTab, kSecondDefaultTab, {}}};
    return stops;
}

VLDTextAttributes::VLDTextAttributes(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {}

// Copies the whole dictionary, then derives the three members from it; one that the source lacks
// stays null, and its key is later left out.
VLDTextAttributes::VLDTextAttributes(OwnedByRef owned, const pf::TextAttributes& source)
    : VLDArchiveStoreTargetO(owned), attributes(source) {
    if (Ref<const pf::ParagraphStyle> style = source.paragraphStyle()) {
        paragraph = makeArchiveTarget<VLDParagraph>();
        paragraph->loadFromNSParagraphStyle(*style);
    }
    if (Ref<const pf::Shadow> sourceShadow = source.shadow()) {
        // The member holds a const shadow, so the values are read into a mutable one first and the
        // kept shadow is obtained from that.
        Ref<VLDMutableShadow> loaded = pf::make<VLDMutableShadow>();
        loaded->loadFromNSShadow(*sourceShadow);
        shadow = VLDShadow::withShadow(*loaded);
    }
    if (Ref<const pf::Font> sourceFont = source.font())
        font = makeArchiveTarget<VLDFont>(sourceFont.get());
}

VLDTextAttributes::~VLDTextAttributes() = default;

void VLDTextAttributes::setVLDParagraph(Ref<VLDParagraph> value) {
    paragraph = std::move(value);
}

void VLDTextAttributes::setVLDShadow(Ref<const VLDShadow> value) {
    shadow = std::move(value);
}

void VLDTextAttributes::setVLDFont(Ref<VLDFont> value) {
    font = std::move(value);
}

// Written and read by hand rather than from a field table: attributes already in the store are written as
// their reference in place of the list, and the members are entries of a text attribute dictionary, not
// fields of the value, some written only when they differ from the text's defaults.
PlistValue VLDTextAttributes::propertyListRepresentation() const {
    // Asked first: when a reference comes back, the entry is not built and the paragraph, shadow
    // and font are not written again.
    PlistValue reference = archiveMatchIndex();
    if (!reference.isNull())
        return reference;
    PlistDictionary entry;
    // The paragraph, shadow and font are kept once too: this entry holds their references.
    if (paragraph) {
        // The store is lent for this one call, so that the paragraph can answer with a reference
        // into it, and is cleared right after. The font below follows the same three steps.
        paragraph->setArchiveStoreRef(archiveStoreRef());
        entry.set(platform::PlistKey::constant(kParagraphKey), paragraph->propertyListRepresentation());
        paragraph->setArchiveStoreRef(nullptr);
    }
    // The shadow is const, so no store can be set on it; the store goes in as an argument instead.
    if (shadow) {
        // A store that refuses the value gives nothing, and the key is left out.
        PlistValue stored = shadow->propertyListRepresentationWithArchiveStore(archiveStoreRef());
        if (!stored.isNull())
            entry.set(platform::PlistKey::constant(kShadowKey), std::move(stored));
    }
    if (font) {
        font->setArchiveStoreRef(archiveStoreRef());
        entry.set(platform::PlistKey::constant(kFontKey), font->propertyListRepresentation());
        font->setArchiveStoreRef(nullptr);
    }
    for (const KeyedAttribute& k : kColorKeys) {
        const Ref<const pf::Color> color = colorOf(attributes, k.attribute);
        if (!color)
            continue;
        PlistValue list = colorToCompactPropertyList(color.get());
        if (!list.isNull())
            entry.set(std::string(k.key), std::move(list));
    }
    for (const KeyedAttribute& k : {kUnderlineKey, kSuperscriptKey}) {
        // 0 needs no key: with the key missing, integerOf answers 0 again after loading.
        if (const std::int64_t value = integerOf(attributes, k.attribute); value != 0)
            setHex(entry, k.key, value);
    }
    // Only a ligature setting that was made is stored: a missing one means the default.
    if (attributes.contains(kLigatureKey.attribute)) {
        // Here 0 must be written, unlike above, because a missing key stands for 1.
        const std::int64_t ligature = integerOf(attributes, kLigatureKey.attribute);
        if (ligature == kNoLigatures || ligature == kAllLigatures)
            setHex(entry, kLigatureKey.key, ligature);
    }
    auto setReal = [&](const KeyedAttribute& k) {
        // The size test ignores the sign, so -0.5 is kept, and it is strict, so 0.002 itself is
        // dropped. NaN fails the first test and infinity the second.
        const double value = realOf(attributes, k.attribute);
        if (std::fabs(value) > kNegligibleAttributeValue && std::isfinite(value))
            entry.set(std::string(k.key),
                      PlistValue::string(decimalStringWithPrecision(kArchivePrecision, value)));
    };
    setReal(kBaselineKey);
    setReal(kKernKey);
    setReal(kStrokeKey);
    if (const std::int64_t strike = integerOf(attributes, kStrikeKey.attribute); strike != 0)
        setHex(entry, kStrikeKey.key, strike);
    setReal(kObliqueKey);
    setReal(kExpandKey);
    return storePropertyList(std::move(entry));
}

void VLDTextAttributes::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue resolved = resolveDictionary(reference);
    // Collected apart and moved over the old attributes at the end, so that nothing from an
    // earlier load survives. The members are reset for the same reason when their keys are
    // missing.
    pf::TextAttributes loaded;

    const PlistValue paragraphList = resolved[kParagraphKey];
    if (!paragraphList.isNull()) {
        paragraph = makeArchiveTarget<VLDParagraph>();
        paragraph->setArchiveStoreRef(archiveStoreRef());
        paragraph->loadPropertyListRepresentation(paragraphList);
        paragraph->setArchiveStoreRef(nullptr);
        auto style = pf::make<pf::MutableParagraphStyle>();
        paragraph->loadNSParagraphStyle(*style);
        // Set after the paragraph has filled the style, so these tabs replace whatever it put
        // there: stops at 36 and 72, then an interval of 36.
        style->setDefaultTabInterval(kDefaultTabInterval);
        style->setTabStops(defaultTextTabStops());
        loaded.set(pf::kParagraphStyleAttributeName, Ref<const pf::ParagraphStyle>(std::move(style)));
    } else {
        paragraph = nullptr;
    }

    // An index string names the one shared value read with the drawing; a dictionary is the value itself.
    shadow = attributeValueFromPropertyValue<VLDShadow>(resolved[kShadowKey], archiveStoreRef());
    if (shadow)
        loaded.set(pf::kShadowAttributeName, Ref<const pf::Shadow>(shadow->bitmapShadow()));

    const PlistValue fontList = resolved[kFontKey];
    if (!fontList.isNull()) {
        font = makeArchiveTarget<VLDFont>();
        font->setArchiveStoreRef(archiveStoreRef());
        font->loadPropertyListRepresentation(fontList);
        font->setArchiveStoreRef(nullptr);
        // Without a platform font the attribute stays out, but the font member is kept and would
        // still be written.
        if (Ref<const pf::Font> platformFont = font->nsFont())
            loaded.set(pf::kFontAttributeName, std::move(platformFont));
    } else {
        font = nullptr;
    }

    for (const KeyedAttribute& k : kColorKeys) {
        const PlistValue list = resolved[k.key];
        if (list.isNull())
            continue;
        if (Ref<const pf::Color> color = colorFromPropertyList(list))
            loaded.set(k.attribute, std::move(color));
    }
    for (const KeyedAttribute& k : kIntegerKeys) {
        const PlistValue text = resolved[k.key];
        // A value that is not a string is skipped. A stored ligature of 0 is set as 0, since its
        // presence alone tells it from the default.
        if (text.isString())
            loaded.set(k.attribute, static_cast<std::int64_t>(integerFromHexString(text.stringValue())));
    }
    for (const KeyedAttribute& k : kRealKeys) {
        const PlistValue text = resolved[k.key];
        if (!text.isString())
            continue;
        const double value = text.doubleValue();
        if (std::isfinite(value))
            loaded.set(k.attribute, value);
    }
    attributes = std::move(loaded);
}

bool VLDTextAttributes::targetMatches(const VLDArchiveHash& other) const {
    // The argument can be of another stored class; the cast then gives null and the two do not
    // match.
    const auto* that = dynamic_cast<const VLDTextAttributes*>(&other);
    if (!that)
        return false;
    if (that == this)
        return true;
    const pf::TextAttributes& a = attributes;
    const pf::TextAttributes& b = that->attributes;
    // These three colours have no style that switches them off, so they are compared in every
    // case.
    for (std::string_view name : {pf::kForegroundColorAttributeName, pf::kBackgroundColorAttributeName,
                                  pf::kStrokeColorAttributeName}) {
        if (!colorsAreEqual(colorOf(a, name).get(), colorOf(b, name).get()))
            return false;
    }
    const std::pair<std::string_view, std::string_view> styled[] = {
        {pf::kUnderlineStyleAttributeName, pf::kUnderlineColorAttributeName},
        {pf::kStrikethroughStyleAttributeName, pf::kStrikethroughColorAttributeName},
    };
    for (const auto& [style, color] : styled) {
        // The colour of a line counts only when its style is non-zero: two values without
        // underline match even if one has a red underline colour and the other a blue one.
        const std::int64_t value = integerOf(a, style);
        if (value != integerOf(b, style))
            return false;
        if (value != 0 && !colorsAreEqual(colorOf(a, color).get(), colorOf(b, color).get()))
            return false;
    }
    if (integerOf(a, pf::kSuperscriptAttributeName) != integerOf(b, pf::kSuperscriptAttributeName))
        return false;
    // A missing ligature setting is the default, which is stored by leaving the key out.
    auto ligature = [](const pf::TextAttributes& t) {
        // Absent and 1 therefore match, while 0 and 2 match only themselves.
        return t.contains(pf::kLigatureAttributeName) ? integerOf(t, pf::kLigatureAttributeName)
                                                      : kDefaultLigatures;
    };
    if (ligature(a) != ligature(b))
        return false;
    for (const KeyedAttribute& k : kRealKeys) {
        // The tolerance of 0.005 exceeds the 0.002 the writer drops, so a kern of 0.002 that reads
        // back as 0 still matches. The negated <= makes a NaN difference a mismatch; a plain >
        // would let it pass.
        if (!(std::fabs(realOf(a, k.attribute) - realOf(b, k.attribute)) <= kAttributeMatchTolerance))
            return false;
    }
    // Presence is compared first, so the other side is known to exist when it is dereferenced. The
    // shadow and font tests rely on the same order.
    if (static_cast<bool>(paragraph) != static_cast<bool>(that->paragraph) ||
        (paragraph && !paragraph->targetMatches(*that->paragraph)))
        return false;
    if (static_cast<bool>(shadow) != static_cast<bool>(that->shadow) ||
        (shadow && !shadow->targetMatches(*that->shadow)))
        return false;
    if (static_cast<bool>(font) != static_cast<bool>(that->font) ||
        (font && !font->targetMatches(*that->font)))
        return false;
    return true;
}
