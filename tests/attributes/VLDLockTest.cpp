/*
 * Checks a lock's stored form, its matching, the way it changes drawn handles and the numeric pin
 * it shows. Settings are made on a mutable lock; since a mutable lock does not match an immutable
 * one, the tests wrap it with withLock before they compare. Drawing goes into a capturing context
 * that records each fill and stroke in order, so shape, colour, bounds and line width can be
 * checked without pixels. The handle theme is set through a scope object that has to be alive
 * while the handle is drawn.
 */
#include "attributes/VLDLock.h"
#include "attributes/HandleThemeScope.h"
#include "attributes/PathCapturingContext.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue lockStr(std::string_view text) {
    return PlistValue::string(text);
}

// Insets and widths are computed in floating point, so the edges are compared within a small
// tolerance instead of exactly.
void lockExpectRect(const platform::Rect& actual, const platform::Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

TEST(VLDLock, StoredFormAndBins) {
    const VLDLock& factory = *VLDLock::sharedDefaultDefault();
    // The default lock writes an empty dictionary: flags that are off and a top left pin leave no
    // key.
    EXPECT_EQ(factory.immutablePropertyList(), PlistValue::dictionary());
    EXPECT_EQ(factory.hashIndex(), 14u);
    EXPECT_EQ(factory.numericPin(), kGridRefTopLeft);

    const Ref<VLDMutableLock> locked = platform::make<VLDMutableLock>();
    locked->setMoveLock(true);
    locked->setLengthLock(true);
    locked->setCenterLock(true);
    locked->setAngleLock(true);
    locked->setNumericPin(kGridRefCenter);
    EXPECT_EQ(locked->hashIndex(), 1u);
    // The flags that are on and the pin that differs from top left are written, nothing else; the
    // delete lock, for one, is off and has no key.
    const PlistValue list = locked->propertyListRepresentation();
    EXPECT_EQ(list, PlistValue::dictionary({{"MoveLock", lockStr("YES")},
                                            {"AngleLock", lockStr("YES")},
                                            {"LengthLock", lockStr("YES")},
                                            {"CenterLock", lockStr("YES")},
                                            {"NumericPin", lockStr("Center")}}));
    // Both sides are immutable here, one built from the stored form and one from the live lock, so
    // a match shows that the stored form loses none of these settings.
    EXPECT_TRUE(VLDLock::withImmutablePropertyList(list)->targetMatches(*VLDLock::withLock(*locked)));
    // The twin does not take the immutable lock as equal.
    EXPECT_FALSE(locked->targetMatches(*VLDLock::withLock(*locked)));

    // A missing key means the default, so loading an empty dictionary switches off the four flags
    // set above and puts the pin back to top left. A loader that skipped missing keys would leave
    // the old state in place.
    locked->loadPropertyListRepresentation(PlistValue::dictionary());
    EXPECT_TRUE(VLDLock::sharedDefaultDefault()->targetMatches(*VLDLock::withLock(*locked)));
}

TEST(VLDLock, OptionInvertsTheCentreLock) {
    EXPECT_FALSE(VLDLock::sharedDefaultDefault()->centerLockWithModifier(0));
    EXPECT_TRUE(VLDLock::sharedDefaultDefault()->centerLockWithModifier(kCenterLockInvertModifier));
    const Ref<VLDMutableLock> centred = platform::make<VLDMutableLock>();
    centred->setCenterLock(true);
    // The lock is on and the modifier turns it off. The extra bit shows that the invert bit is
    // tested by itself and that other modifiers held at the same time do not matter.
    EXPECT_FALSE(centred->centerLockWithModifier(kCenterLockInvertModifier | 0x20000));
}

} // namespace

// Handles show the lock: the shape follows the theme unless deleting is locked, a move lock draws the
// handle hollow, and the theme's outline goes around or inside.
TEST(VLDLock, HandlesShowTheLock) {
    using platform::Color;
    using platform::Rect;
    using Kind = PathCapturingContext::Kind;
    // Handle and outline differ in colour, so a fill and a stroke that swapped theirs would be
    // noticed.
    const Ref<const Color> handle = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> outline = Color::calibratedRGB(0, 0, 1);
    const Rect rect = platform::makeRect(0, 0, 12, 12);
    const double width = 0.1666 * 12; // the outline width
    // The width is 1.9992, and a stroke lies half on each side of its path. An inset of 0.9996
    // makes the stroke's outer edge touch the rectangle and gives bounds 10.0008 a side; the full
    // inset below gives 8.0016 and leaves a gap of 0.9996 outside the stroke.
    const Rect once = platform::insetRect(rect, width / 2, width / 2);
    const Rect twice = platform::insetRect(rect, width, width);
    // layer is no flag of the lock: it is passed to drawHandleRect as its last argument, while
    // move and remove are set on the lock.
    enum Lock { none, move, remove, layer };
    // One expected drawing operation. color is a plain pointer that owns nothing; the handle and
    // outline references above outlive the table.
    struct Drawn {
        Kind kind;
        bool round;
        const Color* color;
        Rect bounds;
    };
    struct Case {
        const char* name;
        std::int32_t shape;
        bool outlined;
        Lock lock;
        std::vector<Drawn> drawn;
    };
    // The order of the operations counts: with an outline the fill comes first and the stroke on
    // top of it. A move lock on an outlined handle swaps the colours, so the ring takes the handle
    // colour and the inside the outline colour. A locked layer gives a ring even though the theme
    // asks for squares.
    const Case cases[] = {
        {"square filled", kHandleShapeSquare, false, none, {{Kind::fill, false, handle.get(), rect}}},
        {"delete lock turns it round",
         kHandleShapeSquare,
         false,
         remove,
         {{Kind::fill, true, handle.get(), rect}}},
        {"move lock draws a frame",
         kHandleShapeSquare,
         false,
         move,
         {{Kind::stroke, false, handle.get(), twice}}},
        {"locked layer: a ring",
         kHandleShapeSquare,
         false,
         layer,
         {{Kind::stroke, true, handle.get(), twice}}},
        {"round outlined",
         kHandleShapeRound,
         true,
         none,
         {{Kind::fill, true, handle.get(), once}, {Kind::stroke, true, outline.get(), once}}},
        {"round outlined, move lock: outline colour inside the ring",
         kHandleShapeRound,
         true,
         move,
         {{Kind::fill, true, outline.get(), twice}, {Kind::stroke, true, handle.get(), twice}}},
        {"round, delete lock turns it square",
         kHandleShapeRound,
         false,
         remove,
         {{Kind::fill, false, handle.get(), rect}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case draws under its own theme.
        HandleThemeScope theme({c.shape, c.outlined, outline, nullptr});
        const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
        lock->setMoveLock(c.lock == move);
        lock->setDeleteLock(c.lock == remove);
        const Ref<PathCapturingContext> context = PathCapturingContext::context();
        lock->drawHandleRect(*context, rect, *handle, c.lock == layer);
        // Stops the case on a wrong count, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(context->drawn().size(), c.drawn.size());
        for (std::size_t i = 0; i < c.drawn.size(); ++i) {
            const PathCapturingContext::Drawn& d = context->drawn()[i];
            EXPECT_EQ(d.kind, c.drawn[i].kind) << i;
            // A curve in the path is what tells a round handle from a square one, as both have the
            // same bounds.
            EXPECT_EQ(pathHasCurve(*d.path), c.drawn[i].round) << i;
            EXPECT_TRUE(d.color->isEqual(*c.drawn[i].color)) << i;
            lockExpectRect(d.path->bounds(), c.drawn[i].bounds);
            if (d.kind == Kind::stroke) {
                EXPECT_DOUBLE_EQ(d.path->lineWidth(), width) << i;
            }
        }
    }
}

TEST(VLDLock, HandlePathsTakeTheThemeOutline) {
    using platform::Color;
    const Ref<const Color> handle = Color::calibratedRGB(1, 0, 0);
    const VLDLock& lock = *VLDLock::sharedDefaultDefault();
    HandleThemeScope theme({kHandleShapeSquare, true, nullptr, nullptr});
    const Ref<PathCapturingContext> context = PathCapturingContext::context();
    // A path without points must draw nothing, even with the outline switched on.
    platform::BezierPath empty;
    lock.drawHandlePath(*context, empty, *handle);
    EXPECT_TRUE(context->drawn().empty());

    const Ref<platform::BezierPath> pentagon = platform::BezierPath::path();
    // The points reach from x = -2 to x = 12, so the path is 14 wide and its outline 0.1666 * 14 =
    // 2.3324. The height is 10, so a width taken from it would fail.
    pentagon->appendPoints({{0, 0}, {10, 0}, {12, 6}, {5, 10}, {-2, 6}});
    pentagon->closePath();
    lock.drawHandlePath(*context, *pentagon, *handle);
    ASSERT_EQ(context->drawn().size(), 2u);
    EXPECT_EQ(context->drawn()[0].kind, PathCapturingContext::Kind::fill);
    EXPECT_TRUE(context->drawn()[0].color->isEqual(*handle));
    // No outline colour in the theme: white, at a sixth of the path's width.
    EXPECT_EQ(context->drawn()[1].kind, PathCapturingContext::Kind::stroke);
    EXPECT_TRUE(context->drawn()[1].color->isEqual(*Color::white()));
    EXPECT_DOUBLE_EQ(context->drawn()[1].path->lineWidth(), 0.1666 * 14);
    EXPECT_EQ(context->drawn()[1].path->lineCapStyle(), platform::LineCapStyle::round);
}

TEST(VLDLock, NumericPinFollowsTheCentreLock) {
    // The rectangle spans x 10 to 110 and y 20 to 80, with y growing downward: top right is (110,
    // 20) and the centre (60, 50).
    const platform::Rect bounds = platform::makeRect(10, 20, 100, 60);
    // pin is what gets stored, shownPin what the display reports. Opposites are not symmetric: the
    // centre faces top left, but top left faces bottom right.
    const struct {
        std::int32_t pin;
        bool centred;
        std::int32_t shownPin;
        std::int32_t opposite;
        platform::Point pinPoint;
        platform::Point oppositePoint;
    } cases[] = {
        {kGridRefTopRight, false, kGridRefTopRight, kGridRefBottomLeft, {110, 20}, {10, 80}},
        {kGridRefLeftCenter, false, kGridRefLeftCenter, kGridRefRightCenter, {10, 50}, {110, 50}},
        {kGridRefBottomCenter, false, kGridRefBottomCenter, kGridRefTopCenter, {60, 80}, {60, 20}},
        {kGridRefCenter, false, kGridRefCenter, kGridRefTopLeft, {60, 50}, {10, 20}},
        // Top left and codes outside the nine points show as top left against bottom right.
        {kGridRefTopLeft, false, kGridRefTopLeft, kGridRefBottomRight, {10, 20}, {110, 80}},
        {kGridRefMouseDown, false, kGridRefTopLeft, kGridRefBottomRight, {10, 20}, {110, 80}},
        // The centre lock shows centre against top left whatever pin is stored.
        {kGridRefBottomRight, true, kGridRefCenter, kGridRefTopLeft, {60, 50}, {10, 20}},
    };
    for (const auto& c : cases) {
        const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
        lock->setNumericPin(c.pin);
        lock->setCenterLock(c.centred);
        const NumericPinDisplay shown = lock->loadNumericPin(bounds);
        EXPECT_EQ(shown.pin, c.shownPin) << c.pin;
        EXPECT_EQ(shown.opposite, c.opposite) << c.pin;
        EXPECT_EQ(shown.pinPoint, c.pinPoint) << c.pin;
        EXPECT_EQ(shown.oppositePoint, c.oppositePoint) << c.pin;
        // The names must belong to the pin shown, not the one stored, so a code outside the nine
        // points gets the name of top left.
        EXPECT_EQ(shown.pinName, VLDGridRef::nameFromGridRefPosition(c.shownPin, true)) << c.pin;
        EXPECT_EQ(shown.oppositeName, VLDGridRef::nameFromGridRefPosition(c.opposite, true)) << c.pin;
    }
    // The positions that are no point of the rect face bottom right.
    EXPECT_EQ(oppositeGridRefPosition(kGridRefNone), kGridRefBottomRight);
}

TEST(VLDLock, CopiedSettingsMatchAndReadBackClean) {
    const Ref<VLDMutableLock> source = platform::make<VLDMutableLock>();
    source->setDeleteLock(true);
    source->setSendLock(true);
    source->setGroupLock(true);
    source->setStyleLock(true);
    source->setNumericPin(kGridRefBottomLeft);
    const Ref<VLDMutableLock> copy = platform::make<VLDMutableLock>();
    // A flag the source has off is set on the target first: copying has to clear flags as well as
    // set them.
    copy->setMoveLock(true);
    copyLockSettings(*copy, *source);
    EXPECT_TRUE(VLDLock::withLock(*source)->targetMatches(*VLDLock::withLock(*copy)));
    EXPECT_FALSE(copy->moveLock());
    // Written and read back into a lock that had other flags on, it keeps only what was written.
    const Ref<VLDMutableLock> reread = platform::make<VLDMutableLock>();
    reread->setMoveLock(true);
    reread->setAngleLock(true);
    // The stored form has no entry for a flag that is off, so the move and angle locks set above
    // go off because their keys are missing.
    reread->loadPropertyListRepresentation(copy->propertyListRepresentation());
    EXPECT_TRUE(VLDLock::withLock(*copy)->targetMatches(*VLDLock::withLock(*reread)));
    EXPECT_EQ(reread->numericPin(), kGridRefBottomLeft);
    // An unknown pin name reads as top left; only the exact "YES" sets a flag.
    const Ref<const VLDLock> odd = VLDLock::withImmutablePropertyList(PlistValue::dictionary(
        {{"NumericPin", lockStr("Nowhere")}, {"MoveLock", lockStr("yes")}, {"StyleLock", lockStr("YES")}}));
    EXPECT_EQ(odd->numericPin(), kGridRefTopLeft);
    EXPECT_FALSE(odd->moveLock());
    EXPECT_TRUE(odd->styleLock());
}
