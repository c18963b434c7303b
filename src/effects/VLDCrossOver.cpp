/*
 * Holds how a path is drawn where it crosses another: the style, size, place and direction, along
 * with bounds and a first crossing recorded for later use. The style code picks a row of traits
 * that answers which kind of drawing and bounds the style needs. The code tables turn codes into
 * names and back, and one field list drives both writing and reading. New crossovers start from
 * the factory values or from the current default, and copyCrossOverSettings decides what a copy
 * takes. Bounds are gathered in order: clear, add points and rects, then widen by the line width.
 */
#include "effects/VLDCrossOver.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDGraphicRef.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Menu order.
constexpr VLDCodeName kCrossOverStyleNames[] = {
    {kCrossOverStyleOpen, "Open"},      {kCrossOverStyleDash, "Dash"},     {kCrossOverStyleBar, "Bar"},
    {kCrossOverStyleBreak, "Break"},    {kCrossOverStyleJumper, "Jumper"}, {kCrossOverStyleBridge, "Bridge"},
    {kCrossOverStyleHop, "Hop"},        {kCrossOverStyleDot, "Dot"},       {kCrossOverStyleSquare, "Square"},
    {kCrossOverStyleEye, "Eye"},        {kCrossOverStyleBlock, "Block"},   {kCrossOverStyleZBreak, "Z Break"},
    {kCrossOverStyleSBreak, "S Break"}, {kCrossOverStyleNBreak, "N Break"}};
// This table serves the menu names, the lookup by name and the stored style, so an entry added
// here reaches all three. traitsOf still needs its own case for the new code.
constexpr VLDCodeNameTable kCrossOverStyleTable(kCrossOverStyleNames, kCrossOverStyleJumper);

constexpr VLDCodeName kPositionNames[] = {{kCrossOverPositionPercent, "Percent"},
                                          {kCrossOverPositionAcross, "Across"},
                                          {kCrossOverPositionDown, "Down"},
                                          {kCrossOverPositionAutomatic, "Automatic"}};
constexpr VLDCodeNameTable kPositionTable(kPositionNames, kCrossOverPositionAutomatic);

constexpr VLDCodeName kDirectionNames[] = {{kCrossOverDirectionRight, "Path Right"},
                                           {kCrossOverDirectionLeft, "Path Left"},
                                           {kCrossOverDirectionAlternate, "Alternate"}};
constexpr VLDCodeNameTable kDirectionTable(kDirectionNames, kCrossOverDirectionRight);

// What each style asks of the drawing.
struct StyleTraits {
    // A known style sets exactly one of this and overlayFill.
    bool inlineStroke;
    bool overlayFill;
    bool extendedBounds;
    bool heightApplies;
    // In the rows below, a style that takes a direction takes a height as well.
    bool directionApplies;
};

// An unknown code gives no traits, which the callers read as false.
std::optional<StyleTraits> traitsOf(std::int32_t style) {
    switch (style) {
    case kCrossOverStyleOpen:
    case kCrossOverStyleDash:
        return StyleTraits{true, false, false, false, false};
    case kCrossOverStyleBar:
    case kCrossOverStyleEye:
    case kCrossOverStyleBlock:
    case kCrossOverStyleBreak:
        return StyleTraits{true, false, true, true, false};
    case kCrossOverStyleDot:
    case kCrossOverStyleSquare:
        return StyleTraits{false, true, true, false, false};
    case kCrossOverStyleJumper:
    case kCrossOverStyleBridge:
    case kCrossOverStyleHop:
    case kCrossOverStyleZBreak:
    case kCrossOverStyleSBreak:
    case kCrossOverStyleNBreak:
        return StyleTraits{true, false, true, true, true};
    default:
        return std::nullopt;
    }
}

// Two crossovers that differ by less than this in a size or position store as one.
constexpr double kMatchTolerance = 0.0005;

// Stored sizes and positions beyond this are no drawing's and keep the crossover's own.
constexpr double kLargestStored = vld_stored::kMaxStoredCoordinate;

// Bounds smaller than this both ways are a point, not grown by the line.
constexpr double kSmallestGrownBounds = 0.1;

} // namespace

// Starts from the current default, so that default must be obtainable without this constructor.
// The tagged constructor below asks for no default, which breaks the circle.
VLDCrossOver::VLDCrossOver(OwnedByRef owned) : VLDArchiveStoreTargetO(owned) {
    copyCrossOverSettings(*this, *defaultCrossOver());
    // Caches as the factory crossover has them.
    firstFraction = 0.5;
    expandToggle = false;
}

VLDCrossOver::VLDCrossOver(OwnedByRef owned, FactoryTag) : VLDArchiveStoreTargetO(owned) {}

Ref<VLDCrossOver> VLDCrossOver::initDefaultDefault() {
    return makeArchiveTarget<VLDCrossOver>(FactoryTag{});
}

Ref<VLDCrossOver> VLDCrossOver::init() {
    return makeArchiveTarget<VLDCrossOver>();
}

// Stored settings are read over the factory values, and a null leaves the plain factory crossover.
// Starting from init() instead would ask for the default while one is being made.
Ref<const VLDCrossOver> VLDCrossOver::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDCrossOver> crossOver = initDefaultDefault();
    if (!stored.isNull())
        crossOver->loadPropertyListRepresentation(stored);
    return crossOver;
}

// Begins with a factory crossover because the settings are overwritten anyway. The gathered bounds
// are not among them, so the copy does not take those over.
Ref<VLDCrossOver> VLDCrossOver::copy() const {
    Ref<VLDCrossOver> copied = initDefaultDefault();
    copyCrossOverSettings(*copied, *this);
    return copied;
}

// Matching crossovers have equal styles and so share one of the 16 buckets. Sizes and positions
// match within a tolerance, so hashing them could part two that match.
unsigned VLDCrossOver::hashIndex() const {
    return static_cast<unsigned>(style) % 16;
}

bool VLDCrossOver::targetMatches(const VLDArchiveHash& other) const {
    const auto* crossOver = dynamic_cast<const VLDCrossOver*>(&other);
    if (!crossOver)
        return false;
    // Sizes 0.0004 apart match; sizes 0.0006 apart do not.
    const auto near = [](double a, double b) { return std::fabs(a - b) < kMatchTolerance; };
    // The recorded first crossing, the bounds and expandToggle take no part, so changes to them do
    // not affect what a crossover matches.
    return active == crossOver->active && style == crossOver->style && position == crossOver->position &&
           direction == crossOver->direction && includeOthers == crossOver->includeOthers &&
           near(size.width, crossOver->size.width) && near(size.height, crossOver->size.height) &&
           near(across, crossOver->across) && near(down, crossOver->down) && near(along, crossOver->along);
}

// An inactive crossover answers false whatever its style, here and in the next two questions.
bool VLDCrossOver::crossOverRequiresInlineStroke() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return active && traits && traits->inlineStroke;
}

bool VLDCrossOver::crossOverRequiresOverlayFill() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return active && traits && traits->overlayFill;
}

bool VLDCrossOver::crossOverHasExtendedBounds() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return active && traits && traits->extendedBounds;
}

// Rests on the position and not on the style, so it needs no traits.
bool VLDCrossOver::crossOverHasActiveBounds() const {
    return active && position == kCrossOverPositionAutomatic;
}

// active is not asked here or in acceptsDirectionCrossOver: both tell what the style can use, and
// a crossover that is switched off gives the same answer.
bool VLDCrossOver::heightAppliesCrossOver() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return traits && traits->heightApplies;
}

bool VLDCrossOver::acceptsDirectionCrossOver() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return traits && traits->directionApplies;
}

// Percent answers false, as does a code that is none of these three.
bool VLDCrossOver::alternateAppliesDirectionCrossOver() const {
    return position == kCrossOverPositionAcross || position == kCrossOverPositionDown ||
           position == kCrossOverPositionAutomatic;
}

// A zero rect alone can't stand for no bounds, as a lone point at the origin has the same one.
// boundsClear tells the two apart.
void VLDCrossOver::clearCrossOverVisibleBounds() {
    visibleBounds = platform::Rect{};
    boundsClear = true;
}

void VLDCrossOver::addPointToCrossOverBounds(platform::Point point) {
    // The first point sets just the origin and relies on the zero size left by the clear.
    // Expanding the zero rect instead would pull the point (0, 0) into the bounds.
    if (boundsClear)
        visibleBounds.origin = point;
    else
        visibleBounds = rectExpandedToPoint(visibleBounds, point);
    boundsClear = false;
}

// A flat line or a single point has bounds without area, so the union has to count empty rects.
void VLDCrossOver::addRectToCrossOverBounds(const platform::Rect& rect) {
    visibleBounds = boundsClear ? rect : unionRectAllowingEmpty(visibleBounds, rect);
    boundsClear = false;
}

// Call it once, after the points and rects are in, because a second call grows the bounds again.
void VLDCrossOver::expandCrossOverBoundsWithLineWidth(double width) {
    if (boundsClear || (visibleBounds.size.width <= kSmallestGrownBounds &&
                        visibleBounds.size.height <= kSmallestGrownBounds))
        return;
    // Negative insets push the sides outward: bounds of 10 by 4 with a width of 2 become 14 by 8.
    visibleBounds = platform::insetRect(visibleBounds, -width, -width);
}

std::optional<std::string> VLDCrossOver::nameFromStyleCrossOver(std::int64_t code, bool localize) {
    return kCrossOverStyleTable.name(code, localize);
}

std::optional<std::string> VLDCrossOver::nameFromPositionCrossOver(std::int64_t code, bool localize) {
    return kPositionTable.name(code, localize);
}

std::optional<std::string> VLDCrossOver::nameFromDirectionCrossOver(std::int64_t code, bool localize) {
    return kDirectionTable.name(code, localize);
}

std::int32_t VLDCrossOver::styleCrossOverFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kCrossOverStyleTable.fromString(name, localize));
}

std::int32_t VLDCrossOver::positionCrossOverFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPositionTable.fromString(name, localize));
}

std::int32_t VLDCrossOver::directionCrossOverFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kDirectionTable.fromString(name, localize));
}

const std::vector<std::string>& VLDCrossOver::allNamesStyleCrossOver() {
    // Built on the first call and kept, so the returned reference stays valid and the names stay
    // in the language of that call. The two lists below work the same way.
    static const std::vector<std::string> names = kCrossOverStyleTable.localizedNames();
    return names;
}

const std::vector<std::string>& VLDCrossOver::allNamesPositionCrossOver() {
    static const std::vector<std::string> names = kPositionTable.localizedNames();
    return names;
}

const std::vector<std::string>& VLDCrossOver::allNamesDirectionCrossOver() {
    static const std::vector<std::string> names = kDirectionTable.localizedNames();
    return names;
}

// Flags travel as the integers 1 and 0, and the setter takes a nonzero integer as on.
PlistValue VLDCrossOver::activeCrossOverNumber() const {
    return PlistValue::integer(active ? 1 : 0);
}

void VLDCrossOver::setActiveCrossOverWithNumber(const PlistValue& number) {
    active = number.integerValue() != 0;
}

PlistValue VLDCrossOver::includeOtherLayersCrossOverNumber() const {
    return PlistValue::integer(includeOthers ? 1 : 0);
}

void VLDCrossOver::setIncludeOtherLayersCrossOverWithNumber(const PlistValue& number) {
    includeOthers = number.integerValue() != 0;
}

// Length is the width half of size, so setting it leaves the height alone.
PlistValue VLDCrossOver::lengthCrossOverNumber() const {
    return PlistValue::real(size.width);
}

void VLDCrossOver::setLengthCrossOverWithNumber(const PlistValue& number) {
    size.width = number.doubleValue();
}

PlistValue VLDCrossOver::heightCrossOverNumber() const {
    return PlistValue::real(size.height);
}

void VLDCrossOver::setHeightCrossOverWithNumber(const PlistValue& number) {
    size.height = number.doubleValue();
}

// along is a fraction of the path, while across and down are coordinates: they are filled from
// firstFraction and firstPoint when the position changes.
PlistValue VLDCrossOver::alongCrossOverNumber() const {
    return PlistValue::real(along);
}

void VLDCrossOver::setAlongCrossOverWithNumber(const PlistValue& number) {
    along = number.doubleValue();
}

PlistValue VLDCrossOver::acrossCrossOverNumber() const {
    return PlistValue::real(across);
}

void VLDCrossOver::setAcrossCrossOverWithNumber(const PlistValue& number) {
    across = number.doubleValue();
}

PlistValue VLDCrossOver::downCrossOverNumber() const {
    return PlistValue::real(down);
}

void VLDCrossOver::setDownCrossOverWithNumber(const PlistValue& number) {
    down = number.doubleValue();
}

// A code without a name gives an empty string.
std::string VLDCrossOver::styleCrossOverName() const {
    return nameFromStyleCrossOver(style, true).value_or(std::string());
}

// Expects the localized name, the form that styleCrossOverName returns. The position and direction
// pairs do the same.
void VLDCrossOver::setStyleCrossOverWithName(std::string_view name) {
    style = styleCrossOverFromName(name, true);
}

std::string VLDCrossOver::positionCrossOverName() const {
    return nameFromPositionCrossOver(position, true).value_or(std::string());
}

// Changing how the place is given fills the new position's value from the recorded first crossing,
// so the crossover can stay where it was. With firstPoint at (40, 25), Down takes 25 and Across
// takes 40; Automatic takes nothing.
void VLDCrossOver::setPositionCrossOverWithName(std::string_view name) {
    const std::int32_t code = positionCrossOverFromName(name, true);
    // Choosing the current position again must not overwrite a value that was set by hand.
    if (code == position)
        return;
    switch (code) {
    case kCrossOverPositionDown:
        down = firstPoint.y;
        break;
    case kCrossOverPositionAcross:
        across = firstPoint.x;
        break;
    case kCrossOverPositionPercent:
        placeAlongPositionWithOldPosition(position);
        break;
    default:
        break;
    }
    // Set last, because placeAlongPositionWithOldPosition has to be given the code in force before
    // the change.
    position = code;
}

void VLDCrossOver::placeAlongPositionWithOldPosition(std::int32_t oldPosition) {
    // Coming from a position other than these three, along keeps its value.
    if (oldPosition != kCrossOverPositionAcross && oldPosition != kCrossOverPositionDown &&
        oldPosition != kCrossOverPositionAutomatic)
        return;
    // A recorded fraction of 0.3 that lies within the limits makes along 0.3. One outside them
    // makes it 0.5, unless along is already at its lowest value, where it stays.
    if (firstFraction >= kCrossOverLowestAlong && firstFraction <= kCrossOverHighestAlong)
        along = firstFraction;
    else if (along != kCrossOverLowestAlong)
        along = 0.5;
}

std::string VLDCrossOver::directionCrossOverName() const {
    return nameFromDirectionCrossOver(direction, true).value_or(std::string());
}

void VLDCrossOver::setDirectionCrossOverWithName(std::string_view name) {
    direction = directionCrossOverFromName(name, true);
}

// The keys are the stored format, so renaming one loses that value from data already saved. The
// recorded first crossing and the bounds are not listed and so are not stored. The array is
// static, which keeps the returned span valid.
std::span<const VLDStoredField<VLDCrossOver>> VLDCrossOver::storedFields() {
    using Field = VLDStoredField<VLDCrossOver>;
    // The width sets the whole size (a missing height reads as 0); a height alone says nothing.
    static constexpr Field fields[] = {
        Field::flag("IncludeOtherLayers", &VLDCrossOver::includeOthers),
        Field::flag("ActiveCrossOver", &VLDCrossOver::active),
        Field::code<&VLDCrossOver::style>("StyleCrossOver", kCrossOverStyleTable),
        Field::code<&VLDCrossOver::position>("PositionCrossOver", kPositionTable),
        Field::code<&VLDCrossOver::direction>("DirectionCrossOver", kDirectionTable),
        Field::custom(
            "WidthCrossOver",
            [](const VLDCrossOver& owner, PlistDictionary& list, std::string_view key) {
                // One field writes both keys, so the height is stored along with the width that
                // its reading depends on.
                vld_stored::writeReal(list, key, owner.size.width, -1);
                vld_stored::writeReal(list, "HeightCrossOver", owner.size.height, -1);
            },
            [](VLDCrossOver& owner, const PlistValue& list, std::string_view key) {
                if (list[key].isNull())
                    return;
                // A size that is no finite number keeps what the crossover had; a negative one is taken
                // by its magnitude, as the panel takes what is typed.
                double width = owner.size.width;
                // From a size of 8 by 6, a stored width of 12 without a height gives 12 by 0,
                // while a stored height that is refused gives 12 by 6.
                double height = list["HeightCrossOver"].isNull() ? 0 : owner.size.height;
                // The range reaches below zero so that a negative size gets through to the fabs
                // below and is not refused.
                vld_stored::readReal(list, key, VLDOutOfRange::refused, -kLargestStored, kLargestStored,
                                     &width);
                vld_stored::readReal(list, "HeightCrossOver", VLDOutOfRange::refused, -kLargestStored,
                                     kLargestStored, &height);
                owner.size = {std::fabs(width), std::fabs(height)};
            }),
        Field::real("XCrossOver", &VLDCrossOver::across)
            .inRange(-kLargestStored, kLargestStored, VLDOutOfRange::refused),
        Field::real("YCrossOver", &VLDCrossOver::down)
            .inRange(-kLargestStored, kLargestStored, VLDOutOfRange::refused),
        Field::real("AlongCrossOver", &VLDCrossOver::along)
            .inRange(-kLargestStored, kLargestStored, VLDOutOfRange::refused),
    };
    return fields;
}

PlistValue VLDCrossOver::propertyListRepresentation() const {
    // A crossover that the archive can already point to is written as an index, so this test comes
    // before the settings are listed and stored.
    if (PlistValue index = archiveMatchIndex(); !index.isNull())
        return index;
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return storePropertyList(std::move(list));
}

// Takes either form that propertyListRepresentation returns, the dictionary or an index. Anything
// that does not resolve to a dictionary leaves the crossover as it was.
void VLDCrossOver::loadPropertyListRepresentation(const PlistValue& list) {
    const PlistValue resolved = resolveDictionary(list);
    if (resolved.isDictionary())
        readStoredFields(storedFields(), resolved, *this);
}

// Both copy() and the default constructor rely on this list, so a new setting must be added here
// or both will miss it. The gathered bounds are left out.
void copyCrossOverSettings(VLDCrossOver& destination, const VLDCrossOver& source) {
    destination.setActiveCrossOver(source.activeCrossOver());
    destination.setSizeCrossOver(source.sizeCrossOver());
    destination.setAlongCrossOver(source.alongCrossOver());
    destination.setAcrossCrossOver(source.acrossCrossOver());
    destination.setDownCrossOver(source.downCrossOver());
    destination.setStyleCrossOver(source.styleCrossOver());
    destination.setPositionCrossOver(source.positionCrossOver());
    destination.setDirectionCrossOver(source.directionCrossOver());
    destination.setFirstFractionAutoCrossOver(source.firstFractionAutoCrossOver());
    destination.setFirstPointAutoCrossOver(source.firstPointAutoCrossOver());
    destination.setIncludeOtherLayers(source.includeOtherLayers());
    destination.setBoundsExpandToggle(source.boundsExpandToggle());
}

// The slot is built on first use, so static objects in other places can ask for the default
// whatever their order of construction.
VLDDefaultValueSlot<VLDCrossOver, VLDSettingsDefaultReader<VLDCrossOver>>& defaultCrossOverSlot() {
    static VLDDefaultValueSlot<VLDCrossOver, VLDSettingsDefaultReader<VLDCrossOver>> slot(
        kCrossOverDefaultsKey);
    return slot;
}

// The result is shared and const; take a copy() of it, or call init(), for a crossover to edit.
Ref<const VLDCrossOver> defaultCrossOver() {
    return defaultCrossOverSlot().value();
}
