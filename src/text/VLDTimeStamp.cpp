#include "text/VLDTimeStamp.h"

#include "text/LoadedTextHooks.h"

#include "foundation/VLDLocalization.h"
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

PlistValue VLDTimeStamp::propertyListRepresentation() const {
    PlistValue list = VLDLoadedText::propertyListRepresentation();
    if (platform::PlistDictionary* dictionary = list.mutableDictionary(); dictionary && date) {
        const std::string text = storedTimeStampString(*date);
        if (!text.empty())
            dictionary->set(platform::PlistKey::constant(kTimeStampDateKey), PlistValue::string(text));
    }
    return list;
}

void VLDTimeStamp::loadPropertyListRepresentation(const PlistValue& list) {
    date.reset();
    if (const PlistValue stored = list[kTimeStampDateKey]; stored.isString())
        date = storedTimeStampFromString(stored.stringValue());
    VLDLoadedText::loadPropertyListRepresentation(list);
}
