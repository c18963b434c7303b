// Property lists in either stored form: whatever reads must write in both forms and read back the same.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "platform/PropertyListSerialization.h"

using namespace platform;

VELONMAR_FUZZ_TARGET(property_list) {
    PlistValue value;
    PropertyListFormat format{};
    if (!PropertyListSerialization::propertyListFromData(data, &value, &format, nullptr))
        return;

    // The binary form holds every value exactly.
    PlistData binary;
    fuzz::check(
        PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::binary, &binary, nullptr),
        "a property list that was read writes in binary");
    PlistValue back;
    PropertyListFormat backFormat{};
    fuzz::check(PropertyListSerialization::propertyListFromData(binary, &back, &backFormat, nullptr),
                "the binary form written reads back");
    fuzz::check(backFormat == PropertyListFormat::binary, "the binary form reads as binary");
    fuzz::check(fuzz::sameValue(value, back), "the binary form reads back the same value");

    // The XML form keeps dates to the second; a value it cannot hold at all may be refused.
    PlistData xml;
    if (!PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::xml, &xml, nullptr))
        return;
    fuzz::check(PropertyListSerialization::propertyListFromData(xml, &back, &backFormat, nullptr),
                "the XML form written reads back");
    fuzz::check(fuzz::sameValue(value, back, true), "the XML form reads back the same value");
}
