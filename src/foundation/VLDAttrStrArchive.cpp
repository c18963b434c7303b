/*
 * Converts attributed strings to property lists and back, as one full text plus attribute runs
 * whose attributes pass through a short-lived VLDTextAttributes. Reading tries the single run
 * first, then the range and reference pairs, then plain text, so a non-empty "String" yields a
 * string whatever state its runs are in. The free functions wrap this for whole strings: the
 * writers set no store, and both data readers decode their bytes to a list and then go through
 * attributedStringFromList.
 */
#include "foundation/VLDAttrStrArchive.h"

#include "foundation/VLDAttributeRuns.h"
#include "foundation/VLDProgramFonts.h"
#include "foundation/VLDRange.h"
#include "foundation/VLDTextAttributes.h"
#include "platform/ArchiveStream.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/PropertyListSerialization.h"

namespace pf = platform;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kStringKey = "String";
constexpr std::string_view kTextAttributeKey = "TextAttribute";
constexpr std::string_view kTextAttributesKey = "TextAttributes";
// The size of the default font given to text stored without attributes.
constexpr double kPlainTextFontSize = 12;

PlistValue storedAttributes(const pf::TextAttributes& attributes, VLDArchiveStore* store) {
    auto wrapper = makeArchiveTarget<VLDTextAttributes>(attributes);
    wrapper->setArchiveStoreRef(store);
    PlistValue reference = wrapper->propertyListRepresentation();
    // The store may hold the wrapper for the rest of its pass, so the unowned pointer is cleared
    // as soon as the reference is made.
    wrapper->setArchiveStoreRef(nullptr);
    return reference;
}

pf::TextAttributes loadedAttributes(const PlistValue& reference, VLDArchiveStore* store) {
    auto wrapper = makeArchiveTarget<VLDTextAttributes>();
    // The store has to be set before loading, because an index string can be resolved only through
    // it.
    wrapper->setArchiveStoreRef(store);
    wrapper->loadPropertyListRepresentation(reference);
    wrapper->setArchiveStoreRef(nullptr);
    return wrapper->nsAttributes();
}

pf::TextAttributes plainTextAttributes() {
    pf::TextAttributes attributes;
    // If no font comes back, the attributes stay empty and the text is kept without a font.
    if (Ref<const pf::Font> font = pf::FontManager::convertFontToSize(defaultFont(), kPlainTextFontSize))
        attributes.set(pf::kFontAttributeName, std::move(font));
    return attributes;
}

} // namespace

// Written and read by hand rather than from a field table: the attribute runs of the text are written under
// one key for a single run and as range and reference pairs under another for several.
PlistValue VLDAttrStrArchive::propertyListRepresentation() const {
    PlistDictionary result;
    // The empty dictionary has no "String", so it loads back as a null string.
    if (!string)
        return PlistValue::dictionary(std::move(result));
    const std::vector<VLDAttributeRun> runs =
        attributeRunsInRange(*string, pf::makeRange(0, string->length()));
    // A single run covers the whole text, so no range is written with it.
    if (runs.size() == 1) {
        PlistValue reference = storedAttributes(runs.front().attributes, archiveStore);
        if (!reference.isNull())
            result.set(platform::PlistKey::constant(kTextAttributeKey), std::move(reference));
    } else if (runs.size() > 1) {
        pf::PlistArray pairs;
        for (const VLDAttributeRun& run : runs) {
            // Range and reference are both made before either is added, so a null one drops the
            // pair together and the array keeps ranges at even places, each followed by its
            // reference.
            PlistValue range = VLDRange(run.range).propertyListRepresentation();
            if (range.isNull())
                continue;
            PlistValue reference = storedAttributes(run.attributes, archiveStore);
            if (reference.isNull())
                continue;
            pairs.push_back(std::move(range));
            pairs.push_back(std::move(reference));
        }
        if (!pairs.empty())
            result.set(platform::PlistKey::constant(kTextAttributesKey), PlistValue::array(std::move(pairs)));
    }
    result.set(platform::PlistKey::constant(kStringKey), PlistValue::string(string->utf8String()));
    return PlistValue::dictionary(std::move(result));
}

void VLDAttrStrArchive::loadPropertyListRepresentation(const PlistValue& propertyList) {
    // Cleared first, so that a list without usable text leaves null rather than the string held
    // before.
    string = nullptr;
    const PlistValue text = propertyList[kStringKey];
    if (!text.isString() || text.stringValue().empty())
        return;
    // Ranges are applied to UTF-16 units, not to the stored UTF-8 bytes: "é" as one character
    // takes two bytes there but counts as one unit here.
    const std::u16string characters = pf::utf16FromUtf8(text.stringValue());

    const PlistValue single = propertyList[kTextAttributeKey];
    if (!single.isNull()) {
        string = pf::make<pf::AttributedString>(characters, loadedAttributes(single, archiveStore));
        return;
    }
    const PlistValue pairs = propertyList[kTextAttributesKey];
    if (pairs.isArray() && pairs.count() >= 2) {
        auto joined = pf::make<pf::MutableAttributedString>();
        bool anyPiece = false;
        // An odd last entry has no partner and is ignored: with five entries, the pairs at 0 and 2
        // are read.
        for (std::size_t i = 0; i + 1 < pairs.count(); i += 2) {
            VLDRange stored;
            stored.loadPropertyListRepresentation(pairs.at(i));
            // The length is compared with what remains after the location, so a huge stored value
            // cannot overflow a sum. In a text of 10 units, location 8 with length 3 is refused
            // because only 2 remain. The location is tested first, which keeps that subtraction
            // from going below zero.
            const pf::Range range = stored.range();
            // A damaged range loses its piece of text, never the whole string.
            if (range.length == 0 || !stored.hasLocation() || range.location > characters.size() ||
                range.length > characters.size() - range.location)
                continue;
            // The text is rebuilt from the pieces in array order, so units that no accepted range
            // covers do not appear in the result.
            const pf::AttributedString piece(characters.substr(range.location, range.length),
                                             loadedAttributes(pairs.at(i + 1), archiveStore));
            joined->appendAttributedString(piece);
            anyPiece = true;
        }
        // When every pair was refused, the empty joined string is dropped and the whole text is
        // used below.
        if (anyPiece) {
            string = std::move(joined);
            return;
        }
    }
    // No usable runs: the text is kept, in the font for new text.
    string = pf::make<pf::AttributedString>(characters, plainTextAttributes());
}

// A null text gives an empty dictionary here, which attributedStringFromList turns back into null.
PlistValue storelessAttributedStringList(const Ref<const pf::AttributedString>& text) {
    VLDAttrStrArchive archive;
    archive.setAttrStr(text);
    return archive.propertyListRepresentation();
}

std::optional<pf::PlistData> keyedAttributedStringData(const Ref<const pf::AttributedString>& text) {
    pf::PlistData data;
    // Only a failed serialization gives no data; a null text still encodes its empty dictionary.
    if (!pf::PropertyListSerialization::dataFromPropertyList(storelessAttributedStringList(text),
                                                             pf::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    return data;
}

// The store must be the one that the list's references index into, or null for a list written
// without a store. A dictionary without usable text also answers null.
Ref<const pf::AttributedString> attributedStringFromList(const PlistValue& list, VLDArchiveStore* store) {
    if (!list.isDictionary())
        return nullptr;
    VLDAttrStrArchive archive;
    archive.setArchiveStoreRef(store);
    archive.loadPropertyListRepresentation(list);
    return archive.attrStr();
}

Ref<const pf::AttributedString> attributedStringFromKeyedData(const PlistValue& stored) {
    const pf::PlistData* data = stored.asData();
    PlistValue list;
    if (!data || !pf::PropertyListSerialization::propertyListFromData(*data, &list, nullptr, nullptr))
        return nullptr;
    return attributedStringFromList(list, nullptr);
}

Ref<const pf::AttributedString> attributedStringFromArchivedData(const PlistValue& stored) {
    const pf::PlistData* data = stored.asData();
    PlistValue list;
    // Only the decoder differs from the keyed form; the decoded dictionary has the same keys and
    // is loaded the same way.
    if (!data || !pf::unarchiveValue(*data, &list, nullptr))
        return nullptr;
    return attributedStringFromList(list, nullptr);
}
