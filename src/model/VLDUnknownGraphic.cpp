#include "model/VLDUnknownGraphic.h"

#include "model/GraphicAttributeReferences.h"

#include "foundation/VLDLocalization.h"

#include "platform/TextCompare.h"

using platform::PlistValue;
using platform::Ref;

std::string VLDUnknownGraphic::unknownDescriptionWithDictionary(const PlistValue& list) {
    const PlistValue className = list["Class"];
    if (className.isString() && platform::equalsIgnoringCase(className.stringValue(), "pict"))
        return localizedAppString(
            "PICT graphic format no longer supported. Check the Velonmar web site for a "
            "legacy version of Velonmar.");
    const std::string named = className.isString() ? std::string(className.stringValue())
                                                   : localizedAppString("Unknown MacDraw Graphic Type.");
    return formatWithObjects(localizedAppString("%@ is present in this file, but is not understood by this "
                                                "version of Velonmar.  The file was probably created by a "
                                                "newer version, or perhaps another software application."),
                             {named});
}

PlistValue VLDUnknownGraphic::propertyListRepresentation() const {
    return source;
}

void VLDUnknownGraphic::loadPropertyListRepresentation(const PlistValue& list) {
    notice = unknownDescriptionWithDictionary(list);
    VLDGraphic::loadPropertyListRepresentation(list);
    source = list;
    if (VLDArchiveStore* store = archiveStoreRef())
        replaceStoredAttributeReferences(source.mutableDictionary(), store);
}

Ref<VLDGraphic> VLDUnknownGraphic::copy() const {
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    auto& placeholder = static_cast<VLDUnknownGraphic&>(*copied);
    placeholder.source = source;
    placeholder.notice = notice;
    return copied;
}

Ref<VLDGraphic> VLDUnknownGraphic::makeGraphicOfSameClass() const {
    return platform::make<VLDUnknownGraphic>();
}
