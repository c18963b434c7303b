/*
 * Turns the drawing's version texts into a flat property list array, and puts such an array back
 * onto the graphics it finds by tag.
 */
#include "document/VLDDocumentVersionStrings.h"

#include "document/VLDDocument.h"
#include "text/VLDVersionString.h"

using platform::PlistValue;
using platform::Ref;

PlistValue documentIDVersionStringPairs(const VLDDocument& document) {
    PlistValue pairs;
    for (const Ref<VLDGraphic>& graphic :
         document.layerGraphics().graphicsForAllInstantiatedLayersIncludeGuides(true)) {
        const auto* version = dynamic_cast<const VLDVersionString*>(graphic.get());
        if (!version)
            continue;
        if (pairs.isNull())
            pairs = PlistValue::array();
        pairs.append(PlistValue::string(version->versionStr()));
        pairs.append(PlistValue::string(version->graphicTagString()));
    }
    return pairs;
}

void readVersionKeysWithArray(VLDDocument& document, const PlistValue& pairs) {
    if (!pairs.isArray())
        return;
    // Testing i + 1 keeps the tag in range: with 5 entries the loop runs for 0 and 2 and leaves
    // entry 4 alone.
    for (std::size_t i = 0; i + 1 < pairs.count(); i += 2) {
        const PlistValue& text = pairs.at(i);
        const PlistValue& tag = pairs.at(i + 1);
        if (!text.isString() || !tag.isString())
            continue;
        // A tag that no graphic has, or that belongs to another kind of graphic, gives null here
        // and the pair is passed over.
        if (auto* version = dynamic_cast<VLDVersionString*>(
                document.graphicWithTagString(std::string(tag.stringValue()))))
            version->setVersionStr(std::string(text.stringValue()));
    }
}
