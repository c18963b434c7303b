#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Geometry.h"

// A character range with its stored form: a dictionary of "Location" and "Length" as decimal text, or,
// for the "Mobile Friendly" file form, the range text "{location, length}".
class VLDRange : public VLDPersistence {
public:
    VLDRange() = default;
    explicit VLDRange(platform::Range range) : textRange(range) {}

    platform::Range range() const { return textRange; }
    // Whether the location was given: a stored negative or unreadable location leaves it undefined.
    bool hasLocation() const { return textRange.location != platform::kNotFound; }

    platform::PlistValue propertyListRepresentation() const override;
    // A string is read as range text; a dictionary's "Location" and "Length" set the fields present.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    platform::Range textRange;
};
