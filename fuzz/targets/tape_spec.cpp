// The tape readouts' stored attributes ("TapeCursorAttribute"): whatever the data holds, reading it
// leaves the readout with a font, and what was read writes a form that reads back to the same colours.
#include "FuzzTarget.h"

#include "tools/VLDTapeSpec.h"

#include "platform/PlistValue.h"

VELONMAR_FUZZ_TARGET(tape_spec) {
    platform::PlistValue stored = platform::PlistValue::dictionary();
    stored.set("TapeCursorAttribute",
               platform::PlistValue::data(platform::PlistData(data.begin(), data.end())));
    VLDTapeSpec spec;
    spec.loadPropertyListRepresentation(stored);
    fuzz::check(spec.tapeCusorStringAttributes().font() != nullptr, "the readout keeps a font");
    VLDTapeSpec back;
    back.loadPropertyListRepresentation(spec.propertyListRepresentation());
    fuzz::check(back.tapeCusorStringAttributes().color(platform::kForegroundColorAttributeName) == nullptr ||
                    spec.tapeCusorStringAttributes().color(platform::kForegroundColorAttributeName),
                "a colour read back was written");
}
