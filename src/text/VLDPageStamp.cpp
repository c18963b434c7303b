/*
 * Builds the stamp's text from a fixed localized prefix and the number of the page under the
 * origin of hiddenBounds(), which the document supplies.
 */
#include "text/VLDPageStamp.h"

#include "foundation/VLDLocalization.h"
#include "model/GraphicDocument.h"

std::string VLDPageStamp::typeNameForMenu() {
    return localizedAppString("Page Stamp");
}

platform::Ref<VLDGraphic> VLDPageStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDPageStamp>();
}

void VLDPageStamp::didMoveWithVector(platform::Point vector) {
    VLDLoadedText::didMoveWithVector(vector);
    // The new position may lie on another page, so the text is rebuilt once the base class has
    // handled the move.
    reloadText();
}

std::optional<std::string> VLDPageStamp::prefixLoadedText() {
    return localizedAppString("Page: ");
}

std::optional<std::string> VLDPageStamp::coreLoadedText() {
    // Outside a drawing there is only one page.
    const GraphicDocument* document = graphicDocument();
    const std::int64_t page = document ? document->pageNumberOfPoint(hiddenBounds().origin) : 1;
    return std::to_string(page);
}
