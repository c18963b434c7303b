/*
 * Answers the text questions for a graphic that holds no text of its own: null for the contents,
 * the font, the paragraph and the tabs, while the tab target is asked of the owning graphic.
 */
#include "model/VLDGraphicText.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"
#include "model/VLDGraphic.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"

using platform::Ref;

// VLDGraphic is the one class built on this interface.
const VLDGraphic& VLDGraphicText::ownerGraphic() const {
    // A second class derived from this interface would make the downcast undefined behaviour.
    return static_cast<const VLDGraphic&>(*this);
}

Ref<const platform::AttributedString> VLDGraphicText::vldContents() const {
    return nullptr;
}

Ref<const platform::AttributedString> VLDGraphicText::mirrorTextContent() const {
    return nullptr;
}

Ref<const platform::Font> VLDGraphicText::selectionFont() const {
    return nullptr;
}

VLDGraphic* VLDGraphicText::tabTarget() const {
    return ownerGraphic().textContained();
}

Ref<VLDParagraph> VLDGraphicText::graphicParagraph() {
    return nullptr;
}

Ref<VLDTabs> VLDGraphicText::graphicTabs() {
    return nullptr;
}
