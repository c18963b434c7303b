/*
 * Adds the page total to the page stamp's text, taken from the document hooks.
 */
#include "text/PageNofNStamp.h"

#include "text/LoadedTextHooks.h"

#include "foundation/VLDLocalization.h"

std::string PageNofNStamp::typeNameForMenu() {
    return localizedAppString("Page N-Of-N Stamp");
}

platform::Ref<VLDGraphic> PageNofNStamp::makeGraphicOfSameClass() const {
    return platform::make<PageNofNStamp>();
}

std::optional<std::string> PageNofNStamp::suffixLoadedText() {
    LoadedTextHooks* hooks = documentHooks();
    // Without hooks the suffix is " of 1", and graphicDocument() is dereferenced only when hooks
    // are there.
    const std::int64_t pages = hooks ? hooks->numberOfPagesWithGraphics(*graphicDocument()) : 1;
    return " of " + std::to_string(pages);
}
