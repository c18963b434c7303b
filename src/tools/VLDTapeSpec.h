#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/TextAttributes.h"

// The text attributes of the tape's readouts: plain (nothing snapped, the measuring tape's own readouts,
// the edge readouts' basis), snapped, and the tape's numbers. Users make a fresh spec and take what
// they need. Only the plain attributes are stored, under "TapeCursorAttribute".
class VLDTapeSpec : public platform::Object, public VLDPersistence {
public:
    VLDTapeSpec();

    // The plain and tape attributes of other; the snapped ones stay this spec's.
    void loadFromTapeSpec(const VLDTapeSpec& other);
    platform::Ref<VLDTapeSpec> copy() const;

    platform::TextAttributes& tapeCusorStringAttributes() { return plain; }
    const platform::TextAttributes& tapeCusorStringAttributes() const { return plain; }
    platform::TextAttributes& tapeStringAttributes() { return tape; }
    const platform::TextAttributes& tapeStringAttributes() const { return tape; }
    platform::TextAttributes& snappedTapeCusorStringAttributes() { return snapped; }
    const platform::TextAttributes& snappedTapeCusorStringAttributes() const { return snapped; }

    // No key when the plain attributes are empty.
    platform::PlistValue propertyListRepresentation() const override;
    // Data that is missing or not a property list changes nothing.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    void buildTapeCursorStringAttributes();
    void buildTapeStringAttributes();

private:
    platform::TextAttributes plain;
    platform::TextAttributes snapped;
    platform::TextAttributes tape;
};

// Text attributes to and from their stored form: colours, shadows and fonts are read back; numbers and
// strings are written but not read; other values are left out.
platform::PlistValue propertyListFromTextAttributes(const platform::TextAttributes& attributes);
platform::TextAttributes textAttributesFromPropertyList(const platform::PlistValue& list);
