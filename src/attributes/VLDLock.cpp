/*
 * Keeps a graphic's locks and numeric pin as one small struct of fields, and reads, writes and
 * compares it through a single table of stored fields. A lock comes from a property list or from
 * another lock; the mutable twin works on the same struct through setters. Since writing leaves
 * out flags that are off and a top left pin, reading depends on starting from fresh fields. The
 * drawing methods turn the move and delete locks into the look of a handle, and the pin functions
 * turn a stored position into names and points for display.
 */
#include "attributes/VLDLock.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kNumericPinKey = "NumericPin";
// The outline of a handle, as a share of the handle's width.
constexpr double kHandleOutlineWidthFactor = 0.1666;

// Shared by both drawing methods, so that handles made from a rect and from a path get the same
// round corners and line ends. The style is set on the path itself and is still there after the
// call.
void setHandleOutlineStyle(platform::BezierPath& path, double width) {
    path.setLineWidth(width);
    path.setLineCapStyle(platform::LineCapStyle::round);
    path.setLineJoinStyle(platform::LineJoinStyle::round);
}

// The keys of the flags, in the order of the flag numbers.
constexpr std::string_view kFlagKeys[] = {"MoveLock",   "DeleteLock", "AngleLock", "LengthLock",
                                          "CenterLock", "SendLock",   "GroupLock", "StyleLock"};

// A flag, written only when set.
template <typename Fields, std::size_t Flag> constexpr VLDStoredField<Fields> flagField() {
    // Flag is a template argument rather than a captured value, so the three functions need no
    // state and the field can be built at compile time. The same number picks the key and the
    // array element, which ties kFlagKeys to the order of the Flag enum.
    return VLDStoredField<Fields>::custom(
        kFlagKeys[Flag],
        [](const Fields& f, PlistDictionary& list, std::string_view key) {
            if (f.flags[Flag])
                list.set(std::string(key), yesNoPropertyValue(true));
        },
        [](Fields& f, const PlistValue& list, std::string_view key) { readYesNo(list, key, &f.flags[Flag]); },
        [](const Fields& a, const Fields& b) { return a.flags[Flag] == b.flags[Flag]; });
}

} // namespace

// Built at the first call and then shared by all callers, who get it as const.
const Ref<const VLDLock>& VLDLock::sharedDefaultDefault() {
    static const Ref<const VLDLock> shared = makeFactoryDefault<VLDLock>();
    return shared;
}

Ref<const VLDLock> VLDLock::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDLock> lock = platform::make<VLDLock>();
    lock->readPropertyList(list);
    lock->keepPropertyList(list);
    return lock;
}

// The fields are copied by value, so a later change to a mutable source does not reach the new
// lock.
Ref<const VLDLock> VLDLock::withLock(const VLDLock& source) {
    Ref<VLDLock> lock = platform::make<VLDLock>();
    lock->fields = source.fields;
    lock->keepPropertyListOf(source);
    return lock;
}

// The one table behind reading, writing and matching. A new flag needs its place in the enum, its
// key at the same index of kFlagKeys and an entry here; the assertion stops the build when the
// enum grows alone. The array is static, so the returned span stays valid after the call.
std::span<const VLDStoredField<VLDLock::Fields>> VLDLock::storedFields() {
    using Field = VLDStoredField<Fields>;
    static_assert(kFlagCount == 8, "one field for each flag");
    static constexpr Field fields[] = {
        flagField<Fields, 0>(),
        flagField<Fields, 1>(),
        flagField<Fields, 2>(),
        flagField<Fields, 3>(),
        flagField<Fields, 4>(),
        flagField<Fields, 5>(),
        flagField<Fields, 6>(),
        flagField<Fields, 7>(),
        // Top left, the pin of a new lock, is not written.
        Field::code<&Fields::numericPin>(kNumericPinKey, kGridRefPositionTable)
            .writtenWhen([](const Fields& f) { return f.numericPin != kGridRefTopLeft; }),
    };
    return fields;
}

// Works on the fields as they stand: a key that is absent leaves its field alone. Callers
// therefore start from a new lock or reset the fields first.
void VLDLock::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
}

// An exclusive or: with the modifier held, a locked centre counts as free and a free one as
// locked; without it the stored flag comes back as it is. Other bits of modifierFlags have no
// effect.
bool VLDLock::centerLockWithModifier(std::uint64_t modifierFlags) const {
    const bool inverted = (modifierFlags & kCenterLockInvertModifier) != 0;
    return centerLock() != inverted;
}

// Two choices are made apart from each other: the delete lock picks the shape, the move lock picks
// filled or hollow, and a locked layer switches both. For a rect 12 wide the outline is 12 ×
// 0.1666, about 2, and half of it about 1.
void VLDLock::drawHandleRect(platform::GraphicsContext& context, const platform::Rect& rect,
                             const platform::Color& color, bool layerLock) const {
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    const bool moved = moveLock() || layerLock;
    const bool deleted = deleteLock() || layerLock;
    const double outline = kHandleOutlineWidthFactor * rect.size.width;
    const double half = outline / 2;
    platform::Rect shapeRect = rect;
    platform::BezierPath path;
    if (moved || theme->outlineHandles) {
        // The stroke stays inside the handle's rect.
        shapeRect = platform::insetRect(shapeRect, half, half);
        setHandleOutlineStyle(path, outline);
    }
    // A hollow handle is inset a second time. At 12 wide its path then lies about 2 inside the
    // rect, and the stroke, centred on the path, covers the band from about 1 to 3.
    if (moved)
        shapeRect = platform::insetRect(shapeRect, half, half);
    // Comparing with != swaps the shape when deleted is set: a square theme then gives an oval,
    // and any other theme shape gives a square.
    const bool square = (theme->handleShape == kHandleShapeSquare) != deleted;
    if (square)
        path.appendRect(shapeRect);
    else
        path.appendOvalInRect(shapeRect);
    // Filled form: the outline is stroked after the fill, because half of its width lies over the
    // filled area and would be hidden the other way round.
    if (!moved) {
        context.fillPath(path, color);
        if (theme->outlineHandles)
            context.strokePath(path, *handleOutlineColor());
        return;
    }
    // Hollow form: here the outline colour fills the middle and the handle's own colour makes the
    // ring, drawn last to cover the edge of the fill. In a theme without outlines the middle is
    // not painted.
    if (theme->outlineHandles)
        context.fillPath(path, *handleOutlineColor());
    context.strokePath(path, color);
}

// The caller's path is not inset, so an outline reaches half its width beyond it, unlike in
// drawHandleRect. When the theme outlines handles, the path's line width, cap and join are changed
// for the caller too.
void VLDLock::drawHandlePath(platform::GraphicsContext& context, platform::BezierPath& path,
                             const platform::Color& color) const {
    if (path.isEmpty())
        return;
    const bool outlined = handleTheme()->outlineHandles;
    if (outlined)
        setHandleOutlineStyle(path, kHandleOutlineWidthFactor * path.bounds().size.width);
    context.fillPath(path, color);
    if (outlined)
        context.strokePath(path, *handleOutlineColor());
}

// Top left itself fails the range test, but the defaults of NumericPinDisplay already hold it with
// bottom right opposite. Names and points are then taken from the pin shown, not from the
// argument, so a rejected code cannot reach them.
NumericPinDisplay loadNumericPinControls(std::int32_t pin, const platform::Rect& reportBounds) {
    NumericPinDisplay shown;
    if (pin > kGridRefTopLeft && pin <= kGridRefBottomRight) {
        shown.pin = pin;
        shown.opposite = oppositeGridRefPosition(pin);
    }
    // A position without a name shows as empty text.
    shown.pinName = VLDGridRef::nameFromGridRefPosition(shown.pin, true).value_or(std::string());
    shown.oppositeName = VLDGridRef::nameFromGridRefPosition(shown.opposite, true).value_or(std::string());
    shown.pinPoint = rectPointForGridRefPosition(shown.pin, reportBounds);
    shown.oppositePoint = rectPointForGridRefPosition(shown.opposite, reportBounds);
    return shown;
}

// The stored pin is passed over, not changed, so it shows again once the centre lock is off.
NumericPinDisplay VLDLock::loadNumericPin(const platform::Rect& reportBounds) const {
    // The centre's opposite is the top left.
    return loadNumericPinControls(centerLock() ? kGridRefCenter : numericPin(), reportBounds);
}

// Gives 0 to 15: a new lock has 0 + 2 + 4 + 8 = 14, one with all flags on has 1. The delete, send,
// group and style locks and the pin do not count, so locks that differ just there share an index
// and targetMatches has to tell them apart.
unsigned VLDLock::hashIndex() const {
    return (moveLock() ? 1 : 0) + (lengthLock() ? 0 : 2) + (centerLock() ? 0 : 4) + (angleLock() ? 0 : 8);
}

// Not symmetric: a mutable lock does not match an immutable one, while an immutable lock matches a
// mutable one with equal fields.
bool VLDLock::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDLock*>(&target);
    if (!other || (isMutableTwin() && !other->isMutableTwin()))
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

// A lock with factory settings gives an empty dictionary.
PlistValue VLDLock::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

// Copies the fields but, unlike VLDLock::withLock, keeps no property list, which the first setter
// call would put out of step with the fields.
Ref<VLDMutableLock> VLDMutableLock::withLock(const VLDLock& source) {
    Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->fields = source.fields;
    return lock;
}

void VLDMutableLock::loadPropertyListRepresentation(const PlistValue& list) {
    fields = Fields();
    readPropertyList(list);
}

// Names each setting by hand, so a flag added to VLDLock must be added here as well or it is not
// carried over.
void copyLockSettings(VLDMutableLock& target, const VLDLock& lock) {
    target.setMoveLock(lock.moveLock());
    target.setDeleteLock(lock.deleteLock());
    target.setAngleLock(lock.angleLock());
    target.setLengthLock(lock.lengthLock());
    target.setCenterLock(lock.centerLock());
    target.setSendLock(lock.sendLock());
    target.setGroupLock(lock.groupLock());
    target.setStyleLock(lock.styleLock());
    target.setNumericPin(lock.numericPin());
}
