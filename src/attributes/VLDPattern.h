#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

// The immutable image pattern of a graphic's fill.
class VLDPattern : public platform::Object {
public:
    VLDPattern() = default;
    // The shared factory-default pattern, made on first use and never changed.
    static const platform::Ref<const VLDPattern>& sharedDefaultDefault();

    // Whether the pattern fills the shape, and whether it is drawn over the graphic's fill instead of in
    // its place; the factory pattern does neither.
    bool patternFill() const { return fill; }
    bool patternOverlay() const { return overlay; }

    // The list of a graphic whose pattern is off.
    static void fillNullPatternPropertyList(platform::PlistDictionary* list);

private:
    bool fill = false;
    bool overlay = false;
};
