// The named ruler styles file ("RulerStyles.plist"): whatever it holds reads as a list of named styles,
// each of which writes a form that reads back to itself.
#include "FuzzTarget.h"

#include "panels/VLDRulerPanel.h"
#include "window/VLDRulerStyle.h"

VELONMAR_FUZZ_TARGET(ruler_styles) {
    for (const platform::Ref<VLDRulerStyle>& style : VLDRulerPanel::namedRulerStylesFromData(data)) {
        fuzz::check(style->nameRulerStyle() && !style->nameRulerStyle()->empty(),
                    "every style read has a name");
        const platform::PlistValue written = style->propertyListRepresentation();
        const platform::Ref<VLDRulerStyle> back = VLDRulerStyle::initDefaultDefault();
        back->loadPropertyListRepresentation(written);
        fuzz::check(back->propertyListRepresentation() == written, "a named style read back writes the same");
    }
}
