/*
 * Gives the date stamps what they share: a time format to write with, a date written in it, and an
 * optional fixed date that survives copying and storing. useTimeFormat decides the format, and
 * titlePrefix and formattedDate both ask it, so a stamp's title and its date follow the same
 * choice. The fixed date goes to and from the property list through one field table, which
 * writing, reading and the key check all use.
 */
#include "text/VLDTimeStamp.h"

#include "text/LoadedTextHooks.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "foundation/VLDStoredTimeStamp.h"
#include "foundation/VLDTimeFormat.h"

#include "platform/DateFormatter.h"

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kTimeStampDateKey = "TimeStampDate";

} // namespace

std::string VLDTimeStamp::typeNameForMenu() {
    return localizedAppString("Time Stamp");
}

Ref<VLDGraphic> VLDTimeStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDTimeStamp>();
}

// The base copy knows nothing of date, so it is carried over here. The cast needs the base to
// answer a VLDTimeStamp or a class derived from it.
Ref<VLDGraphic> VLDTimeStamp::copy() const {
    Ref<VLDGraphic> copied = VLDLoadedText::copy();
    static_cast<VLDTimeStamp&>(*copied).date = date;
    return copied;
}

Ref<VLDGraphic> VLDTimeStamp::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDLoadedText::copyIncludingConnections();
    static_cast<VLDTimeStamp&>(*copied).date = date;
    return copied;
}

// Never null: without hooks, or when they have no format for the document, the stamp falls through
// to one default format, built on first use and shared by all stamps.
Ref<const VLDTimeFormat> VLDTimeStamp::useTimeFormat() const {
    if (vldTimeFormat())
        return vldTimeFormat();
    if (LoadedTextHooks* hooks = documentHooks())
        if (Ref<const VLDTimeFormat> format = hooks->documentTimeFormat(*graphicDocument()))
            return format;
    static const Ref<const VLDTimeFormat> fallback = platform::make<VLDTimeFormat>();
    return fallback;
}

void VLDTimeStamp::loadTimeFormat(const VLDTimeFormat& format) {
    setVLDTimeFormat(format.copy());
}

std::string VLDTimeStamp::titlePrefix(const std::string& menuName) const {
    return useTimeFormat()->includeTitleTimeFormat() ? menuName + ": " : std::string();
}

std::string VLDTimeStamp::formattedDate(platform::Date value) const {
    // Stamps are written before every drawing: the environment's names are read once, not each time.
    static const platform::DateFormatter formatter;
    return useTimeFormat()->formatedTime(value, formatter);
}

std::span<const VLDStoredField<VLDTimeStamp>> VLDTimeStamp::storedFields() {
    using Field = VLDStoredField<VLDTimeStamp>;
    // The date as a stamp text; a missing or unreadable one is no date.
    static constexpr Field table[] = {
        Field::custom(
            kTimeStampDateKey,
            [](const VLDTimeStamp& stamp, platform::PlistDictionary& list, std::string_view key) {
                if (!stamp.date)
                    return;
                // A date that gives no text is left out, so the list never holds an empty entry
                // under this key.
                if (std::string text = storedTimeStampString(*stamp.date); !text.empty())
                    list.set(std::string(key), PlistValue::string(std::move(text)));
            },
            [](VLDTimeStamp& stamp, const PlistValue& list, std::string_view key) {
                // Cleared first, so that loading a list without the key also removes a date the
                // stamp held before.
                stamp.date.reset();
                if (const PlistValue stored = list[key]; stored.isString())
                    stamp.date = storedTimeStampFromString(stored.stringValue());
            }),
    };
    // The span points into the static table and so stays valid after the return.
    return table;
}

bool VLDTimeStamp::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDTimeStamp>(storedFields(), key) || VLDLoadedText::readsStoredKey(key);
}

PlistValue VLDTimeStamp::propertyListRepresentation() const {
    PlistValue list = VLDLoadedText::propertyListRepresentation();
    if (platform::PlistDictionary* dictionary = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *dictionary);
    return list;
}

void VLDTimeStamp::loadPropertyListRepresentation(const PlistValue& list) {
    // Before the text, which the date fills in.
    readStoredFields(storedFields(), list, *this);
    VLDLoadedText::loadPropertyListRepresentation(list);
}
