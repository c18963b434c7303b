#pragma once

#include "foundation/VLDAttributeRuns.h"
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
    // The attribute runs of text within the range, in order, each cut to the range: the walk stops at
    // the end of the text and at a run without attributes. Empty without location, for a location at or
    // past the end of the text, or for a zero length.
    std::vector<VLDAttributeRun> rangesForAttributedString(const platform::AttributedString& text) const;

    platform::PlistValue propertyListRepresentation() const override;
    // A string is read as range text; a dictionary's "Location" and "Length" set the fields present.
    // Stored numbers are 32-bit: larger ones stop at the largest, so that no range reaches past it.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    platform::Range textRange;
};
