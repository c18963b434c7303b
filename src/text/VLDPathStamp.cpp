/*
 * Supplies a localized prefix and, through the document's hooks, the file path that follows it.
 */
#include "text/VLDPathStamp.h"

#include "text/LoadedTextHooks.h"

#include "foundation/VLDLocalization.h"

std::string VLDPathStamp::typeNameForMenu() {
    return localizedAppString("Path Stamp");
}

platform::Ref<VLDGraphic> VLDPathStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDPathStamp>();
}

std::optional<std::string> VLDPathStamp::prefixLoadedText() {
    return localizedAppString("Path: ");
}

std::optional<std::string> VLDPathStamp::coreLoadedText() {
    LoadedTextHooks* hooks = documentHooks();
    // The document is dereferenced only when hooks exist, so this relies on documentHooks() being
    // null without a document.
    return hooks ? hooks->documentFilePath(*graphicDocument()) : std::nullopt;
}
