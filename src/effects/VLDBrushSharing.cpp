/*
 * Decides when two brushes or two sets of brush paths count as the same, and copies and renames
 * them. Matching goes from brush to set to member, and several settings are compared just for the
 * types that use them. The hash indexes are coarse buckets that must agree with the matching:
 * whatever matches has to land in the same bucket. Listed brushes and sets are not changed in
 * place, so a rename puts a new object in the list slot.
 */
#include "effects/VLDBrush.h"

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDMutableBrush.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDNameChecks.h"
#include "geometry/VLDBezWelding.h"

#include <cmath>

using platform::AffineTransformStruct;
using platform::Ref;

namespace {

// Stored settings this close are the same setting.
constexpr double kFractionMatch = 0.005;
constexpr double kIntervalMatch = 0.001;

// A difference equal to the tolerance still matches; a NaN on either side matches nothing.
bool near(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Neither set, one set to the identity, or both equal within the transform tolerance.
bool transformsMatch(const std::optional<AffineTransformStruct>& a,
                     const std::optional<AffineTransformStruct>& b) {
    if (a && b)
        return transformsAreEqual(*a, *b);
    if (a)
        return !transformIsNotIdentity(*a);
    if (b)
        return !transformIsNotIdentity(*b);
    return true;
}

// This and the next test lean on the order of the type codes, so a new type placed between the
// ends is treated as one of the group.
bool segmentBrushType(std::int32_t type) {
    return type >= kBrushTypeArtistic && type <= kBrushTypeProportional;
}
bool repeatBrushType(std::int32_t type) {
    return type >= kBrushTypeInterval && type <= kBrushTypeReflectSequence;
}

// Names other than that of the item at skip, empty ones left out.
template <typename Item, typename Name>
std::vector<std::string> otherNames(const std::vector<Item>& items, std::size_t skip, const Name& nameOf) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (k != skip)
            if (std::optional<std::string> name = nameOf(*items[k]); name && !name->empty())
                names.push_back(std::move(*name));
    return names;
}

} // namespace

// Brush paths

unsigned VLDBrushPath::hashIndex() const {
    // The style is left out because targetMatches can be asked to ignore it, and matching members
    // must still share a bucket. An outline of 18 elements gives 2.
    return outline ? static_cast<unsigned>(outline->elementCount()) % 16 : 0;
}

bool VLDBrushPath::targetMatches(const VLDBrushPath& other, bool matchGraphicStyles) const {
    if (this == &other)
        return true;
    // Two members without a style agree; one with and one without do not.
    if (matchGraphicStyles && (style || other.style)) {
        if (!style || !other.style || !style->targetMatches(*other.style))
            return false;
    }
    if (!outline || !other.outline)
        return !outline && !other.outline;
    return isEqualToPath(*outline, *other.outline);
}

// The first member is enough, since sets match member by member in order and matching sets have
// matching first members.
unsigned VLDBrushPaths::hashIndex() const {
    return members.empty() ? 0 : members.front()->hashIndex();
}

bool VLDBrushPaths::targetMatches(const VLDBrushPaths& other, bool matchGraphicStyles, bool matchName) const {
    if (this == &other)
        return true;
    if (members.size() != other.members.size())
        return false;
    // An absent name and a present one differ, even when the present one is empty.
    if (matchName && (name || other.name) && (!name || !other.name || *name != *other.name))
        return false;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!members[i]->targetMatches(*other.members[i], matchGraphicStyles))
            return false;
    return true;
}

// The first styled member speaks for the whole set. The pointer is borrowed, so the set must
// outlive its use, and it is null when no member has a style.
const VLDGraphicStyle* VLDBrushPaths::brushGraphicStyle() const {
    for (const Ref<const VLDBrushPath>& member : members)
        if (member->gStyleBrushPath())
            return member->gStyleBrushPath().get();
    return nullptr;
}

void makeBrushPathSetNamesUnique(std::vector<Ref<const VLDBrushPaths>>& sets) {
    const auto nameOf = [](const VLDBrushPaths& set) { return set.nameBrushPath(); };
    // The set at i - 1 keeps its name and later sets with the same name are renamed, so the first
    // holder wins. Unnamed sets stay unnamed.
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const std::optional<std::string> name = sets[i - 1]->nameBrushPath();
        if (!name)
            continue;
        for (std::size_t j = i; j < sets.size(); ++j) {
            if (sets[j]->nameBrushPath() != name)
                continue;
            // The names of earlier and later sets both count as taken, so the suffix is chosen
            // with sets still to be visited in view. The new set has the same members.
            sets[j] = platform::make<VLDBrushPaths>(
                sets[j]->brushPaths(), uniqueNameWithNumericSuffix(*name, otherNames(sets, j, nameOf)));
        }
    }
}

// Brushes

Ref<const VLDBrush> VLDBrush::withBrush(const VLDBrush& source) {
    // What is copied depends on the type: None goes without paths, transform and kept, and
    // Interval without count. Those fields then hold the values of a fresh brush.
    const Ref<VLDBrush> brush = platform::make<VLDBrush>();
    VLDBrush& b = *brush;
    b.startGuide = source.startGuide;
    b.endGuide = source.endGuide;
    b.curveLinearFlag = source.curveLinearFlag;
    b.type = source.type;
    b.phase = source.phase;
    b.startCycle = source.startCycle;
    b.endCycle = source.endCycle;
    b.xScale = source.xScale;
    b.yScale = source.yScale;
    b.sync = source.sync;
    b.style = source.style;
    if (b.type == kBrushTypeNone)
        return brush;
    b.paths = source.paths;
    if (repeatBrushType(b.type)) {
        b.alongReference = source.alongReference;
        b.sequenceTransform = source.sequenceTransform;
        b.interval = source.interval;
        if (b.type != kBrushTypeInterval)
            b.count = source.count;
    }
    b.transform = source.transform;
    bool turned = false;
    // A null from runningLeftToRight means the source's own set stays in use.
    if (b.type == kBrushTypeCycle && b.paths)
        if (Ref<const VLDBrushPaths> checked = b.paths->runningLeftToRight()) {
            b.paths = std::move(checked);
            turned = true;
        }
    // kept goes with the source's own paths, so it is not carried over to a replaced set.
    if (!turned)
        b.kept = source.kept;
    return brush;
}

// The bucket comes from the type alone, which targetMatches requires to be equal, so the
// tolerances on other settings can't part two matching brushes. Types that share a bucket cost
// extra comparisons and nothing more.
unsigned VLDBrush::hashIndex() const {
    switch (type) {
    case kBrushTypeArtistic:
    case kBrushTypeStretch:
        return 1;
    case kBrushTypeStretchBetween:
        return 2;
    case kBrushTypeProportional:
        return 4;
    default:
        return type >= kBrushTypeInterval && type <= kBrushTypeCycle ? 8 : 0;
    }
}

bool VLDBrush::targetMatches(const VLDArchiveHash& other) const {
    // A target of another class casts to null and does not match. The inner call picks the
    // VLDBrush overload with its default flags, so it does not call itself.
    const auto* brush = dynamic_cast<const VLDBrush*>(&other);
    return brush && targetMatches(*brush);
}

bool VLDBrush::targetMatches(const VLDBrush& other, bool matchGraphicStyles, bool matchName) const {
    if (this == &other)
        return true;
    if (type != other.type)
        return false;
    // Brushes of type None match whatever else they hold, in line with withBrush, which drops
    // their paths.
    if (type == kBrushTypeNone)
        return true;
    if (knownType()) {
        if (!paths || !other.paths) {
            if (paths || other.paths)
                return false;
        } else if (!paths->targetMatches(*other.paths, matchGraphicStyles, matchName)) {
            return false;
        }
    }
    if (matchGraphicStyles && style != other.style)
        return false;
    if (type == kBrushTypeStretchBetween && (!near(startGuide, other.startGuide, kFractionMatch) ||
                                             !near(endGuide, other.endGuide, kFractionMatch)))
        return false;
    if (type == kBrushTypeCycle) {
        if (!near(endCycle, other.endCycle, kFractionMatch) ||
            !near(startCycle, other.startCycle, kFractionMatch) ||
            !near(yScale, other.yScale, kFractionMatch))
            return false;
        if (sync != other.sync)
            return false;
        // xScale counts just while sync is off, so two synced cycle brushes that differ in it
        // still match.
        if (!sync && !near(xScale, other.xScale, kFractionMatch))
            return false;
    }
    if (segmentBrushType(type) && curveLinearFlag != other.curveLinearFlag)
        return false;
    if (type != kBrushTypeCycle && !transformsMatch(transform, other.transform))
        return false;
    if (repeatBrushType(type)) {
        if (alongReference != other.alongReference)
            return false;
        // Interval brushes ignore count, which withBrush does not carry over for them.
        if (type != kBrushTypeInterval && count != other.count)
            return false;
        // Intervals of 12 and 12.0005 match; 12 and 12.002 do not.
        if (!near(interval, other.interval, kIntervalMatch))
            return false;
        if (!transformsMatch(sequenceTransform, other.sequenceTransform))
            return false;
    }
    return true;
}

const VLDGraphicStyle* VLDBrush::brushGraphicStyle() const {
    return paths ? paths->brushGraphicStyle() : nullptr;
}

namespace {

// The listed brushes are const and may be held elsewhere, so the name is set on a mutable copy,
// which is then turned back into a plain brush.
Ref<const VLDBrush> renamedBrush(const VLDBrush& brush, std::string name) {
    const Ref<VLDMutableBrush> changed = VLDMutableBrush::withBrush(brush);
    changed->setNameBrush(std::move(name));
    return VLDBrush::withBrush(*changed);
}

} // namespace

// Each round first names the brush at i if it has no name, then renames later brushes that share
// its name, so an earlier brush keeps its name over a later one.
void makeBrushNamesUnique(std::vector<Ref<const VLDBrush>>& brushes) {
    const auto nameOf = [](const VLDBrush& brush) { return brush.nameBrush(); };
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        if (const std::optional<std::string> name = brushes[i]->nameBrush(); !name || name->empty()) {
            const std::string typeName = VLDBrush::brushTypeName(brushes[i]->brushType(), true).value_or("");
            // The bare type name goes in first; a suffix follows if another brush, earlier or
            // later in the list, already has that name.
            brushes[i] = renamedBrush(*brushes[i], typeName);
            const std::string unique = uniqueNameWithNumericSuffix(typeName, otherNames(brushes, i, nameOf));
            if (unique != typeName)
                brushes[i] = renamedBrush(*brushes[i], unique);
        }
        const std::optional<std::string> name = brushes[i]->nameBrush();
        for (std::size_t j = i + 1; j < brushes.size(); ++j)
            if (brushes[j]->nameBrush() == name)
                brushes[j] = renamedBrush(*brushes[j],
                                          uniqueNameWithNumericSuffix(*name, otherNames(brushes, j, nameOf)));
    }
}
