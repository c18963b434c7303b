#include "shapes/parametric/VLDCrossStar.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/PlistValue.h"

#include <iterator>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kMethodKey = "CrossStarMethod";
// Below three points there is no chord to draw.
constexpr std::int64_t kFewestPoints = 3;
// The fewest points a requested count is brought to.
constexpr std::int64_t kFewestAllowedPoints = 5;
// The largest odd count a drawing stores: an even count next to the stored limit goes down to it, not up
// past it, so that the star reads back as it was drawn.
constexpr std::int64_t kLargestPoints =
    VLDStellate::kMaxStoredSides % 2 == 0 ? VLDStellate::kMaxStoredSides - 1 : VLDStellate::kMaxStoredSides;

constexpr VLDCodeName kMethodNames[] = {{VLDCrossStar::kMethodAcross, "Across"},
                                        {VLDCrossStar::kMethodAlternate, "Alternate"},
                                        {VLDCrossStar::kMethodThirds, "Thirds"}};
// A stored name that is no method reads as Across: a method without an outline would leave an invisible
// graphic in the drawing.
constexpr VLDCodeNameTable kMethodTable(kMethodNames, VLDCrossStar::kMethodAcross);

bool pairsByTwo(std::int32_t method) {
    return method == VLDCrossStar::kMethodAcross || method == VLDCrossStar::kMethodAlternate;
}

// The count a requested one becomes when the counts avoided are those that avoided says: one up when the
// request is above the current count, one down otherwise; then at least five.
template <typename Avoided>
std::int64_t allowedCount(std::int64_t requested, std::int64_t current, Avoided avoided) {
    std::int64_t m = requested;
    if (avoided(m))
        m = m > current ? m + 1 : m - 1;
    return m < kFewestAllowedPoints ? kFewestAllowedPoints : m;
}

} // namespace

VLDCrossStar::VLDCrossStar() {
    setSidesStellate(kInitialPoints);
    // The chords cross: the even-odd rule leaves their crossings empty.
    if (const Ref<const VLDGraphicStyle> style = graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> evenOdd = VLDMutableGraphicStyle::withGraphicStyle(*style);
        evenOdd->setVLDWindingRule(kWindingRuleEvenOdd);
        setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*evenOdd));
    }
}

Ref<VLDGraphic> VLDCrossStar::makeGraphicOfSameClass() const {
    return platform::make<VLDCrossStar>();
}

std::string VLDCrossStar::typeNameForMenu() {
    return localizedAppString("Cross Star");
}

void VLDCrossStar::takeStellateParametersFrom(const VLDStellate& other) {
    VLDEquilateralPolygon::takeStellateParametersFrom(other);
    if (const auto* cross = dynamic_cast<const VLDCrossStar*>(&other))
        method = cross->method;
}

// Methods

std::optional<std::string> VLDCrossStar::methodCrossStarName(std::int32_t code, bool localize) {
    return kMethodTable.name(code, localize);
}

std::int32_t VLDCrossStar::methodCrossStarFromString(std::string_view text, bool localize) {
    // From the last method back, so the later of names that coincide wins.
    for (auto row = std::rbegin(kMethodNames); row != std::rend(kMethodNames); ++row)
        if (localize ? localizedAppString(row->name) == text : row->name == text)
            return static_cast<std::int32_t>(row->code);
    return 0;
}

std::vector<std::string> VLDCrossStar::methodCrossStarNameStrings() {
    return kMethodTable.localizedNames();
}

// Counts

void VLDCrossStar::setSidesStellate(std::int64_t value) {
    if (value < kFewestPoints)
        return;
    if (value % 2 == 0)
        value = value < kLargestPoints ? value + 1 : value - 1;
    VLDEquilateralPolygon::setSidesStellate(value > kLargestPoints ? kLargestPoints : value);
}

std::int64_t VLDCrossStar::allowedNSidesForRequestedNSides(std::int64_t requested) const {
    const std::int64_t n = sidesStellate();
    if (pairsByTwo(method))
        return allowedCount(requested, n, [](std::int64_t m) { return m % 2 == 0; });
    if (method == kMethodThirds)
        return allowedCount(requested, n, [](std::int64_t m) { return m % 3 == 0; });
    return requested;
}

std::int64_t VLDCrossStar::stepNSidesStellate(std::int64_t step) const {
    const std::int64_t n = sidesStellate();
    const std::int64_t sign = step > 0 ? 1 : -1;
    if (pairsByTwo(method))
        return n + 2 * sign;
    if (method == kMethodThirds) {
        // Odd counts only (the setter makes every count odd), passing over those the thirds walk turns
        // into a smaller polygon.
        std::int64_t next = n + 2 * sign;
        if (next % 3 == 0)
            next += 2 * sign;
        return next < kFewestAllowedPoints ? kFewestAllowedPoints : next;
    }
    return n;
}

// Outlines

template <typename Next> void VLDCrossStar::buildChordOutline(Next next) {
    const Ref<BezierPath> outline = BezierPath::path();
    outline->moveTo(apexEPoly(0));
    for (std::int64_t k = 0; next(&k);)
        outline->lineTo(apexEPoly(k));
    finishClosedOutline(outline);
}

void VLDCrossStar::bezCreate() {
    switch (method) {
    case kMethodAcross:
        acrossBezCreate();
        break;
    case kMethodAlternate:
        alternateBezCreate();
        break;
    case kMethodThirds:
        thirdsBezCreate();
        break;
    default:
        break;
    }
}

void VLDCrossStar::acrossBezCreate() {
    const std::int64_t n = sidesStellate();
    if (!bezPath() || n < kFewestPoints) {
        finishClosedOutline(BezierPath::path());
        return;
    }
    // Pairs (k, m) from the middle apex down, m from the last apex down: 0, 3, 6, 2, 5, 1, 4 for seven.
    std::int64_t k = n / 2;
    std::int64_t m = n - 1;
    bool second = false;
    buildChordOutline([&](std::int64_t* apex) {
        if (k < 1)
            return false;
        if (!second) {
            *apex = k;
        } else {
            *apex = m--;
            --k;
        }
        second = !second;
        return true;
    });
}

void VLDCrossStar::alternateBezCreate() {
    const std::int64_t n = sidesStellate();
    if (n < kFewestPoints) {
        finishClosedOutline(BezierPath::path());
        return;
    }
    // The even apexes, then the odd ones: 0, 2, 4, 6, 1, 3, 5 for seven.
    std::int64_t d = 2;
    buildChordOutline([&](std::int64_t* apex) {
        if (d == n)
            return false;
        *apex = d;
        d = n < d + 2 ? 1 : d + 2;
        return true;
    });
}

void VLDCrossStar::thirdsBezCreate() {
    const std::int64_t n = sidesStellate();
    if (n < kFewestPoints) {
        finishClosedOutline(BezierPath::path());
        return;
    }
    // Every third apex round and round until the walk comes back to apex 0 (only the move for three).
    std::int64_t d = 3;
    buildChordOutline([&](std::int64_t* apex) {
        if (n == kFewestPoints || d == n)
            return false;
        *apex = d;
        d = n < d + 3 ? d + 3 - n : d + 3;
        return true;
    });
}

// Snapping

bool VLDCrossStar::chordAtIndex(std::size_t index, Point* a, Point* b) const {
    const std::size_t n = nSnappingLines();
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn || index >= n)
        return false;
    std::size_t vertices = 0;
    while (vertices < static_cast<std::size_t>(drawn->elementCount()) &&
           drawn->elementAt(static_cast<int>(vertices)) != platform::PathElement::closePath)
        ++vertices;
    // A walk that closes early (a count divisible by three with Thirds) has fewer vertices than chords.
    const std::size_t from = index + 1 < n ? index : 0;
    const std::size_t to = index + 1 < n ? index + 1 : n - 1;
    if (to >= vertices)
        return false;
    *a = pointAtBezierIndex(*drawn, static_cast<std::int64_t>(from));
    *b = pointAtBezierIndex(*drawn, static_cast<std::int64_t>(to));
    return true;
}

Point VLDCrossStar::snappingPointAtIndex(std::size_t index) const {
    return index + 1 < nSnappingPoints()
               ? VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, false)
               : centerStellate();
}

// Property list

std::span<const VLDStoredField<VLDCrossStar>> VLDCrossStar::storedFields() {
    using Field = VLDStoredField<VLDCrossStar>;
    static constexpr Field table[] = {
        Field::code<&VLDCrossStar::method>(kMethodKey, kMethodTable),
    };
    return table;
}

PlistValue VLDCrossStar::propertyListRepresentation() const {
    PlistValue written = VLDEquilateralPolygon::propertyListRepresentation();
    if (platform::PlistDictionary* list = written.mutableDictionary())
        writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDCrossStar::loadStellateKindProperties(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
