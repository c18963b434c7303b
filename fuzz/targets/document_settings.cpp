// The page layout, print settings, document properties, toolbar choices, display details, selection
// pin and duplicate-array settings a drawing stores, and the
// application's named preference sets and default text bubble. Each reader
// takes the whole list and each of its entries (as a drawing's dictionary holds them); what it reads
// settles into a list that reads back the same. No printing system is installed, so print settings resolve on
// their own.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "app/VLDPrefList.h"
#include "attributes/VLDGridRef.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDDupArrayValues.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDProperties.h"
#include "platform/PropertyListSerialization.h"
#include "preferences/VLDTxtBubblesPrefController.h"
#include "text/VLDOvalTextBubble.h"
#include "window/VLDToolbarButtonPairs.h"

using namespace platform;

namespace {

// A missing key keeps the value a fresh object has, so a list settles after two rounds: what the
// second round writes reads back the same.
template <typename Round> void checkSettles(const PlistValue& list, Round round, const char* what) {
    const PlistValue settled = round(round(list));
    fuzz::check(fuzz::sameValue(round(settled), settled), what);
}

PlistValue pagesRound(const PlistValue& list) {
    const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    spec->loadPropertyListRepresentation(list);
    return spec->propertyListRepresentation();
}

PlistValue printRound(const PlistValue& list) {
    const Ref<VLDPrintInfo> info = VLDPrintInfo::initDefaultDefault();
    info->loadPropertyListRepresentation(list);
    info->pageSize();
    info->nsPrintInfo();
    return info->propertyListRepresentation();
}

PlistValue propertiesRound(const PlistValue& list) {
    const Ref<VLDProperties> properties = VLDProperties::withPlainDefaults();
    properties->loadPropertyListRepresentation(list);
    properties->anyPropertiesPresent();
    return properties->propertyListRepresentation();
}

// The remembered toolbar choices keep their well-formed pairs, which read back the same.
PlistValue toolbarPairsRound(const PlistValue& list) {
    return VLDToolbarButtonPairs::fromPropertyList(list).propertyListRepresentation();
}

// A drawing's display details and selection pin, as the document reads them from its dictionary.
PlistValue drawingDetailsRound(const PlistValue& list) {
    const Ref<VLDDocument> document = make<VLDDocument>();
    loadPrimaryProperties(*document, list);
    PlistDictionary written;
    written.set("VLDDisplayGraphicDetails", document->displayDetails()->propertyListRepresentation());
    const std::optional<std::string> pin =
        VLDGridRef::nameFromGridRefPosition(document->pinGridRefPosition(), false);
    fuzz::check(pin.has_value(), "a drawing keeps a pin with a name");
    written.set("PinPosition", PlistValue::string(pin.value_or("")));
    return PlistValue::dictionary(std::move(written));
}

// The duplicate-array settings a drawing carries, as the document reads them from its dictionary.
PlistValue drawingDupArrayRound(const PlistValue& list) {
    const Ref<VLDDocument> document = make<VLDDocument>();
    loadControllerProperties(*document, list);
    PlistDictionary written;
    written.set(kDupArrayDocumentKey, document->dupArrayValues().propertyListRepresentation());
    return PlistValue::dictionary(std::move(written));
}

// A stored default bubble is held to its limits before any bubble reads it; the named sets keep only
// entries of the right form.
void readApplicationDefaults(const PlistValue& list) {
    const PlistValue bubble = VLDTxtBubblesPrefController::sanitizedTxtBubbleProperties(list);
    if (bubble.isDictionary()) {
        const Ref<VLDOvalTextBubble> sample = make<VLDOvalTextBubble>();
        sample->loadPropertyListRepresentation(bubble);
        sample->propertyListRepresentation();
    }
    for (const PlistValue& entry : VLDPrefList::wellFormedEntries(list))
        fuzz::check(entry[VLDPrefList::kDictionaryKey].isDictionary(),
                    "a named set's entry has its dictionary");
}

void readSettingsEveryWay(const PlistValue& list) {
    readApplicationDefaults(list);
    checkSettles(list, toolbarPairsRound, "toolbar choices are read back the same");
    checkSettles(list, pagesRound, "a page layout is read back the same");
    checkSettles(list, printRound, "print settings are read back the same");
    checkSettles(list, propertiesRound, "document properties are read back the same");
    if (list.isDictionary())
        checkSettles(list, drawingDetailsRound, "display details and pin are read back the same");
    if (list.isDictionary())
        checkSettles(list, drawingDupArrayRound,
                     "a drawing's duplicate-array settings are read back the same");
}

} // namespace

VELONMAR_FUZZ_TARGET(document_settings) {
    PlistValue list;
    if (!PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        return;
    readSettingsEveryWay(list);
    if (const PlistDictionary* entries = list.asDictionary())
        for (const auto& entry : *entries)
            readSettingsEveryWay(entry.second);
}
