#include "effects/VLDCrossOver.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDGraphic.h"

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
    bool inlineStroke;
    bool overlayFill;
    bool extendedBounds;
    bool heightApplies;
    bool directionApplies;
};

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

// Bounds smaller than this both ways are a point, not grown by the line.
constexpr double kSmallestGrownBounds = 0.1;

} // namespace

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

Ref<const VLDCrossOver> VLDCrossOver::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDCrossOver> crossOver = initDefaultDefault();
    if (!stored.isNull())
        crossOver->loadPropertyListRepresentation(stored);
    return crossOver;
}

Ref<VLDCrossOver> VLDCrossOver::copy() const {
    Ref<VLDCrossOver> copied = initDefaultDefault();
    copyCrossOverSettings(*copied, *this);
    return copied;
}

unsigned VLDCrossOver::hashIndex() const {
    return static_cast<unsigned>(style) % 16;
}

bool VLDCrossOver::targetMatches(const VLDArchiveHash& other) const {
    const auto* crossOver = dynamic_cast<const VLDCrossOver*>(&other);
    if (!crossOver)
        return false;
    const auto near = [](double a, double b) { return std::fabs(a - b) < kMatchTolerance; };
    return active == crossOver->active && style == crossOver->style && position == crossOver->position &&
           direction == crossOver->direction && includeOthers == crossOver->includeOthers &&
           near(size.width, crossOver->size.width) && near(size.height, crossOver->size.height) &&
           near(across, crossOver->across) && near(down, crossOver->down) && near(along, crossOver->along);
}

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

bool VLDCrossOver::crossOverHasActiveBounds() const {
    return active && position == kCrossOverPositionAutomatic;
}

bool VLDCrossOver::heightAppliesCrossOver() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return traits && traits->heightApplies;
}

bool VLDCrossOver::acceptsDirectionCrossOver() const {
    const std::optional<StyleTraits> traits = traitsOf(style);
    return traits && traits->directionApplies;
}

bool VLDCrossOver::alternateAppliesDirectionCrossOver() const {
    return position == kCrossOverPositionAcross || position == kCrossOverPositionDown ||
           position == kCrossOverPositionAutomatic;
}

void VLDCrossOver::clearCrossOverVisibleBounds() {
    visibleBounds = platform::Rect{};
    boundsClear = true;
}

void VLDCrossOver::addPointToCrossOverBounds(platform::Point point) {
    if (boundsClear)
        visibleBounds.origin = point;
    else
        visibleBounds = rectExpandedToPoint(visibleBounds, point);
    boundsClear = false;
}

void VLDCrossOver::addRectToCrossOverBounds(const platform::Rect& rect) {
    visibleBounds = boundsClear ? rect : unionRectAllowingEmpty(visibleBounds, rect);
    boundsClear = false;
}

void VLDCrossOver::expandCrossOverBoundsWithLineWidth(double width) {
    if (boundsClear || (visibleBounds.size.width <= kSmallestGrownBounds &&
                        visibleBounds.size.height <= kSmallestGrownBounds))
        return;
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
    static const std::vector<std::string> names = kCrossOverStyleTable.localizedNames();
    return names;
}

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
                vld_stored::writeReal(list, key, owner.size.width, -1);
                vld_stored::writeReal(list, "HeightCrossOver", owner.size.height, -1);
            },
            [](VLDCrossOver& owner, const PlistValue& list, std::string_view key) {
                if (list[key].isNull())
                    return;
                double width = owner.size.width;
                double height = 0;
                vld_stored::readReal(list, key, VLDOutOfRange::kept, 0, 0, &width);
                vld_stored::readReal(list, "HeightCrossOver", VLDOutOfRange::kept, 0, 0, &height);
                owner.size = {width, height};
            }),
        Field::real("XCrossOver", &VLDCrossOver::across),
        Field::real("YCrossOver", &VLDCrossOver::down),
        Field::real("AlongCrossOver", &VLDCrossOver::along),
    };
    return fields;
}

PlistValue VLDCrossOver::propertyListRepresentation() const {
    if (PlistValue index = archiveMatchIndex(); !index.isNull())
        return index;
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return storePropertyList(std::move(list));
}

void VLDCrossOver::loadPropertyListRepresentation(const PlistValue& list) {
    const PlistValue resolved = resolveDictionary(list);
    if (resolved.isDictionary())
        readStoredFields(storedFields(), resolved, *this);
}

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

VLDDefaultValueSlot<VLDCrossOver, VLDSettingsDefaultReader<VLDCrossOver>>& defaultCrossOverSlot() {
    static VLDDefaultValueSlot<VLDCrossOver, VLDSettingsDefaultReader<VLDCrossOver>> slot(
        kCrossOverDefaultsKey);
    return slot;
}

Ref<const VLDCrossOver> defaultCrossOver() {
    return defaultCrossOverSlot().value();
}
