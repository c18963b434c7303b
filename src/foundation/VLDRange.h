#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

// A character range with its stored form: a dictionary of "Location" and "Length" as decimal text, or,
// for the "Mobile Friendly" file form, the range text "{location, length}". Also held as an object, so
// that lists of ranges can be built, copied and handed back to the text they came from.
class VLDRange : public platform::Object, public VLDPersistence {
public:
    VLDRange() = default;
    explicit VLDRange(platform::Range range) : textRange(range) {}
    ~VLDRange() override = default;

    static platform::Ref<VLDRange> vldRangeWithRange(platform::Range range);

    platform::Range range() const { return textRange; }
    void setRange(platform::Range range) { textRange = range; }
    void setLocation(std::size_t location) { textRange.location = location; }
    // A copy of the same kind, keeping what a subclass adds.
    virtual platform::Ref<VLDRange> copy() const;
    // Whether the location was given: a stored negative or unreadable location leaves it undefined.
    bool hasLocation() const { return textRange.location != platform::kNotFound; }

    platform::PlistValue propertyListRepresentation() const override;
    // A string is read as range text; a dictionary's "Location" and "Length" set the fields present.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    platform::Range textRange;
};
